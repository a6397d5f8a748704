/*
 * Detaches the shadow so that the fighter's rise no longer carries it along, then attaches it
 * again; the order is RecordPosition, FollowAt during the flight, Reset.
 */
#include "game/actors/ActorShadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameManager.h"

void ActorShadow::Awake() { mSpriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void ActorShadow::Start()
{
    m_Transform = &transform();
    const glm::vec3 local = transform().localPosition();
    // Must be read while the shadow is still under the fighter, since Reset puts it back at this
    // offset.
    m_OrignalLocalPos = {local.x, local.y};
}

void ActorShadow::RecordPosition()
{
    const glm::vec3 world = transform().position();
    m_PosOnFly = {world.x, world.y};
    // Without a match manager (a bare test) it goes to the top of the scene.
    GameManager* manager = GameManager::share();
    transform().SetParent(manager ? &manager->transform() : nullptr, true);
}

void ActorShadow::FollowAt(glm::vec2 targetPos)
{
    transform().SetPosition({targetPos.x, m_PosOnFly.y, 0.0f});
}

void ActorShadow::Reset(engine::Transform& parent)
{
    transform().SetParent(&parent, true);
    // Set after SetParent, because local values count from the new parent.
    transform().SetLocalPosition({m_OrignalLocalPos.x, m_OrignalLocalPos.y, 0.0f});
    transform().SetLocalScale({1.0f, 1.0f, 0.0f});
}
