// Hit volumes: one report per collider per activation, the side they hit, and
// the attack base's strikes and reach tests.

#include "game/actors/EffectTrigger.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/actors/ACTDummyAttack.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/Tags.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Switches a hero's hit volume on and off beside a boss and records the actors it reports, then
// tests the attack component that deals the blows. Hits gathers the reports through a handler that
// the fixture adds to the volume. A volume remembers the colliders it has hit until it is switched
// off, so a strike consists of switching on, running frames, switching off and running one more.
// The attack tests call their component directly, with a target that merely counts the two kinds
// of blow.
struct Hits
{
    std::vector<Actor*> actors;
    void On(Actor& a) { actors.push_back(&a); }
};

// A fighter that only counts what reaches it.
class CountingActor : public Actor
{
public:
    int normal = 0;
    int big = 0;
    // Neither override passes the blow on, so the target loses no hit points and can take
    // thousands of them.
    void TakeDamage(Actor&, int, glm::vec2) override { ++normal; }
    void TakeBigDamage(Actor&, int, glm::vec2) override { ++big; }
};

class EffectTriggerTest : public sftest::GameTest
{
protected:
    EffectTriggerTest()
    {
        StartArena();
        hero = Spawn(5001, {0.0f, -1.2f});
        // Near enough for the hero's volume to overlap it without either of them moving.
        boss = Spawn(2001, {0.9f, -1.2f});
        volumeObject = &hero->transform().Find("attack1Effect")->gameObject();
        volume = volumeObject->GetComponent<EffectTrigger>();
        volume->AddTriggerHandle(&hits, &Hits::On);
        Frames(2);
    }
    // The hit volume on for `frames` frames, then off.
    void Strike(int frames)
    {
        // Switching off belongs to the strike, because it ends the activation and clears the
        // memory of colliders hit. The frame after it lets that take effect before another strike.
        volumeObject->SetActive(true);
        Frames(frames);
        volumeObject->SetActive(false);
        Frames(1);
    }
    Actor* hero = nullptr;
    Actor* boss = nullptr;
    engine::GameObject* volumeObject = nullptr;
    EffectTrigger* volume = nullptr;
    Hits hits;
};

TEST_F(EffectTriggerTest, EachColliderIsHitOncePerActivation)
{
    // A Stay volume keeps overlapping through all 20 frames, so without the memory of past hits it
    // would report again and again.
    for (const auto type : {EffectTrigger::TriggerType::Enter, EffectTrigger::TriggerType::Stay}) {
        volume->triggerType = type;
        hits.actors.clear();
        Strike(20);
        ASSERT_EQ(hits.actors.size(), 1u) << static_cast<int>(type);
        EXPECT_EQ(hits.actors[0], boss);
        EXPECT_TRUE(volume->triggeredObjectList.empty()) << "forgotten when switched off";
        Strike(5);
        EXPECT_EQ(hits.actors.size(), 2u) << "switched on again, it hits again";
    }
}

TEST_F(EffectTriggerTest, AnExitVolumeReportsWhenTheOverlapEnds)
{
    volume->triggerType = EffectTrigger::TriggerType::Exit;
    volumeObject->SetActive(true);
    Frames(10);
    EXPECT_TRUE(hits.actors.empty());
    // Moves the boss out of reach while the volume stays on, so the report comes from the end of
    // the overlap and not from switching off.
    boss->SetPosition({5.0f, -1.2f});
    Frames(3);
    ASSERT_EQ(hits.actors.size(), 1u);
    EXPECT_EQ(hits.actors[0], boss);
}

TEST_F(EffectTriggerTest, TwoTaggedCollidersOfOneFighterAreTwoHits)
{
    engine::GameObject* second = engine::GameObject::New("hitBox2", &boss->transform());
    // The tag is looked up on the collider's own object. Without it the volume, which looks for
    // "AI" here, would pass over this box.
    second->SetTag(Tags::AI);
    auto* box = second->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.4f, 0.4f});
    box->SetOffset({0.0f, 0.3f});
    Frames(1);
    Strike(5);
    // The memory is kept per collider and not per fighter, and both colliders lead back to the
    // same boss.
    ASSERT_EQ(hits.actors.size(), 2u);
    EXPECT_EQ(hits.actors[0], boss);
    EXPECT_EQ(hits.actors[1], boss);
}

TEST_F(EffectTriggerTest, TheVolumeHitsItsSideOnlyAndNeverItsOwnFighter)
{
    // Another hero in reach: a hero's volume looks for "AI" in single play.
    Actor* other = Spawn(5001, {0.8f, -1.2f});
    Frames(1);
    Strike(5);
    ASSERT_EQ(hits.actors.size(), 1u);
    EXPECT_EQ(hits.actors[0], boss);
    (void)other;
}

TEST_F(EffectTriggerTest, InVersusPlayEveryVolumeLooksForHeroes)
{
    // The volume already exists when the mode changes, so its target side has to follow the mode
    // in force at the strike.
    GameSetting::gameMode = GameMode::MULTIPLAYER;
    sftest::LogCapture quiet; // the blow's energy gain has no network layer to go through
    Actor* other = Spawn(5001, {0.8f, -1.2f});
    Frames(1);
    Strike(5);
    ASSERT_EQ(hits.actors.size(), 1u);
    EXPECT_EQ(hits.actors[0], other) << "the other hero, not the boss and not its own body";
    EXPECT_EQ(volume->type, EffectTrigger::TargetType::Hero);
}

