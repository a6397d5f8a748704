#pragma once
// What game code reads: the current context's input system, latched at the
// start of the frame. Without an input system everything reads as idle.
//
//   if (Input::GetKeyDown(KeyCode::Escape)) OnClick_Menu();
//   const float h = Input::GetAxis("Horizontal");

#include "engine/input/InputTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input
{
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);

    static std::string inputString();
};

} // namespace engine
