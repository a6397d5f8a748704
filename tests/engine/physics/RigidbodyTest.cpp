// Bodies: impulses, gravity and its scale, body types, transforms moved
// directly, the write-back after a step, and paused time.

#include "tests/engine/physics/PhysicsTest.h"

#include <gtest/gtest.h>

using namespace physicstest;

namespace {

using RigidbodyTest = PhysicsTest;

// Drives bodies one physics step at a time and compares the velocity and position they report with
// hand-worked numbers, on the body and on its transform. The helper makes a body with no collider
// and, unless told otherwise, no gravity, so that only what a test applies can move it. Tests that
// need contacts use the fixture's Fighter and Volume and read their trigger logs. Data flows both
// ways around a step: transforms changed directly are taken in before it, and the moved body is
// written back after it. The last test runs on a fixture that adds no physics world.
Rigidbody2D* Body(glm::vec2 pos, float gravityScale = 0.0f)
{
    GameObject* go = GameObject::New("body");
    go->transform().SetLocalPosition(glm::vec3(pos, 0.0f));
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    return rb;
}

// An impulse changes velocity by impulse / mass: (-3, 5) at mass 2 gives (-1.5, 2.5). These
// quotients have exact float values, so velocities can be compared with ==, while positions summed
// over steps need a tolerance.
TEST_F(RigidbodyTest, AnImpulseChangesVelocityByImpulseOverMass)
{
    struct Case
    {
        float mass;
        glm::vec2 expected;
    };
    for (const Case& c : {Case{1.0f, {-3, 5}}, Case{2.0f, {-1.5f, 2.5f}}, Case{0.5f, {-6, 10}}}) {
        SCOPED_TRACE(c.mass);
        Rigidbody2D* rb = Body({0, 0});
        rb->SetMass(c.mass);
        rb->AddForce({-3, 5}, ForceMode2D::Impulse);
        EXPECT_EQ(rb->velocity(), c.expected) << "at once, before any step";
        rb->AddForce({-3, 5}, ForceMode2D::Impulse);
        EXPECT_EQ(rb->velocity(), 2.0f * c.expected) << "impulses add up";
        Steps(10);
        EXPECT_NEAR(rb->transform().position().x, 2 * c.expected.x * 10 * kStep, 1e-4f);
        EXPECT_NEAR(rb->transform().position().y, 2 * c.expected.y * 10 * kStep, 1e-4f);
        Destroy(&rb->gameObject());
    }
}

// Without a mode, AddForce only stores the force, and the next step turns it into velocity: 10 / 2
// x 0.02 = 0.1. The second step has to leave it at 0.1, as a force that stayed on would make it
// 0.2.
TEST_F(RigidbodyTest, AForceActsOverOneStep)
{
    Rigidbody2D* rb = Body({0, 0});
    rb->SetMass(2.0f);
    rb->AddForce({10, 0});
    EXPECT_EQ(rb->velocity(), glm::vec2(0));
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2.0f * kStep, 1e-6f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2.0f * kStep, 1e-6f) << "forces are cleared after each step";
}

TEST_F(RigidbodyTest, GravityScaleZeroNeverDrifts)
{
    // A standing fighter: scale 0, a trigger body collider overlapping another
    // fighter's, for half a minute of steps.
    GameObject* hero = Fighter("hero", {3.25f, -1.2f});
    // The bodies are 0.6 wide and 0.25 apart, so they overlap by 0.35 across. Being triggers, they
    // must not push each other, and the exact comparisons below catch even a tiny drift.
    GameObject* boss = Fighter("boss", {3.5f, -1.3f});
    Steps(1500);
    EXPECT_EQ(hero->transform().position(), glm::vec3(3.25f, -1.2f, 0));
    EXPECT_EQ(boss->transform().position(), glm::vec3(3.5f, -1.3f, 0));
    EXPECT_EQ(hero->GetComponent<Rigidbody2D>()->velocity(), glm::vec2(0));
    // The collider sits on the child, yet the log read here is the root's: reports also reach the
    // listener on the object that holds the Rigidbody2D.
    EXPECT_GT(Log(hero).Count('S'), 1000) << "they overlap the whole time";
}

