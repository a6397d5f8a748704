// The hero controller in the fight scene: walking by the stick with its dead
// zone, the jump and its landing, the reactions to hits and the get-up roll.

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "game/actors/ActorShadow.h"
#include "game/hud/UIDisplayBlood.h"
#include "game/hud/UITipsManager.h"
#include "tests/game/hero/HeroFight.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyCode;

// Plays the hero through scripted stick, key and touch input, runs a counted number of frames and
// reads the outcome from the hero, its animator, its data and the tips on screen. The
// constructor's StartMatch has to come first, since it sets the hero and boss that the tests and
// helpers use. Walk measures a steady stretch of walking, and Tips reads the shared tips manager's
// children. Waiting is bounded by frame limits, so a state that never comes fails a test instead
// of hanging it.
class HeroControllerTest : public sftest::HeroFight
{
protected:
    HeroControllerTest() { StartMatch(); }

    struct Walked
    {
        glm::vec2 moved; // how far the hero went
        float ran;       // in this much physics time
        glm::vec2 axis;  // what it made of the stick
        bool walking;    // in its walk state
    };
    // Holds the stick at `axis` for `seconds` once the walk has begun.
    Walked Walk(glm::vec2 axis, float seconds)
    {
        Keys().HoldStick(axis, 0);
        Frames(6); // the walk state shows from the next evaluation on
        // Sampled only after the settling frames, so the start of the walk does not dilute the
        // measured speed. The time comes from fixedTime because physics steps need not match
        // frames one to one.
        const glm::vec2 from = hero->position();
        const double t0 = engine().time().fixedTime;
        // Assumes 60 frames a second: 0.4 s becomes 24 frames.
        Frames(static_cast<int>(seconds * 60.0f));
        // The axis and the state have to be read while the stick is still held. The two frames
        // after the release let the hero come to rest before the next case.
        const Walked w{hero->position() - from, static_cast<float>(engine().time().fixedTime - t0),
                       hero->moveAxis(), State("move")};
        Keys().ReleaseStick();
        Frames(2);
        return w;
    }

    // The hero's text tips now on screen.
    std::vector<engine::Text*> Tips() const
    {
        // A tip marked for destruction can still be a child of the manager, so it is filtered out
        // and does not count.
        std::vector<engine::Text*> out;
        for (engine::Transform* t : UITipsManager::share->transform().children())
            if (auto* text = t->gameObject().GetComponent<engine::Text>();
                text && !t->gameObject().IsPendingDestroy())
                out.push_back(text);
        return out;
    }
};

