// The bosses' decisions: the attack-or-skill rolls by temper, the think
// timer, walking and lining up, the anxious boss's flight and its way to the
// pickups, the skill's cooldown, the temper that changes only on hits, and
// the armour of its attack and skill.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actors/ActorAnima.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/SupplyManager.h"
#include "tests/game/ai/BossFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using bosstest::BossTest;
using AIState = ACTAI::AIState;

// A blow of no damage: the temper is looked at again.
void Touch(Actor& boss, Actor& by) { boss.TakeDamage(by, 0, {0.0f, 0.0f}); }

// No match runs in this fixture, so the tests call AIAction, OnSkill and PlayIdle themselves. The
// hero stands one unit to the boss's left on the same line, which is in reach and lined up from
// the start.
class BossDecisionTest : public BossTest
{
protected:
    BossDecisionTest()
    {
        StartArena();
        hero = Spawn(5001, {2.0f, -1.2f});
        boss = dynamic_cast<ACTAI*>(Spawn(2001, {3.0f, -1.2f}));
        Frames(1); // the boss takes the hero as its target
    }
    Actor* hero = nullptr;
    ACTAI* boss = nullptr;
};

TEST_F(BossDecisionTest, ALinedUpCalmBossAttacksTwoTimesInThreeAndAnAngryOneUsesItsSkill)
{
    ASSERT_EQ(boss->Target(), hero);
    const struct
    {
        float hpShare;
        AIState state;
        double attacks; // share of thinks that attack
    } cases[] = {{1.0f, AIState::Noraml, 2.0 / 3.0}, {0.4f, AIState::Angry, 1.0 / 3.0}};
    for (const auto& c : cases) {
        engine::Random::InitState(99);
        ActorDataBase& data = Data(*boss);
        data.hp = static_cast<int>(static_cast<float>(data.startHP) * c.hpShare);
        // Writing hp leaves the temper alone; it is worked out when a blow lands. Of 520 hit
        // points a share of 0.4 leaves 208, below half and above a fifth, hence Angry.
        Touch(*boss, *hero);
        ASSERT_EQ(boss->state(), c.state);
        boss->thinkTime = 0.0f; // every call thinks
        const int n = 3000;
        int attacks = 0;
        for (int i = 0; i < n; ++i) {
            // The attack index stays set until it is cleared, so without this an attack from an
            // earlier pass would be counted again.
            Anima(*boss).PlayResetAttack();
            boss->AIAction();
            // The remaining thinks choose the skill. The engine clock stands still here, so after
            // the first use its cooldown never ends and they turn into idling; counting attacks
            // avoids that complication.
            attacks += Anima(*boss).GetAttackIndex() == 1 ? 1 : 0;
        }
        // Over 3000 thinks the share has a standard deviation of about 0.009, so 0.03 is between
        // three and four of them.
        EXPECT_NEAR(static_cast<double>(attacks) / n, c.attacks, 0.03) << static_cast<int>(c.state);
        EXPECT_EQ(boss->m_Driction, ACTDriction::Left) << "it faces the hero on its left";
    }
}

TEST_F(BossDecisionTest, TheThinkTimerIsSharedAndLetsOneDecisionThroughPerInterval)
{
    // The engine clock stands still between these calls: only the first think succeeds.
    boss->thinkTime = 1.0f;
    // The argument is the time that must have passed since the last successful think. Zero lets
    // this one through, but it starts the timer all the same, and so the next two calls fail.
    EXPECT_TRUE(boss->isAIthank(0.0f));
    EXPECT_FALSE(boss->isAIthank(1.0f));
    EXPECT_FALSE(boss->isAIthank(0.5f)) << "one timer whatever the interval";
    Frames(31); // 0.52 s
    // 31 frames are about 0.52 s, enough for an interval of 0.5. The success restarts the timer,
    // so the same call right after it fails.
    EXPECT_TRUE(boss->isAIthank(0.5f));
    EXPECT_FALSE(boss->isAIthank(0.5f));
}

