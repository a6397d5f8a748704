#pragma once
// A skill button's cooldown: a radial cover over the button (child "mask")
// that shrinks from full to empty over the cooldown, and the whole seconds
// left, rounded up, in the label (child "Text"). It runs on game time, so a
// pause freezes it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class UISkillButton : public engine::Component
{
public:
    bool isOn = false; // a cooldown is running
    int CT = 0;        // its length, whole seconds
    float ctTimer = 0; // seconds left
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Text> mText;

    // Starts a cooldown of ct seconds unless one is running.
    void Execute(int ct);
    bool isExecute() const { return isOn; }

protected:
    void Awake() override;
    void Update() override;
};
