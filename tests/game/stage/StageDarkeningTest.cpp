// The stage's darkening (a death, the hero's dark wave) drawn on every stage
// picture: it darkens the street but never to a black void, and the lamp's
// glow still shines in it (its dimming is MapManagerTest's).

#include "content/Content.h"
#include "content/art/FightArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/stage/MapManager.h"
#include "tests/engine/backend/SdlBackendFixture.h"

#include <gtest/gtest.h>

namespace {

// The view's mean brightness (0..255), its share of pixels with nothing to
// see (no channel above 8), and the brightness at its centre.
struct Light
{
    double mean = 0;
    double black = 0;
    double centre = 0;
};

double Brightness(glm::u8vec4 p) { return (p.r + p.g + p.b) / 3.0; }

Light Measure(const engine::Screenshot& s)
{
    Light l;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const glm::u8vec4 p = s.Pixel(x, y);
            l.mean += Brightness(p);
            l.black += std::max({p.r, p.g, p.b}) <= 8 ? 1 : 0;
        }
    const double n = static_cast<double>(s.width) * s.height;
    l.mean /= n;
    l.black /= n;
    for (int y = s.height / 2 - 3; y < s.height / 2 + 3; ++y)
        for (int x = s.width / 2 - 3; x < s.width / 2 + 3; ++x)
            l.centre += Brightness(s.Pixel(x, y)) / 36.0;
    return l;
}

class StageDarkeningTest : public sftest::SdlBackendTest
{
protected:
    StageDarkeningTest() { content::RegisterAll(); }
};

TEST_F(StageDarkeningTest, DimsEveryStageButNeverToABlackVoid)
{
    // The wide fight view, centred on the lamp's glow, over a black clear colour
    // so that anything the darkening blacks out counts.
    MakeCamera({3.12f, 0.8f}, 3.6f, {0.0f, 0.0f, 0.0f, 1.0f});
    for (int stage = 0; stage < content::art::kStagePictureCount; ++stage) {
        SCOPED_TRACE("stage picture " + std::to_string(stage));
        MapManager* map = engine::Instantiate(*engine::Resources::LoadTemplate("Scene/MapManager"))
                              ->GetComponent<MapManager>();
        map->mapSprites = {content::art::StagePicture(stage)};
        const Light lit = Measure(Draw());
        map->SetBgColor(MapManager::kDarken, 2.0f);
        const Light dark = Measure(Draw());
        EXPECT_LT(dark.mean, 0.5 * lit.mean) << "the darkening darkens";
        EXPECT_GT(dark.mean, 0.15 * lit.mean) << "the street still shows";
        EXPECT_LT(dark.black, 0.02) << "no black void";
        map->transform().Find("lamp/glow")->gameObject().SetActive(false);
        const Light unlit = Measure(Draw());
        // The lamp's glow lies at the view's centre.
        EXPECT_GT(dark.centre, unlit.centre + 10.0) << "the lamp still shines";
        engine::Destroy(&map->gameObject());
        Frames(1);
    }
}

} // namespace
