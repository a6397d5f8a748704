/*
 * Looks both members up once on waking, so they are unset before Awake has run.
 */
#include "game/stage/TriggerWithOther.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void TriggerWithOther::Awake()
{
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    mTransform = &transform();
}

void TriggerWithOther::OnTriggerStay2D(engine::Collider2D&) {}
