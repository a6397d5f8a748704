#pragma once
// Where the thumb goes: a dynamic joystick is hidden until a thumb lands, so
// a new player sees no control on the left. Each time the fight switches the
// joystick's input on (the fight starting, a round, the end of a pause), a
// dynamic joystick shows its resting place faintly, at kHintAlpha of its
// opacity, until a thumb first takes it; it is then drawn in full under the
// thumb, and hidden at rest again once the thumb lifts, as a dynamic joystick
// is. A static joystick shows as it always does.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Joystick;
}

class UIJoystickHint : public engine::Component
{
public:
    static constexpr float kHintAlpha = 0.35f;

    bool hinting() const { return m_hinting; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void EndHint(engine::Joystick& j);

    engine::Ref<engine::Joystick> m_Joystick;
    bool m_wasOn = false;
    bool m_hinting = false;
};
