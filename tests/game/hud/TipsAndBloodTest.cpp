// The floating tips and the blood overlay in the fight scene: a tip of each
// kind over a fighter, rising, fading and gone, below the HUD and readable on
// every stage; and the overlay's flash.

#include "content/art/FightArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/CharacterManager.h"
#include "game/hud/UIDisplayBlood.h"
#include "game/hud/UITipsManager.h"
#include "game/stage/MainCamera.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class TipsAndBloodTest : public sftest::GameTest
{
protected:
    TipsAndBloodTest()
    {
        StartFight();
        Frames(1);
        tips = UITipsManager::share.Get();
        boss = CharacterManager::share->GetAI(0);
    }
    std::vector<engine::Text*> Shown() const
    {
        std::vector<engine::Text*> out;
        for (engine::Transform* t : tips->transform().children())
            if (!t->gameObject().IsPendingDestroy())
                out.push_back(t->gameObject().GetComponent<engine::Text>());
        return out;
    }

    UITipsManager* tips = nullptr;
    Actor* boss = nullptr;
};

TEST_F(TipsAndBloodTest, TheFourKindsAreRedForLossesAndGreenForHealing)
{
    ASSERT_EQ(tips->tipList.size(), 4u);
    ASSERT_EQ(tips->tips.size(), 4u);
    for (const char* name : {"heroCostHP", "heroAddHP", "enemyCostHP", "enemyAddHP"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(tips->tipList.count(name), 1u);
        tips->AddTips(name, "7", boss->transform());
        engine::Text* text = Shown().back();
        ASSERT_NE(text, nullptr) << "a text at the root";
        const glm::vec4 c = text->color();
        const bool loss = std::string(name).find("Cost") != std::string::npos;
        if (loss) {
            EXPECT_GT(c.r, 0.8f);
            EXPECT_GT(c.r, 3.0f * std::max(c.g, c.b));
        } else {
            EXPECT_GT(c.g, 0.6f);
            EXPECT_GT(c.g, 2.0f * std::max(c.r, c.b));
        }
    }
}

TEST_F(TipsAndBloodTest, ATipShowsOverItsFighterRisesFadesAndGoes)
{
    tips->AddTips("enemyCostHP", "-35", boss->transform());
    tips->AddTips("enemyCostHP", "-20", boss->transform());
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u) << "one copy each, in the same frame";
    engine::Text* tip = shown[0];
    EXPECT_EQ(tip->text(), "-35");
    EXPECT_EQ(tip->gameObject().name(), "enemyCostHP");
    EXPECT_EQ(tip->transform().parent(), &tips->transform());
    const glm::vec3 at = MainCamera::WorldToUIPoint(boss->transform());
    EXPECT_NEAR(tip->transform().position().x, at.x, 1e-3f);
    EXPECT_EQ(tip->transform().localScale(), glm::vec3(1.0f, 1.0f, 0.0f));
    // Its text hangs over the fighter, as high as the HUD lets it rise.
    EXPECT_GT(tip->rectTransform().GetWorldCorners()[0].y, at.y + 100.0f);
    const float start = tip->transform().position().y;

    Frames(30);
    EXPECT_GT(tip->transform().position().y, start + 30.0f) << "rising";
    Frames(30);
    EXPECT_LT(tip->alpha(), 0.9f) << "fading";
    Frames(20);
    EXPECT_TRUE(Shown().empty()) << "gone";
}

// Over a fighter anywhere on the street, at either zoom, a tip's text stays
// below the HUD (the bars, the clock and the pause button) and on the screen
// for the whole of its rise.
TEST_F(TipsAndBloodTest, ATipStaysInThePlayAreaBelowTheHud)
{
    MainCamera* camera = MainCamera::share.Get();
    Actor* hero = CharacterManager::share->currentHero();
    hero->SetEnabled(false);
    boss->SetEnabled(false);
    float highest = 0.0f, lowest = 720.0f;
    for (const bool close : {false, true}) {
        for (const glm::vec2 at : {glm::vec2{-4.0f, -0.6f}, {12.0f, -0.6f}, {4.0f, -2.0f}, {4.0f, -0.6f}}) {
            SCOPED_TRACE(std::string(close ? "close" : "wide") + " at " + std::to_string(at.x));
            hero->SetPosition(at);
            boss->SetPosition(at + glm::vec2(at.x > 4.0f ? -1.0f : 1.0f, 0.0f));
            for (int i = 0; i < 240; ++i) {
                camera->isFar = !close;
                Frames(1);
            }
            for (const char* name : {"heroCostHP", "enemyCostHP"})
                tips->AddTips(name, "-135", name[0] == 'h' ? hero->transform() : boss->transform());
            const auto shown = Shown();
            ASSERT_EQ(shown.size(), 2u);
            for (int f = 0; f < 62; ++f) {
                for (engine::Text* t : shown) {
                    const auto c = t->rectTransform().GetWorldCorners();
                    ASSERT_LE(c[2].y, tips->playTop + 0.01f) << "frame " << f;
                    ASSERT_GE(c[0].x, 0.0f);
                    ASSERT_LE(c[2].x, 1280.0f);
                    highest = std::max(highest, c[2].y);
                    lowest = std::min(lowest, c[0].y);
                }
                Frames(1);
            }
            Frames(10);
        }
    }
    // Below the pause button (its lowest edge 198 from the top) and the bar groups (140).
    EXPECT_LE(tips->playTop, 720.0f - 198.0f);
    EXPECT_GT(highest, tips->playTop - 40.0f) << "tips do rise up to the HUD";
    EXPECT_GT(lowest, 0.0f);
}

