#pragma once
// The fight's two operations on the on-screen joystick, for the match manager
// and the pause menu. Both anchor it at the screen's centre first (keeping it
// where it is). Dynamic placement (GameSetting::isJoystickDynamic) hides it
// until a thumb lands in the left half of the screen; static placement shows
// it at its first place exactly while it is enabled.

namespace engine {
class Joystick;
}

class JoystickSwitch
{
public:
    // Switches the joystick's input on or off for the fight.
    static void SetEnable(engine::Joystick& joystick, bool on);
    // Chooses dynamic or static placement and remembers the choice in GameSetting.
    static void SetDynamic(engine::Joystick& joystick, bool dynamic);
};
