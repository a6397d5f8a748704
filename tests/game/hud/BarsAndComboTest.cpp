// The bar groups and the combo counter as the fight scene builds them: the
// labels and the easing fills, the boss's portrait, who goes on which group,
// and the combo chain with its 3 s clock.

#include "content/scenes/FightHud.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorDataBase.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIBarManager.h"
#include "game/hud/UIComboManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Statistics to show, with no fighter behind them.
class Stats : public ActorDataBase
{
};

// Builds the fight HUD alone on its own canvas, so nothing but the test's own calls moves a bar or
// counts a hit.
class BarsAndComboTest : public sftest::GameTest
{
protected:
    BarsAndComboTest()
    {
        StartScene(31, [] {
            engine::GameObject* canvas = engine::GameObject::New("Canvas");
            canvas->AddComponent<engine::Canvas>();
            content::BuildFightHud(*canvas);
        });
        // The shared managers are fetched only after StartScene, because BuildFightHud in its
        // callback is what creates them.
        bars = UIBarManager::share.Get();
        combo = UIComboManager::share.Get();
        stats = engine::GameObject::New("stats")->AddComponent<Stats>();
    }
    // Writes the numbers only. The bars do not change until the test passes stats to an update
    // call.
    void Set(int hp, int maxHp, int mp, int maxMp)
    {
        stats->hp = hp;
        stats->startHP = maxHp;
        stats->mp = mp;
        stats->startMP = maxMp;
    }

    UIBarManager* bars = nullptr;
    UIComboManager* combo = nullptr;
    Stats* stats = nullptr;
};

TEST_F(BarsAndComboTest, TheLabelsReadCurrentOverMaximumAndTheFillsEaseThereInHalfASecond)
{
    Set(350, 500, 45, 100);
    bars->UpdateHeroBar(*stats);
    EXPECT_EQ(bars->hero_hp_text->text(), "350/500");
    EXPECT_EQ(bars->hero_mp_text->text(), "45/100");
    EXPECT_EQ(bars->HeroData(), stats);
    // The labels change inside the update call, while the fill has not moved yet: it still stands
    // at 1.0 although 350/500 asks for 0.7.
    EXPECT_FLOAT_EQ(bars->hero_hp_bar->fillAmount(), 1.0f) << "it starts moving next frame";
    Frames(16);
    // Sixteen frames at 60 a second are about 0.27 s, roughly half the ease, so the fill must lie
    // strictly between its start at 1.0 and its end at 0.7. Sixteen more bring it to about 0.53 s,
    // past the end.
    EXPECT_GT(bars->hero_hp_bar->fillAmount(), 0.7f);
    EXPECT_LT(bars->hero_hp_bar->fillAmount(), 0.95f);
    Frames(16);
    EXPECT_FLOAT_EQ(bars->hero_hp_bar->fillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(bars->hero_mp_bar->fillAmount(), 0.45f);
    EXPECT_EQ(bars->AI_hp_text->text(), "") << "the other group is untouched";

    // A second update while the first eases: the later one decides.
    Set(100, 500, 45, 100);
    bars->UpdateHeroBar(*stats);
    // Five frames leave the ease towards 100/500, or 0.2, unfinished when the next update aims at
    // 400/500, or 0.8. The 40 frames after that outlast both eases, so a first ease still writing
    // to the fill would show.
    Frames(5);
    Set(400, 500, 45, 100);
    bars->UpdateHeroBar(*stats);
    Frames(40);
    EXPECT_FLOAT_EQ(bars->hero_hp_bar->fillAmount(), 0.8f);
    EXPECT_EQ(bars->hero_hp_text->text(), "400/500");
}

TEST_F(BarsAndComboTest, TheBossGroupShowsItsPortraitInSinglePlayOnly)
{
    // Statistics belong to a fighter: a boss of id 2003.
    engine::GameObject* go = engine::GameObject::New("boss");
    Actor* boss = go->AddComponent<Actor>();
    boss->m_Id = 2003;
    auto* data = go->AddComponent<Stats>();
    Frames(1);
    data->hp = data->startHP = 820;
    data->mp = data->startMP = 80;
    bars->UpdateAIBar(*data);
    // Portraits are picked by the id of the Actor on the same object as the statistics: 2003 gives
    // index 2 and 2001 gives index 0.
    EXPECT_EQ(bars->AIIcon->sprite, bars->iconSprites[2]);
    EXPECT_EQ(bars->GetSprite(2001), bars->iconSprites[0]);
    EXPECT_EQ(bars->GetSprite(5001), nullptr) << "only bosses have portraits here";
    EXPECT_EQ(bars->AI_hp_text->text(), "820/820");

    GameSetting::gameMode = GameMode::MULTIPLAYER;
    // Cleared first, since the portrait from the single-play update would otherwise still be there
    // and hide whether this update wrote one.
    bars->AIIcon->sprite = nullptr;
    bars->UpdateAIBar(*data);
    EXPECT_EQ(bars->AIIcon->sprite, nullptr) << "versus play leaves the portrait alone";
}

TEST_F(BarsAndComboTest, EachHitCountsAndPopsAndTheChainEndsAfterThreeQuietSeconds)
{
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(0.0f)) << "hidden at first";
    for (int i = 0; i < 3; ++i)
        combo->AddCombo();
    EXPECT_EQ(combo->GetCombo(), 3);
    EXPECT_EQ(combo->_countText->text(), "3");
    Frames(30);
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(1.0f)) << "popped in";

    // Quarter-second frames add up to exactly 3 s: the chain still runs; one more ends it.
    const float quarter = 0.25f;
    // This fourth hit comes half a second into the chain and restarts the clock. Without the
    // restart, the 3 s of frames below would bring the total to 3.5 s and end the chain too early.
    combo->AddCombo();
    // A step of 0.25 has an exact binary value, so twelve of them sum to 3.0 with no rounding. The
    // chain ends only beyond the limit, at 3.25 s on the thirteenth frame.
    Frames(12, quarter);
    EXPECT_TRUE(combo->isHit);
    EXPECT_EQ(combo->GetCombo(), 4);
    Frames(1, quarter);
    EXPECT_FALSE(combo->isHit);
    EXPECT_EQ(combo->GetCombo(), 0);
    EXPECT_EQ(combo->maxCombo, 4);
    Frames(20);
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(0.0f)) << "gone again";

    // A shorter chain keeps the best; the running one counts when asked.
    combo->AddCombo();
    // About 3.3 s at the normal frame rate, enough for this chain of one to run out without
    // replacing the best of 4.
    Frames(200);
    EXPECT_EQ(combo->maxCombo, 4);
    for (int i = 0; i < 6; ++i)
        combo->AddCombo();
    // Asked while the chain of six is still running, so the answer cannot depend on the chain
    // having ended first.
    EXPECT_EQ(combo->GetMaxCombo(), 6);
    EXPECT_EQ(combo->maxCombo, 6);
    // The setter overwrites the best even with a lower value: 2 replaces 6.
    combo->SetMaxCombe(2);
    EXPECT_EQ(combo->maxCombo, 2);
}

