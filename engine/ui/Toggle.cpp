/*
 * Keeps an on/off state shown by an optional graphic, and lets a group keep one toggle on at a
 * time. Toggle::Set checks the group's rule, has the other toggles switched off, then updates its
 * own state, graphic and listeners in that order. The group's switching methods write the toggles'
 * state directly instead of going through Set. The group's references can become empty, so its
 * loops test each one.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

void Toggle::Awake()
{
    ShowGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = m_group.Get())
        g->Remove(*this);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.Get())
        old->Remove(*this);
    m_group = group;
    if (!group)
        return;
    // Once in the list, this toggle must be skipped by the check below. If another is on, that
    // also satisfies the allowSwitchOff rule, so Set can turn this one off.
    group->Add(*this);
    // Joining a group that has a toggle on already: this one goes off.
    if (m_isOn && std::any_of(group->toggles().begin(), group->toggles().end(),
                              [this](const Ref<Toggle>& t) { return t && t.Get() != this && t->isOn(); }))
        Set(false, false);
}

void Toggle::Set(bool on, bool notify)
{
    if (m_isOn == on)
        return;
    ToggleGroup* g = m_group.Get();
    if (g && !on && !g->allowSwitchOff) {
        // The one that is on stays on unless another takes its place.
        const bool another =
            std::any_of(g->toggles().begin(), g->toggles().end(),
                        [this](const Ref<Toggle>& t) { return t && t.Get() != this && t->isOn(); });
        if (!another)
            return;
    }
    // Runs before m_isOn changes, so listeners of the others still see this toggle as off.
    if (g && on)
        g->SwitchOffOthers(*this, notify);
    m_isOn = on;
    ShowGraphic();
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = graphic.Get())
        g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    // In a group without allowSwitchOff, clicking the only toggle that is on changes nothing,
    // since Set turns it down.
    if (m_interactable)
        SetIsOn(!m_isOn);
}

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::Add(Toggle& t)
{
    // Clears out empty references on the way; adding the same toggle twice keeps one entry.
    std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& r) { return r.Get() == &t; }))
        m_toggles.emplace_back(&t);
}

void ToggleGroup::Remove(Toggle& t)
{
    std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

bool ToggleGroup::AnyTogglesOn() const
{
    return ActiveToggle() != nullptr;
}

// Gives the first toggle that is on, in the order they joined, or null when none is.
Toggle* ToggleGroup::ActiveToggle() const
{
    for (const Ref<Toggle>& t : m_toggles)
        if (t && t->isOn())
            return t.Get();
    return nullptr;
}

void ToggleGroup::SwitchOffOthers(Toggle& keep, bool notify)
{
    const std::vector<Ref<Toggle>> copy = m_toggles; // listeners may change the group
    for (const Ref<Toggle>& t : copy) {
        Toggle* other = t.Get();
        // Tested at each step, because a listener called earlier in the loop may have switched or
        // destroyed this toggle.
        if (!other || other == &keep || !other->isOn())
            continue;
        // Set would refuse this without allowSwitchOff, because `keep` is not on yet and so no
        // other toggle could take the place.
        other->m_isOn = false;
        other->ShowGraphic();
        if (notify)
            other->onValueChanged.Invoke(false);
    }
}

// Does not look at allowSwitchOff, so it can leave such a group with no toggle on.
void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const std::vector<Ref<Toggle>> copy = m_toggles;
    for (const Ref<Toggle>& t : copy) {
        Toggle* other = t.Get();
        if (!other || !other->isOn())
            continue;
        other->m_isOn = false;
        other->ShowGraphic();
        if (notify)
            other->onValueChanged.Invoke(false);
    }
}

} // namespace engine
