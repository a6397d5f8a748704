/*
 * Carries the four corners through toBody one by one, so turning, scaling and mirroring need no
 * separate handling, then rejects degenerate boxes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_common.h>

namespace engine {

bool BoxCollider2D::ComputeShape(const glm::mat3& toBody, Shape& out) const
{
    const glm::vec2 h = glm::abs(m_size) * 0.5f;
    const glm::vec2 c = offset();
    const glm::vec2 local[4] = {c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
                                c + glm::vec2(-h.x, h.y)};
    out.kind = Shape::Kind::Box;
    for (int i = 0; i < 4; ++i) {
        out.corners[i] = glm::vec2(toBody * glm::vec3(local[i], 1.0f));
        if (!WithinReach(out.corners[i]))
            return false;
    }
    // Box2D welds corners closer than its slop and cannot hold a flat polygon.
    const glm::vec2 a = out.corners[1] - out.corners[0];
    const glm::vec2 b = out.corners[3] - out.corners[0];
    const float minEdge = b2_linearSlop;
    // Two long edges can still be nearly parallel under skew, so the cross product, the area they
    // span, is tested too.
    return glm::length(a) > minEdge && glm::length(b) > minEdge &&
           std::abs(a.x * b.y - a.y * b.x) > minEdge * minEdge;
}

} // namespace engine
