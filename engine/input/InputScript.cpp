/*
 * Plays scripted requests into the input system, one frame at a time. Requests wait in m_actions
 * until InputSystem::BeginFrame runs Apply, which takes each action through Begin, Hold and End
 * and then erases it. framesDone carries the state: 0 is waiting, above 0 counts the frames held,
 * -1 is finished. Keys and buttons are held through the script's own holder bit, so a device
 * holding the same one is not disturbed.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cassert>

namespace engine {

void InputScript::Start(Action a)
{
    // A new press of something already held lets it go first, so the new
    // press reads as a press of its own.
    auto it = std::find_if(m_actions.begin(), m_actions.end(),
                           [&](const Action& o) { return o.kind == a.kind && o.code == a.code; });
    // Ending the old action clears the script bit now; the new one sets it at the next Apply. If
    // the bit stayed set, SetHolder would see no change and report no press. An action that has
    // not begun has set nothing, so it is just dropped.
    if (it != m_actions.end()) {
        if (it->framesDone > 0)
            End(*it);
        m_actions.erase(it);
    }
    m_actions.push_back(std::move(a));
}

InputScript::Action* InputScript::Find(Kind kind, int code)
{
    for (Action& a : m_actions)
        if (a.kind == kind && a.code == code)
            return &a;
    return nullptr;
}

bool InputScript::OwnsTouch(int fingerId) const
{
    return std::any_of(m_actions.begin(), m_actions.end(),
                       [&](const Action& a) { return a.kind == Kind::Touch && a.code == fingerId; });
}

void InputScript::PressKey(KeyCode key, int frames)
{
    Action a;
    a.kind = Kind::Key;
    a.code = static_cast<int>(key);
    a.frames = frames;
    Start(std::move(a));
}

void InputScript::ReleaseKey(KeyCode key)
{
    if (Action* a = Find(Kind::Key, static_cast<int>(key)))
        a->released = true;
}

void InputScript::PressGamepadButton(GamepadButton button, int frames)
{
    Action a;
    a.kind = Kind::PadButton;
    a.code = static_cast<int>(button);
    a.frames = frames;
    Start(std::move(a));
}

void InputScript::ReleaseGamepadButton(GamepadButton button)
{
    if (Action* a = Find(Kind::PadButton, static_cast<int>(button)))
        a->released = true;
}

void InputScript::HoldStick(glm::vec2 value, int frames)
{
    Action a;
    // The code stays 0, which is what ReleaseStick looks for, so a new hold replaces the old one.
    a.kind = Kind::Stick;
    a.frames = frames;
    a.value = value;
    Start(std::move(a));
}

void InputScript::ReleaseStick()
{
    if (Action* a = Find(Kind::Stick, 0))
        a->released = true;
}

void InputScript::MoveMouse(glm::vec2 screen)
{
    m_mouseMoved = true;
    m_mouseTarget = screen;
}

void InputScript::PressMouse(glm::vec2 screen, int frames, int button)
{
    const glm::vec2 path[] = {screen};
    DragMouse(path, frames, button);
}

void InputScript::DragMouse(std::span<const glm::vec2> path, int frames, int button)
{
    assert(!path.empty());
    Action a;
    a.kind = Kind::Mouse;
    a.code = button;
    a.frames = frames;
    a.path.assign(path.begin(), path.end());
    Start(std::move(a));
}

void InputScript::ReleaseMouse(int button)
{
    if (Action* a = Find(Kind::Mouse, button))
        a->released = true;
}

int InputScript::Touch(glm::vec2 screen, int frames)
{
    const glm::vec2 path[] = {screen};
    return TouchPath(path, frames);
}

int InputScript::TouchPath(std::span<const glm::vec2> path, int frames)
{
    assert(!path.empty());
    Action a;
    a.kind = Kind::Touch;
    // The id is reserved at once, though the Down event is queued only by the next Apply, so the
    // caller can already pass it to MoveTouch or EndTouch.
    a.code = m_input.ReserveTouchId();
    a.frames = frames;
    a.path.assign(path.begin(), path.end());
    const int id = a.code;
    m_actions.push_back(std::move(a));
    return id;
}

void InputScript::MoveTouch(int fingerId, glm::vec2 screen)
{
    if (Action* a = Find(Kind::Touch, fingerId)) {
        // A one-point path stops movement along the old path and makes End lift the finger here.
        // Before the touch has begun, this only changes where it will start.
        a->path.assign(1, screen);
        if (a->framesDone > 0)
            m_input.TouchMove(fingerId, screen);
    }
}

void InputScript::EndTouch(int fingerId)
{
    if (Action* a = Find(Kind::Touch, fingerId))
        a->released = true;
}

void InputScript::TypeText(std::string_view utf8)
{
    Action a;
    a.kind = Kind::Text;
    a.text.assign(utf8);
    // This bypasses Start, which would take a second text for the same action (same kind, code 0)
    // and drop the first.
    m_actions.push_back(std::move(a));
}

void InputScript::ReleaseAll()
{
    // At the next Apply, actions that have begun are ended, while waiting ones, text included, are
    // dropped without any effect.
    for (Action& a : m_actions)
        a.released = true;
}

bool InputScript::idle() const
{
    return m_actions.empty() && !m_mouseMoved;
}

glm::vec2 InputScript::PointAlong(const std::vector<glm::vec2>& path, float t)
{
    if (path.size() == 1)
        return path.front();
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += glm::length(path[i] - path[i - 1]);
    if (total <= 0.0f)
        return path.back();
    // Distance is measured along the whole path: for (0,0), (10,0), (10,30) the total is 40, so t
    // = 0.5 leaves 20. The first segment uses up 10, and 10 of the next 30 gives (10,10).
    float remaining = std::clamp(t, 0.0f, 1.0f) * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float len = glm::length(path[i] - path[i - 1]);
        // The length test passes over repeated points, which would divide by zero.
        if (remaining <= len && len > 0.0f)
            return path[i - 1] + (path[i] - path[i - 1]) * (remaining / len);
        remaining -= len;
    }
    return path.back();
}

void InputScript::Begin(const Action& a)
{
    switch (a.kind) {
    case Kind::Key:
        m_input.SetKeyHolder(static_cast<KeyCode>(a.code), InputSystem::kScriptBit, true);
        break;
    case Kind::PadButton:
        m_input.SetButtonHolder(static_cast<GamepadButton>(a.code), InputSystem::kScriptBit, true);
        break;
    case Kind::Stick:
        m_input.SetScriptStick(a.value);
        break;
    case Kind::Mouse:
        m_input.MouseMove(a.path.front());
        // The holder is set directly because MouseButtonEvent would use the device's bit, and a
        // device release would then end the scripted press.
        m_input.SetHolder(m_input.m_mouseButtons[static_cast<std::size_t>(a.code)], InputSystem::kScriptBit,
                          true);
        break;
    case Kind::Touch:
        m_input.QueueTouch(a.code, InputSystem::TouchEvent::Kind::Down, a.path.front());
        break;
    case Kind::Text:
        m_input.TextEvent(a.text);
        break;
    }
}

void InputScript::Hold(const Action& a, int frame)
{
    // frame counts from 1; the last held frame sits at the end of the path.
    if (a.path.size() < 2 || frame < 2)
        return;
    // With 3 frames, frame 2 gives t = 1/2 and frame 3 gives t = 1. A hold without a frame count
    // goes to the end of the path on its second frame.
    const float t = a.frames > 1 ? static_cast<float>(frame - 1) / static_cast<float>(a.frames - 1) : 1.0f;
    const glm::vec2 p = PointAlong(a.path, t);
    if (a.kind == Kind::Mouse)
        m_input.MouseMove(p);
    else if (a.kind == Kind::Touch)
        m_input.TouchMove(a.code, p);
}

void InputScript::End(const Action& a)
{
    switch (a.kind) {
    case Kind::Key:
        m_input.SetKeyHolder(static_cast<KeyCode>(a.code), InputSystem::kScriptBit, false);
        break;
    case Kind::PadButton:
        m_input.SetButtonHolder(static_cast<GamepadButton>(a.code), InputSystem::kScriptBit, false);
        break;
    case Kind::Stick:
        m_input.SetScriptStick({0.0f, 0.0f});
        break;
    case Kind::Mouse:
        m_input.MouseMove(a.path.back());
        m_input.SetHolder(m_input.m_mouseButtons[static_cast<std::size_t>(a.code)], InputSystem::kScriptBit,
                          false);
        break;
    case Kind::Touch:
        m_input.TouchUp(a.code, a.path.back());
        break;
    case Kind::Text:
        break;
    }
}

void InputScript::Apply()
{
    if (m_mouseMoved) {
        m_input.MouseMove(m_mouseTarget);
        m_mouseMoved = false;
    }
    for (Action& a : m_actions) {
        if (a.kind == Kind::Text && a.framesDone > 0) {
            a.framesDone = -1; // typed once
            continue;
        }
        // For a count of 3, three calls raise framesDone to 3 and the fourth ends the action. A
        // count of 0 or less is never timed out, only released.
        const bool timeUp = a.frames > 0 && a.framesDone >= a.frames;
        if (a.framesDone > 0 && (timeUp || a.released)) {
            End(a);
            a.framesDone = -1; // done
            continue;
        }
        if (a.framesDone == 0 && a.released) {
            // Released before it began: a touch still frees its id.
            if (a.kind == Kind::Touch)
                m_input.m_touchIdUsed[static_cast<std::size_t>(a.code)] = false;
            a.framesDone = -1;
            continue;
        }
        ++a.framesDone;
        if (a.framesDone == 1)
            Begin(a);
        else
            Hold(a, a.framesDone);
    }
    std::erase_if(m_actions, [](const Action& a) { return a.framesDone < 0; });
}

} // namespace engine
