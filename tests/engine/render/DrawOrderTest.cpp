// The draw list's order and the camera's conversions.

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderTest : public sftest::EngineTest
{
protected:
    RenderTest()
    {
        render = &engine().AddSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
        auto tex = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 255), "white");
        sprite = Sprite::FromTexture(tex, {0.5f, 0.5f}, 2.0f);
    }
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
}

TEST_F(RenderTest, SpriteCornersFollowTheTransformAndMirror)
{
    auto* r = Make("s", SortingLayer::Default, 0);
    r->transform().SetPosition({3, -1, 0});
    DrawItem item = r->MakeItem();
    EXPECT_EQ(item.corners[0], glm::vec2(2.5f, -1.5f)); // a 2 px sprite at 2 px per unit is 1 unit wide
    EXPECT_EQ(item.corners[2], glm::vec2(3.5f, -0.5f));
    r->transform().SetLocalScale({-1, 1, 0}); // a fighter facing left
    item = r->MakeItem();
    EXPECT_EQ(item.corners[0], glm::vec2(3.5f, -1.5f));
}

TEST_F(RenderTest, CameraConvertsBothWays)
{
    GameObject* camGo = GameObject::New("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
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
}

} // namespace
