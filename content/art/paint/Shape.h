#pragma once
// A figure part described by what it is, not just its outline: a capsule
// (limb), an ellipse (head, fist), a rounded rectangle (torso, panel) or any
// path. Knowing the kind lets the toon painter size the outline from the
// part's thickness and place a highlight that suits the form.

#include "content/art/paint/Path.h"

#include <optional>

namespace content::art {

class Shape
{
public:
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) { return Capsule(a, b, radius, radius); }
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radiusA, float radiusB);
    static Shape Ellipse(glm::vec2 centre, glm::vec2 radii, float rotation = 0.0f);
    static Shape Circle(glm::vec2 centre, float radius) { return Ellipse(centre, {radius, radius}); }
    static Shape RoundedRect(glm::vec2 min, glm::vec2 size, float radius);
    static Shape Polygon(std::span<const glm::vec2> points);
    // Any outline; `thickness` <= 0 takes the smaller side of its bounds.
    static Shape FromPath(Path path, float thickness = 0.0f);

    Path ToPath() const;
    // What an outline of width d paints, to be drawn before the shape: the
    // shape grown by d, or for a free outline a round pen of width 2d along its edge.
    Path OutlinePath(float d) const;
    // The width that the outline is measured against: a limb's diameter, the
    // smaller extent of an ellipse or box.
    float Thickness() const;
    // A highlight shape on the side facing `towardLight` (a unit vector toward
    // the light), or nothing for a free outline, which takes a rim of light
    // along its lit edge instead.
    std::optional<Path> Highlight(glm::vec2 towardLight) const;

private:
    enum class Kind
    {
        Capsule,
        Ellipse,
        RoundedRect,
        Outline,
    };

    Kind m_kind = Kind::Outline;
    glm::vec2 m_a{0.0f}; // capsule end, ellipse centre, box min
    glm::vec2 m_b{0.0f}; // capsule end, ellipse radii, box size
    float m_r0 = 0.0f;   // capsule radius at a, ellipse rotation, box corner radius
    float m_r1 = 0.0f;   // capsule radius at b; path thickness
    Path m_path;         // outline kind only
};

} // namespace content::art
