/*
 * Converts part drawings from units with y up into bitmap pixels with y down, then hands them to
 * the shape and path builders. Positions go through P, which applies the origin, the scale and the
 * flip, while lengths are only scaled. Closed outlines are also given one winding, whereas lines
 * keep the order of their points.
 */
#include "content/art/fighters/PartCanvas.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

// Transparent pixels kept round every part, so filtering never reaches a neighbour's edge.
constexpr int kMargin = 3;

} // namespace

// Sizes the bitmap to the box plus a margin on each side. For lo (-0.5, -1.5), hi (0.5, 0.5) and
// 100 pixels to a unit it is 106 by 206, with the joint at pixel (53, 53). m_own is declared
// before m_canvas and so exists when the canvas is bound to it.
PartCanvas::PartCanvas(glm::vec2 lo, glm::vec2 hi, float ppu)
    : m_own(static_cast<int>(std::ceil((hi.x - lo.x) * ppu)) + 2 * kMargin,
            static_cast<int>(std::ceil((hi.y - lo.y) * ppu)) + 2 * kMargin),
      m_target(&m_own), m_origin{static_cast<float>(kMargin) - lo.x * ppu,
                                 static_cast<float>(kMargin) + hi.y * ppu},
      m_ppu(ppu), m_canvas(m_own)
{
}

// The target is borrowed, so it must outlive this object; m_own plays no part here.
PartCanvas::PartCanvas(Bitmap& target, glm::vec2 origin, float ppu)
    : m_target(&target), m_origin(origin), m_ppu(ppu), m_canvas(target)
{
}

Shape PartCanvas::Capsule(glm::vec2 a, glm::vec2 b, float ra, float rb) const
{
    return Shape::Capsule(P(a), P(b), L(ra), L(rb));
}

Shape PartCanvas::Ellipse(glm::vec2 centre, glm::vec2 radii, float angle) const
{
    // Flipping y reverses the sense of rotation, so the angle is negated to stay counter-clockwise
    // as seen.
    return Shape::Ellipse(P(centre), radii * m_ppu, -angle);
}

Shape PartCanvas::Box(glm::vec2 lo, glm::vec2 hi, float radius) const
{
    // The rectangle is placed by its top-left pixel, which with y up is the low x and the high y.
    const glm::vec2 a = P({lo.x, hi.y});
    return Shape::RoundedRect(a, (hi - lo) * m_ppu, L(radius));
}

Shape PartCanvas::Blob(std::initializer_list<glm::vec2> points, float thickness) const
{
    return Shape::FromPath(BlobPath(points), L(thickness));
}

Shape PartCanvas::Polygon(std::initializer_list<glm::vec2> points, float thickness) const
{
    return Shape::FromPath(PolygonPath(points), L(thickness));
}

Path PartCanvas::CapsulePath(glm::vec2 a, glm::vec2 b, float ra, float rb) const
{
    return Path::Capsule(P(a), P(b), L(ra), L(rb));
}

Path PartCanvas::EllipsePath(glm::vec2 centre, glm::vec2 radii, float angle) const
{
    return Path::Ellipse(P(centre), radii * m_ppu, -angle);
}

Path PartCanvas::BoxPath(glm::vec2 lo, glm::vec2 hi, float radius) const
{
    return Path::RoundedRect(P({lo.x, hi.y}), (hi - lo) * m_ppu, L(radius));
}

Path PartCanvas::BlobPath(std::initializer_list<glm::vec2> points) const
{
    const std::vector<glm::vec2> px = Clockwise(points);
    return Path::Blob(px);
}

Path PartCanvas::PolygonPath(std::initializer_list<glm::vec2> points) const
{
    const std::vector<glm::vec2> px = Clockwise(points);
    return Path::Polygon(px);
}

Path PartCanvas::LinePath(std::initializer_list<glm::vec2> points, float width) const
{
    const std::vector<glm::vec2> px = Pixels(points);
    return Path::Stroke(px, L(width));
}

Path PartCanvas::TaperPath(std::initializer_list<glm::vec2> points, float startWidth, float endWidth) const
{
    // Not passed through Clockwise: reversing the points would swap the wide and narrow ends.
    const std::vector<glm::vec2> px = Pixels(points);
    return Path::TaperedStroke(px, L(startWidth), L(endWidth));
}

Path PartCanvas::QuadPath(glm::vec2 a, glm::vec2 control, glm::vec2 b, float width) const
{
    return Path::QuadStroke(P(a), P(control), P(b), L(width));
}

std::vector<glm::vec2> PartCanvas::Pixels(std::initializer_list<glm::vec2> points) const
{
    std::vector<glm::vec2> px;
    px.reserve(points.size());
    for (const glm::vec2 p : points)
        px.push_back(P(p));
    return px;
}

std::vector<glm::vec2> PartCanvas::Clockwise(std::initializer_list<glm::vec2> points) const
{
    std::vector<glm::vec2> px = Pixels(points);
    // With y down, a positive shoelace sum is clockwise on screen.
    float area = 0.0f;
    for (std::size_t i = 0; i < px.size(); ++i) {
        const glm::vec2 a = px[i];
        const glm::vec2 b = px[(i + 1) % px.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The unit triangle (0, 0), (1, 0), (1, 1) runs counter-clockwise; at scale 1 with the origin
    // at zero its last pixel is (1, -1), the sum is -1 and the points are reversed. A sum of zero,
    // as from an empty list, leaves them as they are.
    if (area < 0.0f)
        std::reverse(px.begin(), px.end());
    return px;
}

} // namespace content::art
