#pragma once
// A figure picture drawn in world units: x forward (the way the fighter
// faces), y up, around a point that is usually the part's joint. The canvas
// turns unit coordinates into the bitmap's pixels (y down) so that a part is
// described by its real proportions and can be drawn at any density: at the
// figures' own density for the rig, larger for a portrait.

#include "content/art/paint/Canvas.h"
#include "content/art/paint/Shape.h"

#include <glm/glm.hpp>

#include <initializer_list>
#include <vector>

namespace content::art {

class PartCanvas
{
public:
    // A fresh transparent bitmap holding the box `lo`..`hi` (units around the
    // joint at 0, 0), `ppu` pixels to a unit, with a clear margin all round.
    PartCanvas(glm::vec2 lo, glm::vec2 hi, float ppu);
    // Draws into `target` with the unit origin at pixel `origin`.
    PartCanvas(Bitmap& target, glm::vec2 origin, float ppu);
    PartCanvas(const PartCanvas&) = delete;
    PartCanvas& operator=(const PartCanvas&) = delete;

    Canvas& canvas() { return m_canvas; }
    Bitmap& bitmap() { return *m_target; }
    float ppu() const { return m_ppu; }
    // Where the unit origin (the joint) lies, in pixels from the top-left.
    glm::vec2 origin() const { return m_origin; }

    glm::vec2 P(glm::vec2 u) const { return m_origin + glm::vec2{u.x, -u.y} * m_ppu; }
    float L(float units) const { return units * m_ppu; }

    // Shapes in units. Angles are counter-clockwise as seen (y up).
    Shape Capsule(glm::vec2 a, glm::vec2 b, float ra, float rb) const;
    Shape Capsule(glm::vec2 a, glm::vec2 b, float r) const { return Capsule(a, b, r, r); }
    Shape Ellipse(glm::vec2 centre, glm::vec2 radii, float angle = 0.0f) const;
    Shape Circle(glm::vec2 centre, float r) const { return Ellipse(centre, {r, r}); }
    Shape Box(glm::vec2 lo, glm::vec2 hi, float radius) const;
    // Free outlines; `thickness` in units (0: the smaller side of the bounds).
    Shape Blob(std::initializer_list<glm::vec2> points, float thickness = 0.0f) const;
    Shape Polygon(std::initializer_list<glm::vec2> points, float thickness = 0.0f) const;

    // The same as paths, to combine (appended paths fill as their union).
    Path CapsulePath(glm::vec2 a, glm::vec2 b, float ra, float rb) const;
    Path EllipsePath(glm::vec2 centre, glm::vec2 radii, float angle = 0.0f) const;
    Path BoxPath(glm::vec2 lo, glm::vec2 hi, float radius) const;
    Path BlobPath(std::initializer_list<glm::vec2> points) const;
    Path PolygonPath(std::initializer_list<glm::vec2> points) const;
    // Round-capped lines through the points, `width` units thick.
    Path LinePath(std::initializer_list<glm::vec2> points, float width) const;
    Path TaperPath(std::initializer_list<glm::vec2> points, float startWidth, float endWidth) const;
    Path QuadPath(glm::vec2 a, glm::vec2 control, glm::vec2 b, float width) const;

private:
    // Points in pixels, wound clockwise on screen as every toolkit shape is.
    std::vector<glm::vec2> Clockwise(std::initializer_list<glm::vec2> points) const;
    std::vector<glm::vec2> Pixels(std::initializer_list<glm::vec2> points) const;

    Bitmap m_own;
    Bitmap* m_target;
    glm::vec2 m_origin;
    float m_ppu;
    Canvas m_canvas;
};

} // namespace content::art
