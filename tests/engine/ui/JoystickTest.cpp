// The on-screen joystick: static and dynamic placement, its axes and radius,
// and the fight's set-enable and set-dynamic operations written against it.

#include "engine/ui/Joystick.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class JoystickTest : public sftest::UiTest
{
protected:
    JoystickTest()
    {
        canvas = MakeCanvas();
        stick = GameObject::New("Joystick", &canvas->transform())->AddComponent<Joystick>();
        stick->SetAnchor(JoystickAnchor::LowerLeft);
        stick->SetAnchorOffset({200, 180});
        stick->radius = 100;
    }
    int Shown()
    {
        int n = 0;
        for (const DrawItem& i : Draw().items())
            n += i.stableKey == stick->drawKey() ? 1 : 0;
        return n;
    }
    GameObject* canvas = nullptr;
    Joystick* stick = nullptr;
};

void ExpectNear(glm::vec2 a, glm::vec2 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(JoystickTest, StaticKnobFollowsTheThumbWithinItsRadius)
{
    // The place it has on its first frame is its initial place.
    ExpectNear(stick->initialAnchorOffset(), {200, 180});
    Frames(1);
    stick->SetAnchorOffset({10, 10});
    ExpectNear(stick->initialAnchorOffset(), {200, 180});
    stick->SetAnchorOffset({200, 180});

    const int thumb = input.script().Touch({200, 180}, 0);
    Frames(1);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->axis(), glm::vec2(0.0f));
    struct Case
    {
        glm::vec2 at, axis, knob;
    };
    const Case cases[] = {
        {{250, 180}, {0.5f, 0}, {250, 180}},
        {{200, 100}, {0, -0.8f}, {200, 100}},
        {{500, 180}, {1, 0}, {300, 180}},                         // cut at the radius
        {{300, 280}, {0.70711f, 0.70711f}, {270.711f, 250.711f}}, // and along the diagonal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        input.script().MoveTouch(thumb, c.at);
        Frames(1);
        ExpectNear(stick->axis(), c.axis);
        ExpectNear(stick->knobCenter(), c.knob);
        EXPECT_LE(glm::length(stick->axis()), 1.0f + 1e-6f);
    }
    input.script().EndTouch(thumb);
    Frames(1);
    EXPECT_EQ(stick->axis(), glm::vec2(0.0f));
    ExpectNear(stick->knobCenter(), {200, 180});

    // A static joystick takes only touches on its base.
    input.script().Touch({400, 400}, 2);
    Frames(1);
    EXPECT_FALSE(stick->isHeld());
    Frames(2);
}

TEST_F(JoystickTest, DynamicJoystickAppearsUnderTheThumbAndReturns)
{
    stick->SetPlacement(JoystickPlacement::Dynamic);
    stick->SetTouchArea(JoystickTouchArea::LeftHalf);
    stick->SetVisible(false);
    EXPECT_EQ(Shown(), 0);

    const int thumb = input.script().Touch({450, 400}, 0);
    Frames(1);
    ASSERT_TRUE(stick->isHeld());
    ExpectNear(stick->center(), {450, 400});
    EXPECT_EQ(Shown(), 2); // base and knob
    input.script().MoveTouch(thumb, {450, 330});
    Frames(1);
    ExpectNear(stick->axis(), {0, -0.7f});
    input.script().EndTouch(thumb);
    Frames(1);
    ExpectNear(stick->center(), {200, 180});
    EXPECT_EQ(Shown(), 0);

    // Near the screen's edge the base stays whole on the screen; the right half is not its area.
    input.script().Touch({40, 30}, 1);
    Frames(1);
    ExpectNear(stick->center(), {100, 100});
    ExpectNear(stick->axis(), {-0.6f, -0.7f});
    Frames(1);
    input.script().Touch({900, 300}, 1);
    Frames(1);
    EXPECT_FALSE(stick->isHeld());
}

// The fight's operations on the joystick, as the game writes them.
bool g_isJoystickDynamic = true;

void SetJoystickEnable(Joystick& j, bool on)
{
    if (j.anchor() != JoystickAnchor::MiddleCenter)
        j.SetAnchor(JoystickAnchor::MiddleCenter);
    if (j.inputEnabled() != on)
        j.SetInputEnabled(on);
    if (g_isJoystickDynamic) {
        j.SetVisible(false);
        j.SetPlacement(JoystickPlacement::Dynamic);
        j.SetTouchArea(JoystickTouchArea::LeftHalf);
    } else {
        j.SetVisible(on);
        j.SetPlacement(JoystickPlacement::Static);
        j.SetAnchorOffset(j.initialAnchorOffset());
    }
}

void SetJoystickDynamic(Joystick& j, bool dynamic)
{
    if (j.anchor() != JoystickAnchor::MiddleCenter)
        j.SetAnchor(JoystickAnchor::MiddleCenter);
    j.SetAnchorOffset(j.initialAnchorOffset());
    g_isJoystickDynamic = dynamic;
    if (dynamic) {
        j.SetPlacement(JoystickPlacement::Dynamic);
        j.SetTouchArea(JoystickTouchArea::LeftHalf);
    } else {
        j.SetPlacement(JoystickPlacement::Static);
    }
}

TEST_F(JoystickTest, TheFightsEnableAndDynamicOperations)
{
    Image* beneath = MakeImage("beneath", canvas, {300, 400}, {200, 200});
    auto* button = beneath->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    stick->transform().SetAsLastSibling(); // over the button
    g_isJoystickDynamic = true;

    // The match manager switches it off when the fight is made.
    SetJoystickEnable(*stick, false);
    Frames(1);
    EXPECT_EQ(stick->anchor(), JoystickAnchor::MiddleCenter);
    ExpectNear(stick->anchorOffset(), {-440, -180});
    ExpectNear(stick->restCenter(), {200, 180}); // it did not move
    EXPECT_EQ(Shown(), 0);
    Tap({300, 400}); // off: the touch goes to what is beneath
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(clicks, 1);

    // The match starts: dynamic, hidden until the thumb lands in the left half.
    SetJoystickEnable(*stick, true);
    EXPECT_EQ(Shown(), 0);
    input.script().Touch({300, 400}, 2);
    Frames(1);
    EXPECT_TRUE(stick->isHeld());
    ExpectNear(stick->center(), {300, 400});
    Frames(2);
    EXPECT_EQ(clicks, 1);

    // The pause menu chooses static, then closes (which enables it again).
    SetJoystickDynamic(*stick, false);
    SetJoystickEnable(*stick, true);
    EXPECT_FALSE(g_isJoystickDynamic);
    EXPECT_EQ(stick->placement(), JoystickPlacement::Static);
    ExpectNear(stick->restCenter(), {200, 180});
    EXPECT_EQ(Shown(), 2);
    Tap({300, 400}); // off its base: not its touch
    EXPECT_EQ(clicks, 2);
    input.script().Touch({210, 180}, 1);
    Frames(1);
    EXPECT_TRUE(stick->isHeld());
    ExpectNear(stick->axis(), {0.1f, 0});
    Frames(1);

    // Static and switched off: hidden, and no touch.
    SetJoystickEnable(*stick, false);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(stick->Raycast({200, 180}));

    // Back to dynamic from the pause menu: at its initial place, dynamic again.
    SetJoystickDynamic(*stick, true);
    SetJoystickEnable(*stick, true);
    EXPECT_TRUE(g_isJoystickDynamic);
    EXPECT_EQ(stick->placement(), JoystickPlacement::Dynamic);
    EXPECT_FALSE(stick->visible());
    ExpectNear(stick->restCenter(), {200, 180});
}

} // namespace
