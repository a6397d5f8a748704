// The hero's fighting in the fight scene, driven by the desktop keys that
// click the fight buttons: the four-hit chain, the jump attack, skills with
// their energy and cooldowns, the armour windows, what each blow does and the
// combo count, and the skill-2 wave.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "game/actors/EffectTrigger.h"
#include "game/hero/ACTHeroAttack.h"
#include "game/hud/UIComboManager.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UISkillButton.h"
#include "tests/game/hero/HeroFight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::KeyCode;

class HeroCombatTest : public sftest::HeroFight
{
protected:
    HeroCombatTest()
    {
        StartMatch();
        attack = hero->gameObject().GetComponent<ACTHeroAttack>();
    }
    UISkillButton& Cooldown(int skill) const { return *UIInputController::share->skillButton(skill); }
    // Every state the hero shows, each once in a row, over `frames` frames or
    // until it shows `last`.
    std::vector<std::string> StatesOver(int frames, const std::string& last = "")
    {
        std::vector<std::string> seen{Anima(*hero).animator()->currentStateName()};
        for (int i = 0; i < frames && seen.back() != last; ++i) {
            Frames(1);
            const std::string& s = Anima(*hero).animator()->currentStateName();
            if (seen.back() != s)
                seen.push_back(s);
        }
        return seen;
    }
    // The chain: a press for the next blow as soon as each blow shows.
    void RunChain(int blows)
    {
        for (int n = 1; n <= blows; ++n) {
            Tap(KeyCode::J);
            ASSERT_TRUE(Until("atk" + std::to_string(n))) << n;
        }
    }

    ACTHeroAttack* attack = nullptr;
};

TEST_F(HeroCombatTest, TheChainRunsOneToFourThenStartsAgainAndEndsInIdle)
{
    Tap(KeyCode::J);
    EXPECT_EQ(Anima(*hero).GetAttackIndex(), 1);
    ASSERT_TRUE(Until("atk1"));
    // A press at once asks for the next blow; it comes when this one has landed.
    for (int n = 2; n <= 4; ++n) {
        Tap(KeyCode::J);
        EXPECT_EQ(Anima(*hero).GetAttackIndex(), n);
        const std::string next = "atk" + std::to_string(n);
        EXPECT_EQ(StatesOver(40, next), (std::vector<std::string>{"atk" + std::to_string(n - 1), next}))
            << "the next blow, with no idle between";
    }
    // During the fourth the press asks for the first again.
    Tap(KeyCode::J);
    EXPECT_EQ(Anima(*hero).GetAttackIndex(), 1);
    EXPECT_EQ(StatesOver(60), (std::vector<std::string>{"atk4", "atk1", "idle"}));
    EXPECT_EQ(Anima(*hero).GetAttackIndex(), 0) << "each blow's clip forgets the chain at its end";
}

TEST_F(HeroCombatTest, ABlowLeftAloneGoesBackToIdle)
{
    Tap(KeyCode::J);
    EXPECT_EQ(StatesOver(40), (std::vector<std::string>{"atk1", "idle"}));
}

TEST_F(HeroCombatTest, TheJumpAttackComesOnlyInTheAir)
{
    Tap(KeyCode::K);
    Frames(8);
    ASSERT_FALSE(hero->isGround);
    Tap(KeyCode::J);
    EXPECT_EQ(Anima(*hero).GetAttackIndex(), 0) << "no chain step in the air";
    ASSERT_TRUE(Until("atk", 5));
    for (int i = 0; i < 120 && !hero->isGround; ++i) {
        EXPECT_FALSE(State("atk1"));
        Frames(1);
    }
    ASSERT_TRUE(hero->isGround);
    Tap(KeyCode::J);
    EXPECT_TRUE(Until("atk1", 3)) << "on the street the same press starts the chain";
}

TEST_F(HeroCombatTest, EveryBlowOfTheChainLandsOnceAndCountsOneCombo)
{
    BossInReach(1.0f);
    ActorDataBase& bossData = Data(*boss);
    const int hp = bossData.hp;
    const int atk = Data(*hero).GetAttack();
    RunChain(4);
    ASSERT_TRUE(Until("idle"));
    Frames(2);
    EXPECT_EQ(bossData.hp, hp - 4 * atk);
    EXPECT_EQ(UIComboManager::share->GetCombo(), 4);
    EXPECT_NE(Fly(*boss).flyState(), ACTFlyState::Ground) << "the fourth blow knocks down";
}

TEST_F(HeroCombatTest, TheNormalBlowsNeverKnockDownAndGiveTheHeroEnergy)
{
    BossInReach(1.0f);
    Data(*hero).mp = 10;
    RunChain(3);
    ASSERT_TRUE(Until("idle"));
    EXPECT_EQ(Fly(*boss).flyState(), ACTFlyState::Ground);
    EXPECT_GE(Data(*hero).mp, 10 + 3 * 2);
    EXPECT_LE(Data(*hero).mp, 10 + 3 * 6);
}

