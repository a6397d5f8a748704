#pragma once
// An inert contact listener that effect objects carry: it keeps its sprite
// and transform at hand and does nothing while a collider stays in contact.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

class TriggerWithOther : public engine::Component
{
public:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Transform* mTransform = nullptr;

    void OnTriggerStay2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
};
