#pragma once
// A light's glow on a child of the lamp it comes from (the stage's wall
// lamp): every frame it takes the lamp's tint, lifted part of the way back
// to white, so that when the stage darkens (or flushes red, or turns blue)
// the glow dims and colours with the street yet still reads as a light,
// instead of floating at full strength over a dark street.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class SpriteRenderer;
} // namespace engine

class GlowTint : public engine::Component
{
public:
    float keep = 0.5f; // the share of the glow's own brightness that no tint takes away

    // The colour of a glow whose lamp is tinted `lamp`.
    static glm::vec4 Of(const glm::vec4& lamp, float keep);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::SpriteRenderer> m_Renderer; // its own
    engine::Ref<engine::SpriteRenderer> m_Lamp;     // its parent's
};
