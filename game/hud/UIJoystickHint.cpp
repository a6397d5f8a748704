/*
 * Compares the joystick's input switch with the frame before and, when it has just come on, shows
 * a free dynamic joystick faintly until it is held, switched off or made static.
 */
#include "game/hud/UIJoystickHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"

void UIJoystickHint::Awake() { m_Joystick = GetComponent<engine::Joystick>(); }

void UIJoystickHint::LateUpdate()
{
    engine::Joystick* j = m_Joystick.Get();
    if (!j)
        return;
    // m_wasOn starts out false, so a joystick already on in the first frame counts as just
    // switched on.
    const bool on = j->inputEnabled();
    const bool dynamic = j->placement() == engine::JoystickPlacement::Dynamic;
    if (on && !m_wasOn && dynamic && !j->isHeld()) {
        m_hinting = true;
        j->SetVisible(true);
        j->SetAlpha(kHintAlpha);
    } else if (m_hinting && (!on || !dynamic || j->isHeld())) {
        EndHint(*j);
    }
    m_wasOn = on;
}

void UIJoystickHint::EndHint(engine::Joystick& j)
{
    m_hinting = false;
    j.SetAlpha(1.0f);
    // Hidden at rest, as dynamic; a static joystick shows as its switch set it.
    if (j.placement() == engine::JoystickPlacement::Dynamic)
        j.SetVisible(false);
}
