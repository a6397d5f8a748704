#pragma once
// The vocabulary of input: keys, gamepad buttons, touch phases and touches.
// Screen points are pixels of the game's 16:9 view, origin at the bottom
// left, y up (the same points the camera converts).

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

// The keys the game reads. The device's back key (Android) arrives as Escape;
// the keypad's Enter arrives as Enter. Letters and digits are physical keys
// (the key where W sits on a US keyboard is W on every layout).
enum class KeyCode : std::uint8_t
{
    None,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Home,
    End,
    PageUp,
    PageDown,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count,
};

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// A key's name ("Escape", "J", "Alpha1", "F5"), and back.
const char* KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);

// Buttons of a game controller, named by their place on an Xbox-style pad.
enum class GamepadButton : std::uint8_t
{
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,  // pressed past half way
    RightTrigger, // pressed past half way
    Count,
};

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

const char* GamepadButtonName(GamepadButton button);

enum class TouchPhase : std::uint8_t
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One finger on the screen this frame. Ids are small integers, the smallest
// free one is given to a new finger; an id is free again after its Ended frame.
struct Touch
{
    int fingerId = 0;
    glm::vec2 position{0.0f};      // screen pixels
    glm::vec2 deltaPosition{0.0f}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

constexpr int kMouseButtonCount = 3; // 0 left, 1 right, 2 middle

} // namespace engine
