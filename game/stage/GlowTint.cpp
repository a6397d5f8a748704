/*
 * Finds its own renderer and its parent's once, then recolours itself late in each frame from the
 * parent's current tint.
 */
#include "game/stage/GlowTint.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

glm::vec4 GlowTint::Of(const glm::vec4& lamp, float keep)
{
    // With keep 0.5 a lamp channel of 0.2 becomes 0.6, and a white lamp stays white.
    const glm::vec3 rgb = glm::mix(glm::vec3(lamp), glm::vec3(1.0f), keep);
    return {rgb, lamp.a};
}

void GlowTint::Awake()
{
    m_Renderer = GetComponent<engine::SpriteRenderer>();
    if (engine::Transform* parent = transform().parent())
        m_Lamp = parent->gameObject().GetComponent<engine::SpriteRenderer>();
}

void GlowTint::LateUpdate()
{
    engine::SpriteRenderer* mine = m_Renderer.Get();
    const engine::SpriteRenderer* lamp = m_Lamp.Get();
    if (mine && lamp)
        mine->color = Of(lamp->color, keep);
}