// WCAG's relative luminance and contrast ratio.
float Luminance(glm::vec3 srgb)
{
    const auto lin = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(srgb.r) + 0.7152f * lin(srgb.g) + 0.0722f * lin(srgb.b);
}
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// A tip reads on every stage: over the street where tips float (the walls
// above the fighters' heads), its fill or one of its outlines (the dark one
// round the letters, the light halo round that) stands out 3:1 from nearly
// every pixel of each of the three pictures.
TEST_F(TipsAndBloodTest, ATipsTextReadsOnEveryStage)
{
    for (const char* name : {"heroCostHP", "heroAddHP", "enemyCostHP", "enemyAddHP"}) {
        tips->AddTips(name, "-35", boss->transform());
        const engine::Text* t = Shown().back();
        const float fill = Luminance(glm::vec3(t->color()));
        std::vector<float> outlines;
        for (const engine::Text* layer : t->gameObject().GetComponentsInChildren<engine::Text>()) {
            EXPECT_EQ(layer->text(), "-35");
            EXPECT_EQ(layer->color(), t->color());
            if (layer->outlineWidth >= 2.0f && layer->outlineColor.a > 0.9f)
                outlines.push_back(Luminance(glm::vec3(layer->outlineColor)));
        }
        ASSERT_FALSE(outlines.empty()) << name;
        for (int stage = 0; stage < content::art::kStagePictureCount; ++stage) {
            const engine::Sprite& picture = *content::art::StagePicture(stage);
            const engine::Texture& tex = *picture.texture;
            const auto& px = tex.pixels();
            // World y 0 to 2.2 above the picture's centre line (-0.4): rows from the top.
            const float top = -0.4f + 0.5f * content::art::kStagePictureHeight;
            const int r0 = static_cast<int>((top - 2.2f) * picture.pixelsPerUnit);
            const int r1 = static_cast<int>((top - 0.0f) * picture.pixelsPerUnit);
            int poor = 0, all = 0;
            for (int y = r0; y < r1; y += 2) {
                for (int x = 0; x < tex.width(); x += 2) {
                    const std::size_t i = (static_cast<std::size_t>(y) * tex.width() + x) * 4;
                    const float bg = Luminance(glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f);
                    float best = Contrast(fill, bg);
                    for (const float o : outlines)
                        best = std::max(best, Contrast(o, bg));
                    ++all;
                    poor += best < 3.0f ? 1 : 0;
                }
            }
            EXPECT_LT(poor * 20, all) << name << " on stage picture " << stage << ": " << poor << " of "
                                      << all << " pixels with less than 3:1";
        }
    }
}

TEST_F(TipsAndBloodTest, AnUnknownTipIsReportedAndShowsNothing)
{
    sftest::LogCapture log;
    tips->AddTips("bossSaysHi", "!", boss->transform());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(log.Contains("bossSaysHi"));
}

TEST_F(TipsAndBloodTest, TheFlashRisesHoldsAndFadesInHalfASecond)
{
    engine::Image* blood = UIDisplayBlood::share->blood.Get();
    ASSERT_NE(blood, nullptr);
    EXPECT_FLOAT_EQ(blood->alpha(), 0.0f);
    UIDisplayBlood::share->Show();
    Frames(1); // it moves from the next frame
    const auto at = [&](int frames) {
        Frames(frames);
        return blood->alpha();
    };
    const float rising = at(6);
    EXPECT_GT(rising, 0.05f) << "0.1 s: on the way up";
    EXPECT_LT(rising, 0.2f);
    EXPECT_NEAR(at(6), 0.2f, 1e-4f) << "0.2 s: the peak";
    EXPECT_NEAR(at(5), 0.2f, 1e-4f) << "held until 0.3 s";
    const float falling = at(7);
    EXPECT_GT(falling, 0.0f) << "0.4 s: on the way down";
    EXPECT_LT(falling, 0.15f);
    EXPECT_NEAR(at(6), 0.0f, 1e-4f) << "0.5 s: gone";
}

TEST_F(TipsAndBloodTest, ASecondFlashDuringTheFirstRunsBesideItAndEndsClear)
{
    engine::Image* blood = UIDisplayBlood::share->blood.Get();
    UIDisplayBlood::share->Show();
    Frames(15);
    UIDisplayBlood::share->Show();
    Frames(50);
    EXPECT_FLOAT_EQ(blood->alpha(), 0.0f);
}

} // namespace
