// Box2D bodies live exactly as long as the components they stand for: across
// scene changes, destruction, colliders moving between bodies and bodies
// changing type. The sanitizer build checks that nothing dangles.

#include "tests/engine/physics/PhysicsTest.h"

#include <gtest/gtest.h>

using namespace physicstest;

namespace {

using PhysicsLifetimeTest = PhysicsTest;

TEST_F(PhysicsLifetimeTest, ASceneChangeFreesTheScenesBodiesAndKeepsPersistentOnes)
{
    const auto fight = [] {
        Fighter("hero", {0, 0}, "Hero");
        Fighter("boss", {0.2f, 0});
        Volume("supply", {0, 0});
        Volume("spawned", {0, 1});
    };
    StartScene(3, fight);
    GameObject* overlay = Volume("overlay", {0, 0.5f}); // survives scene loads
    DontDestroyOnLoad(overlay);
    Steps(2);
    EXPECT_EQ(world.bodyCount(), 2 + 2 + 1);
    EXPECT_EQ(Log(overlay).Count('E'), 4);

    engine().RegisterScene({4, "lobby", [] {}, {}});
    engine().RequestScene(4);
    Frames(1, 0.0f);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(Log(overlay).Count('X'), 4) << "the scene's colliders left the overlay";
    const std::size_t heard = Log(overlay).entries.size();
    Steps(3);
    EXPECT_EQ(Log(overlay).entries.size(), heard);

    // And back to a fight, twice over: nothing piles up.
    for (int i = 0; i < 2; ++i) {
        engine().RequestScene(3);
        Frames(1, 0.0f);
        Steps(2);
        EXPECT_EQ(world.bodyCount(), 5);
    }
}

TEST_F(PhysicsLifetimeTest, DestroyingComponentsFreesTheirBodies)
{
    GameObject* hero = Fighter("hero", {0, 0});
    GameObject* fist = Volume("fist", {0.2f, 1}, {0.3f, 0.3f}, &hero->transform());
    GameObject* spark = Volume("spark", {5, 0});
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 2); // the hero's, and the spark's own

    // Without its body the fighter's colliders stand on their own: one body each.
    Destroy(hero->GetComponent<Rigidbody2D>());
    Frames(1, 0.0f);
    EXPECT_EQ(world.bodyCount(), 1);
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 3);
    EXPECT_EQ(Col(fist).attachedRigidbody(), nullptr);
    // ...and, being on bodies of their own now, they meet each other.
    EXPECT_EQ(Log(fist).Count('E', "hero.body"), 1);

    Destroy(&Col(spark));
    Destroy(fist);
    Frames(1, 0.0f);
    EXPECT_EQ(world.bodyCount(), 1);
    Destroy(hero);
    Frames(1, 0.0f);
    EXPECT_EQ(world.bodyCount(), 0);
    Steps(2);
}

TEST_F(PhysicsLifetimeTest, ABodyAddedAboveAColliderTakesItOverWithoutRestartingItsContacts)
{
    GameObject* root = GameObject::New("hero");
    GameObject* body = Volume("hero.body", {0, 0}, {1, 1}, &root->transform());
    GameObject* volume = Volume("volume", {0, 0});
    Steps(1);
    ASSERT_EQ(Log(volume).Kinds(), "ES");
    EXPECT_EQ(world.bodyCount(), 2);

    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 2); // the collider's own body gave way to the new one
    EXPECT_EQ(Col(body).attachedRigidbody(), rb);
    // Changing the body's type keeps it too, as long as the pair can still meet.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(1);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(1);
    // Moving the collider to another fighter.
    GameObject* other = Fighter("other", {3, 0});
    body->transform().SetParent(&other->transform(), true);
    Steps(1);
    EXPECT_EQ(Col(body).attachedRigidbody(), other->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Log(volume).Count('E', "hero.body"), 1);
    EXPECT_EQ(Log(volume).Count('X', "hero.body"), 0);
    EXPECT_EQ(Log(volume).Count('S', "hero.body"), 5);

    // A static fighter still meets a trigger's own body, which is dynamic.
    other->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Steps(1);
    EXPECT_EQ(Log(volume).Count('X', "hero.body"), 0);
}

using PhysicsWorldAddedLateTest = sftest::EngineTest;

TEST_F(PhysicsWorldAddedLateTest, TakesInWhatIsAlreadyThere)
{
    GameObject* volume = GameObject::New("volume");
    volume->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    volume->AddComponent<TriggerLog>();
    GameObject* body = GameObject::New("body");
    body->AddComponent<Rigidbody2D>()->SetVelocity({1, 0});
    body->AddComponent<CircleCollider2D>();
    PhysicsWorld& world = engine().AddSystem<PhysicsWorld>();
    EXPECT_EQ(world.bodyCount(), 1);
    Frames(1, kStep);
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_EQ(volume->GetComponent<TriggerLog>()->Kinds(), "ES");
    EXPECT_NEAR(body->transform().position().x, kStep, 1e-6f);
}

} // namespace