TEST_F(HeroCombatTest, ASkillWithExactlyItsCostIsReleasedAndLeavesNoEnergy)
{
    ActorDataBase& data = Data(*hero);
    data.mp = data.GetSkillCostMP(1);
    Tap(KeyCode::U);
    EXPECT_EQ(data.mp, 0);
    EXPECT_TRUE(Cooldown(1).isExecute());
    EXPECT_EQ(Cooldown(1).CT, data.GetSkillCT(1));
    EXPECT_TRUE(Until("skill1", 3));
    Frames(1);
    EXPECT_EQ(hero->m_State, ACTState::Skill) << "read off the state's tag";
}

TEST_F(HeroCombatTest, SkillsAreRefusedWithoutEnergyWhileCoolingAndDuringAnother)
{
    ActorDataBase& data = Data(*hero);
    // Short of energy by one point: nothing, not even a cooldown.
    data.mp = data.GetSkillCostMP(2) - 1;
    Tap(KeyCode::I);
    EXPECT_EQ(data.mp, data.GetSkillCostMP(2) - 1);
    EXPECT_FALSE(Cooldown(2).isExecute());
    Frames(3);
    EXPECT_TRUE(State("idle"));

    // During skill 3 another skill is refused, enough energy or not.
    data.mp = 100;
    Tap(KeyCode::O);
    ASSERT_TRUE(Until("skill3", 3));
    Frames(2);
    Tap(KeyCode::U);
    EXPECT_EQ(data.mp, 100 - data.GetSkillCostMP(3));
    EXPECT_FALSE(Cooldown(1).isExecute());

    // After it, skill 3 is still cooling down: refused; skill 1 is not.
    ASSERT_TRUE(Until("idle"));
    const int mp = data.mp = 100;
    ASSERT_TRUE(Cooldown(3).isExecute());
    Tap(KeyCode::O);
    EXPECT_EQ(data.mp, mp);
    Frames(3);
    EXPECT_TRUE(State("idle"));
    Tap(KeyCode::U);
    EXPECT_EQ(data.mp, mp - data.GetSkillCostMP(1));
}

TEST_F(HeroCombatTest, NoSkillOrBlowIsTakenWhileAHitReactionWouldCancelIt)
{
    ActorDataBase& data = Data(*hero);
    data.mp = 100;
    // Flinching: the reaction forgets requests, so the skill is refused
    // before it costs energy or starts its cooldown.
    hero->TakeDamage(*boss, 10, {2.0f, 4.0f});
    ASSERT_TRUE(Until("damage", 3));
    Tap(KeyCode::U);
    EXPECT_EQ(data.mp, 100);
    EXPECT_FALSE(Cooldown(1).isExecute());
    // Thrown: neither blows nor skills.
    hero->TakeBigDamage(*boss, 10, {2.0f, 4.0f});
    ASSERT_TRUE(Until("bigDamage", 3));
    Tap(KeyCode::I);
    Tap(KeyCode::J);
    EXPECT_EQ(data.mp, 100);
    EXPECT_FALSE(Cooldown(2).isExecute());
    EXPECT_EQ(Anima(*hero).GetAttackIndex(), 0);
}

TEST_F(HeroCombatTest, TheCooldownRunsOutAndTheSkillComesBack)
{
    const int ct = Data(*hero).GetSkillCT(1);
    Tap(KeyCode::U);
    ASSERT_TRUE(Cooldown(1).isExecute());
    Frames(ct * 60 - 10);
    EXPECT_TRUE(Cooldown(1).isExecute());
    Frames(12);
    EXPECT_FALSE(Cooldown(1).isExecute());
    Data(*hero).mp = 100;
    Tap(KeyCode::U);
    EXPECT_EQ(Data(*hero).mp, 100 - Data(*hero).GetSkillCostMP(1));
}

TEST_F(HeroCombatTest, TheArmourWindowsOfTheBlowsTheSkillAndTheRoll)
{
    // Hits taken at points of each state: whether they land.
    struct Case
    {
        const char* state;
        float at; // normalised time
        bool lands;
    };
    const Case cases[] = {
        {"atk3", 0.1f, false},   {"atk3", 0.7f, false},   {"atk3", 0.86f, true},
        {"atk2", 0.2f, true},    {"atk2", 0.7f, false},   {"skill1", 0.2f, true},
        {"skill1", 0.7f, false}, {"skill2", 0.2f, false}, {"skill3", 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.at);
        StartMatch();
        const std::string s = c.state;
        if (s.rfind("atk", 0) == 0) {
            RunChain(s[3] - '0');
        } else {
            Data(*hero).mp = 100;
            Tap(s == "skill1" ? KeyCode::U : s == "skill2" ? KeyCode::I : KeyCode::O);
            ASSERT_TRUE(Until(s, 3));
        }
        UntilTime(c.at);
        ASSERT_TRUE(State(s));
        Frames(1); // the next physics step has read the state again
        const int hp = Data(*hero).hp;
        hero->TakeDamage(*boss, 30, {2.0f, 4.0f});
        EXPECT_EQ(Data(*hero).hp, c.lands ? hp - 30 : hp);
    }
}

