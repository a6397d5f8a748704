// The fight camera: zoom votes, the edge rule, the follow and its limits, both
// fighters kept in view on every screen shape, the zoom punch, slow motion and
// the visible span.

#include "game/stage/MainCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenShape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class MainCameraTest : public sftest::GameTest
{
protected:
    MainCameraTest()
    {
        StartArena(true);
        cam = MainCamera::share.Get();
        camera = engine::Camera::main();
    }
    float Size() const { return camera->orthographicSize; }
    float X() const { return cam->transform().position().x; }
    engine::Bounds View() const { return camera->viewBounds(); }
    // The fighter's whole figure is in the camera's view.
    bool InView(const Actor& a) const
    {
        const engine::Bounds b = a.m_SpriteRenderer->bounds();
        return View().Contains(b.min) && View().Contains(b.max);
    }
    void SetScreen(glm::ivec2 size)
    {
        auto& backend = engine().GetSystem<engine::RenderSystem>()->backend();
        static_cast<engine::NullRenderBackend&>(backend).SetScreenSize(size);
    }

    MainCamera* cam = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MainCameraTest, VotesAccumulateAcrossShortInterruptions)
{
    Frames(1);
    for (int i = 0; i < 20; ++i) { // 0.33 s busy
        cam->SetFarSize(0.5f);
        Frames(1);
    }
    for (int i = 0; i < 10; ++i) { // 0.17 s idle: not enough to turn close
        cam->SetNearSize(1.0f);
        Frames(1);
    }
    EXPECT_FALSE(cam->isFar);
    EXPECT_FLOAT_EQ(cam->sizeSpeed, 5.0f);
    for (int i = 0; i < 12; ++i) { // 0.2 s busy more: past 0.5 s in all
        cam->SetFarSize(0.5f);
        Frames(1);
    }
    EXPECT_TRUE(cam->isFar);
    EXPECT_FLOAT_EQ(cam->sizeSpeed, 2.0f);
    EXPECT_FLOAT_EQ(cam->timer_near, 0.0f) << "cleared by the far vote's success";
    for (int i = 0; i < 62; ++i) {
        cam->SetNearSize(1.0f);
        Frames(1);
    }
    EXPECT_FALSE(cam->isFar);
    EXPECT_FLOAT_EQ(cam->timer_far, 0.0f);
}

TEST_F(MainCameraTest, TheCameraZoomsInOnTheHeroAndStaysWideAtTheStreetsEdges)
{
    Actor* hero = Spawn(5001, {0.0f, -1.2f});
    hero->SetEnabled(false); // the votes here are the test's alone
    Frames(120);
    EXPECT_NEAR(Size(), MainCamera::kNearSize, 0.01f) << "close from the start";
    EXPECT_FLOAT_EQ(cam->_zoomSize, 3.6f);

    // On the front edge the wide view holds, even after a successful near vote.
    hero->SetPosition({0.0f, -2.0f});
    for (int i = 0; i < 180; ++i) {
        cam->SetNearSize(1.0f);
        Frames(1);
        ASSERT_TRUE(cam->isFar);
    }
    EXPECT_NEAR(Size(), 3.6f, 0.01f);
}

TEST_F(MainCameraTest, AtEveryZoomTheViewReachesTheStreetsEndsButNotBeyondTheStreet)
{
    Actor* hero = Spawn(5001, {2.0f, -1.2f});
    hero->SetEnabled(false); // no zoom votes of its own
    Frames(120);
    ASSERT_NEAR(Size(), MainCamera::kNearSize, 0.01f);

    // At the right end of the band, still close: the camera slides past 8.54
    // until the hero's figure is in view, and no farther than the street's end.
    hero->SetPosition({12.0f, -1.2f});
    Frames(2);
    EXPECT_LT(Size(), 2.3f);
    EXPECT_GT(X(), MainCamera::kMaxX + 0.5f);
    EXPECT_TRUE(InView(*hero));
    EXPECT_LE(View().max.x, MainCamera::kStreetRight + 1e-3f);

    // The edge rule widens the view meanwhile; wide, the camera stops at 8.54 again.
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        ASSERT_TRUE(InView(*hero)) << "frame " << i;
    }
    EXPECT_TRUE(cam->isFar);
    EXPECT_NEAR(Size(), 3.6f, 0.05f);
    EXPECT_NEAR(X(), MainCamera::kMaxX, 0.01f);

    hero->SetPosition({-4.0f, -1.2f});
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        ASSERT_TRUE(InView(*hero)) << "frame " << i;
    }
    EXPECT_NEAR(X(), MainCamera::kMinX, 0.01f);
    EXPECT_GE(View().min.x, MainCamera::kStreetLeft - 1e-3f);
    EXPECT_FLOAT_EQ(cam->transform().position().y, -0.4f) << "only x follows";
}