TEST_F(HeroControllerTest, TheStickWalksAtTheStreetsSpeedsOutsideItsDeadZone)
{
    struct Case
    {
        glm::vec2 axis;
        glm::vec2 step; // units a second
        ACTDriction facing;
        glm::vec2 moveAxis; // what the hero made of the stick
    };
    // A diagonal is normalised before the speed of each axis applies: 3.0 * 0.707 is about 2.12
    // across, 1.5 * 0.707 about 1.06 in depth.
    const float d = 1.0f / std::sqrt(2.0f);
    // The stick counts as pushed once either part leaves its dead zone, and then each part is
    // replaced by its sign: (0.05, 0.5) has y above 0.3 and becomes (1, 1). With both parts
    // inside, the raw value is kept, and the hero neither moves nor turns, as with (-0.1, 0.3).
    const Case cases[] = {
        {{1.0f, 0.0f}, {3.0f, 0.0f}, ACTDriction::Right, {1, 0}},
        {{-1.0f, 0.0f}, {-3.0f, 0.0f}, ACTDriction::Left, {-1, 0}},
        {{0.0f, 1.0f}, {0.0f, 1.5f}, ACTDriction::Right, {0, 1}},
        // A small x still turns the hero and walks it diagonally at full step.
        {{0.05f, 0.5f}, {3.0f * d, 1.5f * d}, ACTDriction::Right, {1, 1}},
        {{-0.04f, -0.6f}, {-3.0f * d, -1.5f * d}, ACTDriction::Left, {-1, -1}},
        // Both parts inside the dead zone (0.1, 0.3), edges included: it stands.
        {{0.05f, 0.2f}, {0.0f, 0.0f}, ACTDriction::Right, {0.05f, 0.2f}},
        {{-0.1f, 0.3f}, {0.0f, 0.0f}, ACTDriction::Right, {-0.1f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis.x << ", " << c.axis.y);
        // Room to walk inside the street's depth (-2 to -0.6) either way.
        hero->SetPosition({2.0f, c.axis.y > 0.0f ? -1.7f : -1.0f});
        // Facing is reset, so a Left result has to come from the stick.
        hero->SetDriction(ACTDriction::Right);
        // With the settling frames the stick is held for about 0.5 s, so the straight upward case
        // climbs some 0.75 from -1.7 and stops short of the street's edge at -0.6, which would cut
        // the distance.
        const Walked w = Walk(c.axis, 0.4f);
        // Guards the distance checks: with no physics time both sides would be zero and agree even
        // for a hero that cannot walk.
        EXPECT_GT(w.ran, 0.35f);
        EXPECT_NEAR(w.moved.x, c.step.x * w.ran, 1e-3f);
        EXPECT_NEAR(w.moved.y, c.step.y * w.ran, 1e-3f);
        EXPECT_EQ(hero->m_Driction, c.facing);
        EXPECT_EQ(w.axis, c.moveAxis);
        EXPECT_EQ(w.walking, c.step != glm::vec2(0.0f));
    }
}

TEST_F(HeroControllerTest, TheOnScreenJoystickWalksTheHeroToo)
{
    engine::Joystick* stick = GameManager::share()->myJoystick.Get();
    ASSERT_TRUE(stick && stick->inputEnabled());
    hero->SetPosition({2.0f, -1.6f});
    // Dynamic: the base jumps under the thumb in the left half; then a drag right.
    const int thumb = Keys().Touch({300.0f, 300.0f}, 0);
    // The base has to be in place before the thumb moves; a drag of one radius from there gives
    // the full deflection of 1.
    Frames(2);
    Keys().MoveTouch(thumb, {300.0f + stick->radius, 300.0f});
    Frames(30);
    EXPECT_FLOAT_EQ(stick->axisX(), 1.0f);
    EXPECT_GT(hero->position().x, 3.0f);
    EXPECT_TRUE(State("move"));
    Keys().EndTouch(thumb);
    Frames(3);
    EXPECT_TRUE(State("idle"));
}

TEST_F(HeroControllerTest, BeforeTheMatchRunsTheHeroStands)
{
    GameManager::share()->SetGame(false);
    const glm::vec2 at = hero->position();
    // Held for as many frames as are run, so a released stick cannot be the reason for standing
    // still.
    Keys().HoldStick({1.0f, 0.0f}, 30);
    Frames(30);
    EXPECT_EQ(hero->position(), at);
    EXPECT_TRUE(State("idle"));
}

TEST_F(HeroControllerTest, TheJumpRisesFallsAndLandsExactlyWhereItTookOff)
{
    hero->SetPosition({2.0f, -1.37f});
    Frames(2);
    const float ground = hero->position().y;
    Tap(KeyCode::K);
    ASSERT_FALSE(hero->isGround);
    // Tap has run one frame: the jump has begun, but the hero is still at the point stored as its
    // take-off.
    EXPECT_EQ(Fly(*hero).PosOnFlyStart(), hero->position());
    EXPECT_FLOAT_EQ(hero->mRigidbody->gravityScale(), 1.0f);

    float highest = ground;
    bool sawRise = false, sawFall = false;
    int frames = 0;
    // The count is the length of the flight, checked further down. The limit ends the loop if the
    // hero never lands, and the assertion after it then fails.
    for (; frames < 120 && !hero->isGround; ++frames) {
        const float jump = Anima(*hero).animator()->GetFloat("jump");
        sawRise = sawRise || jump == 0.6f;
        sawFall = sawFall || jump == 1.0f;
        highest = std::max(highest, hero->position().y);
        EXPECT_FLOAT_EQ(Fly(*hero).shadow()->transform().position().y, ground)
            << "the shadow stays on the street";
        Frames(1);
        // The frame just run may have landed the hero, so the state is checked only while it is
        // still in the air. The first frames are exempt, as the animator may not show the jump
        // yet.
        if (!hero->isGround) {
            EXPECT_TRUE(Anima(*hero).IsStateWithTag("jump") || frames < 2);
        }
    }
    ASSERT_TRUE(hero->isGround);
    EXPECT_TRUE(sawRise && sawFall);
    // The peak is 10 * 10 / (2 * 25) = 2.0 units and the flight 2 * 10 / 25 = 0.8 s, or 48 frames.
    EXPECT_NEAR(highest - ground, 2.0f, 0.15f) << "10 units/s against gravity 25";
    EXPECT_NEAR(frames / 60.0f, 0.8f, 0.06f);
    EXPECT_FLOAT_EQ(hero->position().y, ground) << "snapped back to the take-off height";
    EXPECT_FLOAT_EQ(Anima(*hero).animator()->GetFloat("jump"), 0.0f);
    EXPECT_FLOAT_EQ(hero->mRigidbody->gravityScale(), 0.0f);
    EXPECT_EQ(hero->mRigidbody->velocity(), glm::vec2(0.0f));
    EXPECT_EQ(Fly(*hero).shadow()->transform().parent(), &hero->transform());
    Frames(3);
    EXPECT_TRUE(State("idle"));
}

TEST_F(HeroControllerTest, AJumpAtTheWrongMomentIsIgnored)
{
    // During an attack.
    Tap(KeyCode::J);
    ASSERT_TRUE(Until("atk1"));
    Tap(KeyCode::K);
    EXPECT_TRUE(hero->isGround);
    ASSERT_TRUE(Until("idle"));

    // In the air: the take-off point stays the first one.
    Tap(KeyCode::K);
    ASSERT_FALSE(hero->isGround);
    const glm::vec2 takeOff = Fly(*hero).PosOnFlyStart();
    // Ten frames take the hero about 1.3 units up, so a second jump, if accepted, would store a
    // clearly different take-off point.
    Frames(10);
    Tap(KeyCode::K);
    EXPECT_EQ(Fly(*hero).PosOnFlyStart(), takeOff);
    for (int i = 0; i < 120 && !hero->isGround; ++i)
        Frames(1);

    // While hurt.
    ASSERT_TRUE(Until("idle"));
    hero->TakeDamage(*boss, 10, {2.0f, 4.0f});
    ASSERT_TRUE(Until("damage", 3));
    Tap(KeyCode::K);
    EXPECT_TRUE(hero->isGround);
}

TEST_F(HeroControllerTest, ANormalHitFlinchesCostsHitPointsAndShowsTheTipAndTheBlood)
{
    ActorDataBase& bossData = Data(*boss);
    // A known start makes the attacker's gain readable: 52 to 56 means 2 to 6 points.
    bossData.mp = 50;
    hero->SetDriction(ACTDriction::Left);
    // Both are set to non-zero values, so the zeros read below prove that the hit cancelled them.
    Anima(*hero).PlayAttack(1);
    Anima(*hero).PlaySkill(2);
    const int hp = Data(*hero).hp;
    hero->TakeDamage(*boss, 30, {2.0f, 4.0f});
    EXPECT_EQ(Data(*hero).hp, hp - 30);
    EXPECT_TRUE(hero->canContro) << "given back by the statistics step";
    EXPECT_EQ(hero->m_Driction, ACTDriction::Right) << "it faces the boss on its right";
    EXPECT_GE(bossData.mp, 52);
    EXPECT_LE(bossData.mp, 56);
    EXPECT_EQ(Anima(*hero).GetAttackIndex(), 0);
    EXPECT_EQ(Anima(*hero).animator()->GetInteger("skill"), 0);
    const auto tips = Tips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->gameObject().name(), "heroCostHP");
    EXPECT_EQ(tips[0]->text(), "-30");
    Frames(2);
    EXPECT_TRUE(State("damage"));
    Frames(12);
    EXPECT_GT(UIDisplayBlood::share->blood->alpha(), 0.05f) << "the flash is on";
}

