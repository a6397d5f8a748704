// The knock-down: launch, bounce, lying, getting up, the shadow on the
// ground line, the juggle in single play and in versus play, and death.

#include "game/actors/ActorFly.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorShadow.h"
#include "game/diagnostics/MyDebugLog.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Follows a fighter through a knock-down by stepping frames and watching flyState. Fly sets the
// velocity and the phase Start; a physics step makes it Fly, the landing starts the bounce, Fall,
// and its end gives Ground, where the fighter lies until it gets up. The height of the take-off
// point is the line it must come back to. The shadow is not the fighter's child while it is down
// and becomes so again on standing up, which is how the tests tell a fighter that rose from a dead
// one that stays down.
class ActorFlyTest : public sftest::GameTest
{
protected:
    ActorFlyTest()
    {
        StartArena();
        attacker = Spawn(5001, {3.0f, -1.2f});
        victim = Spawn(2001, {2.0f, -1.2f});
        fly = &Fly(*victim);
        Frames(1);
    }
    glm::vec2 Velocity() const { return fly->m_Rigidbody->velocity(); }
    glm::vec2 ShadowAt() const
    {
        // Taken in world space, so it compares with the fighter's position whether or not the
        // shadow is its child at the time.
        const glm::vec3 p = fly->shadow()->transform().position();
        return {p.x, p.y};
    }
    // Steps single frames until the phase changes; returns the frames taken.
    int UntilPhaseLeaves(ACTFlyState phase, int limit = 200)
    {
        int n = 0;
        // The limit ends the loop if the phase never changes; the caller's own check of the phase
        // then fails instead of the run hanging.
        while (fly->flyState() == phase && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    Actor* attacker = nullptr;
    Actor* victim = nullptr;
    ActorFly* fly = nullptr;
};

TEST_F(ActorFlyTest, TheLaunchPushesAwayFromTheFacing)
{
    // The sign of the result rests on this: facing right, a push of 3 becomes a velocity of -3.
    ASSERT_EQ(victim->m_Driction, ACTDriction::Right);
    fly->Fly({3.0f, 5.0f});
    EXPECT_EQ(Velocity(), glm::vec2(-3.0f, 5.0f));
    EXPECT_FALSE(victim->canContro);
    EXPECT_EQ(fly->flyState(), ACTFlyState::Start);
    EXPECT_EQ(fly->PosOnFlyStart(), glm::vec2(2.0f, -1.2f));
}

TEST_F(ActorFlyTest, TheWholeKnockDownCycle)
{
    fly->Fly({3.0f, 5.0f});
    const glm::vec2 shadowStart = ShadowAt();

    // The next physics step starts the flight; the shadow keeps the take-off line.
    UntilPhaseLeaves(ACTFlyState::Start);
    EXPECT_EQ(fly->flyState(), ACTFlyState::Fly);
    // The body takes on the flight's gravity by the time the phase is Fly.
    EXPECT_FLOAT_EQ(fly->m_Rigidbody->gravityScale(), fly->gravity);
    bool shadowOnLine = true;
    while (fly->flyState() == ACTFlyState::Fly) {
        Frames(1);
        // Asked again after the frame, because that frame may have been the landing, after which
        // the shadow rules of the flight no longer hold.
        if (fly->flyState() == ACTFlyState::Fly) {
            shadowOnLine = shadowOnLine && ShadowAt().y == shadowStart.y;
            // Leaves room for one frame of travel: 3 units a second over 1/60 s is 0.05.
            EXPECT_NEAR(ShadowAt().x, victim->position().x, 0.07f);
        }
    }
    EXPECT_TRUE(shadowOnLine);

    // The bounce: back on the ground line, then half a unit backwards and two up.
    ASSERT_EQ(fly->flyState(), ACTFlyState::Fall);
    EXPECT_FLOAT_EQ(Velocity().x, -0.5f);
    EXPECT_FLOAT_EQ(Velocity().y, 2.0f);
    // The landing is found to within a frame's fall, hence the tolerance; the exact height is
    // required only when the bounce ends.
    EXPECT_NEAR(victim->position().y, -1.2f, 0.05f);

    UntilPhaseLeaves(ACTFlyState::Fall);
    ASSERT_EQ(fly->flyState(), ACTFlyState::Ground);
    EXPECT_FLOAT_EQ(victim->position().y, -1.2f) << "put back exactly on its line";
    EXPECT_EQ(Velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(victim->canDamage);
    EXPECT_FALSE(victim->canContro);
    Frames(1);
    EXPECT_TRUE(Anima(*victim).IsStateWithName("bigDamage_end"));

    // 0.3 s later it stands up with control and its shadow back under it.
    Frames(15);
    // 16 frames after the landing are about 0.27 s, just short of 0.3 s. The five that follow make
    // it 0.35 s.
    EXPECT_FALSE(victim->canContro);
    Frames(5);
    EXPECT_TRUE(victim->canContro);
    EXPECT_TRUE(victim->canDamage);
    EXPECT_EQ(fly->shadow()->transform().parent(), &victim->transform());
    EXPECT_EQ(fly->shadow()->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(ShadowAt(), victim->position());
    // Control is back before the animation shows it: the get-up state needs one more frame.
    Frames(1);
    EXPECT_TRUE(Anima(*victim).IsStateWithName("getUp"));
}

TEST_F(ActorFlyTest, AHitInTheAirReLaunchesInSinglePlayButOnlyStopsInVersus)
{
    // The same victim goes through both modes, so each pass puts it back in place and ends only
    // when it stands again.
    for (const GameMode mode : {GameMode::SINGLEPLAYER, GameMode::MULTIPLAYER}) {
        GameSetting::gameMode = mode;
        victim->SetPosition({2.0f, -1.2f});
        fly->Fly({3.0f, 5.0f});
        // A tenth of a second: enough to leave the Start phase, too short to come down again.
        Frames(6);
        ASSERT_EQ(fly->flyState(), ACTFlyState::Fly);
        const glm::vec2 takeOff = fly->PosOnFlyStart();
        // In single play the new launch replaces the old velocity instead of adding to it.
        fly->Fly({1.0f, 4.0f});
        if (mode == GameMode::SINGLEPLAYER)
            EXPECT_EQ(Velocity(), glm::vec2(-1.0f, 4.0f));
        else
            EXPECT_EQ(Velocity(), glm::vec2(0.0f));
        EXPECT_EQ(fly->flyState(), ACTFlyState::Fly) << "a launch in the air keeps the phase";
        // A take-off point recorded now would lie in mid-air, above the line the fighter belongs
        // on.
        EXPECT_EQ(fly->PosOnFlyStart(), takeOff);
        // Let it come down and stand up again for the next mode.
        for (int i = 0; i < 240 && !victim->canContro; ++i)
            Frames(1);
        ASSERT_TRUE(victim->canContro);
    }
}

TEST_F(ActorFlyTest, AFighterHitDuringItsJumpKeepsTheJumpsTakeOff)
{
    // The jump began at -1.5 and the fighter is now at -0.8. With isGround cleared, the launch
    // must keep the -1.5 and not store its present height.
    fly->SetPosOnFlyStart({2.0f, -1.5f});
    victim->isGround = false;
    victim->SetPosition({2.0f, -0.8f});
    fly->Fly({2.0f, 3.0f});
    EXPECT_EQ(fly->PosOnFlyStart(), glm::vec2(2.0f, -1.5f));
}

TEST_F(ActorFlyTest, AFighterKilledByTheLaunchNeverGetsUp)
{
    Data(*victim).hp = 10;
    victim->TakeDamage(*attacker, 30, {3.0f, 6.0f});
    ASSERT_TRUE(victim->isDeath);
    // Five seconds, many times the 0.3 s after which a living fighter would stand up.
    for (int i = 0; i < 300; ++i)
        Frames(1);
    EXPECT_EQ(fly->flyState(), ACTFlyState::Ground);
    EXPECT_TRUE(Anima(*victim).IsStateWithName("bigDamage_end"));
    EXPECT_FALSE(victim->canContro);
    EXPECT_NE(fly->shadow()->transform().parent(), &victim->transform());
}

TEST_F(ActorFlyTest, AFighterKilledWhileLyingLogsTheGetUpAndStaysDown)
{
    sftest::LogCapture log;
    fly->Fly({3.0f, 5.0f});
    // Waits for both signs of lying: the phase Ground and canDamage cleared.
    for (int i = 0; i < 200 && (fly->flyState() != ACTFlyState::Ground || victim->canDamage); ++i)
        Frames(1);
    // Lying, its get-up is due in 0.3 s: a blow finishes it off.
    ASSERT_FALSE(victim->canDamage);
    Data(*victim).hp = 5;
    // The blow still takes hit points although canDamage is false, so 5 less 30 is lethal.
    victim->TakeDamage(*attacker, 30, {0.0f, 0.0f});
    ASSERT_TRUE(victim->isDeath);
    // Two seconds, well past the moment the get-up was due.
    for (int i = 0; i < 120; ++i)
        Frames(1);
    EXPECT_TRUE(log.Contains("getUp"));
    for (const auto& e : log.entries()) {
        if (e.message == "getUp") {
            EXPECT_EQ(e.type, engine::LogType::Debug) << "a trace line, which a normal run does not print";
        }
    }
    ASSERT_TRUE(MyDebugLog::leton) << "the trace line goes to the on-screen trace box";
    // The whole text is compared, so the box must hold this one line and nothing else.
    EXPECT_EQ(MyDebugLog::leton->str, "getUp\n");
    EXPECT_FALSE(victim->canContro);
    EXPECT_TRUE(Anima(*victim).IsStateWithName("bigDamage_end"));
    EXPECT_NE(fly->shadow()->transform().parent(), &victim->transform());
}

} // namespace