TEST_F(BossDecisionTest, TheSkillCostsItsEnergyAndRestsForItsCooldown)
{
    ActorDataBase& data = Data(*boss);
    const int mp = data.mp;
    boss->OnSkill();
    EXPECT_EQ(Anima(*boss).animator()->GetInteger("skill"), 1);
    EXPECT_EQ(data.mp, mp - data.GetSkillCostMP(1));
    EXPECT_FALSE(boss->CanSkill());

    // During the cooldown, and later without the energy, a skill turns into idling.
    Anima(*boss).PlayResetSkill();
    boss->OnSkill();
    EXPECT_EQ(Anima(*boss).animator()->GetInteger("skill"), 0);
    EXPECT_EQ(data.mp, mp - data.GetSkillCostMP(1));
    const int frames = data.GetSkillCT(1) * 60;
    // The two checks lie three frames before and three frames after the end of the cooldown, which
    // leaves room for rounding in the summed frame times.
    Frames(frames - 3);
    EXPECT_FALSE(boss->CanSkill());
    Frames(6);
    EXPECT_TRUE(boss->CanSkill());
    data.mp = data.GetSkillCostMP(1) - 1;
    // The cooldown is over by now, so one point too little energy is the sole reason for the
    // refusal. The refusal must not start a new cooldown either, or the next request would fail as
    // well.
    boss->OnSkill();
    EXPECT_EQ(Anima(*boss).animator()->GetInteger("skill"), 0);
    data.mp = data.GetSkillCostMP(1);
    boss->OnSkill();
    EXPECT_EQ(Anima(*boss).animator()->GetInteger("skill"), 1) << "exactly the cost is enough";
    EXPECT_EQ(data.mp, 0);
}

TEST_F(BossDecisionTest, TheTemperChangesOnlyOnHits)
{
    ActorDataBase& data = Data(*boss);
    // The table below holds absolute hit points that rest on this total: half is 260 and a fifth
    // is 104.
    ASSERT_EQ(data.startHP, 520);
    // At half, and at exactly a fifth (104 of 520, as a float product), the boss stays calm.
    const std::pair<int, AIState> cases[] = {
        {520, AIState::Noraml}, {260, AIState::Noraml},  {259, AIState::Angry}, {105, AIState::Angry},
        {104, AIState::Noraml}, {103, AIState::Anxiety}, {1, AIState::Anxiety}};
    for (const auto& [hp, state] : cases) {
        data.hp = hp;
        Touch(*boss, *hero);
        EXPECT_EQ(boss->state(), state) << hp;
    }

    data.hp = 50;
    Touch(*boss, *hero);
    ASSERT_EQ(boss->state(), AIState::Anxiety);
    // Healing above half (a pickup) and time passing leave the temper as it was.
    data.AddHP(300);
    EXPECT_EQ(data.hp, 350);
    Frames(30);
    EXPECT_EQ(boss->state(), AIState::Anxiety);
    // At 350 the boss is above half, but it takes this blow of no damage to make it calm again.
    // The next one takes 200 and leaves 150, which lies between 104 and 260, so it turns angry.
    Touch(*boss, *hero);
    EXPECT_EQ(boss->state(), AIState::Noraml) << "until the next hit";
    boss->TakeBigDamage(*hero, 200, {0.0f, 0.0f});
    EXPECT_EQ(boss->state(), AIState::Angry) << "a knock-down hit too";
}

TEST_F(BossDecisionTest, ItsAttackAndSkillAreArmouredAndItCannotTurnDuringTheSkill)
{
    // The attack clip: no flinching in its first 30 %.
    Anima(*boss).PlayAttack(1);
    Frames(2);
    ASSERT_EQ(StateOf(*boss), "atk");
    Anima(*boss).PlayIdle(); // a re-read, as every frame of a running match makes one
    EXPECT_FALSE(boss->canDamage);
    const int hp = Data(*boss).hp;
    boss->TakeDamage(*hero, 10, {2.0f, 4.0f});
    EXPECT_EQ(Data(*boss).hp, hp - 10) << "the blow still costs hit points";
    Frames(1);
    EXPECT_EQ(StateOf(*boss), "atk") << "but it does not flinch";
    // Waits on the clip's own progress and not on a number of frames, so the check does not depend
    // on the clip's length.
    while (Anima(*boss).currentAnimaNormalizedTime() < 0.3f)
        Frames(1);
    // The flags are refreshed by this call and not by the passing of the clip, so it has to come
    // before canDamage is read.
    Anima(*boss).PlayIdle();
    EXPECT_TRUE(boss->canDamage);

    // The skill: it may be hurt in its first third only, and never turns.
    Frames(60);
    Anima(*boss).PlaySkill(1);
    Frames(2);
    ASSERT_EQ(StateOf(*boss), "skill");
    Anima(*boss).PlayIdle();
    EXPECT_TRUE(boss->canDamage);
    EXPECT_FALSE(boss->canDirection);
    const ACTDriction facing = boss->m_Driction;
    // Asks for the side it is not facing; a request for the present side would succeed and fail
    // alike.
    boss->SetDriction(facing == ACTDriction::Left ? ACTDriction::Right : ACTDriction::Left);
    EXPECT_EQ(boss->m_Driction, facing);
    while (Anima(*boss).currentAnimaNormalizedTime() < 0.34f)
        Frames(1);
    Anima(*boss).PlayIdle();
    EXPECT_FALSE(boss->canDamage);
    while (StateOf(*boss) != "idle")
        Frames(1);
    Anima(*boss).PlayIdle();
    EXPECT_TRUE(boss->canDamage && boss->canDirection) << "back in its guard";
}