TEST_F(HeroControllerTest, HitsOnADeadOrArmouredHeroAreIgnoredEntirely)
{
    const int hp = Data(*hero).hp;
    // The first pass is a living hero with canDamage false, the second a dead one with canDamage
    // true, so each flag is shown to block both kinds of hit by itself.
    for (const bool dead : {false, true}) {
        hero->canDamage = dead;
        hero->isDeath = dead;
        hero->TakeDamage(*boss, 30, {2.0f, 4.0f});
        hero->TakeBigDamage(*boss, 30, {2.0f, 4.0f});
        EXPECT_EQ(Data(*hero).hp, hp) << dead;
        EXPECT_EQ(Fly(*hero).flyState(), ACTFlyState::Ground) << dead;
        EXPECT_TRUE(Tips().empty()) << dead;
    }
}

TEST_F(HeroControllerTest, AKillingNormalHitThrowsTheHeroWithoutATipAndAKillingHeavyHitShowsOne)
{
    for (const bool heavy : {false, true}) {
        SCOPED_TRACE(heavy ? "heavy" : "normal");
        // The hero of the first pass is dead, so each pass needs a fresh match; StartMatch also
        // points hero and boss at the new scene.
        StartMatch();
        // 20 points against a hit of 30: the result must stop at 0, not reach -10.
        Data(*hero).hp = 20;
        if (heavy)
            hero->TakeBigDamage(*boss, 30, {2.0f, 4.0f});
        else
            hero->TakeDamage(*boss, 30, {2.0f, 4.0f});
        EXPECT_TRUE(hero->isDeath);
        EXPECT_EQ(Data(*hero).hp, 0);
        EXPECT_EQ(Fly(*hero).flyState(), ACTFlyState::Start);
        EXPECT_EQ(Tips().size(), heavy ? 1u : 0u);
        EXPECT_EQ(GameManager::share()->gameResult, GameResult::Lose);
    }
}

