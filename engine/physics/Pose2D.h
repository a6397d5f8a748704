#pragma once
// Where an object stands in the physics plane: x, y and the turn about the
// depth (z) axis, read from its world matrix. Whatever else the matrix holds
// (mirroring, scale) stays with the colliders' outlines, which are built from
// the full plane matrix.

#include <glm/glm.hpp>

#include <cmath>

namespace engine {

struct Pose2D
{
    glm::vec2 position{0.0f};
    float angle = 0.0f; // radians, counter-clockwise

    bool operator==(const Pose2D&) const = default;

    // The plane part of a world matrix: the x and y axes and the translation.
    static glm::mat3 PlaneMatrix(const glm::mat4& m)
    {
        return glm::mat3(glm::vec3(m[0][0], m[0][1], 0.0f), glm::vec3(m[1][0], m[1][1], 0.0f),
                         glm::vec3(m[3][0], m[3][1], 1.0f));
    }

    static Pose2D FromPlane(const glm::mat3& p)
    {
        Pose2D pose;
        pose.position = {p[2][0], p[2][1]};
        // The turn is read off the y axis, so that a mirror in x (a fighter
        // facing left, a half turn about y) is no turn at all.
        const glm::vec2 y(p[1][0], p[1][1]);
        const glm::vec2 x(p[0][0], p[0][1]);
        if (glm::dot(y, y) > 1e-12f)
            pose.angle = std::atan2(-y.x, y.y);
        else if (glm::dot(x, x) > 1e-12f)
            pose.angle = std::atan2(x.y, x.x);
        return pose;
    }

    // Maps points of the plane into this pose's own frame.
    glm::mat3 InverseMatrix() const
    {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Transposed rotation, then the translation undone.
        return glm::mat3(
            glm::vec3(c, -s, 0.0f), glm::vec3(s, c, 0.0f),
            glm::vec3(-(c * position.x + s * position.y), s * position.x - c * position.y, 1.0f));
    }
};

} // namespace engine
