// The draw list's order and the camera's conversions.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Tests the order of the draw list, the corners a sprite gets from its transform, and the camera's
// conversions and visibility checks. The fixture runs a RenderSystem on a NullRenderBackend, so
// the tests read draw items and camera results instead of pixels. Renderers come from one helper
// and share one sprite, so they differ only in layer, order, transform and the order in which they
// were made. A change to a renderer shows only in a list or item built after it, which is why the
// tests build again after each change.
class RenderTest : public sftest::EngineTest
{
protected:
    RenderTest()
    {
        render = &engine().AddSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
        // Four bytes per pixel: 2 * 2 * 4 = 16.
        auto tex = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 255), "white");
        // The centred pivot puts the corners half a unit either side of the position; the expected
        // corners and bounds below depend on it.
        sprite = Sprite::FromTexture(tex, {0.5f, 0.5f}, 2.0f);
    }
    // The order of calls matters: among equal layers and orders, the renderer made first is
    // expected to draw first.
    SpriteRenderer* Make(const char* name, SortingLayer layer, int order)
    {
        auto* r = GameObject::New(name)->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return r;
    }
    RenderSystem* render = nullptr;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(RenderTest, ListSortsByLayerThenOrderThenRegistration)
{
    // The orders run against the layers: the front one has the lowest order and the back one the
    // highest, so a sort that looked at order before layer would fail. The two ties are made with
    // another renderer between them.
    auto* front = Make("front", SortingLayer::ForeGround, -5);
    auto* tieA = Make("tieA", SortingLayer::Default, 3);
    auto* back = Make("back", SortingLayer::BackGround, 10);
    auto* tieB = Make("tieB", SortingLayer::Default, 3);
    auto* low = Make("low", SortingLayer::Default, 2);
    const auto& items = render->BuildList().items();
    ASSERT_EQ(items.size(), 5u);
    std::vector<std::uint64_t> keys;
    for (const auto& i : items)
        keys.push_back(i.stableKey);
    EXPECT_EQ(keys, (std::vector<std::uint64_t>{back->drawKey(), low->drawKey(), tieA->drawKey(),
                                                tieB->drawKey(), front->drawKey()}));
    // Switched off, a renderer leaves the list; back on, it sorts after its old ties.
    tieA->gameObject().SetActive(false);
    EXPECT_EQ(render->BuildList().size(), 4u);
    tieA->gameObject().SetActive(true);
    const auto& again = render->BuildList().items();
    ASSERT_EQ(again.size(), 5u);
    // Places 0 and 1 still belong to the back and low renderers, so the ties are at 2 and 3.
    EXPECT_EQ(again[2].stableKey, tieB->drawKey());
    EXPECT_EQ(again[3].stableKey, tieA->drawKey());
}

TEST_F(RenderTest, CanvasItemsDrawAboveTheWorldAndKeepTheirAddOrder)
{
    DrawList list;
    DrawItem world;
    world.layer = static_cast<int>(SortingLayer::ForeGround);
    // The world item has the higher layer and order and is added last, so only its draw space can
    // bring it to the front of the list.
    world.order = 1000;
    DrawItem canvas;
    canvas.space = DrawSpace::Canvas;
    canvas.layer = -5;
    // One widget's frame and label share a key and keep the order they were added in.
    for (int i = 0; i < 3; ++i) {
        canvas.stableKey = 7;
        // The fill amount serves as a label here: 0, 1, 2 in order of adding, the only difference
        // between the three items.
        canvas.fillAmount = static_cast<float>(i);
        list.Add(canvas);
    }
    list.Add(world);
    list.Sort();
    EXPECT_EQ(list.items()[0].space, DrawSpace::World);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.items()[static_cast<std::size_t>(i + 1)].fillAmount, static_cast<float>(i));
}

TEST_F(RenderTest, SpriteCornersFollowTheTransformAndMirror)
{
    auto* r = Make("s", SortingLayer::Default, 0);
    r->transform().SetPosition({3, -1, 0});
    DrawItem item = r->MakeItem();
    EXPECT_EQ(item.corners[0], glm::vec2(2.5f, -1.5f)); // a 2 px sprite at 2 px per unit is 1 unit wide
    EXPECT_EQ(item.corners[2], glm::vec2(3.5f, -0.5f));
    // Corner 0 lies at -0.5 from the pivot; mirrored it lies at +0.5, so its x becomes 3 + 0.5 =
    // 3.5 while y stays at -1.5.
    r->transform().SetLocalScale({-1, 1, 0}); // a fighter facing left
    item = r->MakeItem();
    EXPECT_EQ(item.corners[0], glm::vec2(3.5f, -1.5f));
}

