// Stand-in pictures for the fight scene until its art is drawn.

#include "content/art/ArtSprites.h"
#include "content/art/FightArt.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Color.h"
#include "content/art/paint/Path.h"

#include <array>

namespace content::art {
namespace {

// One colour over the whole picture. The size in units is pixels divided by `ppu`, so a value
// below 1 enlarges a tiny bitmap: 64 x 19 at 0.05 covers 1280 x 380 units.
std::shared_ptr<engine::Sprite> Flat(int w, int h, Color color, const char* name, glm::vec2 pivot, float ppu)
{
    Bitmap b(w, h);
    Canvas c(b);
    c.Fill(Path::Rect({0, 0}, {static_cast<float>(w), static_cast<float>(h)}), color);
    return MakeSprite(b, name, pivot, ppu);
}

} // namespace

std::shared_ptr<engine::Sprite> StagePicture(int index)
{
    static const std::array<std::uint32_t, kStagePictureCount> skies = {0x8FC1E8FF, 0xE39A5CFF, 0x1B2045FF};
    static std::array<std::shared_ptr<engine::Sprite>, kStagePictureCount> made;
    // An index out of range shows the first stage, so the array lookups below stay in bounds.
    const int i = index < 0 || index >= kStagePictureCount ? 0 : index;
    // Each stage is painted only when first asked for, then kept for the rest of the run.
    if (!made[static_cast<std::size_t>(i)]) {
        const float ppu = 20.0f;
        Bitmap b(static_cast<int>(kStagePictureWidth * ppu), static_cast<int>(kStagePictureHeight * ppu));
        Canvas c(b);
        const float h = static_cast<float>(b.height());
        const float w = static_cast<float>(b.width());
        // Turns a world height into a pixel row. World y grows upward and rows downward, so the
        // picture's top edge gives row 0 and each unit lower adds 20 rows.
        auto rowY = [&](float worldY) {
            return (kStagePictureCentreY + kStagePictureHeight * 0.5f - worldY) * ppu;
        };
        // The sky fills everything and the bands are painted over it from top to bottom. Each band
        // starts on the row where the one above ends, so no sky shows between them.
        c.Fill(Path::Rect({0, 0}, {w, h}), Hex(skies[static_cast<std::size_t>(i)]));
        c.Fill(Path::Rect({0, rowY(2.5f)}, {w, rowY(kPavementBackY) - rowY(2.5f)}), Hex(0x9A5B43FF));
        c.Fill(Path::Rect({0, rowY(kPavementBackY)}, {w, rowY(kRoadBackY) - rowY(kPavementBackY)}),
               Hex(0xB9B4AAFF));
        c.Fill(Path::Rect({0, rowY(kRoadBackY)}, {w, rowY(kKerbY) - rowY(kRoadBackY)}), Hex(0x4A4C52FF));
        // The last band takes whatever is left below the kerb, so it reaches the bottom whatever
        // the picture's height.
        c.Fill(Path::Rect({0, rowY(kKerbY)}, {w, h - rowY(kKerbY)}), Hex(0xA7A39BFF));
        made[static_cast<std::size_t>(i)] = MakeSprite(b, "stage", {0.5f, 0.5f}, ppu);
    }
    return made[static_cast<std::size_t>(i)];
}

std::shared_ptr<engine::Sprite> FaderPanel(bool top)
{
    // The pivots sit on opposite edges, the top panel's on its upper edge and the bottom panel's
    // on its lower one, so each is placed by its outer side.
    static const std::shared_ptr<engine::Sprite> topPanel =
        Flat(64, 19, Hex(0x101018FF), "fader", {0.5f, 1}, 0.05f);
    static const std::shared_ptr<engine::Sprite> bottomPanel =
        Flat(64, 19, Hex(0x101018FF), "fader", {0.5f, 0}, 0.05f);
    return top ? topPanel : bottomPanel;
}

std::shared_ptr<engine::Sprite> FightBanner()
{
    static const std::shared_ptr<engine::Sprite> s =
        Flat(60, 20, Hex(0xE23B2EFF), "fight", {0.5f, 0.5f}, 0.1f);
    return s;
}

std::shared_ptr<engine::Sprite> RoundBanner()
{
    static const std::shared_ptr<engine::Sprite> s =
        Flat(60, 20, Hex(0xF2B632FF), "round", {0.5f, 0.5f}, 0.1f);
    return s;
}

// The round is ignored: every number gets the same white square.
std::shared_ptr<engine::Sprite> RoundNumber(int)
{
    static const std::shared_ptr<engine::Sprite> s =
        Flat(20, 20, Hex(0xFFFFFFFF), "number", {0.5f, 0.5f}, 0.1f);
    return s;
}

// Two frames, growing from 0.4 to 0.6 units across. The returned vector is a copy, but its sprites
// are shared with the kept set.
std::vector<std::shared_ptr<engine::Sprite>> HitSparkFrames(bool herosBlow)
{
    static const std::vector<std::shared_ptr<engine::Sprite>> hero = {
        Flat(8, 8, Hex(0xFFF3A0FF), "spark", {0.5f, 0.5f}, 20.0f),
        Flat(12, 12, Hex(0xFFF3A0C0), "spark", {0.5f, 0.5f}, 20.0f)};
    static const std::vector<std::shared_ptr<engine::Sprite>> boss = {
        Flat(8, 8, Hex(0xFF6A2AFF), "spark", {0.5f, 0.5f}, 20.0f),
        Flat(12, 12, Hex(0xFF6A2AC0), "spark", {0.5f, 0.5f}, 20.0f)};
    return herosBlow ? hero : boss;
}

} // namespace content::art
