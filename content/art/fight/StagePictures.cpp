// The three street pictures: drawn the first time each is asked for, then kept.

#include "content/art/ArtSprites.h"
#include "content/art/FightArt.h"
#include "content/art/fight/Street.h"

#include <array>

namespace content::art {

Bitmap street::PaintStreet(Hour hour)
{
    const StageLight& light = StageLightOf(hour);
    StagePainter p;
    street::DrawSky(p, light);
    street::DrawFacades(p, light);
    street::DrawGround(p, light);
    street::DrawStreetThings(p, light);
    p.ResetLight(light.lightTop, light.lightBottom);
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
    static std::array<std::shared_ptr<engine::Sprite>, kStagePictureCount> made;
    const int i = index < 0 || index >= kStagePictureCount ? 0 : index;
    std::shared_ptr<engine::Sprite>& slot = made[static_cast<std::size_t>(i)];
    if (!slot) {
        static constexpr std::array<const char*, kStagePictureCount> names{"stage_day", "stage_dusk",
                                                                           "stage_night"};
        slot = MakeSprite(street::PaintStreet(static_cast<Hour>(i)), names[static_cast<std::size_t>(i)],
                          {0.5f, 0.5f}, StagePainter::kPixelsPerUnit);
    }
    return slot;
}

} // namespace content::art
