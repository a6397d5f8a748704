#pragma once
// Makes its toggles exclusive: at most one is on (see Toggle).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component
{
public:
    // Whether the toggle that is on may be switched off, leaving none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return m_toggles; }

private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    // Switches off every toggle but `keep` (listeners hear it).
    void SwitchOffOthers(Toggle& keep, bool notify);

    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace engine
