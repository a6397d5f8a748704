// The input system: latching, scripted input, axes, touches, gamepads, text.

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Adds an input system to the fixture's engine for each test. Device events go in through input,
// scripted ones through input.script(), and both take effect when Frames runs the next frame; the
// static Input calls then read the result. A check placed before Frames therefore still sees the
// old state.
class InputTest : public sftest::EngineTest
{
protected:
    InputTest() : input(engine().AddSystem<InputSystem>()) {}
    InputSystem& input;
};

// What the three key queries answer on one frame. The defaulted comparison lets a test compare a
// whole run of frames at once.
struct KeyFrame
{
    bool held, down, up;
    bool operator==(const KeyFrame&) const = default;
};

// Three frames of holding give held on frames 1 to 3, down on frame 1 alone, and up on frame 4,
// when held is already false. The fifth frame shows that up lasts one frame as well.
TEST_F(InputTest, ScriptedKeyIsDownForExactlyOneFrameAndHeldForItsFrames)
{
    input.script().PressKey(KeyCode::J, 3);
    std::vector<KeyFrame> seen;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        seen.push_back(
            {Input::GetKey(KeyCode::J), Input::GetKeyDown(KeyCode::J), Input::GetKeyUp(KeyCode::J)});
    }
    EXPECT_EQ(seen, (std::vector<KeyFrame>{{true, true, false},
                                           {true, false, false},
                                           {true, false, false},
                                           {false, false, true},
                                           {false, false, false}}));
}

TEST_F(InputTest, PressesBetweenFramesAreNeverLost)
{
    // A tap faster than a frame still reads as down (and up) for one frame.
    input.KeyEvent(KeyCode::Escape, true);
    input.KeyEvent(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

    // Events after the latch wait for the next frame.
    input.KeyEvent(KeyCode::K, true);
    // The latch happens inside Frames, so between two frames the answers do not change, whatever
    // events arrive.
    EXPECT_FALSE(Input::GetKey(KeyCode::K));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));

    // The keyboard and the script hold a key together: it stays held until both let go.
    input.script().PressKey(KeyCode::K, 2);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::K)); // held already
    // The script's two frames are the one just run and the next one. K therefore survives this
    // release for one more frame, and its up comes on the frame after, when neither side holds it.
    input.KeyEvent(KeyCode::K, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::K));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
}

TEST_F(InputTest, AxesFromKeysAndTheStickPastItsDeadZone)
{
    struct Case
    {
        std::vector<KeyCode> keys;
        glm::vec2 stick;
        float horizontal, vertical;
    };
    // Worked through: the stick {0.15, -0.1} is about 0.18 long, under the 0.2 of the dead zone,
    // so it reads as zero. The stick {0.6, 0.9} is about 1.0817 long, so it is scaled back to
    // length 1 and x becomes 0.6 / 1.0817 = 0.5547, while S decides the vertical axis.
    const Case cases[] = {
        {{KeyCode::D}, {0, 0}, 1, 0},
        {{KeyCode::LeftArrow, KeyCode::W}, {0, 0}, -1, 1},
        {{KeyCode::A, KeyCode::D}, {0, 0}, 0, 0},  // both ways: none
        {{}, {0.15f, -0.1f}, 0, 0},                // inside the dead zone
        {{}, {0.6f, 0.0f}, 0.5f, 0},               // rescaled past it: (0.6 - 0.2) / 0.8
        {{KeyCode::S}, {0.6f, 0.9f}, 0.5547f, -1}, // a key wins its axis; a long stick is cut to 1
    };
    input.GamepadConnected(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << ", " << c.vertical);
        for (KeyCode k : c.keys)
            input.KeyEvent(k, true);
        input.GamepadAxisEvent(0, GamepadAxis::LeftX, c.stick.x);
        input.GamepadAxisEvent(0, GamepadAxis::LeftY, c.stick.y);
        Frames(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-4f);
        // These releases are latched by the next case's frame, together with that case's own keys,
        // so no key carries over. The stick needs no such reset because each case sets both of its
        // axes.
        for (KeyCode k : c.keys)
            input.KeyEvent(k, false);
    }
    // Scripted sticks drive the axes too, as the built-in player does.
    input.GamepadAxisEvent(0, GamepadAxis::LeftX, 0);
    input.GamepadAxisEvent(0, GamepadAxis::LeftY, 0);
    input.script().HoldStick({-1, 0}, 2);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    // The first of these frames is the second and last one of the held stick; the next has no
    // stick input left, so the axis is back at 0.
    Frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, TouchesFollowTheirPathAndPhases)
{
    const glm::vec2 path[] = {{100, 100}, {400, 100}};
    // Four frames cover the 300 units from the first point to the last with both ends included, so
    // x goes 100, 200, 300, 400. The Ended phase then takes a fifth frame.
    const int id = input.script().TouchPath(path, 4);
    const int other = input.script().Touch({900, 300}, 2);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(other, 1);

    struct Seen
    {
        TouchPhase phase;
        float x;
    };
    std::vector<Seen> seen;
    // Six frames are one more than the path touch lives: seen collects five entries for it, and
    // the last frame proves that the ended touch is gone from the list.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        for (const Touch& t : input.touches())
            if (t.fingerId == id)
                seen.push_back({t.phase, t.position.x});
        // The second frame is the last one on which the other finger is still down; it has not
        // moved, so it is Stationary while the path touch is Moved.
        if (i == 1) {
            ASSERT_EQ(Input::touchCount(), 2);
            EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
        }
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[0].x, 100);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(seen[1].x, 200);
    EXPECT_FLOAT_EQ(seen[3].x, 400);
    EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touchCount(), 0);

    // Ids are reused from the smallest; a tap within one frame is Began, then Ended.
    const int tap = input.TouchDown({50, 60});
    EXPECT_EQ(tap, 0);
    // A touch has one phase per frame, so a press and release that arrive together are spread over
    // two frames. The release point shows up with Ended.
    input.TouchUp(tap, {52, 60});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(52, 60));
}