TEST_F(RigidbodyTest, AJumpAtTenWithGravityScaleOneRisesAboutAFighterHeight)
{
    EXPECT_EQ(world.gravity(), PhysicsWorld::kDefaultGravity);
    Rigidbody2D* rb = Body({0, -1.2f}, 1.0f);
    rb->SetVelocity({0, 10});
    float top = -1.2f;
    int steps = 0;
    // The body starts exactly at -1.2, so the height can only be tested after a step. The cap of
    // 500 ends the loop if the body never comes down.
    do {
        Steps(1);
        ++steps;
        top = std::max(top, rb->position().y);
    } while (rb->position().y > -1.2f && steps < 500);
    // Both figures fit a pull of about 25: the rise is 10 x 10 / (2 x 25) = 2, and the flight
    // lasts 2 x 10 / 25 = 0.8 seconds, or about 40 steps.
    EXPECT_NEAR(top - -1.2f, 2.0f, 0.15f);
    EXPECT_NEAR(steps * kStep, 0.8f, 0.05f);

    // The gravity is a setting of the world.
    world.SetGravity({0, -10});
    rb->SetVelocity({0, 0});
    // 50 steps of 0.02 make one second, so the speed reaches -10. The second run starts from there
    // and adds half as much, which gives -15.
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -10.0f, 1e-3f);
    rb->SetGravityScale(0.5f);
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -15.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyTypesDecideWhatMovesThem)
{
    struct Case
    {
        RigidbodyType2D type;
        bool velocityMoves, gravityMoves, impulseMoves;
    };
    const Case cases[] = {
        {RigidbodyType2D::Dynamic, true, true, true},
        {RigidbodyType2D::Kinematic, true, false, false},
        {RigidbodyType2D::Static, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rigidbody2D* rb = Body({0, 0}, 1.0f);
        rb->SetBodyType(c.type);
        EXPECT_EQ(rb->bodyType(), c.type);
        Steps(5);
        EXPECT_EQ(rb->position().y < 0, c.gravityMoves);
        // Gravity goes off and the fall speed is cleared, so that any later movement comes from
        // the impulse or the set velocity alone.
        rb->SetGravityScale(0.0f);
        const glm::vec2 before = rb->position();
        rb->SetVelocity({0, 0});
        rb->AddForce({4, 0}, ForceMode2D::Impulse);
        Steps(1);
        EXPECT_EQ(rb->position().x > before.x, c.impulseMoves);
        rb->SetVelocity({0, 3});
        Steps(1);
        // A static body does not keep the velocity it is given, so the comparison is false for it.
        EXPECT_EQ(rb->velocity() == glm::vec2(0, 3), c.velocityMoves);
        EXPECT_EQ(rb->transform().position().y > before.y, c.velocityMoves)
            << "moves write back to the transform";
        Destroy(&rb->gameObject());
        Frames(1, 0);
    }
}

// Walks its object the way the game's movement code does: by the transform.
class Walker : public Component
{
public:
    // Added once per fixed step, which makes 0.1 / 0.02 = 5 units a second.
    glm::vec3 step{0.1f, 0.0f, 0.0f};
    void FixedUpdate() override { transform().Translate(step, false); }
};

TEST_F(RigidbodyTest, TransformsMovedDirectlyReachTheBodyBeforeTheStep)
{
    GameObject* hero = Fighter("hero", {0, 0});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    hero->AddComponent<Walker>();
    GameObject* volume = Volume("volume", {1.45f, 0.9f}, {0.2f, 0.2f});
    Steps(10);
    EXPECT_NEAR(hero->transform().position().x, 1.0f, 1e-5f) << "the body does not pull the walker back";
    // Compared exactly: after a step the body and the transform must hold the same position, not
    // two close ones.
    EXPECT_EQ(rb->position().x, hero->transform().position().x);
    // The walker reaches the volume (its body collider is 0.6 wide) on the
    // 10th step: 10 x 0.1 + 0.3 (half the body) = 1.3 < 1.35 (the volume's left edge).
    EXPECT_TRUE(Log(volume).entries.empty());
    Steps(1); // 1.1 + 0.3 = 1.4: overlapping, and told in the step that moved it there
    EXPECT_EQ(Log(volume).Kinds(), "ES");

    // Walking and a push add up.
    rb->SetVelocity({1, 0});
    const float x = hero->transform().position().x;
    Steps(5);
    // Each step adds 0.1 from the walk and 1 x 0.02 from the velocity, so five steps make 0.6.
    EXPECT_NEAR(hero->transform().position().x, x + 5 * (0.1f + kStep), 1e-4f);
}

TEST_F(RigidbodyTest, WriteBackKeepsDepthAndFollowsAParent)
{
    GameObject* root = GameObject::New("CharacterPos");
    root->transform().SetLocalPosition({10, 0, 0});
    GameObject* go = GameObject::New("hero", &root->transform());
    go->transform().SetLocalPosition({0, 0, 0.5f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({2, 1});
    // Ten steps at (2, 1) move the body by (0.4, 0.2) in the world. The parent stands at x = 10,
    // so the child's local x has to become 0.4, not 10.4.
    Steps(10);
    EXPECT_NEAR(go->transform().position().x, 10.4f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 0.2f, 1e-4f);
    EXPECT_EQ(go->transform().position().z, 0.5f);

    // Moving the parent moves the body with it.
    rb->SetVelocity({0, 0});
    // The child keeps its local x of 0.4, so with the parent at the origin the body has to follow
    // to 0.4.
    root->transform().SetLocalPosition({0, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 0.4f, 1e-4f);
}

TEST_F(RigidbodyTest, TimeScaleZeroGivesNoSteps)
{
    GameObject* hero = Fighter("hero", {0, 0});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    GameObject* volume = Volume("volume", {0, 0.9f});
    Steps(1);
    ASSERT_EQ(Log(volume).Kinds(), "ES");
    rb->SetVelocity({1, 0});
    engine().time().timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(hero->transform().position().x, 0.0f);
    EXPECT_EQ(Log(volume).Kinds(), "ES") << "no stay while paused";
    engine().time().timeScale = 1.0f;
    // The paused frames leave no time to catch up on: a single step follows, with one more stay
    // and a move of 1 x 0.02. The velocity set before the pause is still there.
    Steps(1);
    EXPECT_EQ(Log(volume).Kinds(), "ESS");
    EXPECT_NEAR(hero->transform().position().x, kStep, 1e-6f);
}

// A body in a context with no physics world keeps its values.
using RigidbodyWithoutWorldTest = sftest::EngineTest;

// The impulse is worked out by the component itself, as -3 / 2 and 5 / 2. With no world to step
// it, that velocity never becomes movement, even with a collider added and frames running.
TEST_F(RigidbodyWithoutWorldTest, KeepsItsValuesAndNeverMoves)
{
    GameObject* go = GameObject::New("body");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetMass(2.0f);
    rb->AddForce({-3, 5}, ForceMode2D::Impulse);
    EXPECT_EQ(rb->velocity(), glm::vec2(-1.5f, 2.5f));
    go->AddComponent<BoxCollider2D>();
    Frames(10, kStep);
    EXPECT_EQ(go->transform().position(), glm::vec3(0));
    EXPECT_EQ(rb->position(), glm::vec2(0));
}

} // namespace
