#pragma once
// The combo counter: how many blows in a row the player's hero has landed.
// Each hit pops the counter and restarts its 3 s clock; when no hit lands for
// more than 3 s of game time the counter goes, and the chain, if it is the
// longest of the match, becomes maxCombo (the result screen's best chain).
// Texts do not scale with their transforms, so the number's size follows the
// pop by hand.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class TweenComponent;
} // namespace engine

class UIComboManager : public engine::Component
{
public:
    static constexpr float kChainTime = 3.0f;

    static inline engine::Ref<UIComboManager> share; // set when created

    engine::Ref<engine::TweenComponent> hitTween; // the pop, on this object
    bool isHit = false;                           // a chain is running
    float hitTimer = 0;                           // since its last hit
    int hitCount = 0;
    int maxCombo = 0;
    engine::Ref<engine::Text> _countText; // child "count"

    void AddCombo();
    int GetCombo() const { return hitCount; }
    // The best chain so far, the running one included (and kept as maxCombo).
    int GetMaxCombo();
    void SetMaxCombe(int val) { maxCombo = val; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    float m_countSize = 0; // the number's size at full scale
};
