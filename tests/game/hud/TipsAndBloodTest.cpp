// The floating tips and the blood overlay in the fight scene: a tip of each
// kind over a fighter, rising, fading and gone; and the overlay's flash.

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
        EXPECT_GT(loss ? c.r : c.g, 0.9f);
        EXPECT_LT(loss ? c.g : c.r, 0.5f);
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
    EXPECT_NEAR(tip->transform().position().y, at.y, 1e-3f);
    EXPECT_EQ(tip->transform().localScale(), glm::vec3(1.0f, 1.0f, 0.0f));
    // Its text hangs over the fighter's head.
    EXPECT_GT(tip->rectTransform().GetWorldCorners()[0].y, at.y + 100.0f);

    Frames(30);
    EXPECT_GT(tip->transform().position().y, at.y + 30.0f) << "rising";
    Frames(30);
    EXPECT_LT(tip->alpha(), 0.9f) << "fading";
    Frames(20);
    EXPECT_TRUE(Shown().empty()) << "gone";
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
