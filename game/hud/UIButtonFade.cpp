/*
 * Start records each graphic's own opacity, and LateUpdate then picks the share of it to show.
 */
#include "game/hud/UIButtonFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void UIButtonFade::Start()
{
    m_Button = GetComponent<engine::Button>();
    for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true))
        m_graphics.push_back({g, g->alpha()});
    Apply(restAlpha);
}

void UIButtonFade::LateUpdate()
{
    const engine::Button* button = m_Button.Get();
    Apply(button && button->isPressed() ? 1.0f : restAlpha);
}

void UIButtonFade::Apply(float share)
{
    if (share == m_shown)
        return;
    m_shown = share;
    // Multiplied from the recorded opacity, never the current one, so fades do not add up: 0.8
    // rests at 0.36 and returns to 0.8.
    for (const Faded& f : m_graphics)
        if (engine::Graphic* g = f.graphic.Get())
            g->SetAlpha(f.alpha * share);
}
