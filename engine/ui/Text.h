#pragma once
// An interface text label.

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class Text : public Component
{
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string t) { m_text = std::move(t); }
    const glm::vec4& color() const { return m_color; }
    void SetColor(const glm::vec4& c) { m_color = c; }

private:
    std::string m_text;
    glm::vec4 m_color{1.0f};
};

} // namespace engine