// Two fighters at the band's opposite ends, or one high in the air, on the
// screens of windows from a 4:3 tablet to phones of 19.5:9, 20:9 and 21:9, and
// of windows beyond them (shown between bars): the view widens at once to hold
// both, never past the street's ends, then eases back to the votes' size when
// they come together.
TEST_F(MainCameraTest, BothFightersStayInViewOnEveryScreenShape)
{
    Actor* hero = Spawn(5001, {2.0f, -1.2f});
    Actor* boss = SpawnDummy({4.0f, -1.2f});
    hero->SetEnabled(false);
    boss->SetEnabled(false);
    Frames(120);
    struct Case
    {
        const char* name;
        glm::ivec2 window;
    };
    const Case cases[] = {{"16:9", {1280, 720}},         {"16:9 large", {1920, 1080}}, {"4:3", {1600, 1200}},
                          {"19.5:9", {2340, 1080}},      {"20:9", {2400, 1080}},       {"21:9", {2520, 1080}},
                          {"beyond 21:9", {3000, 1000}}, {"square", {1000, 1000}}};
    for (const Case& c : cases) {
        const glm::ivec4 view = engine::FitView(c.window);
        SetScreen({view.z, view.w});
        for (const auto& [heroAt, bossAt] : {std::pair{glm::vec2{-4.0f, -2.0f}, glm::vec2{12.0f, -0.6f}},
                                             {glm::vec2{12.0f, -0.6f}, glm::vec2{-4.0f, -2.0f}},
                                             {glm::vec2{2.0f, -1.2f}, glm::vec2{3.0f, 2.6f}}}) {
            hero->SetPosition(heroAt);
            boss->SetPosition(bossAt);
            for (int i = 0; i < 90; ++i) {
                cam->SetNearSize(0.0f);
                Frames(1);
                ASSERT_TRUE(InView(*hero) && InView(*boss))
                    << c.name << ": hero at " << heroAt.x << ", boss at " << bossAt.x << ", frame " << i;
                // Past the street's ends only when the street is narrower than the view they need.
                if (View().max.x - View().min.x <= MainCamera::kStreetRight - MainCamera::kStreetLeft) {
                    ASSERT_GE(View().min.x, MainCamera::kStreetLeft - 1e-3f) << c.name << ", frame " << i;
                    ASSERT_LE(View().max.x, MainCamera::kStreetRight + 1e-3f) << c.name << ", frame " << i;
                }
            }
        }
        // Side by side again: back to the close zoom, inside the street.
        hero->SetPosition({2.0f, -1.2f});
        boss->SetPosition({3.0f, -1.2f});
        for (int i = 0; i < 300; ++i) {
            cam->SetNearSize(0.0f);
            Frames(1);
        }
        EXPECT_NEAR(Size(), MainCamera::kNearSize, 0.02f) << c.name;
        EXPECT_GE(View().min.x, MainCamera::kStreetLeft - 1e-3f) << c.name;
    }
    SetScreen({1280, 720});
}

TEST_F(MainCameraTest, AZoomPunchBlocksTheNextUntilItsTailIsOver)
{
    Frames(1, 0.01f); // no hero: the zoom leaves the size alone
    const float wide = Size();
    cam->ShakeZoom();
    EXPECT_FLOAT_EQ(Size(), wide - 0.05f);
    Frames(4, 0.01f); // 0.04 s
    cam->ShakeZoom();
    cam->ShakeBigZoom();
    EXPECT_FLOAT_EQ(Size(), wide - 0.05f) << "ignored during a punch";
    Frames(8, 0.01f); // 0.12 s
    EXPECT_FLOAT_EQ(Size(), wide);
    Frames(8, 0.01f); // 0.2 s
    EXPECT_FLOAT_EQ(Size(), wide - 0.05f);
    Frames(10, 0.01f); // 0.3 s
    EXPECT_NEAR(Size(), wide, 1e-5f);
    Frames(20, 0.01f); // 0.5 s: still the tail
    EXPECT_TRUE(cam->isShakeZoom);
    Frames(7, 0.01f); // 0.57 s
    EXPECT_FALSE(cam->isShakeZoom);
    cam->ShakeBigZoom();
    EXPECT_NEAR(Size(), wide - 0.1f, 1e-5f);
}

TEST_F(MainCameraTest, TheFirstSlowMotionToEndRestoresFullSpeed)
{
    Frames(1);
    const double t0 = engine::Time::timeAsDouble();
    cam->SlowMotion(0.2f, 0.2f);
    cam->SlowMotion(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    while (engine::Time::timeScale() < 1.0f && engine::Time::timeAsDouble() - t0 < 2.0)
        Frames(1);
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 0.2, 0.01);
    Frames(200);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MainCameraTest, AGoneCameraDoesNotLeaveTheGameSlowed)
{
    cam->SlowMotion(0.2f, 0.2f);
    engine::Destroy(&cam->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MainCameraTest, TheVisibleSpanIncludesItsEdges)
{
    Frames(1);
    engine::GameObject* probe = engine::GameObject::New("probe");
    const glm::vec2 left = cam->currentPosLeftPoint();
    const glm::vec2 right = cam->currentPosRightPoint();
    EXPECT_NEAR(right.x - left.x, 2.0f * 3.6f * 16.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(left.y, -0.4f, 1e-3f);
    for (const auto& [x, shown] : {std::pair{left.x, true},
                                   {right.x, true},
                                   {left.x - 0.01f, false},
                                   {right.x + 0.01f, false},
                                   {0.0f, true}}) {
        probe->transform().SetPosition({x, 5.0f, 0.0f});
        EXPECT_EQ(cam->isCameraShot(&probe->transform()), shown) << x;
    }
    EXPECT_FALSE(cam->isCameraShot(nullptr));
}

TEST_F(MainCameraTest, LabelsGoWhereTheWorldPointShowsOnTheCanvas)
{
    engine::GameObject::New("Canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* probe = engine::GameObject::New("probe");
    probe->transform().SetPosition({0.0f, -0.4f, 0.0f});
    // The camera's centre is the canvas's centre on every shape: 1280, 960 and 1680 units wide.
    for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1600, 1200}, glm::ivec2{2520, 1080}}) {
        SetScreen(screen);
        Frames(1);
        const float width = 720.0f * static_cast<float>(screen.x) / static_cast<float>(screen.y);
        const glm::vec3 p = MainCamera::WorldToUIPoint(probe->transform());
        EXPECT_NEAR(p.x, width * 0.5f, 0.01f) << screen.x;
        EXPECT_NEAR(p.y, 360.0f, 0.01f) << screen.x;
    }
    SetScreen({1280, 720});
}

} // namespace
