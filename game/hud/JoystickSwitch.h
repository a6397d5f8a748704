#pragma once
// The fight's two operations on the on-screen joystick, for the match manager
// and the pause menu. Both anchor it at the screen's centre first (keeping it
// where it is). Dynamic placement (GameSetting::isJoystickDynamic) hides it
// until a thumb lands in the left half of the screen; static placement shows
// it at its first place exactly while it is enabled.

namespace engine {
class Joystick;
}
class ControlsLayout;
struct ControlsRoom;

class JoystickSwitch
{
public:
    // Switches the joystick's input on or off for the fight.
    static void SetEnable(engine::Joystick& joystick, bool on);
    // Chooses dynamic or static placement and remembers the choice in GameSetting.
    static void SetDynamic(engine::Joystick& joystick, bool dynamic);
    // Rests the joystick where the player's layout has it, at its size and
    // opacity. Its picture is see-through as drawn, at the buttons' resting
    // opacity (UIButtonFade::kRestAlpha): it fades with a lower setting and
    // shows as drawn at that one and above. A dynamic joystick answers in the
    // half of the screen it rests in.
    static void ApplyLayout(engine::Joystick& joystick, const ControlsLayout& layout,
                            const ControlsRoom& room);
};
