// Outlines follow their objects: turned about the depth axis, mirrored by a
// facing scale or a half turn about y, resized and moved, without restarting
// the contacts they keep.

#include "tests/engine/physics/PhysicsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace physicstest;

namespace {

using ColliderGeometryTest = PhysicsTest;

// A small trigger circle: a point that can be touched.
GameObject* Probe(const std::string& name, glm::vec2 pos)
{
    GameObject* go = GameObject::New(name);
    go->transform().SetLocalPosition(glm::vec3(pos, 0.0f));
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.05f);
    c->SetIsTrigger(true);
    return go;
}

TEST_F(ColliderGeometryTest, TurnedVolumesOverlapAlongTheirTurn)
{
    struct Case
    {
        float degrees;
        glm::vec2 inside, outside;
    };
    // A thin volume 2 long and 0.2 thick, turned about the depth axis, as the
    // rain of bolts spawns them.
    const Case cases[] = {
        {0, {0.8f, 0}, {0, 0.8f}},
        {90, {0, 0.8f}, {0.8f, 0}},
        {-20, {0.75f, -0.27f}, {0.75f, 0.1f}},
        {45, {0.5f, 0.5f}, {0.5f, -0.5f}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        x += 10;
        GameObject* volume = Volume("bolt", {x, 0}, {2.0f, 0.2f});
        volume->transform().SetLocalEulerAngles({0, 0, c.degrees});
        GameObject* in = Probe("in", glm::vec2(x, 0) + c.inside);
        GameObject* out = Probe("out", glm::vec2(x, 0) + c.outside);
        Steps(1);
        EXPECT_TRUE(Col(volume).IsTouching(Col(in)));
        EXPECT_FALSE(Col(volume).IsTouching(Col(out)));
        EXPECT_EQ(Log(volume).Count('E', "in"), 1);
        EXPECT_EQ(Log(volume).Count('E', "out"), 0);

        // Turned back at run time, the outline follows.
        volume->transform().SetLocalEulerAngles({0, 0, 0});
        Steps(1);
        EXPECT_EQ(Col(volume).IsTouching(Col(in)), c.inside.y == 0.0f);
    }
}

TEST_F(ColliderGeometryTest, AFighterFacingLeftMirrorsItsVolumes)
{
    // Facing is the fighter's x scale: (1, 1, 0) right, (-1, 1, 0) left.
    GameObject* hero = Fighter("hero", {0, 0});
    GameObject* fist = Volume("fist", {0.8f, 1.2f}, {0.4f, 0.3f}, &hero->transform());
    auto* kick = hero->AddComponent<BoxCollider2D>(); // on the body's own object, with an offset
    kick->SetIsTrigger(true);
    kick->SetSize({0.4f, 0.3f});
    kick->SetOffset({0.8f, 0.3f});
    GameObject* front = Probe("front", {0.8f, 1.2f});
    GameObject* back = Probe("back", {-0.8f, 1.2f});
    GameObject* frontLow = Probe("frontLow", {0.8f, 0.3f});
    GameObject* backLow = Probe("backLow", {-0.8f, 0.3f});
    Steps(1);
    EXPECT_TRUE(Col(fist).IsTouching(Col(front)));
    EXPECT_FALSE(Col(fist).IsTouching(Col(back)));
    EXPECT_TRUE(kick->IsTouching(Col(frontLow)));
    EXPECT_FALSE(kick->IsTouching(Col(backLow)));

    hero->transform().SetLocalScale({-1, 1, 0});
    Steps(1);
    EXPECT_FALSE(Col(fist).IsTouching(Col(front)));
    EXPECT_TRUE(Col(fist).IsTouching(Col(back)));
    EXPECT_FALSE(kick->IsTouching(Col(frontLow)));
    EXPECT_TRUE(kick->IsTouching(Col(backLow)));
    EXPECT_EQ(Log(fist).Kinds(), "ES"
                                 "ESX"); // the back probe enters and stays, the front one leaves
    EXPECT_EQ(hero->transform().position(), glm::vec3(0)) << "turning round does not move the body";
}

TEST_F(ColliderGeometryTest, AHalfTurnAboutYMirrorsASpawnedVolume)
{
    // A wave spawned facing left: a half turn about the vertical axis. Its
    // collider's offset and a child volume's place mirror with it.
    GameObject* wave = Volume("wave", {0, 1}, {0.5f, 0.5f});
    Col(wave).SetOffset({1, 0});
    GameObject* tail = Volume("tail", {2, 0}, {0.5f, 0.5f}, &wave->transform());
    wave->transform().SetLocalEulerAngles({0, 180, 0});
    GameObject* left = Probe("left", {-1, 1});
    GameObject* right = Probe("right", {1, 1});
    GameObject* farLeft = Probe("farLeft", {-2, 1});
    Steps(1);
    EXPECT_TRUE(Col(wave).IsTouching(Col(left)));
    EXPECT_FALSE(Col(wave).IsTouching(Col(right)));
    EXPECT_TRUE(Col(tail).IsTouching(Col(farLeft)));

    // Travelling along its own axes takes it further left.
    wave->transform().Translate({1, 0, 0});
    Steps(1);
    EXPECT_FALSE(Col(wave).IsTouching(Col(left)));
    EXPECT_TRUE(Col(wave).IsTouching(Col(farLeft)));
}

TEST_F(ColliderGeometryTest, ResizingKeepsAnOverlapThatStillHolds)
{
    GameObject* volume = Volume("volume", {0, 0}, {1, 1});
    GameObject* probe = Probe("probe", {0.3f, 0});
    Steps(1);
    ASSERT_EQ(Log(volume).Kinds(), "ES");

    // A new size, a new offset and a circle's radius that all still cover the
    // probe: the contact carries on with stays only.
    auto& box = *volume->GetComponent<BoxCollider2D>();
    box.SetSize({2, 0.5f});
    Steps(1);
    box.SetOffset({0.2f, 0});
    Steps(1);
    volume->transform().SetLocalScale({1.5f, 1, 1});
    Steps(1);
    EXPECT_EQ(Log(volume).Kinds(), "ESSSS");

    // Shrunk and moved off the probe: an exit.
    box.SetSize({0.1f, 0.1f});
    box.SetOffset({-0.1f, 0}); // x from -0.225 to -0.075 at scale 1.5
    Steps(1);
    EXPECT_EQ(Log(volume).Kinds(), "ESSSSX");

    // A circle grows with the larger scale of its object.
    auto& round = *probe->GetComponent<CircleCollider2D>();
    probe->transform().SetLocalScale({1, 10, 1}); // radius 0.05 x 10 = 0.5 reaches x = -0.2
    Steps(1);
    EXPECT_EQ(Log(volume).Count('E'), 2);
    round.SetRadius(0.0f); // no area, no contacts
    Steps(1);
    EXPECT_EQ(Log(volume).Count('X'), 2);
}

TEST_F(ColliderGeometryTest, OutlinesWithNoAreaMakeNoContacts)
{
    // Sizes or scales of zero (a fighter's depth scale is 0, which is fine).
    GameObject* flat = Volume("flat", {0, 0}, {0, 1});
    GameObject* squashed = Volume("squashed", {0, 0}, {1, 1});
    squashed->transform().SetLocalScale({1, 0, 1});
    GameObject* deep = Volume("deep", {0, 0}, {1, 1});
    deep->transform().SetLocalScale({1, 1, 0});
    GameObject* probe = Probe("probe", {0, 0});
    Steps(2);
    EXPECT_TRUE(Log(flat).entries.empty());
    EXPECT_TRUE(Log(squashed).entries.empty());
    EXPECT_EQ(Log(deep).Kinds(), "ESS");
    EXPECT_FALSE(Col(probe).IsTouching(Col(flat)));

    // Given an area again, they join in.
    flat->GetComponent<BoxCollider2D>()->SetSize({1, 1});
    Steps(1);
    EXPECT_EQ(Log(flat).Count('E', "probe"), 1);
    EXPECT_EQ(Log(flat).Count('E', "deep"), 1);
}

TEST_F(ColliderGeometryTest, SolidCollidersAndTriggersFollowTheirFlag)
{
    // Turning a collider from trigger to solid and back keeps its overlap
    // with a trigger (a trigger overlaps anything).
    GameObject* wall = Volume("wall", {0, 0}, {1, 1});
    GameObject* probe = Probe("probe", {0, 0});
    Steps(1);
    Col(wall).SetIsTrigger(false);
    Steps(1);
    Col(wall).SetIsTrigger(true);
    Steps(1);
    EXPECT_EQ(Log(wall).Kinds(), "ESSS");
    EXPECT_TRUE(Col(probe).IsTouching(Col(wall)));
}

} // namespace
