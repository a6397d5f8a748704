// Walking by displacement at the fighter's speeds, and pushes by velocity.

#include "game/actors/ActorMove.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Measures the two ways a fighter moves: walking, which shifts the position at once by speed times
// frame time, and pushes, which give the body a velocity that lasts until it is stopped. The
// fixture ends with a frame of 0.1 s, and the walking tests run no other, so each of their calls
// covers that tenth of a second. The push test runs frames of the usual length, because its
// delayed stop needs time to pass.
class ActorMoveTest : public sftest::GameTest
{
protected:
    ActorMoveTest()
    {
        StartArena();
        fighter = Spawn(5001, {0.0f, -1.2f});
        move = fighter->gameObject().GetComponent<ActorMove>();
        Frames(1, 0.1f); // the frame time the walking steps below use
    }
    Actor* fighter = nullptr;
    ActorMove* move = nullptr;
};

TEST_F(ActorMoveTest, WalkingStepsAtThreeAlongAndOneAndAHalfAcross)
{
    const glm::vec2 start = fighter->position();
    // The target is 10 units off, but one call goes only 3 * 0.1 = 0.3 towards it.
    move->Move(start + glm::vec2(10.0f, 0.0f));
    EXPECT_NEAR(fighter->position().x - start.x, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(fighter->position().y, start.y);

    const glm::vec2 here = fighter->position();
    // Across the street the step is 1.5 * 0.1 = 0.15, so the target half a unit away is not
    // reached.
    move->Move(here + glm::vec2(0.0f, 0.5f));
    EXPECT_NEAR(fighter->position().y - here.y, 0.15f, 1e-5f);

    const glm::vec2 still = fighter->position();
    // A target at the fighter's own place gives no direction, and the position must stay exactly
    // as it was.
    move->Move(still);
    EXPECT_EQ(fighter->position(), still);

    // The vector is used at its given length: 0.5 * 1.5 * 0.1 = 0.075 in depth and the full 0.3
    // along.
    move->MoveDirection({-1.0f, 0.5f});
    EXPECT_NEAR(fighter->position().x - still.x, -0.3f, 1e-5f);
    EXPECT_NEAR(fighter->position().y - still.y, 0.075f, 1e-5f);
}

TEST_F(ActorMoveTest, MoveYNeverChangesX)
{
    const glm::vec2 start = fighter->position();
    // The target lies 5 units to the side as well, which must have no effect.
    move->MoveY({start.x + 5.0f, start.y - 1.0f});
    EXPECT_FLOAT_EQ(fighter->position().x, start.x);
    EXPECT_NEAR(fighter->position().y - start.y, -0.15f, 1e-5f);
    const glm::vec2 level = fighter->position();
    move->MoveY({level.x - 3.0f, level.y});
    EXPECT_EQ(fighter->position(), level);
}

TEST_F(ActorMoveTest, PushesFollowTheFacingAndStopAfterTheirWait)
{
    fighter->SetDriction(ACTDriction::Left);
    // Facing left, backwards is to the right, so the velocity is positive.
    move->MoveBackward(2.0f);
    EXPECT_FLOAT_EQ(move->Rigidbody()->velocity().x, 2.0f);

    move->StopMoveForWait(0.2f);
    Frames(9); // 0.15 s
    EXPECT_FLOAT_EQ(move->Rigidbody()->velocity().x, 2.0f);
    Frames(4); // 0.217 s
    EXPECT_EQ(move->Rigidbody()->velocity(), glm::vec2(0.0f));

    // The clips' push, by its event name.
    fighter->gameObject().SendMessage("MoveForward", 1.5f);
    // The fighter still faces left, so forwards is negative.
    EXPECT_FLOAT_EQ(move->Rigidbody()->velocity().x, -1.5f);
    move->StopMove();
    EXPECT_EQ(move->Rigidbody()->velocity(), glm::vec2(0.0f));
}

} // namespace
