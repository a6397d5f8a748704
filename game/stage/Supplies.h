#pragma once
// One health pickup, on the child "supply" of the pickup object: a fighter's
// foot ("HeroLeg" or "AILeg") that touches it while the fighter stands on the
// ground and is not knocked down gains `val` HP and takes the pickup away;
// otherwise the pickup stays, and a later touch may take it. Nobody's pickup
// goes after 25 s of game time. Every way it goes tells the supply manager.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

class Supplies : public engine::Component
{
public:
    static constexpr float kLifetime = 25.0f;

    int val = 100;
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;

    Supplies();

    // The sprite's sorting layer by name ("BackGround", "ForeGround").
    void SetOrder(const std::string& orderName);
    // The pickup goes: the manager forgets it first, then it is destroyed.
    void Remove();
    // The manager has forgotten it already (a reset, or the other device's removal).
    void MarkRemoved() { m_removed = true; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* Pickup() const;

    bool m_removed = false;
};
