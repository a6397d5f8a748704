// The bosses' blows: what each volume's hit does (damage, kind, force), the
// four-hit chain of 2006, the rain of bolts of 2003, the camera shake of
// 2001, the reach of the strikes without a volume, and the spark.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/EffectTrigger.h"
#include "game/ai/ACTAIAttack2001.h"
#include "game/ai/ACTAIAttack2002.h"
#include "game/ai/ACTAIAttack2003.h"
#include "game/ai/ACTAIAttack2004.h"
#include "game/ai/ACTAIAttack2005.h"
#include "game/ai/ACTAIAttack2006.h"
#include "game/stage/Animation2D.h"
#include "game/stage/MainCamera.h"
#include "game/stage/MapManager.h"
#include "tests/game/ai/BossFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

using bosstest::BossTest;

// A fighter that only writes down the blows that reach it.
class CountingActor : public Actor
{
public:
    // big tells which of the two overrides was called; val and force are kept as they arrived.
    struct Blow
    {
        bool big;
        int val;
        glm::vec2 force;
    };
    std::vector<Blow> blows;
    // Neither override calls the base class, so a blow costs no hit points and starts no reaction.
    // The same target can take thousands of blows, each recorded.
    void TakeDamage(Actor&, int val, glm::vec2 force) override { blows.push_back({false, val, force}); }
    void TakeBigDamage(Actor&, int val, glm::vec2 force) override { blows.push_back({true, val, force}); }
};

// There are two victims. hero is a full fighter, used where position, hit points or the knock-down
// matter; target is a recorder that the tests hand straight to the hit handlers, so no collision
// is needed.
class BossAttackTest : public BossTest
{
protected:
    BossAttackTest()
    {
        StartArena(true);
        hero = Spawn(5001, {2.0f, -1.2f});
        target = engine::GameObject::New("target")->AddComponent<CountingActor>();
    }
    Actor* MakeBoss(int id)
    {
        Actor* boss = Spawn(id, {3.0f, -1.2f});
        // The new boss needs a frame to take the hero as its target before a test uses its
        // attacks.
        Frames(1);
        return boss;
    }
    int Sparks()
    {
        int n = 0;
        // A destroyed object can still be listed while its removal is pending, so it is left out
        // of the count.
        for (const auto& go : engine().objects())
            n += go->name() == "Hero_DamageEffect" && !go->IsPendingDestroy() ? 1 : 0;
        return n;
    }
    Actor* hero = nullptr;
    CountingActor* target = nullptr;
};

// The handlers are called directly with the boss and the recorder. That pins down the values of
// each blow without depending on the clip's timing or on where the volume lies.
TEST_F(BossAttackTest, EachBossSkillKnocksDownWithItsDamageAndForce)
{
    // 2001's haymaker pushes (2, 4); every other skill (2, 5).
    const std::vector<std::pair<int, std::function<void(Actor&, Actor&)>>> skills = {
        {2001,
         [](Actor& b, Actor& t) {
             b.gameObject().GetComponent<ACTAIAttack2001>()->skillEffect_OnTriggerHandle(t);
         }},
        {2002,
         [](Actor& b, Actor& t) {
             b.gameObject().GetComponent<ACTAIAttack2002>()->skillEffect_OnTriggerHandle(t);
         }},
        {2003,
         [](Actor& b, Actor& t) {
             b.gameObject().GetComponent<ACTAIAttack2003>()->skillEffect_OnTriggerHandle(t);
         }},
        {2004,
         [](Actor& b, Actor& t) {
             b.gameObject().GetComponent<ACTAIAttack2004>()->skillEffect_OnTriggerHandle(t);
         }},
        {2005,
         [](Actor& b, Actor& t) {
             b.gameObject().GetComponent<ACTAIAttack2005>()->skillEffect_OnTriggerHandle(t);
         }},
        {2006,
         [](Actor& b, Actor& t) {
             b.gameObject().GetComponent<ACTAIAttack2006>()->skillEffect_OnTriggerHandle(t);
         }},
    };
    for (const auto& [id, strike] : skills) {
        Actor* boss = MakeBoss(id);
        target->blows.clear();
        // One frame passes between bosses, so an earlier boss's spark may still be showing. The
        // check therefore looks at the increase and not at the total.
        const int sparks = Sparks();
        strike(*boss, *target);
        ASSERT_EQ(target->blows.size(), 1u) << id;
        EXPECT_TRUE(target->blows[0].big) << id;
        EXPECT_EQ(target->blows[0].val, Data(*boss).GetSkillAtk(1)) << id;
        EXPECT_EQ(target->blows[0].force, id == 2001 ? glm::vec2(2, 4) : glm::vec2(2, 5)) << id;
        EXPECT_EQ(Sparks(), sparks + 1) << id << ": every hit shows the spark";
        // The boss is removed and a frame run before the next one is made, so bosses do not pile
        // up at the same spot.
        engine::Destroy(&boss->gameObject());
        Frames(1);
    }
}

