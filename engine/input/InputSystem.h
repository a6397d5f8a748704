#pragma once
// The input system: devices and scripted input in, this frame's state out.
//
// Back ends report device events as they arrive (KeyEvent, TouchDown, ...).
// BeginFrame, first in the frame, latches them: from then until the next
// frame GetKey, GetKeyDown, GetAxis, the mouse, the touches and the typed text
// read the same values, whatever arrives meanwhile. A key pressed and released
// between two frames still reads down (and up) for one frame; a touch that
// begins and ends between two frames is reported as Began, then Ended on the
// next frame, so no tap is lost.
//
// Scripted input (tests, the built-in player) goes through script(): it holds
// keys, buttons, the mouse and touches for a number of frames and is merged
// with the devices.
//
// Add it to the engine first: engine.AddSystem<InputSystem>(). Game code reads
// it through the Input facade (engine/input/Input.h).

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputTypes.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class GamepadAxis : std::uint8_t
{
    LeftX,
    LeftY, // up is positive
    RightX,
    RightY, // up is positive
    LeftTrigger,
    RightTrigger,
    Count,
};

class InputSystem : public EngineSystem
{
public:
    InputSystem();
    ~InputSystem() override;

    // The input system of the current engine context, or null.
    static InputSystem* Current();

    // Latches this frame's state (once a frame; later calls in the frame do nothing).
    void BeginFrame() override;

    // ---- This frame's state.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // "Horizontal" and "Vertical", -1..1: arrow keys and WASD (and the pad's
    // cross) give -1, 0 or 1; otherwise the left stick past its dead zone.
    float GetAxis(std::string_view name) const;

    glm::vec2 mousePosition() const { return m_mouse; }
    glm::vec2 mouseDelta() const { return m_mouseDelta; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mouseScrollDelta() const { return m_scroll; } // wheel notches, y up

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return m_touches; }

    bool GetGamepadButton(GamepadButton button) const;
    bool GetGamepadButtonDown(GamepadButton button) const;
    bool GetGamepadButtonUp(GamepadButton button) const;
    // The strongest left stick of all pads (or the scripted one), dead zone applied.
    glm::vec2 gamepadStick() const { return m_stick; }
    int gamepadCount() const;

    // Text typed this frame, UTF-8. Backspace adds '\b' and Enter adds '\n'
    // (key repeats too), so a text field needs nothing else.
    const std::string& inputString() const { return m_text; }

    // ---- Settings.
    // Radial dead zone of the gamepad sticks, 0..1; the rest is rescaled to 0..1.
    void SetGamepadDeadZone(float deadZone) { m_deadZone = deadZone; }
    float gamepadDeadZone() const { return m_deadZone; }
    // A gamepad button that also holds a key (Back holds Escape by default).
    // KeyCode::None removes the mapping.
    void MapGamepadButtonToKey(GamepadButton button, KeyCode key);
    KeyCode gamepadButtonKey(GamepadButton button) const;

    InputScript& script() { return m_script; }

    // ---- Devices: what back ends report between frames.
    void KeyEvent(KeyCode key, bool down, bool repeat = false);
    void TextEvent(std::string_view utf8);
    void MouseMove(glm::vec2 screen);
    void MouseButtonEvent(int button, bool down);
    void MouseWheel(glm::vec2 notches);
    // A finger touches the screen; returns its id.
    int TouchDown(glm::vec2 screen);
    void TouchMove(int id, glm::vec2 screen);
    void TouchUp(int id, glm::vec2 screen);
    void TouchCancel(int id);
    void GamepadConnected(int pad);
    void GamepadDisconnected(int pad);
    void GamepadButtonEvent(int pad, GamepadButton button, bool down);
    void GamepadAxisEvent(int pad, GamepadAxis axis, float value); // sticks -1..1, triggers 0..1
    // Everything the devices hold is let go (the window lost focus).
    void ReleaseDevices();

private:
    friend class InputScript;

    // Who holds a key or button down: the keyboard (or the pads for buttons),
    // the script, the pads through a key mapping.
    static constexpr std::uint32_t kScriptBit = 1u << 31;
    static constexpr std::uint32_t kKeyboardBit = 1u << 0;
    static constexpr std::uint32_t kPadAliasBit = 1u << 1;
    static constexpr int kMaxPads = 16;

    struct Held
    {
        std::uint32_t holders = 0;
        bool pressedEdge = false;  // since the last latch
        bool releasedEdge = false; // since the last latch
        bool held = false;         // latched
        bool down = false;
        bool up = false;
    };
    struct PadState
    {
        bool connected = false;
        std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
    };
    struct TouchEvent
    {
        enum class Kind : std::uint8_t
        {
            Down,
            Move,
            Up,
            Cancel,
        };
        int id = 0;
        Kind kind = Kind::Move;
        glm::vec2 position{0.0f};
    };
    struct TouchRecord
    {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 latched{0.0f};
        bool beganThisFrame = false;
        bool ended = false;
        bool canceled = false;
    };

    void SetHolder(Held& h, std::uint32_t bit, bool on);
    void SetKeyHolder(KeyCode key, std::uint32_t bit, bool on);
    void SetButtonHolder(GamepadButton button, std::uint32_t bit, bool on);
    static void Latch(Held& h);
    int ReserveTouchId();
    void QueueTouch(int id, TouchEvent::Kind kind, glm::vec2 position);
    void LatchTouches();
    void LatchStick();
    PadState* Pad(int pad);
    void SetScriptStick(glm::vec2 v) { m_scriptStick = v; }

    std::array<Held, kKeyCount> m_keys{};
    std::array<Held, kMouseButtonCount> m_mouseButtons{};
    std::array<Held, kGamepadButtonCount> m_padButtons{};
    std::array<KeyCode, kGamepadButtonCount> m_padKeys{};
    std::array<PadState, kMaxPads> m_pads{};

    glm::vec2 m_pendingMouse{0.0f};
    glm::vec2 m_mouse{0.0f};
    glm::vec2 m_mouseDelta{0.0f};
    glm::vec2 m_pendingScroll{0.0f};
    glm::vec2 m_scroll{0.0f};

    std::vector<TouchEvent> m_touchQueue;
    std::vector<TouchEvent> m_touchScratch;
    std::vector<int> m_blockedTouches;
    std::vector<TouchRecord> m_touchRecords;
    std::vector<bool> m_touchIdUsed;
    std::vector<Touch> m_touches;

    glm::vec2 m_scriptStick{0.0f};
    glm::vec2 m_stick{0.0f};
    float m_deadZone = 0.2f;

    std::string m_pendingText;
    std::string m_text;

    InputScript m_script;
    int m_latchedFrame = -1;
};

} // namespace engine
