// The fighter base: the walkable-area clamp, the drawing order of close
// fighters, facing, and the default reactions to hits and death.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorFly.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sftest::GameTest;

// Puts fighters into the arena and checks what the base class does with them: holding them inside
// the street, ordering them for drawing, turning them, and answering blows. Clamping and sorting
// show after frames have run, while facing, hit points and launches are read right after the call.
// A blow takes hit points and gives the attacker energy whether or not canDamage is set; that flag
// decides the flinch or the launch, and death overrides it. Tests that loop over cases destroy
// their fighters and run a frame, so that one pass does not disturb the next.
class ActorTest : public GameTest
{
protected:
    ActorTest() { StartArena(); }
};

TEST_F(ActorTest, StaysInsideTheWalkableAreaExceptForHeightInTheAir)
{
    struct Case
    {
        glm::vec2 at;
        bool jumping; // isGround cleared, as during the hero's jump
        glm::vec2 expected;
    };
    // The area runs from -4 to 12 along and from -2.0 to -0.6 in depth. Off the ground only the
    // depth is left free: (13, 0.4) becomes (12, 0.4).
    const Case cases[] = {
        {{13.0f, -1.0f}, false, {12.0f, -1.0f}}, {{-4.5f, -1.0f}, false, {-4.0f, -1.0f}},
        {{2.0f, -0.5f}, false, {2.0f, -0.6f}},   {{2.0f, -2.3f}, false, {2.0f, -2.0f}},
        {{2.0f, -0.5f}, true, {2.0f, -0.5f}},    {{13.0f, 0.4f}, true, {12.0f, 0.4f}},
    };
    for (const Case& c : cases) {
        Actor* a = Spawn(2001, c.at);
        a->isGround = !c.jumping;
        // The clamp is applied while a frame runs, so the spawn position may lie outside until
        // then.
        Frames(1);
        EXPECT_FLOAT_EQ(a->position().x, c.expected.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(a->position().y, c.expected.y) << c.at.x << "," << c.at.y;
        engine::Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(ActorTest, AKnockDownFlightIsNotClampedInDepth)
{
    Actor* a = Spawn(2001, {2.0f, -0.7f});
    Frames(1);
    a->LookAt(glm::vec2(3.0f, -0.7f));
    // No push to the side, so the flight is straight up and tests depth alone.
    Fly(*a).Fly({0.0f, 8.0f});
    float highest = a->position().y;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Keeps the peak, since the fighter may be on its way down again when the 30 frames end.
        highest = std::max(highest, a->position().y);
    }
    EXPECT_GT(highest, 0.3f) << "it rose well above the street's back edge (-0.6)";
}

TEST_F(ActorTest, CloseGroundedFightersSortByDepthWithinTwoUnits)
{
    // 1.9 units apart the one further back (larger y) goes behind; at 2.0 nothing changes.
    for (const float apart : {1.9f, 2.0f}) {
        const float dy = 0.5f;
        Actor* front = Spawn(5001, {0.0f, -1.5f});
        // Places the second fighter so that the straight distance, not the x offset, equals apart.
        // For 2.0 the x offset is only about 1.94, so a test of x alone would wrongly sort this
        // pair.
        Actor* back = Spawn(2001, {std::sqrt(apart * apart - dy * dy), -1.5f + dy});
        // Several frames, so a step of -1 that was added again each frame would show as more than
        // 1.
        Frames(3);
        const int f = front->m_SpriteRenderer->sortingOrder;
        const int b = back->m_SpriteRenderer->sortingOrder;
        if (apart < 2.0f)
            EXPECT_EQ(b, f - 1) << apart;
        else
            EXPECT_EQ(b, f) << apart;
        engine::Destroy(&front->gameObject());
        engine::Destroy(&back->gameObject());
        Frames(1);
    }
}

TEST_F(ActorTest, DepthOrderIgnoresAFighterOffTheGround)
{
    Actor* front = Spawn(5001, {0.0f, -1.5f});
    Actor* back = Spawn(2001, {1.0f, -1.0f});
    // The two are about 1.12 units apart, near enough to be sorted if both stood on the ground.
    back->isGround = false;
    Frames(3);
    EXPECT_EQ(back->m_SpriteRenderer->sortingOrder, front->m_SpriteRenderer->sortingOrder);
}

TEST_F(ActorTest, LookAtFacesRightOnlyForATargetToTheRight)
{
    Actor* a = Spawn(5001, {2.0f, -1.0f});
    const std::pair<float, ACTDriction> cases[] = {{3.0f, ACTDriction::Right},
                                                   {2.0f, ACTDriction::Left},
                                                   {1.0f, ACTDriction::Left},
                                                   {2.01f, ACTDriction::Right}};
    for (const auto& [x, dir] : cases) {
        // The height differs from the fighter's own, to show that only x counts. A target at the
        // same x, 2.0, gives Left.
        a->LookAt(glm::vec2(x, -1.5f));
        EXPECT_EQ(a->m_Driction, dir) << x;
        // The enum's value is itself the x scale: 1 for Right and -1 for Left.
        EXPECT_FLOAT_EQ(a->transform().localScale().x, static_cast<float>(dir)) << x;
    }
    // The overload with one number takes a direction, not a place. Read as a place, 0 would lie to
    // the left of the fighter at x 2 and turn it; as a direction it keeps the Right of the last
    // case.
    a->LookAt(0.0f);
    EXPECT_EQ(a->m_Driction, ACTDriction::Right) << "still the last facing";
    a->LookAt(-1.7f);
    EXPECT_EQ(a->m_Driction, ACTDriction::Left);
    // A fraction faces its sign; it never scales the fighter to nothing.
    for (const auto& [x, dir] : {std::pair{0.5f, ACTDriction::Right},
                                 {-0.25f, ACTDriction::Left},
                                 {0.001f, ACTDriction::Right},
                                 {-3.0f, ACTDriction::Left}}) {
        a->LookAt(x);
        EXPECT_EQ(a->m_Driction, dir) << x;
        EXPECT_FLOAT_EQ(a->transform().localScale().x, static_cast<float>(dir)) << x;
    }
}

TEST_F(ActorTest, TurningIsRefusedWhileDirectionIsLocked)
{
    Actor* a = Spawn(5001, {2.0f, -1.0f});
    a->SetCanNotDrirection();
    a->SetDriction(ACTDriction::Left);
    EXPECT_EQ(a->m_Driction, ACTDriction::Right);
    // A turn also writes 0 into the z scale, as the last check shows, so the untouched (1, 1, 1)
    // proves that the refused call wrote nothing.
    EXPECT_EQ(a->transform().localScale(), glm::vec3(1.0f));
    a->SetCanDrirection();
    a->SetDriction(ACTDriction::Left);
    EXPECT_EQ(a->transform().localScale(), glm::vec3(-1.0f, 1.0f, 0.0f));
}

TEST_F(ActorTest, ANormalHitTurnsAndFlinchesOnlyWhileItCanBeDamaged)
{
    for (const bool can : {true, false}) {
        // The energy gain is drawn at random, from 2 to 6 in the checks below; the seed makes both
        // passes repeatable.
        engine::Random::InitState(7);
        Actor* attacker = Spawn(5001, {1.0f, -1.2f});
        Actor* victim = Spawn(2001, {2.0f, -1.2f});
        Frames(1);
        Data(*attacker).mp = 50;
        // One point more than the blow takes, so the victim lives; a lethal blow would launch it
        // and hide the flinch.
        Data(*victim).hp = 31;
        // Only the turn and the flinch depend on this; the hit points fall to 1 in both passes.
        victim->canDamage = can;
        victim->TakeDamage(*attacker, 30, {3.0f, 6.0f});
        Frames(2);
        EXPECT_EQ(Data(*victim).hp, 1) << can;
        EXPECT_GE(Data(*attacker).mp, 52) << can;
        EXPECT_LE(Data(*attacker).mp, 56) << can;
        EXPECT_EQ(victim->m_Driction, can ? ACTDriction::Left : ACTDriction::Right) << can;
        EXPECT_EQ(Anima(*victim).IsStateWithName("damage"), can) << can;
        // On the ground a normal hit that is survived ignores the push it is given.
        EXPECT_EQ(Fly(*victim).flyState(), ACTFlyState::Ground) << can;
        engine::Destroy(&attacker->gameObject());
        engine::Destroy(&victim->gameObject());
        Frames(1);
    }
}

TEST_F(ActorTest, ANormalHitInTheAirThrowsAgain)
{
    Actor* attacker = Spawn(5001, {1.0f, -1.2f});
    Actor* victim = Spawn(2001, {2.0f, -1.2f});
    Frames(1);
    // Facing left makes backwards the positive x direction, which the sign checked below relies
    // on.
    victim->LookAt(*attacker);
    Fly(*victim).Fly({1.0f, 6.0f});
    Frames(6);
    ASSERT_NE(Fly(*victim).flyState(), ACTFlyState::Ground);
    // The velocity of the first launch is replaced by (2, 7), not added to it.
    victim->TakeDamage(*attacker, 10, {2.0f, 7.0f});
    EXPECT_FALSE(victim->canContro);
    const glm::vec2 v = Fly(*victim).m_Rigidbody->velocity();
    EXPECT_FLOAT_EQ(v.x, 2.0f) << "thrown back again, away from the attacker on its left";
    EXPECT_FLOAT_EQ(v.y, 7.0f);
    Frames(1);
    EXPECT_FALSE(Anima(*victim).IsStateWithName("damage")) << "no flinch in the air";
}

TEST_F(ActorTest, AKnockDownHitLaunchesUnlessItCannotBeDamaged)
{
    for (const bool can : {true, false}) {
        Actor* attacker = Spawn(5001, {3.0f, -1.2f});
        Actor* victim = Spawn(2001, {2.0f, -1.2f});
        Frames(1);
        Data(*attacker).mp = 50;
        Data(*victim).hp = 300;
        victim->canDamage = can;
        victim->TakeBigDamage(*attacker, 40, {3.0f, 6.0f});
        // 300 - 40 in both passes: without canDamage the launch is refused, not the damage.
        EXPECT_EQ(Data(*victim).hp, 260) << can;
        EXPECT_GE(Data(*attacker).mp, 52) << can;
        EXPECT_EQ(Fly(*victim).flyState(), can ? ACTFlyState::Start : ACTFlyState::Ground) << can;
        EXPECT_EQ(victim->m_Driction, ACTDriction::Right) << "it faces the attacker on its right";
        engine::Destroy(&attacker->gameObject());
        engine::Destroy(&victim->gameObject());
        Frames(1);
    }
}

TEST_F(ActorTest, ALethalHitKillsLaunchesAndBlowsOnTheBodyChangeNothing)
{
    Actor* attacker = Spawn(5001, {1.0f, -1.2f});
    Actor* victim = Spawn(2001, {2.0f, -1.2f});
    Frames(1);
    // Less than the blow's 30, so the hit points stop at 0 and the normal hit launches as a
    // knock-down would.
    Data(*victim).hp = 20;
    victim->TakeDamage(*attacker, 30, {3.0f, 6.0f});
    EXPECT_TRUE(victim->isDeath);
    EXPECT_FALSE(victim->canContro);
    EXPECT_FALSE(victim->canDirection);
    EXPECT_TRUE(victim->canDamage) << "set again after the launch";
    EXPECT_EQ(Data(*victim).hp, 0);
    EXPECT_EQ(Fly(*victim).flyState(), ACTFlyState::Start);

    // Another blow on the body: no hit point or energy change, no second death.
    const int mp = Data(*attacker).mp = 40;
    victim->TakeDamage(*attacker, 30, {3.0f, 6.0f});
    victim->TakeBigDamage(*attacker, 30, {3.0f, 6.0f});
    EXPECT_EQ(Data(*attacker).mp, mp);
    EXPECT_EQ(Fly(*victim).flyState(), ACTFlyState::Start);
}

TEST_F(ActorTest, ALethalKnockDownHitLaunchesEvenWhenItCouldNotBeDamaged)
{
    Actor* attacker = Spawn(5001, {1.0f, -1.2f});
    Actor* victim = Spawn(2001, {2.0f, -1.2f});
    Frames(1);
    Data(*victim).hp = 20;
    // In the previous knock-down test this flag alone prevents the launch; here the blow kills,
    // and death launches all the same.
    victim->canDamage = false;
    victim->TakeBigDamage(*attacker, 30, {3.0f, 6.0f});
    EXPECT_TRUE(victim->isDeath);
    EXPECT_EQ(Fly(*victim).flyState(), ACTFlyState::Start);
}

} // namespace