TEST_F(BossAttackTest, NormalHitsKnockDownOneTimeInThreeAndTheChainsLastBlowAlways)
{
    // Seeded before the boss is made, so that the random numbers its spawning may draw are
    // repeatable too.
    engine::Random::InitState(17);
    Actor* boss = MakeBoss(2006);
    auto* attack = boss->gameObject().GetComponent<ACTAIAttack2006>();
    const int atk = Data(*boss).GetAttack();
    const int n = 900;
    for (int i = 0; i < n; ++i) {
        attack->atk1Effect_OnTriggerHandle(*target);
        attack->atk2Effect_OnTriggerHandle(*target);
        attack->atk3Effect_OnTriggerHandle(*target);
    }
    int big = 0;
    for (const auto& b : target->blows) {
        big += b.big ? 1 : 0;
        EXPECT_EQ(b.val, atk);
        EXPECT_EQ(b.force, glm::vec2(2, 4));
    }
    // With 3 * 900 = 2700 blows the share of a one-in-three chance has a standard deviation of
    // about 0.009, so 0.03 allows a little over three of them.
    EXPECT_NEAR(static_cast<double>(big) / (3 * n), 1.0 / 3.0, 0.03);

    // The fourth knocks down every time, with the normal damage, not the skill's.
    target->blows.clear();
    // Were the fourth blow rolled one in three like the others, 20 knock-downs in a row would have
    // a chance of about 3 in ten billion.
    for (int i = 0; i < 20; ++i)
        attack->atk4Effect_OnTriggerHandle(*target);
    for (const auto& b : target->blows) {
        EXPECT_TRUE(b.big);
        EXPECT_EQ(b.val, atk);
        // Guards the line above it: if the two damages were equal, matching the normal one would
        // prove nothing.
        EXPECT_NE(b.val, Data(*boss).GetSkillAtk(1));
        EXPECT_EQ(b.force, glm::vec2(2, 4));
    }
}

TEST_F(BossAttackTest, TheChainRunsThroughItsFourBlowsFromOneRequest)
{
    Actor* boss = MakeBoss(2006);
    boss->SetPosition({2.9f, -1.2f}); // the hero 0.9 to the left
    boss->SetDriction(ACTDriction::Left);
    // Enough hit points to outlast the four blows, with the full value raised alongside so that
    // the current one does not exceed it.
    Data(*hero).hp = 10000;
    Data(*hero).startHP = 10000;
    Anima(*boss).PlayAttack(1);
    std::vector<std::string> states;
    // 150 frames are 2.5 s. A state is noted when it differs from the last one noted, so the list
    // holds the order of states whatever their length, and a second attack after the chain would
    // lengthen it and fail the comparison.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const std::string s = StateOf(*boss);
        if (states.empty() || states.back() != s)
            states.push_back(s);
    }
    const std::vector<std::string> chain = {"atk", "atk1", "atk2", "atk3", "atk4", "idle"};
    EXPECT_EQ(states, chain);
    EXPECT_EQ(Anima(*boss).GetAttackIndex(), 0) << "the chain's end forgets the request";
    EXPECT_LT(Data(*hero).hp, 10000);
}

