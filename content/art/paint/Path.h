#pragma once
// Outlines to fill: one or more contours of points in pixel coordinates
// (x right, y down; pixel (i, j) covers [i, i+1) x [j, j+1)). Curves and arcs
// are flattened as they are added, finely enough for the size they are built
// at (within about a sixth of a pixel), so build shapes at their final size
// rather than scaling them up afterwards.
//
// Every shape made here winds the same way (clockwise on screen), so shapes
// appended into one path and filled with the non-zero rule make their union;
// a ring's hole winds the other way.

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace content::art {

struct Contour
{
    std::vector<glm::vec2> points;
    bool closed = false; // filled either way; only a stroke looks at it
};

struct BoundsF
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool empty = true;
};

class Path
{
public:
    // Building, as with a pen. A contour is open until Close.
    Path& MoveTo(glm::vec2 p);
    Path& LineTo(glm::vec2 p);
    Path& QuadTo(glm::vec2 control, glm::vec2 p);
    Path& CubicTo(glm::vec2 c1, glm::vec2 c2, glm::vec2 p);
    // Continues the contour along an elliptical arc; angles in radians from +x
    // toward +y (a positive sweep turns clockwise on screen).
    Path& ArcTo(glm::vec2 centre, glm::vec2 radii, float start, float sweep);
    Path& Close();
    Path& Append(const Path& other);

    static Path Rect(glm::vec2 min, glm::vec2 size);
    static Path RoundedRect(glm::vec2 min, glm::vec2 size, float radius);
    static Path Circle(glm::vec2 centre, float radius);
    static Path Ellipse(glm::vec2 centre, glm::vec2 radii, float rotation = 0.0f);
    // A limb: the hull of two circles, which may differ (a tapered limb).
    static Path Capsule(glm::vec2 a, glm::vec2 b, float radius) { return Capsule(a, b, radius, radius); }
    static Path Capsule(glm::vec2 a, glm::vec2 b, float radiusA, float radiusB);
    static Path Polygon(std::span<const glm::vec2> points);
    // A smooth closed curve led by the points (through the middle of each
    // side, bent toward each corner): hair, cloth, flames, clouds. Give the
    // points clockwise on screen, as every other shape here winds.
    static Path Blob(std::span<const glm::vec2> points);
    // A star or burst: `points` tips on `outer`, valleys on `inner`; the first
    // tip points up, turned by `rotation`.
    static Path Star(glm::vec2 centre, int points, float outer, float inner, float rotation = 0.0f);
    // A pie wedge from angle `start` over `sweep` (radians, clockwise on
    // screen); a sweep of a full turn or more is the whole disc.
    static Path Pie(glm::vec2 centre, float radius, float start, float sweep);
    static Path Ring(glm::vec2 centre, float outer, float inner);
    // Thick lines with round caps and round joins: the union of one capsule
    // per segment. Fill them with the non-zero rule.
    static Path Stroke(std::span<const glm::vec2> polyline, float width, bool closed = false);
    // An open stroke whose width runs from `startWidth` to `endWidth` along its length.
    static Path TaperedStroke(std::span<const glm::vec2> polyline, float startWidth, float endWidth);
    static Path Line(glm::vec2 a, glm::vec2 b, float width) { return Capsule(a, b, width * 0.5f); }
    static Path QuadStroke(glm::vec2 p0, glm::vec2 c, glm::vec2 p1, float width);
    static Path CubicStroke(glm::vec2 p0, glm::vec2 c1, glm::vec2 c2, glm::vec2 p1, float width);
    // A thick circular arc with round ends.
    static Path ArcStroke(glm::vec2 centre, float radius, float start, float sweep, float width);

    // This path's outline drawn with a round pen of `width`.
    Path Stroked(float width) const;
    Path Transformed(const glm::mat3& m) const;
    Path Translated(glm::vec2 d) const;
    Path Rotated(float radians, glm::vec2 pivot) const;
    Path Scaled(glm::vec2 s, glm::vec2 pivot) const;

    const std::vector<Contour>& contours() const { return m_contours; }
    bool empty() const;
    BoundsF Bounds() const;
    std::size_t PointCount() const;

    // How many straight pieces a full circle of this radius is flattened into.
    static int CircleSegments(float radius);

private:
    Contour& Current();
    glm::vec2 CurrentPoint() const;

    std::vector<Contour> m_contours;
};

} // namespace content::art
