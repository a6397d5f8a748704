/*
 * Switches the joystick between static and dynamic placement and fits it to the player's layout.
 * SetDynamic writes the choice to GameSetting::isJoystickDynamic, and SetEnable follows it from
 * then on; ApplyLayout reads the placement from the joystick itself. Whenever the joystick is
 * dynamic, its touch half is worked out again from where it rests.
 */
#include "game/hud/JoystickSwitch.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "game/flow/GameSetting.h"
#include "game/hud/ControlsLayout.h"
#include "game/hud/UIButtonFade.h"

#include <algorithm>

namespace {

void AnchorAtCentre(engine::Joystick& j)
{
    if (j.anchor() != engine::JoystickAnchor::MiddleCenter)
        j.SetAnchor(engine::JoystickAnchor::MiddleCenter);
}

// The half of the screen a dynamic joystick answers in: the one it rests in,
// so that the buttons on the other side keep their touches.
engine::JoystickTouchArea TouchHalf(const engine::Joystick& j)
{
    // Without a canvas a width of 1280 stands in, so the middle lies at 640.
    const engine::Canvas* canvas = engine::Canvas::Of(j);
    const float width = canvas ? canvas->rootCanvas()->size().x : 1280.0f;
    return j.restCenter().x <= width * 0.5f ? engine::JoystickTouchArea::LeftHalf
                                            : engine::JoystickTouchArea::RightHalf;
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
        j.SetTouchArea(TouchHalf(j));
    } else {
        j.SetVisible(on);
        j.SetPlacement(engine::JoystickPlacement::Static);
        j.SetAnchorOffset(j.initialAnchorOffset());
    }
}

void JoystickSwitch::SetDynamic(engine::Joystick& j, bool dynamic)
{
    AnchorAtCentre(j);
    // The offset is put back before TouchHalf reads the rest centre.
    j.SetAnchorOffset(j.initialAnchorOffset());
    GameSetting::isJoystickDynamic = dynamic;
    if (dynamic) {
        j.SetPlacement(engine::JoystickPlacement::Dynamic);
        j.SetTouchArea(TouchHalf(j));
    } else {
        j.SetPlacement(engine::JoystickPlacement::Static);
    }
}

void JoystickSwitch::ApplyLayout(engine::Joystick& j, const ControlsLayout& layout, const ControlsRoom& room)
{
    const ControlPlace& p = layout.place(ControlId::Joystick);
    // Taken before the radius is overwritten, so the knob keeps its proportion: 40 in 100 becomes
    // 60 in 150. A zero radius gives a half.
    const float knobShare = j.radius > 0 ? j.knobRadius / j.radius : 0.5f;
    j.radius = layout.Radius(ControlId::Joystick, room);
    j.knobRadius = j.radius * knobShare;
    j.SetRestPlace(p.fromRight ? engine::JoystickAnchor::LowerRight : engine::JoystickAnchor::LowerLeft,
                   p.offset);
    // A setting of 20 gives 0.2 / 0.45, about 0.44; from 45 up it stays at 1.
    const float alpha =
        std::min(1.0f, static_cast<float>(layout.opacity) / 100.0f / UIButtonFade::kRestAlpha);
    j.baseColor.a = alpha;
    j.knobColor.a = alpha;
    if (j.placement() == engine::JoystickPlacement::Dynamic)
        j.SetTouchArea(TouchHalf(j));
}