TEST_F(BossDecisionTest, TheEightFlightDirectionsComeUniformly)
{
    const std::set<std::pair<float, float>> expected = {{-1, 0}, {1, 0},  {0, 1},  {0, -1},
                                                        {1, 1},  {1, -1}, {-1, 1}, {-1, -1}};
    std::map<std::pair<float, float>, int> seen;
    engine::Random::InitState(5);
    for (int i = 0; i < 8000; ++i) {
        const glm::vec2 d = boss->GetRandDirection();
        ++seen[{d.x, d.y}];
    }
    // Eight different directions, each found in the expected set, means that the whole set came
    // up. It also rules out (0, 0), which would leave a fleeing boss standing.
    ASSERT_EQ(seen.size(), 8u);
    for (const auto& [d, count] : seen) {
        EXPECT_TRUE(expected.count(d)) << d.first << "," << d.second;
        // 8000 draws over eight directions give 1000 each with a standard deviation of about 30,
        // so 120 is roughly four of them.
        EXPECT_NEAR(count, 1000, 120);
    }
}

// In the running fight scene.
class BossInTheFightTest : public BossTest
{
protected:
    // With a match running the boss decides by itself in each frame; the tests place the fighters
    // and watch.
    BossInTheFightTest() { StartMatch(); }
};

TEST_F(BossInTheFightTest, OutOfReachItTurnsEveryFrameAndWalksOrStandsAtMostOnceASecond)
{
    engine::Random::InitState(21);
    ACTAI* boss = Boss();
    Frames(1);
    int changes = 0;
    double lastChange = -10.0;
    bool walking = Anima(*boss).animator()->GetBool("move");
    bool walked = false, stood = false;
    for (int i = 0; i < 600; ++i) {
        // The hero hops from side to side, far off: the boss faces it every frame.
        boss->SetPosition({6.0f, -1.6f});
        Hero()->SetPosition({(i / 20) % 2 == 0 ? 0.0f : 12.0f, -1.2f});
        Frames(1);
        const bool heroRight = Hero()->position().x > boss->position().x;
        // Turning does not wait for the think timer, so one frame after the hero's hop the boss
        // must already face the other way.
        ASSERT_EQ(boss->m_Driction, heroRight ? ACTDriction::Right : ACTDriction::Left) << i;
        const bool now = Anima(*boss).animator()->GetBool("move");
        walked |= now;
        stood |= !now;
        if (now != walking) {
            const double t = engine::Time::timeAsDouble();
            EXPECT_GE(t - lastChange, 1.0 - 1e-6) << "walk or stand changes at most once a second";
            lastChange = t;
            walking = now;
            ++changes;
        }
    }
    EXPECT_TRUE(walked && stood);
    // The first change is measured against the starting value of -10 and passes anyway. It takes a
    // second one for the interval to be tested at all.
    EXPECT_GE(changes, 2);
}

TEST_F(BossInTheFightTest, InReachButOffTheLineItStepsAcrossTheStreetWithoutThinking)
{
    ACTAI* boss = Boss();
    // The x offset of 0.5 is within reach, while the gap of 1.1 across the street is too wide for
    // an attack.
    Hero()->SetPosition({3.0f, -0.7f});
    boss->SetPosition({3.5f, -1.8f});
    Frames(2);
    const float x = boss->position().x;
    float lastY = boss->position().y;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(boss->position().x, x) << "only across";
        EXPECT_GT(boss->position().y, lastY - 1e-6f);
        lastY = boss->position().y;
        // Once lined up the boss may start to attack, and the rule of moving only across no longer
        // has to hold.
        if (std::abs(Hero()->position().y - lastY) <= Data(*boss).GetAttackDisY())
            break;
    }
    EXPECT_GT(lastY, -1.8f + 0.2f) << "walked up toward the hero's line at the depth speed";
}

