/*
 * Turns a look into a set of sprites ready for the renderer. Each part is drawn on a canvas with
 * spare room, cut down to its visible pixels, packed with the look's other parts into atlas pages,
 * and given a pivot that puts its joint back where it was drawn. The joint's pixel position
 * travels with the picture through all these steps, so any change to the cropping must move it
 * too. Finished sets are cached for each look and built on first request.
 */
#include "content/art/fighters/FigureSprites.h"

#include "content/art/paint/AtlasPacker.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace content::art {
namespace {

using glm::vec2;

struct Box
{
    vec2 lo, hi;
};

// Room for each picture around its joint, generous: pictures are cut to what is drawn.
Box BoxOf(PartPicture part, const FigureBuild& b)
{
    // Boxes are in world units around the joint and must hold whatever DrawPart may add, such as
    // hair or clothing. A box that is too small cuts the picture, which Trim reports as clipped.
    switch (part) {
    case PartPicture::Hip:
        return {{-b.hip - 0.2f, -0.4f}, {b.hip + 0.2f, 0.22f}};
    case PartPicture::Torso:
        return {{-b.chest - 0.28f, -0.18f}, {b.chest + b.belly + 0.18f, b.neckY + 0.34f}};
    case PartPicture::Head:
        return {{-2.3f * b.head.x - 0.06f, -0.14f}, {2.0f * b.head.x + 0.08f, 0.1f + 2.9f * b.head.y}};
    case PartPicture::UpperArm:
        return {{-b.shoulderR - 0.08f, -b.upperArm - b.elbowR - 0.06f},
                {b.shoulderR + 0.08f, b.shoulderR + 0.08f}};
    case PartPicture::Forearm:
        return {{-b.elbowR - 0.1f, -b.forearm - b.wristR - 0.08f}, {b.elbowR + 0.1f, b.elbowR + 0.08f}};
    case PartPicture::Fist:
    case PartPicture::Hand:
        return {{-1.8f * b.hand - 0.1f, -2.8f * b.hand - 0.12f}, {1.8f * b.hand + 0.1f, 0.12f}};
    case PartPicture::Thigh:
        return {{-b.thighR - 0.14f, -kThighLength - b.kneeR - 0.14f}, {b.thighR + 0.14f, b.thighR + 0.06f}};
    case PartPicture::Shin:
        return {{-b.kneeR - 0.1f, -kShinLength - b.ankleR - 0.08f}, {b.kneeR + 0.1f, b.kneeR + 0.06f}};
    case PartPicture::Foot:
        return {{-b.heel - 0.06f, -kAnkleHeight - 0.03f}, {b.toe + 0.08f, 0.16f}};
    }
    return {{-1, -1}, {1, 1}};
}

constexpr const char* kPartNames[kPartPictureCount] = {"hip",  "torso", "head",  "upperArm", "forearm",
                                                       "fist", "hand",  "thigh", "shin",     "foot"};

// Cuts a picture down to its drawn pixels and a margin.
PartBitmap Trim(const Bitmap& full, vec2 joint)
{
    // The bounds start inside out, so the first visible pixel sets all four, and x1 still at -1
    // means that nothing was drawn.
    int x0 = full.width(), y0 = full.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < full.height(); ++y) {
        const Rgba8* row = full.Row(y);
        for (int x = 0; x < full.width(); ++x)
            if (row[x].a != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    PartBitmap out;
    // An empty picture becomes a single pixel, so the pivot's division by the size never meets
    // zero.
    if (x1 < 0) {
        out.bitmap = Bitmap(1, 1);
        return out;
    }
    out.clipped = x0 == 0 || y0 == 0 || x1 == full.width() - 1 || y1 == full.height() - 1;
    constexpr int kMargin = 2;
    // The margin may reach past the bitmap, hence the intersection. Drawn columns 10 to 29 give x
    // = 8 and a width of 24; a joint at 40 then moves to 32.
    const IRect keep =
        IRect{x0 - kMargin, y0 - kMargin, x1 - x0 + 1 + 2 * kMargin, y1 - y0 + 1 + 2 * kMargin}.Intersect(
            full.bounds());
    out.bitmap = full.Crop(keep);
    out.joint = joint - vec2{static_cast<float>(keep.x), static_cast<float>(keep.y)};
    return out;
}

FigureSprites MakeSprites(FighterLook look)
{
    std::vector<PartBitmap> pictures;
    pictures.reserve(kPartPictureCount);
    for (int i = 0; i < kPartPictureCount; ++i)
        pictures.push_back(DrawPartPicture(look, static_cast<PartPicture>(i)));
    // These point into pictures, which must not grow or be changed until the atlas is packed.
    std::vector<const Bitmap*> pointers;
    for (const PartBitmap& p : pictures)
        pointers.push_back(&p.bitmap);
    const Atlas atlas = PackAtlas(pointers, {.pageWidth = 1024, .pageHeight = 1024, .padding = 2});

    const std::string look_name = LookName(look);
    std::vector<std::shared_ptr<engine::Texture>> pages;
    for (std::size_t i = 0; i < atlas.pages.size(); ++i) {
        const Bitmap& page = atlas.pages[i];
        const auto bytes = page.bytes();
        pages.push_back(std::make_shared<engine::Texture>(
            page.width(), page.height(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
            "Fighter/" + look_name + "/" + std::to_string(i)));
    }
    FigureSprites out;
    for (int i = 0; i < kPartPictureCount; ++i) {
        // Regions are matched to pictures by index, so both follow the order of PartPicture, as
        // kPartNames does.
        const AtlasRegion& region = atlas.regions[static_cast<std::size_t>(i)];
        const PartBitmap& p = pictures[static_cast<std::size_t>(i)];
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = pages[static_cast<std::size_t>(region.page)];
        sprite->rect = {region.rect.x, region.rect.y, region.rect.w, region.rect.h};
        const vec2 size{static_cast<float>(region.rect.w), static_cast<float>(region.rect.h)};
        // The joint counts from the top-left but the pivot from the bottom-left, as fractions of
        // the size. A joint at (20, 10) in a 40 by 80 picture gives (0.5, 0.875).
        sprite->pivot = {p.joint.x / size.x, 1.0f - p.joint.y / size.y};
        sprite->pixelsPerUnit = kFigurePpu;
        sprite->name = look_name + "/" + kPartNames[i];
        out.parts[static_cast<std::size_t>(i)] = std::move(sprite);
    }
    return out;
}

} // namespace

// Draws anew on every call; only FigureSpritesOf caches.
PartBitmap DrawPartPicture(FighterLook look, PartPicture part)
{
    const Box box = BoxOf(part, BuildOf(look));
    PartCanvas pc(box.lo, box.hi, kFigurePpu);
    DrawPart(look, part, pc);
    return Trim(pc.bitmap(), pc.origin());
}

// The returned reference stays valid until the program's statics are destroyed.
const FigureSprites& FigureSpritesOf(FighterLook look)
{
    static std::array<std::once_flag, kLookCount> once;
    static std::array<FigureSprites, kLookCount> sprites;
    const int index = static_cast<int>(look);
    const std::size_t i = index >= 0 && index < kLookCount ? static_cast<std::size_t>(index) : 0;
    // One flag for each look lets threads build different looks at once, while those asking for
    // the same look wait for the first. If building throws, the flag stays unset and the next call
    // tries again. An index out of range shares the dummy's slot.
    std::call_once(once[i], [&] { sprites[i] = MakeSprites(kAllLooks[i]); });
    return sprites[i];
}

} // namespace content::art
