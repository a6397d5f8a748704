#include "content/art/fighters/Portraits.h"

#include "content/art/ArtSprites.h"
#include "content/art/fighters/FigureKit.h"

#include <array>
#include <cmath>
#include <mutex>

namespace content::art {
namespace {

using glm::vec2;

// The bust's scale: a head fills about half the picture.
constexpr float kPortraitPpu = 480.0f;

// The backdrop of each look, behind the bust: two colours of a radial burst.
struct Backdrop
{
    std::uint32_t inner, outer;
};
constexpr Backdrop kBackdrops[kLookCount] = {
    {0x9A9C9AFF, 0x4E5256FF}, // dummy
    {0xF25A3AFF, 0x7A1020FF}, // hero
    {0x8BCB4AFF, 0x24521EFF}, // thug
    {0xF0A030FF, 0x6A3410FF}, // biker
    {0x63D3FFFF, 0x2A1A6AFF}, // mystic
    {0xFFD84AFF, 0xC0301EFF}, // wrestler
    {0x8AA8D8FF, 0x18223EFF}, // ninja
    {0xE8C060FF, 0x2C2630FF}, // crime boss: charcoal behind the burgundy suit
};

} // namespace

Bitmap DrawPortraitPicture(FighterLook look)
{
    const int index = static_cast<int>(look);
    const Backdrop& bd = kBackdrops[index >= 0 && index < kLookCount ? index : 0];
    Bitmap b(kPortraitSize, kPortraitSize);
    Canvas c(b);
    const float n = static_cast<float>(kPortraitSize);
    const vec2 centre{0.55f * n, 0.42f * n};
    c.Fill(Path::Rect({0, 0}, {n, n}), Paint::Radial(centre, 0.8f * n, Hex(bd.inner), Hex(bd.outer)));
    // A burst of rays behind the head, as on a fighting game's select screen.
    c.SetBlendMode(BlendMode::Add);
    c.Fill(Path::Star(centre, 14, 1.2f * n, 0.12f * n, 0.1f), Color{1.0f, 1.0f, 1.0f, 0.09f});
    c.SetBlendMode(BlendMode::Normal);

    const FigureBuild& fb = BuildOf(look);
    const float top = kit::HeadCentre(fb).y + fb.head.y + 0.1f;
    // Every head about the same size in its picture.
    const float ppu = kPortraitPpu * 0.128f / fb.head.y;
    const vec2 neck{0.45f * n, 0.04f * n + top * ppu};
    const vec2 waist = neck + vec2{0.0f, fb.neckY * ppu};
    {
        PartCanvas pc(b, waist, ppu);
        DrawPart(look, PartPicture::Torso, pc);
    }
    {
        PartCanvas pc(b, neck, ppu);
        DrawPart(look, PartPicture::Head, pc);
    }
    {
        PartCanvas pc(b, waist + vec2{fb.shoulderXF, -fb.shoulderY} * ppu, ppu);
        DrawPart(look, PartPicture::UpperArm, pc);
    }
    // A soft dark edge holds the picture together on any card.
    Mask edge = c.MaskOf(Path::Rect({0, 0}, {n, n}));
    edge.Subtract(c.MaskOf(Path::RoundedRect({10, 10}, {n - 20, n - 20}, 24)));
    edge.Blur(6);
    c.FillMask(edge, Color{0.02f, 0.02f, 0.05f, 0.55f});
    return b;
}

std::shared_ptr<engine::Sprite> PortraitOf(FighterLook look)
{
    static std::array<std::once_flag, kLookCount> once;
    static std::array<std::shared_ptr<engine::Sprite>, kLookCount> portraits;
    const int index = static_cast<int>(look);
    const std::size_t i = index >= 0 && index < kLookCount ? static_cast<std::size_t>(index) : 0;
    std::call_once(once[i], [&] {
        portraits[i] = MakeSprite(DrawPortraitPicture(kAllLooks[i]),
                                  std::string("Portrait/") + LookName(kAllLooks[i]), {0.5f, 0.5f}, 1.0f);
    });
    return portraits[i];
}

} // namespace content::art