TEST_F(BossAttackTest, TheStrikesWithoutAVolumeReachAHeroUpToTheBoundsIncluded)
{
    Actor* boss = MakeBoss(2004);
    auto* attack = boss->gameObject().GetComponent<ACTAIAttack2004>();
    // Bounds that floats hold exactly: a 3-4-5 triangle of eighths.
    ActorDataBase& data = Data(*boss);
    // With the boss at (0, -1.5) and the hero at (0.375, -1.0) the offsets are 3/8 and 4/8 and the
    // distance exactly 5/8 = 0.625. Decimal bounds such as 0.6 would be rounded, and the test of
    // equality would hang on that rounding.
    data.dis_atk = 0.625f;
    data.dis_y_atk = 0.375f; // compared with the x offset
    boss->SetPosition({0.0f, -1.5f});
    struct Case
    {
        glm::vec2 hero;
        ACTDriction facing;
        bool reached;
    };
    // Each miss breaks one condition and meets the others. In the third case, for instance, the x
    // offset is still 0.375, but with 0.51 in y the distance comes to about 0.633, over 0.625.
    const Case cases[] = {
        {{0.375f, -1.0f}, ACTDriction::Right, true},   // distance and x offset both at their bounds
        {{0.376f, -1.5f}, ACTDriction::Right, false},  // the x offset just beyond
        {{0.375f, -0.99f}, ACTDriction::Right, false}, // the distance just beyond
        {{0.125f, -1.2f}, ACTDriction::Right, true},
        {{-0.125f, -1.2f}, ACTDriction::Right, false}, // behind
        {{-0.125f, -1.2f}, ACTDriction::Left, true},
        {{0.0f, -1.2f}, ACTDriction::Right, false}, // straight across the street: not in front
    };
    for (const Case& c : cases) {
        hero->SetPosition(c.hero);
        boss->SetDriction(c.facing);
        EXPECT_EQ(attack->TargetInReach(), c.reached) << c.hero.x << "," << c.hero.y;
        // Refilled before each strike, so that a loss can be put down to that strike. The query
        // and both kinds of attack must agree on the reach.
        Data(*hero).hp = 300;
        attack->MakeBigAttack();
        EXPECT_EQ(Data(*hero).hp < 300, c.reached) << c.hero.x << "," << c.hero.y;
        Data(*hero).hp = 300;
        attack->MakeNormalAttack();
        EXPECT_EQ(Data(*hero).hp < 300, c.reached) << c.hero.x << "," << c.hero.y;
    }
}

// Event_Skill1_2 marks the hero's position and Event_Skill1_1 drops the bolts around the mark, so
// despite their numbers the marking has to come first.
TEST_F(BossAttackTest, TheMysticsRainFallsAroundTheMarkedSpot)
{
    Actor* boss = MakeBoss(2003);
    auto* attack = boss->gameObject().GetComponent<ACTAIAttack2003>();
    EXPECT_EQ(attack->SkillTargetPos(), glm::vec3(0.0f)) << "nothing marked yet";
    // The sets gather what 60 rounds produce. Comparing them whole at the end checks both that no
    // value falls outside the range and that each value in it turns up.
    std::set<int> counts, xs, fps;
    int lowestTilt = 100, highestTilt = -100;
    for (int round = 0; round < 60; ++round) {
        hero->SetPosition({1.0f + 0.05f * static_cast<float>(round), -1.5f});
        attack->Event_Skill1_2();
        const glm::vec3 spot = attack->SkillTargetPos();
        ASSERT_EQ(spot, glm::vec3(hero->position(), 0.0f));
        // Far from the mark, so that bolts aimed at the hero's present position would miss the
        // limits on dx below.
        hero->SetPosition({-3.5f, -1.9f}); // the spot is kept, wherever the hero goes
        attack->Event_Skill1_1();
        int count = 0;
        for (auto* bolt : engine::FindObjectsOfType<Animation2D>()) {
            engine::GameObject& go = bolt->gameObject();
            if (go.name() != "AI_2003_Bolt" || go.IsPendingDestroy())
                continue;
            ++count;
            const glm::vec3 p = go.transform().position();
            const float dx = p.x - spot.x, dy = p.y - spot.y;
            EXPECT_NEAR(dx, std::round(dx), 1e-4f) << "a whole number of units aside";
            EXPECT_GE(dx, -3.0f - 1e-4f);
            EXPECT_LE(dx, 2.0f + 1e-4f);
            EXPECT_GE(dy, 0.5f - 1e-4f);
            EXPECT_LE(dy, 1.5f + 1e-4f);
            EXPECT_FLOAT_EQ(p.z, 0.0f);
            xs.insert(static_cast<int>(std::round(dx)));
            const int tilt = static_cast<int>(std::round(go.transform().eulerAngles().z));
            // The engine's angle may come back as 340 where -20 is meant; angles above 180 are
            // brought down by 360 before they are compared.
            lowestTilt = std::min(lowestTilt, tilt > 180 ? tilt - 360 : tilt);
            highestTilt = std::max(highestTilt, tilt > 180 ? tilt - 360 : tilt);
            fps.insert(static_cast<int>(bolt->fps));
            // Each bolt is removed once measured, and the frame at the end of the round clears it
            // away, so the next count starts from zero.
            engine::Destroy(&go);
        }
        counts.insert(count);
        Frames(1);
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4}));
    EXPECT_EQ(xs, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    EXPECT_EQ(fps, (std::set<int>{10, 11}));
    EXPECT_GE(lowestTilt, -20);
    EXPECT_LE(highestTilt, 19);
    // Besides staying within -20 to 19, the tilts must spread beyond 10 degrees to both sides,
    // which a fixed or one-sided tilt would not do.
    EXPECT_LT(lowestTilt, -10);
    EXPECT_GT(highestTilt, 10);
}

