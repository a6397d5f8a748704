/*
 * Answers static input queries by asking the input system of the current engine, which it looks up
 * anew on each call through InputSystem::Current. No pointer is kept here, so a change of engine
 * between two calls takes effect at once. When the lookup gives null, flags read false, numbers
 * and vectors zero, and text empty, so callers need no check of their own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

bool Input::GetKey(KeyCode key)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetKeyUp(key);
}
bool Input::anyKey()
{
    const InputSystem* in = InputSystem::Current();
    return in && in->anyKey();
}
bool Input::anyKeyDown()
{
    const InputSystem* in = InputSystem::Current();
    return in && in->anyKeyDown();
}
float Input::GetAxis(std::string_view name)
{
    // A result of 0 does not tell a missing input system from a stick at rest or from opposite
    // keys that cancel out.
    const InputSystem* in = InputSystem::Current();
    return in ? in->GetAxis(name) : 0.0f;
}

glm::vec2 Input::mousePosition()
{
    const InputSystem* in = InputSystem::Current();
    return in ? in->mousePosition() : glm::vec2(0.0f);
}
bool Input::GetMouseButton(int button)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetMouseButtonUp(button);
}
glm::vec2 Input::mouseScrollDelta()
{
    const InputSystem* in = InputSystem::Current();
    return in ? in->mouseScrollDelta() : glm::vec2(0.0f);
}

int Input::touchCount()
{
    const InputSystem* in = InputSystem::Current();
    return in ? in->touchCount() : 0;
}
Touch Input::GetTouch(int index)
{
    // The touch is returned by value, so it stays usable after the next latch. With an input
    // system the index must be below touchCount(), which the system asserts.
    const InputSystem* in = InputSystem::Current();
    return in ? in->GetTouch(index) : Touch{};
}

bool Input::GetGamepadButton(GamepadButton button)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetGamepadButton(button);
}
bool Input::GetGamepadButtonDown(GamepadButton button)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetGamepadButtonDown(button);
}
bool Input::GetGamepadButtonUp(GamepadButton button)
{
    const InputSystem* in = InputSystem::Current();
    return in && in->GetGamepadButtonUp(button);
}

std::string Input::inputString()
{
    const InputSystem* in = InputSystem::Current();
    return in ? in->inputString() : std::string();
}

} // namespace engine