TEST_F(HeroControllerTest, AfterAKnockDownTheHeroTurnsAboutAndRollsAwayUnhurt)
{
    BossInReach(1.0f);
    hero->TakeBigDamage(*boss, 40, {2.0f, 4.0f});
    EXPECT_EQ(hero->m_Driction, ACTDriction::Right) << "it faced the boss as it was thrown";
    ASSERT_TRUE(Until("bigDamage", 3));
    EXPECT_TRUE(Anima(*hero).IsStateWithTag("bigDamage"));
    // The limit is above the default because the throw, the fall and the time on the ground all
    // come before the roll.
    ASSERT_TRUE(Until("dodge", 200));
    EXPECT_EQ(hero->m_Driction, ACTDriction::Left) << "away from the boss";
    const int hp = Data(*hero).hp;
    const float x = hero->position().x;
    Frames(3);
    hero->TakeDamage(*boss, 30, {2.0f, 4.0f});
    EXPECT_EQ(Data(*hero).hp, hp) << "nothing hurts during the roll";
    ASSERT_TRUE(Until("idle"));
    Frames(2);
    EXPECT_LT(hero->position().x, x - 0.8f) << "it rolled away from the boss";
    EXPECT_TRUE(hero->canDamage);
    EXPECT_TRUE(hero->canContro);
}

} // namespace
