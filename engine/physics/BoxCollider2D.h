#pragma once
// A rectangle collider: a size (1 x 1 unless set) around the offset, in the
// object's own axes, so it turns, scales and mirrors with the object.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D
{
public:
    const glm::vec2& size() const { return m_size; }
    void SetSize(const glm::vec2& size) { m_size = size; }

private:
    bool ComputeShape(const glm::mat3& toBody, Shape& out) const override;

    glm::vec2 m_size{1.0f};
};

} // namespace engine