TEST_F(RenderTest, CameraConvertsBothWays)
{
    GameObject* camGo = GameObject::New("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view's height: 7.2 units over 720 pixels gives 100 pixels per unit, and the
    // camera's own x of 4 lands at pixel 640.
    cam->orthographicSize = 3.6f;
    camGo->transform().SetPosition({4, 0, -10});
    ASSERT_EQ(Camera::main(), cam);
    const glm::vec3 centre = cam->WorldToScreenPoint({4, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 640.0f);
    EXPECT_FLOAT_EQ(centre.y, 360.0f);
    const glm::vec3 top = cam->WorldToScreenPoint({4, 3.6f, 0});
    EXPECT_NEAR(top.y, 720.0f, 1e-3f);
    const glm::vec3 back = cam->ScreenToWorldPoint({100, 200, 0});
    const glm::vec3 again = cam->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 100.0f, 1e-3f);
    EXPECT_NEAR(again.y, 200.0f, 1e-3f);
    // The bottom-left pixel corner is the view's world corner: x 4 - 3.6 * 16 / 9.
    const glm::vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, 4.0f - 6.4f, 1e-4f);
    EXPECT_NEAR(corner.y, -3.6f, 1e-4f);
    // The view is 12.8 by 7.2 units, so 3.2 right and 1.8 up are each a quarter of it past the
    // centre: 0.5 + 0.25 = 0.75.
    const glm::vec3 vp = cam->WorldToViewportPoint({4 + 3.2f, 1.8f, 0});
    EXPECT_NEAR(vp.x, 0.75f, 1e-5f);
    EXPECT_NEAR(vp.y, 0.75f, 1e-5f);
    const glm::vec3 w = cam->ViewportToWorldPoint(vp);
    EXPECT_NEAR(w.x, 7.2f, 1e-4f);
    EXPECT_NEAR(w.y, 1.8f, 1e-4f);

    // Another screen size keeps the world height and widens or narrows the view.
    static_cast<NullRenderBackend&>(render->backend()).SetScreenSize({1920, 1080});
    // Now 1080 pixels cover the same 7.2 units, 150 per unit, so the top edge is at 540 + 3.6 *
    // 150 = 1080.
    EXPECT_NEAR(cam->WorldToScreenPoint({4, 3.6f, 0}).y, 1080.0f, 1e-3f);
    cam->orthographicSize = 1.9f; // the close fight camera
    EXPECT_NEAR(cam->halfExtents().x, 1.9f * 16.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToScreenPoint({4 + 1.9f * 16.0f / 9.0f, 0, 0}).x, 1920.0f, 1e-2f);
}

TEST_F(RenderTest, CameraTellsWhatIsInView)
{
    auto* cam = GameObject::New("cam")->AddComponent<Camera>();
    cam->orthographicSize = 1.8f; // half width 3.2
    cam->transform().SetPosition({4, 0, -10});
    struct Case
    {
        glm::vec2 point;
        bool visible;
    };
    // The view spans x 0.8 to 7.2 and y -1.8 to 1.8. Points on an edge count as visible; those
    // 0.01 beyond one do not.
    for (const Case& c : {Case{{4, 0}, true}, Case{{0.8f, 0}, true}, Case{{7.2f, 1.8f}, true},
                          Case{{7.21f, 0}, false}, Case{{0.79f, 0}, false}, Case{{4, -1.81f}, false}})
        EXPECT_EQ(cam->IsVisible(c.point), c.visible) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE(cam->IsVisible(Bounds::FromMinMax({7.0f, -3}, {9, -1}))); // overlaps the right edge
    EXPECT_TRUE(cam->IsVisible(Bounds::FromMinMax({-1, -1}, {0.8f, 1}))); // touches the left edge
    EXPECT_FALSE(cam->IsVisible(Bounds::FromMinMax({7.3f, -1}, {9, 1}))); // beyond the right edge
    EXPECT_FALSE(cam->IsVisible(Bounds{}));                               // nothing at all
    // A renderer's bounds, moved out of view and back.
    auto* r = Make("s", SortingLayer::Default, 0); // a unit square
    // The square's centre is already out of view, but its left edge at 7.1 is inside 7.2. At 7.71
    // that edge is at 7.21, just outside.
    r->transform().SetPosition({7.6f, 0, 0});
    EXPECT_TRUE(cam->IsVisible(r->bounds()));
    r->transform().SetPosition({7.71f, 0, 0});
    EXPECT_FALSE(cam->IsVisible(r->bounds()));
}

} // namespace