TEST_F(HeroCombatTest, TurningIsLockedDuringTheThirdBlow)
{
    RunChain(3);
    Frames(2); // its first physics step has read the state
    Keys().HoldStick({-1.0f, 0.0f}, 10);
    Frames(10);
    EXPECT_EQ(hero->m_Driction, ACTDriction::Right);
    StartMatch();
    RunChain(1);
    Keys().HoldStick({-1.0f, 0.0f}, 4);
    Frames(4);
    EXPECT_EQ(hero->m_Driction, ACTDriction::Left) << "the jab turns with the stick";
}

TEST_F(HeroCombatTest, TheWaveLeavesTwoUnitsAheadTravelsAndNeverHurtsItsHero)
{
    hero->SetDriction(ACTDriction::Left);
    hero->SetPosition({6.0f, -1.3f});
    boss->SetPosition({1.5f, -1.3f});
    Frames(1);
    const int bossHp = Data(*boss).hp;
    const int heroHp = Data(*hero).hp;
    Tap(KeyCode::I);
    engine::GameObject* wave = nullptr;
    for (int i = 0; i < 60 && !wave; ++i) {
        Frames(1);
        wave = engine::GameObject::Find("HeroSkill2");
    }
    ASSERT_NE(wave, nullptr);
    EXPECT_NEAR(wave->transform().position().x, 4.0f, 0.15f);
    EXPECT_NEAR(wave->transform().position().y, -0.3f, 1e-4f) << "chest height: a unit above the feet";
    const float x0 = wave->transform().position().x;
    Frames(20);
    EXPECT_LT(wave->transform().position().x, x0 - 1.5f) << "it travels the way the hero faces";
    for (int i = 0; i < 40 && Data(*boss).hp == bossHp; ++i)
        Frames(1);
    EXPECT_EQ(Data(*boss).hp, bossHp - Data(*hero).GetSkillAtk(2));
    EXPECT_NE(Fly(*boss).flyState(), ACTFlyState::Ground);
    EXPECT_EQ(Data(*hero).hp, heroHp);
    Frames(80);
    EXPECT_EQ(engine::GameObject::Find("HeroSkill2"), nullptr) << "gone after its time";
}

TEST_F(HeroCombatTest, TheWaveIsGivenItsOwnerSoEvenAHeroSeekingWaveSparesIt)
{
    // A wave spawned right on its hero, looking for heroes as in versus play.
    auto prefab = engine::Resources::LoadTemplate("Effect/HeroSkill2");
    ASSERT_TRUE(prefab);
    const glm::vec2 at = hero->position() + glm::vec2(0.0f, 1.0f);
    EffectTrigger* wave = attack->SpawnEffectFromPrefab(*prefab, {at.x, at.y, 0.0f}, 0);
    ASSERT_NE(wave, nullptr);
    wave->isMove = false;
    wave->SetMyActor(*hero);
    int hits = 0;
    struct Counter
    {
        int* n;
        void On(Actor&) { ++*n; }
    } counter{&hits};
    wave->AddTriggerHandle(&counter, &Counter::On);
    Frames(1);
    wave->type = EffectTrigger::TargetType::Hero;
    wave->gameObject().SetActive(false);
    wave->gameObject().SetActive(true);
    Frames(5);
    EXPECT_EQ(hits, 0);
}

TEST_F(HeroCombatTest, TheVolumeFreeStrikesReachOnlyBossesInFront)
{
    const int hp = Data(*boss).hp;
    hero->SetDriction(ACTDriction::Left);
    BossInReach(1.0f); // behind the hero
    attack->TakeNormalAttack();
    attack->TakeBigAttack();
    EXPECT_EQ(Data(*boss).hp, hp);
    EXPECT_EQ(UIComboManager::share->GetCombo(), 0);

    hero->SetDriction(ACTDriction::Right);
    attack->TakeBigAttack();
    EXPECT_EQ(Data(*boss).hp, hp - Data(*hero).GetAttack()) << "in front and within reach";
    EXPECT_EQ(UIComboManager::share->GetCombo(), 0) << "no spark, no combo";
}

} // namespace
