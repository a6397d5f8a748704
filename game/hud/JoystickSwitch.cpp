#include "game/hud/JoystickSwitch.h"

#include "engine/ui/Joystick.h"
#include "game/flow/GameSetting.h"

namespace {

void AnchorAtCentre(engine::Joystick& j)
{
    if (j.anchor() != engine::JoystickAnchor::MiddleCenter)
        j.SetAnchor(engine::JoystickAnchor::MiddleCenter);
}

} // namespace

void JoystickSwitch::SetEnable(engine::Joystick& j, bool on)
{
    AnchorAtCentre(j);
    if (j.inputEnabled() != on)
        j.SetInputEnabled(on);
    if (GameSetting::isJoystickDynamic) {
        j.SetVisible(false);
        j.SetPlacement(engine::JoystickPlacement::Dynamic);
        j.SetTouchArea(engine::JoystickTouchArea::LeftHalf);
    } else {
        j.SetVisible(on);
        j.SetPlacement(engine::JoystickPlacement::Static);
        j.SetAnchorOffset(j.initialAnchorOffset());
    }
}

void JoystickSwitch::SetDynamic(engine::Joystick& j, bool dynamic)
{
    AnchorAtCentre(j);
    j.SetAnchorOffset(j.initialAnchorOffset());
    GameSetting::isJoystickDynamic = dynamic;
    if (dynamic) {
        j.SetPlacement(engine::JoystickPlacement::Dynamic);
        j.SetTouchArea(engine::JoystickTouchArea::LeftHalf);
    } else {
        j.SetPlacement(engine::JoystickPlacement::Static);
    }
}