TEST_F(InputTest, GamepadButtonsMapToKeysAndLetGoWhenUnplugged)
{
    input.GamepadConnected(0);
    input.MapGamepadButtonToKey(GamepadButton::X, KeyCode::J);
    // No mapping is set for Back in this test, yet it reaches Escape; X reaches J through the
    // mapping made above.
    input.GamepadButtonEvent(0, GamepadButton::Back, true);
    input.GamepadButtonEvent(0, GamepadButton::X, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)); // the back key
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::X));
    EXPECT_EQ(input.gamepadCount(), 1);

    // No release is sent for X. Unplugging the pad must itself produce the up of J, or the mapped
    // key would stay held with no device left to let it go.
    input.GamepadDisconnected(0);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::J));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::X));
    EXPECT_EQ(input.gamepadCount(), 0);

    // A scripted press reaches the pad's keys as well.
    input.script().PressGamepadButton(GamepadButton::X, 1);
    // No pad is connected now, so this also shows that the mapping of X to J outlives the pad.
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
}

TEST_F(InputTest, TypedTextCarriesBackspaceAndEnter)
{
    input.TextEvent("Jo");
    input.TextEvent("\xC3\xA9"); // é
    // Deleting is not applied to the text: each press or repeat adds one \b for the reader to act
    // on, and the release adds nothing. That is why the two bytes of é are still in the string.
    input.KeyEvent(KeyCode::Backspace, true);
    input.KeyEvent(KeyCode::Backspace, true, true); // a repeat types another
    input.KeyEvent(KeyCode::Backspace, false);
    Frames(1);
    EXPECT_EQ(Input::inputString(), "Jo\xC3\xA9\b\b");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
    input.script().TypeText("ab");
    input.script().PressKey(KeyCode::Enter);
    Frames(1);
    EXPECT_EQ(Input::inputString(), "ab\n");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Enter));
}

TEST_F(InputTest, MouseAndFocusLoss)
{
    const glm::vec2 path[] = {{10, 10}, {30, 50}};
    // With two points over two frames, the button goes down at the first point, the second frame
    // is at the last point, and the release comes on the third. The move from {10, 10} to {30, 50}
    // gives the delta {20, 40}.
    input.script().DragMouse(path, 2);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 10));
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 50));
    EXPECT_EQ(input.mouseDelta(), glm::vec2(20, 40));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Losing the window lets go of what the devices held, touches included.
    input.KeyEvent(KeyCode::D, true);
    const int t = input.TouchDown({5, 5});
    Frames(1);
    // Neither a key release nor a TouchUp is sent. The touch ends as Canceled instead of Ended,
    // which lets a reader tell a lost touch from a lifted finger.
    input.ReleaseDevices();
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, t);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// No AddSystem<InputSystem>() is called for this engine, so the static calls have no system to
// read and must answer with idle values.
TEST(InputFacade, ReadsIdleWithoutAnInputSystem)
{
    Engine e;
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
