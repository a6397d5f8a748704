// The canvas's scale and conversions, rectangles laid out by their anchors,
// and how interface elements move with their Transforms.

#include "engine/render/Camera.h"
#include "engine/ui/NarrowScreenFit.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using CanvasTest = sftest::UiTest;

void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(CanvasTest, ScalesWithTheScreenAndConverts)
{
    MakeCanvas("Overlay", 2);
    Canvas* canvas = MakeCanvas()->GetComponent<Canvas>();
    EXPECT_EQ(Canvas::Main(), canvas); // the interface root goes by its name
    GameObject* camGo = GameObject::New("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 3.6f;
    camGo->transform().SetPosition({4, 0, -10});

    struct Case
    {
        glm::ivec2 screen;
        float scale;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}},
        {{1920, 1080}, 1.5f, {1280, 720}},
        {{640, 360}, 0.5f, {1280, 720}},
        // Other shapes keep the reference height; the width follows the screen.
        {{1600, 1200}, 1.6667f, {960, 720}},
        {{2400, 1080}, 1.5f, {1600, 720}},
        {{2520, 1080}, 1.5f, {1680, 720}},
    };
    auto& backend = static_cast<NullRenderBackend&>(render.backend());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        backend.SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
        ExpectNear(canvas->size(), c.size, 0.5f);
        const glm::vec2 screenCentre = glm::vec2(c.screen) * 0.5f;
        ExpectNear(canvas->ScreenToCanvasPoint(screenCentre), c.size * 0.5f, 0.5f);
        ExpectNear(canvas->CanvasToScreenPoint(canvas->ScreenToCanvasPoint({123, 45})), {123, 45});
        // A fighter in the middle of the view shows in the middle of the canvas, whatever the screen.
        ExpectNear(canvas->WorldToCanvasPoint({4, 0, 0}), c.size * 0.5f, 0.5f);
        ExpectNear(canvas->WorldToCanvasPoint({4, 3.6f, 0}), {c.size.x * 0.5f, c.size.y}, 0.5f);
    }
    backend.SetScreenSize({1280, 720});
    // The canvas's own rectangle is the screen, its lower-left corner the origin.
    ExpectNear(canvas->GetComponent<RectTransform>()->GetWorldCorners()[0], {0, 0});
    ExpectNear(canvas->GetComponent<RectTransform>()->GetWorldCorners()[2], {1280, 720});
}

// A row laid out for 16:9, hung from the top-left corner: a narrower screen
// shrinks it into that corner, and a window that changes shape is followed
// within the frame.
TEST_F(CanvasTest, ANarrowScreenShrinksARowThatWouldRunOffItAboutItsPivot)
{
    GameObject* canvas = MakeCanvas();
    GameObject* row = MakeElement("row", canvas, {0, 0}, {1200, 100});
    auto* rect = row->GetComponent<RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->pivot = {0, 1};
    rect->SetAnchoredPosition({20, -20});
    row->AddComponent<NarrowScreenFit>()->fullWidth = 1240;
    auto& backend = static_cast<NullRenderBackend&>(render.backend());
    struct Case
    {
        glm::ivec2 screen;
        float scale;
    };
    for (const Case& c : {Case{{1280, 720}, 1.0f}, Case{{960, 720}, 960.0f / 1240.0f},
                          Case{{1680, 720}, 1.0f}, Case{{1600, 1200}, 960.0f / 1240.0f}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        backend.SetScreenSize(c.screen);
        Frames(1);
        EXPECT_FLOAT_EQ(row->transform().localScale().x, c.scale);
        const auto corners = rect->GetWorldCorners();
        const float width = 720.0f * static_cast<float>(c.screen.x) / static_cast<float>(c.screen.y);
        ExpectNear(corners[3], {20, 700}, 1e-2f); // the pivot's corner stays put
        ExpectNear(corners[2], {20 + 1200 * c.scale, 700}, 1e-2f);
        EXPECT_LE(corners[2].x, width) << "inside the screen";
    }
    backend.SetScreenSize({1280, 720});
}

TEST_F(CanvasTest, RectanglesFollowAnchorsAndPivots)
{
    GameObject* canvas = MakeCanvas();
    struct Case
    {
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec2 lowerLeft, upperRight;
    };
    const Case cases[] = {
        // pinned to the upper-right corner, hanging from its own upper-right
        {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {1070, 610}, {1270, 710}},
        // centred
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335}, {690, 385}},
        // stretched over the screen less a margin of 10
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {1270, 710}},
        // stretched along the bottom, 80 high, raised by 5
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 5}, {0, 5}, {1280, 85}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lowerLeft.x << ", " << c.lowerLeft.y);
        GameObject* go = GameObject::New("e", &canvas->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->pivot = c.pivot;
        r->sizeDelta = c.sizeDelta;
        r->SetAnchoredPosition(c.anchored);
        const auto corners = r->GetWorldCorners();
        ExpectNear(corners[0], c.lowerLeft);
        ExpectNear(corners[2], c.upperRight);
        EXPECT_TRUE(r->ContainsCanvasPoint((c.lowerLeft + c.upperRight) * 0.5f));
        EXPECT_FALSE(r->ContainsCanvasPoint(c.upperRight + glm::vec2(1, 1)));
    }

    // A child laid out in a stretched panel follows the panel's rectangle.
    GameObject* panel = GameObject::New("panel", &canvas->transform());
    auto* pr = panel->AddComponent<RectTransform>();
    pr->SetAnchors({0, 0}, {0.5f, 1});
    pr->sizeDelta = {0, 0};
    pr->SetAnchoredPosition({0, 0});
    auto* child = GameObject::New("child", &panel->transform())->AddComponent<RectTransform>();
    child->SetAnchors({1, 0}, {1, 0});
    child->pivot = {1, 0};
    child->sizeDelta = {40, 40};
    child->SetAnchoredPosition({0, 0});
    ExpectNear(child->GetWorldCorners()[1], {640, 0});
}