TEST_F(BarsAndComboTest, AHitDuringThePopStartsItAgain)
{
    combo->AddCombo();
    // Lets the first pop finish at full scale, so the zero read straight after the next hit can
    // only come from that hit.
    Frames(30);
    combo->AddCombo();
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(0.0f)) << "back to the start of the pop";
    Frames(30);
    EXPECT_EQ(combo->transform().localScale(), glm::vec3(1.0f));
}

// In the fight scene: each fighter's statistics push to their own group.
class FightBarsTest : public sftest::GameTest
{
};

TEST_F(FightBarsTest, TheHeroSitsOnTheLeftAndTheBossOnTheRight)
{
    StartFight();
    Frames(40);
    UIBarManager* bars = UIBarManager::share.Get();
    Actor* hero = CharacterManager::share->currentHero();
    Actor* boss = CharacterManager::share->GetAI(0);
    // Builds the expected text from the fighter's live statistics, so the test holds whatever
    // health the fighters start with.
    auto label = [](const ActorDataBase& d) {
        return std::to_string(d.GetHP()) + "/" + std::to_string(d.GetStartHP());
    };
    EXPECT_EQ(bars->hero_hp_text->text(), label(Data(*hero)));
    EXPECT_EQ(bars->AI_hp_text->text(), label(Data(*boss)));
    // Compares addresses: the bar group must point at the hero's own statistics, not at a copy or
    // the boss's.
    EXPECT_EQ(bars->HeroData(), &Data(*hero));
    EXPECT_EQ(bars->AIIcon->sprite, bars->GetSprite(2001));

    boss->TakeDamage(*hero, 35, {2.0f, 4.0f});
    // No frame runs between the hit and this check, so the damage itself must push the new numbers
    // to the label. Only the fill needs the frames that follow.
    EXPECT_EQ(bars->AI_hp_text->text(), label(Data(*boss)));
    Frames(40);
    // Both values are cast before dividing, as a whole-number division would give 0 for any boss
    // below full health.
    EXPECT_FLOAT_EQ(bars->AI_hp_bar->fillAmount(),
                    static_cast<float>(Data(*boss).GetHP()) / static_cast<float>(Data(*boss).GetStartHP()));
}

} // namespace
