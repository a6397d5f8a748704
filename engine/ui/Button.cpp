/*
 * Turns pointer events and a key or gamepad shortcut into onClick calls and a tint on a graphic.
 * Two lists of pointer ids hold the state, and the button counts as pressed while one id is in
 * both. The handlers edit the lists and then call UpdateTint, which works the colour out afresh
 * from the whole state. Pointer clicks and shortcuts both end in Click, which decides whether
 * listeners are called.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {
namespace {

void AddId(std::vector<int>& v, int id)
{
    if (std::find(v.begin(), v.end(), id) == v.end())
        v.push_back(id);
}

bool Overlap(const std::vector<int>& a, const std::vector<int>& b)
{
    return std::any_of(a.begin(), a.end(),
                       [&](int id) { return std::find(b.begin(), b.end(), id) != b.end(); });
}

} // namespace

void Button::Awake()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable()
{
    UpdateTint();
}

void Button::OnDisable()
{
    // Presses and the shortcut are forgotten, so the button does not look pressed when it is
    // enabled again.
    m_pressing.clear();
    m_inside.clear();
    m_shortcutHeld = false;
    UpdateTint();
}

void Button::SetInteractable(bool on)
{
    m_interactable = on;
    // m_inside is kept, since the pointer may still be there: switching back on under the mouse
    // shows the highlight at once.
    if (!on) {
        m_pressing.clear();
        m_shortcutHeld = false;
    }
    UpdateTint();
}

void Button::SetShortcut(KeyCode key, GamepadButton pad)
{
    m_key = key;
    m_pad = pad;
}

// A pointer that slides off leaves m_inside but stays in m_pressing, so sliding back shows the
// button pressed again.
bool Button::isPressed() const
{
    return m_shortcutHeld || Overlap(m_pressing, m_inside);
}

void Button::UpdateTint()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>(); // the graphic may have been added after the button
    Graphic* g = targetGraphic.Get();
    if (!g)
        return;
    // Disabled wins over pressed, and pressed over hover. A touch gives no highlight, as only the
    // mouse's id is looked for.
    if (!m_interactable)
        g->SetTint(disabledTint);
    else if (isPressed())
        g->SetTint(pressedTint);
    else if (std::find(m_inside.begin(), m_inside.end(), kMousePointerId) != m_inside.end())
        g->SetTint(highlightedTint);
    else
        g->SetTint(normalTint);
}

void Button::Click()
{
    if (!m_interactable || !isActiveAndEnabled())
        return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& e)
{
    if (!m_interactable)
        return;
    AddId(m_pressing, e.pointerId);
    UpdateTint();
}

void Button::OnPointerUp(PointerEventData& e)
{
    std::erase(m_pressing, e.pointerId);
    UpdateTint();
}

void Button::OnPointerClick(PointerEventData&)
{
    Click();
}

void Button::OnPointerEnter(PointerEventData& e)
{
    AddId(m_inside, e.pointerId);
    UpdateTint();
}

void Button::OnPointerExit(PointerEventData& e)
{
    std::erase(m_inside, e.pointerId);
    UpdateTint();
}

void Button::Update()
{
    if (m_key == KeyCode::None && m_pad == GamepadButton::Count)
        return;
    const bool down = (m_key != KeyCode::None && Input::GetKeyDown(m_key)) ||
                      (m_pad != GamepadButton::Count && Input::GetGamepadButtonDown(m_pad));
    const bool held = (m_key != KeyCode::None && Input::GetKey(m_key)) ||
                      (m_pad != GamepadButton::Count && Input::GetGamepadButton(m_pad));
    if (m_shortcutHeld != (held && m_interactable)) {
        m_shortcutHeld = held && m_interactable;
        UpdateTint();
    }
    if (down)
        Click();
}

} // namespace engine
