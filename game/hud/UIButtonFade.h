#pragma once
// A fight button that lets the fight show through: while nothing presses its
// button (no finger, no mouse, no key or gamepad button held), every graphic
// of the button's object and its children (the face, the icon, a skill's
// cooldown cover and seconds) shows at restAlpha of its own opacity, so that
// a fighter or a pickup behind the control panel stays in sight; pressed, the
// button is opaque. The graphics' own opacities are taken on its first frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Button;
class Graphic;
} // namespace engine

class UIButtonFade : public engine::Component
{
public:
    static constexpr float kRestAlpha = 0.45f;

    float restAlpha = kRestAlpha;

    // The share of its own opacity the button shows now: 1 while pressed.
    float shownAlpha() const { return m_shown; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Faded
    {
        engine::Ref<engine::Graphic> graphic;
        float alpha = 1.0f; // its own
    };
    void Apply(float share);

    engine::Ref<engine::Button> m_Button;
    std::vector<Faded> m_graphics;
    float m_shown = 1.0f;
};
