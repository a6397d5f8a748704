#pragma once
// A fighter's ground shadow. While the fighter flies it leaves the fighter and
// slides along the ground line where the fighter took off; when the fighter
// stands again it goes back under it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

class ActorShadow : public engine::Component
{
public:
    glm::vec2 m_OrignalLocalPos{0.0f}; // its place under the fighter, taken on its first frame
    glm::vec2 m_PosOnFly{0.0f};        // its world place when the fighter left the ground
    engine::Transform* m_Transform = nullptr;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;

    // Remembers where it is and leaves the fighter (for the match manager's object).
    void RecordPosition();
    // Under targetPos.x on the remembered ground line.
    void FollowAt(glm::vec2 targetPos);
    // Back under `parent` at its first place.
    void Reset(engine::Transform& parent);

protected:
    void Awake() override;
    void Start() override;
};
