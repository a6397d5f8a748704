/*
 * Translates key codes and gamepad buttons to printable names, and key names back to codes. Each
 * table is indexed by the enum's numeric value, so its order must follow the enum in InputTypes.h.
 */
#include "engine/input/InputTypes.h"

#include <iterator>

namespace engine {
namespace {

// A name's index is its code: "Escape" sits at 1, the value of KeyCode::Escape. A key added in the
// middle of the enum needs its name at the same place here.
const char* const kKeyNames[] = {
    "None",       "Escape",    "Enter",      "Space",       "Backspace",
    "Tab",        "Delete",    "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "Home",       "End",         "PageUp",
    "PageDown",   "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",     "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12",
};

const char* const kButtonNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
    "LeftTrigger",
    "RightTrigger",
};

// Only the counts are compared; two swapped names would still compile.
static_assert(std::size(kKeyNames) == kKeyCount, "a name for every key");
static_assert(std::size(kButtonNames) == kGamepadButtonCount, "a name for every button");

} // namespace

const char* KeyName(KeyCode key)
{
    // KeyCode::Count or a larger cast value falls outside the table and reads "None", so the
    // result is never null.
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

KeyCode KeyFromName(std::string_view name)
{
    // The match is exact, case included: "escape" gives None, just as the name "None" itself does.
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i])
            return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* GamepadButtonName(GamepadButton button)
{
    const auto i = static_cast<std::size_t>(button);
    return i < std::size(kButtonNames) ? kButtonNames[i] : "None";
}

} // namespace engine
