/*
 * Maps the centre through toBody and scales the radius by the longer mapped axis.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

bool CircleCollider2D::ComputeShape(const glm::mat3& toBody, Shape& out) const
{
    // Columns 0 and 1 are the mapped axes: lengths 2 and 3 turn radius 0.5 into 1.5.
    const float scale = std::max(glm::length(glm::vec2(toBody[0])), glm::length(glm::vec2(toBody[1])));
    out.kind = Shape::Kind::Circle;
    out.center = glm::vec2(toBody * glm::vec3(offset(), 1.0f));
    out.radius = std::abs(m_radius) * scale;
    return out.radius > 0.0f && out.radius <= kMaxShapeExtent && WithinReach(out.center);
}

} // namespace engine