TEST_F(BossAttackTest, ABoltThatStrikesTheHeroKnocksItDown)
{
    Actor* boss = MakeBoss(2003);
    auto* attack = boss->gameObject().GetComponent<ACTAIAttack2003>();
    const int skillAtk = Data(*boss).GetSkillAtk(1);
    engine::Random::InitState(3);
    int struck = 0;
    // Where the bolts fall is random, so a round may miss the hero. Up to 12 rounds are tried, and
    // the loop ends with the first that strikes.
    for (int round = 0; round < 12 && struck == 0; ++round) {
        hero->SetPosition({2.0f, -1.2f});
        attack->Event_Skill1_2();
        Data(*hero).hp = 1000;
        hero->canDamage = true;
        attack->Event_Skill1_1();
        Frames(3);
        if (Data(*hero).hp < 1000) {
            ++struck;
            // Several bolts may land in the same round, so the loss is a multiple of the skill's
            // damage rather than exactly one helping.
            EXPECT_EQ((1000 - Data(*hero).hp) % skillAtk, 0) << "the skill's damage for each bolt on it";
            EXPECT_NE(Fly(*hero).flyState(), ACTFlyState::Ground) << "knocked down";
        }
        // A pause of 1.5 s keeps one round's bolts and knock-down out of the next.
        Frames(90);
    }
    EXPECT_EQ(struck, 1);
}

TEST_F(BossAttackTest, TheStormTurnsTheStageBlueAndTheThugsHaymakerShakesTheCamera)
{
    MapManager* map =
        engine::Instantiate(*engine::Resources::LoadTemplate("Scene/MapManager"))->GetComponent<MapManager>();
    Actor* mystic = MakeBoss(2003);
    mystic->gameObject().GetComponent<ACTAIAttack2003>()->Event_Skill1_0();
    const auto* piece = map->transform().Find("bg0")->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_GT(piece->color.b, piece->color.r) << "blue";
    // 122 frames at 60 a second are about 2.03 s, just past the 2 s of the tint.
    Frames(122);
    EXPECT_EQ(piece->color, glm::vec4(1.0f)) << "white again after 2 s";

    Actor* thug = MakeBoss(2001);
    engine::Transform& cam = MainCamera::share->transform();
    // A copy, not a reference, so it keeps the resting position while the camera moves.
    const glm::vec3 still = cam.position();
    thug->gameObject().GetComponent<ACTAIAttack2001>()->Event_Skill1_0();
    float moved = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // The largest deviation over 20 frames is kept, since a shake swings back through the
        // start and a single look could catch it there.
        moved = std::max(moved, std::abs(cam.position().y - still.y));
    }
    EXPECT_GT(moved, 0.02f) << "the camera shook";
}

TEST_F(BossAttackTest, TheSparkShowsInFrontOfTheHero)
{
    Actor* boss = MakeBoss(2002);
    boss->SetDriction(ACTDriction::Left);
    boss->gameObject().GetComponent<ACTAIAttack2002>()->SpwanTakeDamageEffect();
    // A Ref turns false once its object is destroyed, which makes the check after the 40 frames
    // possible; a plain pointer would dangle by then.
    engine::Ref<engine::GameObject> spark;
    for (const auto& go : engine().objects())
        if (go->name() == "Hero_DamageEffect")
            spark = go.get();
    ASSERT_TRUE(spark);
    // The hero stands at (2.0, -1.2) and the boss faces left, so the spark belongs at (1.7, -0.5).
    EXPECT_FLOAT_EQ(spark->transform().position().x, hero->position().x - 0.3f);
    EXPECT_FLOAT_EQ(spark->transform().position().y, hero->position().y + 0.7f);
    Frames(40);
    EXPECT_FALSE(spark) << "gone within half a second";
}

} // namespace