TEST_F(EffectTriggerTest, AMovingVolumeTravelsAlongItsOwnAxes)
{
    engine::GameObject* wave = engine::GameObject::New("wave");
    // Half a turn about the vertical points the object's own x axis to the world's left.
    wave->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto* t = wave->AddComponent<EffectTrigger>();
    t->isMove = true;
    t->moveSpeed = 4.0f;
    // Half a second at 4 units a second gives 2 units; the tolerance is a little more than one
    // frame's 0.07.
    Frames(30);
    EXPECT_NEAR(wave->transform().position().x, -2.0f, 0.1f) << "a half turn sends it to the world's left";
    t->SetMyActor(*hero);
    // Facing is shown by mirroring the x scale, in the same form as a fighter's own turn.
    t->SetDirection(ACTDriction::Left);
    EXPECT_EQ(wave->transform().localScale(), glm::vec3(-1.0f, 1.0f, 0.0f));
}

class AttackBaseTest : public sftest::GameTest
{
protected:
    AttackBaseTest() { StartArena(); }
};

TEST_F(AttackBaseTest, ABossKnocksDownOneTimeInThreeAndAHeroNever)
{
    engine::GameObject* go = engine::GameObject::New("target");
    auto* target = go->AddComponent<CountingActor>();
    Actor* boss = Spawn(2001, {0.0f, -1.2f});
    Actor* hero = Spawn(5001, {0.0f, -1.2f});
    auto* bossAttack = boss->gameObject().GetComponent<ActorAttackBase>();
    auto* heroAttack = hero->gameObject().GetComponent<ActorAttackBase>();

    // A fixed seed gives the same run of draws each time, so the share measured below does not
    // vary between runs.
    engine::Random::InitState(2024);
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        bossAttack->MakeAttack(*target, 10, {1.0f, 2.0f});
    // Each call must land exactly one blow, of one kind or the other.
    EXPECT_EQ(target->normal + target->big, n);
    // Allows roughly 910 to 1090 knock-downs in 3000 blows, about three and a half standard
    // deviations to each side.
    EXPECT_NEAR(static_cast<double>(target->big) / n, 1.0 / 3.0, 0.03);

    target->normal = target->big = 0;
    for (int i = 0; i < 300; ++i)
        heroAttack->MakeAttack(*target, 10, {1.0f, 2.0f});
    // At the boss's rate 300 blows would give about 100 knock-downs, so a zero is no accident.
    EXPECT_EQ(target->big, 0);
    // Asking for the knock-down outright works for a hero too; no chance is involved.
    heroAttack->MakeBigAttack(*target, 10, {1.0f, 2.0f});
    EXPECT_EQ(target->big, 1);
}

TEST_F(AttackBaseTest, ReachAndFacingTests)
{
    Actor* hero = Spawn(5001, {2.0f, -1.2f});
    auto* attack = hero->gameObject().GetComponent<ActorAttackBase>();
    // Offsets of 3 along and 4 down give the straight distance 5.
    EXPECT_FLOAT_EQ(attack->GetDisWithTarget({5.0f, -5.2f}), 5.0f);
    EXPECT_FLOAT_EQ(attack->GetDisYWithTarget({2.0f, 1.0f}), 0.0f) << "straight above: the x offset is 0";
    // The target is on the left, yet the result is a positive 3: it is a distance without a sign.
    EXPECT_FLOAT_EQ(attack->GetDisYWithTarget({-1.0f, -1.2f}), 3.0f);
    // At the same x neither side applies, so a caller cannot take one test for the opposite of the
    // other.
    EXPECT_FALSE(attack->OnTargetLeft({2.0f, -1.0f}));
    EXPECT_FALSE(attack->OnTargetRight({2.0f, -1.0f}));
    EXPECT_TRUE(attack->OnTargetLeft({3.0f, -1.0f})) << "it stands to the target's left";
    EXPECT_TRUE(attack->OnTargetRight({1.0f, -1.0f}));

    // In front: on the side the fighter faces, never at its own x.
    hero->SetDriction(ACTDriction::Right);
    EXPECT_TRUE(attack->TargetInFront({3.0f, -1.0f}));
    EXPECT_FALSE(attack->TargetInFront({1.0f, -1.0f}));
    EXPECT_FALSE(attack->TargetInFront({2.0f, -1.0f}));
    hero->SetDriction(ACTDriction::Left);
    EXPECT_TRUE(attack->TargetInFront({1.0f, -1.0f}));
    EXPECT_FALSE(attack->TargetInFront({3.0f, -1.0f}));
    EXPECT_FALSE(attack->TargetInFront({2.0f, -1.0f}));
}

TEST_F(AttackBaseTest, TheClipsResetEventsClearTheAttackAndSkill)
{
    Actor* hero = Spawn(5001, {2.0f, -1.2f});
    // Both parameters start from values other than 0, or the zeros checked at the end would prove
    // nothing.
    Anima(*hero).PlayAttack(3);
    Anima(*hero).PlaySkill(2);
    // Receivers are found by the text of the name, so this spelling has to match the method's
    // exactly.
    hero->gameObject().SendMessage("ResetAttck");
    hero->gameObject().SendMessage("ResetSkill");
    EXPECT_EQ(Anima(*hero).GetAttackIndex(), 0);
    EXPECT_EQ(Anima(*hero).animator()->GetInteger("skill"), 0);
}

} // namespace
