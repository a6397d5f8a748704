#pragma once
// An axis-aligned rectangle in world units: what a renderer covers, what a
// camera sees. An empty one (nothing added yet) contains and meets nothing.

#include <glm/glm.hpp>

namespace engine {

struct Bounds
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool empty = true;

    static Bounds FromMinMax(glm::vec2 lo, glm::vec2 hi)
    {
        return {glm::min(lo, hi), glm::max(lo, hi), false};
    }

    void Encapsulate(glm::vec2 p)
    {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b)
    {
        if (!b.empty) {
            Encapsulate(b.min);
            Encapsulate(b.max);
        }
    }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    // Edges count as inside.
    bool Contains(glm::vec2 p) const
    {
        return !empty && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool Intersects(const Bounds& b) const
    {
        return !empty && !b.empty && b.min.x <= max.x && b.max.x >= min.x && b.min.y <= max.y &&
               b.max.y >= min.y;
    }
};

} // namespace engine
