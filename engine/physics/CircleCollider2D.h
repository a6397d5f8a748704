#pragma once
// A circle collider: a radius (0.5 unless set) around the offset. The offset
// turns and mirrors with the object; the radius grows with the larger of the
// object's x and y scales (a circle cannot stretch into an ellipse).

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D
{
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

private:
    bool ComputeShape(const glm::mat3& toBody, Shape& out) const override;

    float m_radius = 0.5f;
};

} // namespace engine
