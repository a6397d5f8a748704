#pragma once
// The two arrows at the screen's edges that point to the oldest health
// pickup while it is off screen: children "left" and "right". Both are hidden
// until the supply manager's once-a-second check shows one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class UISupplyTips : public engine::Component
{
public:
    static inline engine::Ref<UISupplyTips> share; // set when created

    engine::Ref<engine::GameObject> rightArrow;
    engine::Ref<engine::GameObject> leftArrow;

    void ShowLeft();
    void ShowRight();
    void Hide();

protected:
    void Awake() override;

private:
    void Show(bool left, bool right);
};
