#pragma once
// Scripted input for tests and the built-in player. Each call takes effect
// from the next frame's BeginFrame: PressKey(KeyCode::J, 3) holds J during
// the next three frames (GetKeyDown on the first of them) and lets it go at
// the start of the fourth (GetKeyUp there). A count of 0 or less holds until
// the matching Release call. Scripted input is merged with the devices: a key
// reads held while either holds it.
//
// Touches and mouse drags follow a path: the first frame is at its first
// point, the last held frame at its last point, the frames between evenly
// along it; the release comes on the frame after, at the last point.
//
// Within a frame, scripted input arrives in the order it was asked for
// (TypeText("ab") then PressKey(Backspace) types "ab\b").

#include "engine/input/InputTypes.h"

#include <glm/glm.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem;

class InputScript
{
public:
    void PressKey(KeyCode key, int frames = 1);
    void ReleaseKey(KeyCode key);
    void PressGamepadButton(GamepadButton button, int frames = 1);
    void ReleaseGamepadButton(GamepadButton button);
    // The left stick, -1..1 on each axis (no dead zone is applied to it).
    void HoldStick(glm::vec2 value, int frames = 1);
    void ReleaseStick();

    void MoveMouse(glm::vec2 screen);
    void PressMouse(glm::vec2 screen, int frames = 1, int button = 0);
    void DragMouse(std::span<const glm::vec2> path, int frames, int button = 0);
    void ReleaseMouse(int button = 0);

    // Returns the touch's finger id (valid from the next frame on).
    int Touch(glm::vec2 screen, int frames = 1);
    int TouchPath(std::span<const glm::vec2> path, int frames);
    // Moves a touch that is held until released.
    void MoveTouch(int fingerId, glm::vec2 screen);
    void EndTouch(int fingerId);

    void TypeText(std::string_view utf8);

    // Lets go of everything the script holds.
    void ReleaseAll();
    bool idle() const;

private:
    friend class InputSystem;
    explicit InputScript(InputSystem& input) : m_input(input) {}

    enum class Kind : std::uint8_t
    {
        Key,
        PadButton,
        Stick,
        Mouse,
        Touch,
        Text,
    };
    struct Action
    {
        Kind kind = Kind::Key;
        int code = 0; // key, button, mouse button or finger id
        int frames = 1;
        int framesDone = 0;
        bool released = false; // asked to end
        glm::vec2 value{0.0f}; // the stick
        std::vector<glm::vec2> path;
        std::string text;
    };

    void Start(Action a);
    Action* Find(Kind kind, int code);
    // Runs at BeginFrame, before the frame is latched.
    void Apply();
    bool OwnsTouch(int fingerId) const;
    void Begin(const Action& a);
    void Hold(const Action& a, int frame);
    void End(const Action& a);
    static glm::vec2 PointAlong(const std::vector<glm::vec2>& path, float t);

    InputSystem& m_input;
    std::vector<Action> m_actions; // in the order they were asked for
    bool m_mouseMoved = false;
    glm::vec2 m_mouseTarget{0.0f};
};

} // namespace engine