TEST_F(CanvasTest, TransformsMoveInterfaceElements)
{
    GameObject* canvas = MakeCanvas();
    Image* bar = MakeImage("bar", canvas, {200, 100}, {100, 20});
    RectTransform& r = bar->rectTransform();

    // A tween of the local position moves the element, and the anchored position follows.
    glm::vec3 p = bar->transform().localPosition();
    bar->transform().SetLocalPosition(p + glm::vec3(50, 0, 0));
    ExpectNear(r.GetWorldCorners()[0], {200, 90});
    ExpectNear(r.anchoredPosition(), {250, 100});

    // Resizing the parent keeps the element at its anchors (here the upper-right corner).
    GameObject* panel = MakeElement("panel", canvas, {640, 360}, {400, 200});
    auto* pinned = GameObject::New("pinned", &panel->transform())->AddComponent<RectTransform>();
    pinned->SetAnchors({1, 1}, {1, 1});
    pinned->sizeDelta = {20, 20};
    pinned->SetAnchoredPosition({-10, -10});
    ExpectNear(pinned->GetWorldCorners()[2], {840, 460});
    panel->GetComponent<RectTransform>()->sizeDelta = {600, 300};
    ExpectNear(pinned->GetWorldCorners()[2], {940, 510});

    // A tip made at a canvas point and then put under a manager keeps its place
    // (world positions of interface elements are canvas points).
    GameObject* tips = MakeElement("tips", canvas, {300, 500}, {10, 10});
    GameObject* tip = GameObject::New("tip");
    auto* tipText = tip->AddComponent<Text>();
    tip->transform().SetLocalPosition({700, 420, 0});
    tip->transform().SetParent(&tips->transform(), true);
    tip->transform().SetLocalScale({1, 1, 0});
    const auto corners = tipText->rectTransform().GetWorldCorners();
    ExpectNear((corners[0] + corners[2]) * 0.5f, {700, 420});
    // and rises with a tween of its local y
    tip->transform().SetLocalPosition(tip->transform().localPosition() + glm::vec3(0, 30, 0));
    const auto risen = tipText->rectTransform().GetWorldCorners();
    ExpectNear((risen[0] + risen[2]) * 0.5f, {700, 450});
}

TEST_F(CanvasTest, DrawOrderFollowsSortOrderThenHierarchy)
{
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Image* back = MakeImage("back", canvas, {100, 100}, {50, 50});
    Image* front = MakeImage("front", canvas, {100, 100}, {50, 50});
    Image* child =
        MakeImage("child", &back->gameObject(), {0, 0}, {10, 10}); // under back, over nothing later
    Image* overlay = MakeImage("overlay", top, {100, 100}, {50, 50});
    Image* hidden = MakeImage("hidden", canvas, {100, 100}, {50, 50});
    hidden->gameObject().SetActive(false);
    GameObject::New("loose")->AddComponent<Image>(); // under no canvas: not drawn

    std::vector<std::uint64_t> keys;
    for (const DrawItem& i : Draw().items())
        keys.push_back(i.stableKey);
    EXPECT_EQ(keys, (std::vector<std::uint64_t>{back->drawKey(), child->drawKey(), front->drawKey(),
                                                overlay->drawKey()}));
    for (const DrawItem& i : Draw().items())
        EXPECT_EQ(i.space, DrawSpace::Canvas);

    // Moving an element last among its siblings brings it to the front.
    back->transform().SetAsLastSibling();
    Frames(1);
    keys.clear();
    for (const DrawItem& i : Draw().items())
        keys.push_back(i.stableKey);
    EXPECT_EQ(keys, (std::vector<std::uint64_t>{front->drawKey(), back->drawKey(), child->drawKey(),
                                                overlay->drawKey()}));
}

} // namespace
