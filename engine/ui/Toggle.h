#pragma once
// An on/off switch: a click flips it while it is interactable. Its graphic
// (a check mark) shows while it is on. onValueChanged hears every change with
// the new value.
//
// In a ToggleGroup only one toggle is on. When one is switched on, the one
// that was on is switched off first (its listeners hear false), and the one
// switched on is applied last (its listeners hear true after the others), so
// whatever the listeners set ends as the toggle the player touched chose.
// Unless the group allows it, the toggle that is on cannot be switched off by
// touching it again.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Component, public IPointerClickHandler
{
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic; // shown while on

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    // Sets the state without telling the listeners (set-up code).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }

    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    Ref<ToggleGroup> m_group;
    bool m_isOn = false;
    bool m_interactable = true;
};

} // namespace engine
