// Transforms: local and world values through parents, reparenting,
// mirroring, zero scale.

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares axis by axis within a small tolerance, because rotations and divisions by scale leave
// rounding errors that an exact comparison would reject. A failure also shows which axis is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using TransformTest = sftest::EngineTest;

TEST_F(TransformTest, WorldValuesComeThroughTheParentChain)
{
    GameObject* parent = GameObject::New("p");
    parent->transform().SetLocalPosition({2, 1, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::New("c", &parent->transform());
    child->transform().SetLocalPosition({1, 0.5f, 0});
    // The parent's scale applies before its position: x is 2 + 1 * 2 = 4 and y is 1 + 0.5 * 2 = 2.
    ExpectNear(child->transform().position(), {4, 2, 0});

    child->transform().SetPosition({0, 0, 0});
    // Setting a world position runs the same sum backwards: (0 - 2) / 2 = -1 and (0 - 1) / 2 =
    // -0.5.
    ExpectNear(child->transform().localPosition(), {-1, -0.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPositionOnlyWhenAsked)
{
    GameObject* a = GameObject::New("a");
    a->transform().SetLocalPosition({5, 0, 0});
    GameObject* b = GameObject::New("b");
    b->transform().SetLocalPosition({-1, -1, 0});
    GameObject* c = GameObject::New("c", &a->transform());
    c->transform().SetLocalPosition({1, 0, 0});

    // With true the world place stays at 5 + 1 = 6, so the local one is recomputed against b: 6 +
    // 1 = 7 and 0 + 1 = 1.
    c->transform().SetParent(&b->transform(), true);
    ExpectNear(c->transform().position(), {6, 0, 0});
    ExpectNear(c->transform().localPosition(), {7, 1, 0});

    // With false the local values stay, and the object jumps to 5 + 7 = 12.
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().localPosition(), {7, 1, 0});
    ExpectNear(c->transform().position(), {12, 1, 0});

    // No cycles: a parent cannot go under its own child.
    a->transform().SetParent(&c->transform());
    // The request is refused and a stays a root, since c is under it at this point.
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, HalfTurnAboutTheVerticalAxisMirrorsX)
{
    GameObject* go = GameObject::New("v");
    go->transform().SetPosition({1, 1, 0});
    go->transform().SetEulerAngles({0, 180, 0});
    // The turn makes x = 2 into -2 before the position is added: -2 + 1 = -1. A direction, checked
    // next, leaves the position out.
    ExpectNear(go->transform().TransformPoint({2, 0.5f, 0}), {-1, 1.5f, 0});
    ExpectNear(go->transform().TransformDirection({1, 0, 0}), {-1, 0, 0});
    ExpectNear(go->transform().eulerAngles(), {0, 180, 0});

    go->transform().SetEulerAngles({0, 0, -20});
    // Angles read back between 0 and 360, so -20 returns as 340; code that compares angles must
    // allow for this.
    ExpectNear(go->transform().eulerAngles(), {0, 0, 340});
}

TEST_F(TransformTest, ZeroDepthScaleMirroringFighterKeepsChildrenUsable)
{
    // Fighters turn by a scale of (dir, 1, 0).
    GameObject* fighter = GameObject::New("fighter");
    fighter->transform().SetPosition({3, -1, 0});
    fighter->transform().SetLocalScale({-1, 1, 0});
    GameObject* shadow = GameObject::New("shadow", &fighter->transform());
    shadow->transform().SetLocalPosition({0.5f, -0.1f, 0});
    // The mirrored x gives 3 - 0.5 = 2.5.
    ExpectNear(shadow->transform().position(), {2.5f, -1.1f, 0});

    // Detach keeping the world place, then come back.
    GameObject* manager = GameObject::New("GameManager");
    shadow->transform().SetParent(&manager->transform(), true);
    ExpectNear(shadow->transform().position(), {2.5f, -1.1f, 0});
    // Coming back means dividing by the fighter's scale, whose depth is 0. The depth must come out
    // as 0 and not as an undefined number, which would fail the comparisons below; x is (2.5 - 3)
    // / -1 = 0.5.
    shadow->transform().SetParent(&fighter->transform(), true);
    ExpectNear(shadow->transform().position(), {2.5f, -1.1f, 0});
    ExpectNear(shadow->transform().localPosition(), {0.5f, -0.1f, 0});
}

} // namespace
