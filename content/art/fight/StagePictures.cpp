// The three street pictures: drawn the first time each is shown, kept while held.

#include "content/art/ArtSprites.h"
#include "content/art/FightArt.h"
#include "content/art/fight/Street.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace content::art {

Bitmap street::PaintStreet(Hour hour)
{
    const StageLight& light = StageLightOf(hour);
    StagePainter p;
    street::DrawSky(p, light);
    street::DrawFacades(p, light);
    street::DrawGround(p, light);
    street::DrawStreetThings(p, light);
    p.ResetLight([&](float y) {
        const float t = (StagePainter::kTop - y) / kStagePictureHeight;
        const Color sky = Mix(light.lightTop, light.lightBottom, t);
        // Walls that face away from a low sun go to shade toward their feet.
        const float s = light.wallShade * std::clamp((2.6f - y) / (2.6f - kPavementBackY), 0.0f, 1.0f);
        const Color k = y < kPavementBackY ? Color{1, 1, 1, 1} : Mix(Color{1, 1, 1, 1}, light.shade, s);
        return Color{sky.r * k.r, sky.g * k.g, sky.b * k.b, 1.0f};
    });
    street::ShadeFacades(p, light);
    street::ShadeGround(p, light);
    p.ApplyLight();
    street::LightFacades(p, light);
    p.ComposeFront();
    street::LightFronts(p, light);
    street::LightStreet(p, light);
    return p.Finish(light.saturation, light.contrast);
}

std::shared_ptr<engine::Sprite> StagePicture(int index)
{
    // Held weakly: a street a fight did not show, or that no scene shows any
    // more, does not stay painted.
    static std::mutex mutex;
    static std::array<std::weak_ptr<engine::Sprite>, kStagePictureCount> shown;
    const int i = index < 0 || index >= kStagePictureCount ? 0 : index;
    const std::lock_guard lock(mutex);
    std::weak_ptr<engine::Sprite>& slot = shown[static_cast<std::size_t>(i)];
    if (std::shared_ptr<engine::Sprite> held = slot.lock())
        return held;
    static constexpr std::array<const char*, kStagePictureCount> names{"stage_day", "stage_dusk",
                                                                       "stage_night"};
    // Drawn when first shown: a fight shows one of the three.
    std::shared_ptr<engine::Sprite> sprite = MakeLazySprite(
        StagePainter::kWidth, StagePainter::kHeight,
        [i] { return street::PaintStreet(static_cast<Hour>(i)); }, names[static_cast<std::size_t>(i)],
        {0.5f, 0.5f}, StagePainter::kPixelsPerUnit);
    slot = sprite;
    return sprite;
}

} // namespace content::art