TEST_F(BossInTheFightTest, AnAnxiousBossWalksToTheOldestPickupEvenBesideTheHero)
{
    ACTAI* boss = Boss();
    Hero()->SetPosition({3.0f, -1.3f});
    boss->SetPosition({3.8f, -1.3f});
    ActorDataBase& data = Data(*boss);
    // Integer division rounds down, so this stays below the fifth at which the boss becomes
    // anxious.
    data.hp = data.startHP * 19 / 100;
    Touch(*boss, *Hero());
    ASSERT_EQ(boss->state(), AIState::Anxiety);
    SupplyManager* supplies = SupplyManager::share.Get();
    ASSERT_NE(supplies, nullptr);
    // The first pickup lies away from the hero and the second beyond it, so the bound of 8.1 on
    // the boss's x and the pickup left over at -2.0 tell which one it went for.
    supplies->Spawn({8.0f, -2.0f});
    supplies->Spawn({-2.0f, -0.6f});
    const int hp = data.hp;
    bool attacked = false;
    // Ends as soon as the hit points change, or after 10 s without a pickup; in that case the
    // check for 100 more fails.
    for (int i = 0; i < 600 && data.hp == hp; ++i) {
        Frames(1);
        attacked |= Anima(*boss).IsStateWithTag("atk");
        ASSERT_LE(boss->position().x, 8.1f);
    }
    EXPECT_FALSE(attacked) << "an anxious boss does not attack";
    EXPECT_EQ(data.hp, hp + 100) << "it took the oldest pickup";
    ASSERT_EQ(supplies->suppliesList.size(), 1u);
    EXPECT_FLOAT_EQ(supplies->GetFirstSupplie()->transform().position().x, -2.0f);
    EXPECT_EQ(boss->state(), AIState::Anxiety) << "healing leaves the temper";
}

TEST_F(BossInTheFightTest, WithoutPickupsAnAnxiousBossFleesOrUsesItsSkillOnceASecondAtMost)
{
    engine::Random::InitState(8);
    ACTAI* boss = Boss();
    ActorDataBase& data = Data(*boss);
    data.hp = data.startHP / 10;
    data.mp = data.startMP;
    Touch(*boss, *Hero());
    ASSERT_EQ(boss->state(), AIState::Anxiety);
    ASSERT_TRUE(SupplyManager::share->IsEmpty());
    UITimeManager::share->StopTime(); // no wave of pickups comes

    std::set<std::pair<float, float>> directions;
    int flights = 0, skills = 0;
    double lastDecision = -10.0;
    glm::vec2 lastDirection = boss->RunWayDirection();
    bool lastRunWay = boss->IsRunWay();
    std::string lastState = StateOf(*boss);
    for (int i = 0; i < 60 * 20; ++i) {
        const glm::vec2 before = boss->position();
        Frames(1);
        const double t = engine::Time::timeAsDouble();
        const std::string state = StateOf(*boss);
        // A flight drawn in the same direction as the last cannot be told from its continuation,
        // so flights counts no more than really happened.
        const bool newFlight = boss->IsRunWay() && (!lastRunWay || boss->RunWayDirection() != lastDirection);
        const bool newSkill = state == "skill" && lastState != "skill";
        if (newFlight || newSkill) {
            // The allowance of 0.02 s is a little over one frame, as a skill may show in the
            // animation state a frame later than a flight does.
            EXPECT_GE(t - lastDecision, 1.0 - 0.02) << "one decision a second at most";
            lastDecision = t;
        }
        if (newFlight) {
            ++flights;
            directions.insert({boss->RunWayDirection().x, boss->RunWayDirection().y});
        }
        skills += newSkill ? 1 : 0;
        EXPECT_FALSE(Anima(*boss).IsStateWithTag("atk"));
        // Fleeing, it walks its direction (until the street's edge stops it).
        const float x = boss->position().x;
        // The boss must have been walking both before and after the frame, in a flight that did
        // not just begin. Flights straight across the street are left out because their x
        // direction is 0.
        if (lastState == "move" && state == "move" && boss->IsRunWay() && !newFlight &&
            boss->RunWayDirection().x != 0.0f && x < 11.9f && x > -3.9f) {
            // The product is positive when the step and the direction share a sign: moving by
            // -0.02 in direction -1 gives 0.02.
            EXPECT_GT((x - before.x) * boss->RunWayDirection().x, 0.0f);
        }
        lastDirection = boss->RunWayDirection();
        lastRunWay = boss->IsRunWay();
        lastState = state;
        // Refilled each frame, so that the skill is held back by its cooldown and never by a lack
        // of energy.
        data.mp = data.startMP; // keep the skill paid for
    }
    EXPECT_GE(flights, 3);
    EXPECT_GE(skills, 1);
    EXPECT_GE(directions.size(), 3u);
}

TEST_F(BossInTheFightTest, ADeadBossStopsDeciding)
{
    ACTAI* boss = Boss();
    Hero()->SetPosition({3.0f, -1.3f});
    boss->SetPosition({8.0f, -1.3f});
    Data(*boss).hp = 1;
    boss->TakeDamage(*Hero(), 5, {0.0f, 0.0f});
    ASSERT_TRUE(boss->isDeath);
    const glm::vec2 at = boss->position();
    // 4 s leave time for several decisions, and with the hero 5 units away a living boss could
    // walk toward it.
    Frames(240);
    EXPECT_NEAR(boss->position().x, at.x, 1.0f) << "only the knock-back moved it";
    EXPECT_FALSE(Anima(*boss).IsStateWithTag("atk"));
    EXPECT_FALSE(boss->canDirection) << "a dead boss keeps the flags of its death";
}

} // namespace
