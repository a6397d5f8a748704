// SDL's events into the input system, without a window or a device.

#include "engine/backend/SdlInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

// Feeds hand-made SDL events to sdl.HandleEvent, which turns them into calls on the engine's input
// system; after Frames, the tests read the outcome through Input. Members are built in the order
// they are declared, so the input system has been added before sdl is constructed.
class SdlInputTest : public sftest::EngineTest
{
protected:
    SdlInputTest() : input(engine().AddSystem<InputSystem>())
    {
        // A 1600 x 1000 window with the 16:9 view letterboxed: 1600 x 900 at y 50.
        sdl.SetViewRect({0, 50, 1600, 900}, {1280, 720});
        sdl.SetWindowSize({1600, 1000});
    }
    // Sets the scancode and leaves the key symbol alone, so a test built on this helper depends on
    // the key's physical place and not on a keyboard layout.
    static SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
    // x and y are fractions of the window, from 0 to 1 with y growing downwards, as SDL reports
    // fingers. The default touch id stands for an ordinary touch device; SDL_MOUSE_TOUCHID has to
    // be passed to get a finger that SDL made from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    InputSystem& input;
    SdlInput sdl;
};

TEST_F(SdlInputTest, KeysByPhysicalPlaceAndTheBackKey)
{
    struct Case
    {
        SDL_Scancode code;
        KeyCode key;
    };
    const Case cases[] = {{SDL_SCANCODE_W, KeyCode::W},
                          {SDL_SCANCODE_J, KeyCode::J},
                          {SDL_SCANCODE_0, KeyCode::Alpha0},
                          {SDL_SCANCODE_7, KeyCode::Alpha7},
                          {SDL_SCANCODE_F5, KeyCode::F5},
                          {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
                          {SDL_SCANCODE_KP_ENTER, KeyCode::Enter},
                          {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.key));
        EXPECT_EQ(SdlInput::TranslateScancode(c.code), c.key);
        // Each key goes down on a frame of its own; its release is sent after the checks and is
        // latched by the next frame that runs.
        sdl.HandleEvent(Key(SDL_KEYDOWN, c.code));
        Frames(1);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        sdl.HandleEvent(Key(SDL_KEYUP, c.code));
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "hi");
    sdl.HandleEvent(text);
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    // The repeat flag is set here, so this event types a second \b without being a new press.
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 1));
    Frames(1);
    EXPECT_EQ(Input::inputString(), "hi\b\b");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
}

TEST_F(SdlInputTest, MouseAndFingersLandInTheLetterboxedView)
{
    SDL_Event move{};
    move.type = SDL_MOUSEBUTTONDOWN;
    move.button.button = SDL_BUTTON_LEFT;
    move.button.x = 800;
    move.button.y = 500; // the window's centre is the view's centre
    // The 50 rows of the upper bar are taken off first: (500 - 50) / 900 = 0.5 of the view's
    // height gives 360 of 720, and 800 / 1600 gives 640 of 1280.
    sdl.HandleEvent(move);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(640, 360));

    // A finger at the top of the view (y 50 of 1000 in the window) is at the view's top.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.05f));
    // x is 0.25 * 1600 = 400 in the window, which is 400 / 1600 * 1280 = 320 in the view. y is
    // turned over: SDL counts down from the top, the view counts up from the bottom, so the top
    // edge reads 720 and not 0.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 320, 1e-3);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 720, 1e-3);
    sdl.HandleEvent(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 640, 1e-3);

    // The copies SDL makes (a mouse from a finger, a finger from the mouse) are not counted twice.
    SDL_Event copy = move;
    // The left button is still down from the first event. If this release, marked as made from a
    // finger, were taken, GetMouseButton(0) would turn false below.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.type = SDL_MOUSEBUTTONUP;
    sdl.HandleEvent(copy);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);

    // The window grows to 2000 x 1000, a shape the view fills: fingers are
    // fractions of the new size.
    sdl.SetViewRect({0, 0, 2000, 1000}, {2000, 1000});
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 2000;
    resized.window.data2 = 1000;
    // From here on a fraction of 0.25 means 0.25 * 2000 = 500 across; with the former width of
    // 1600 it would give 400. The new view has no bars and matches the window in size, so no
    // further scaling changes the number.
    sdl.HandleEvent(resized);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 43, 0.25f, 0.5f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 500, 1e-3);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 500, 1e-3);
}

TEST_F(SdlInputTest, ControllerButtonsStickAndRemoval)
{
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    // An SDL instance id, not a player's place in a list. No event for an added controller comes
    // first, so the first button event must be enough to bring the pad in.
    b.cbutton.which = 3;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    sdl.HandleEvent(b);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick axis grows downwards, so a full push up is negative; the input system's vertical
    // axis grows upwards and reads +1.
    axis.caxis.value = -32767; // pushed up
    sdl.HandleEvent(axis);
    Frames(1);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::Back));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    // Back and the stick are still pushed at this point. Removal alone has to clear both, as no
    // button release and no centred axis follow.
    sdl.HandleEvent(removed);
    Frames(1);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Back));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.gamepadCount(), 0);
}

TEST_F(SdlInputTest, FocusLossLetsGo)
{
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    Frames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A free function that is not given sdl; the D pressed through the fixture's object must still
    // come up, without any SDL_KEYUP.
    HandleSdlInputEvent(focus); // through the live instance
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
}

} // namespace
