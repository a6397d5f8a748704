#pragma once
// An interface picture. The fill amount (0..1) shows part of it: progress
// bars and cooldown covers.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Image : public Component
{
public:
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float f) { m_fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    const glm::vec4& color() const { return m_color; }
    void SetColor(const glm::vec4& c) { m_color = c; }

private:
    float m_fillAmount = 1.0f;
    glm::vec4 m_color{1.0f};
};

} // namespace engine
