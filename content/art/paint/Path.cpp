/*
 * Builds outlines as lists of points, flattening curves on the way in so that later steps meet
 * straight edges only. The pen methods add to the last contour through Current, which opens a new
 * one once the last is closed. Shapes such as RoundedRect and Pie write a closed contour directly,
 * with arcs from AppendArc, and thick lines are gathered from one Capsule per segment. Transforms
 * move the points of a copy without flattening anew, and reverse their order under mirroring so
 * that the winding is kept.
 */
#include "content/art/paint/Path.h"

#include "content/Math.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace content::art {
namespace {

// Flattening tolerance in pixels: how far a straight piece may stray from the curve.
constexpr float kTolerance = 0.15f;

// `t` is the ellipse's parameter, which equals the angle only when both radii match. The rotation
// comes after the scaling by the radii, so it tilts the axes themselves.
glm::vec2 OnEllipse(glm::vec2 c, glm::vec2 radii, float cosR, float sinR, float t)
{
    const glm::vec2 p{radii.x * std::cos(t), radii.y * std::sin(t)};
    return c + glm::vec2{p.x * cosR - p.y * sinR, p.x * sinR + p.y * cosR};
}

// Straight pieces cut inside a curve; vertices pushed out by this factor make
// the flattened shape as large as the true one, its error shared either side.
float AreaKeepingScale(float step) { return step > 1e-4f ? std::sqrt(step / std::sin(step)) : 1.0f; }

// Appends points along an arc; the start point too when `withStart`.
void AppendArc(std::vector<glm::vec2>& out, glm::vec2 c, glm::vec2 radii, float rotation, float start,
               float sweep, bool withStart)
{
    // The larger radius sets the piece count for the whole ellipse, and the arc takes its share by
    // sweep: where a full turn has 24 pieces, a quarter turn gets 6.
    const int full = Path::CircleSegments(std::max(radii.x, radii.y));
    const int n =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(full) * std::abs(sweep) / kTwoPi)));
    // The ends stay on the curve where other edges (a capsule's sides, a pie's radii) meet them.
    const float push = AreaKeepingScale(std::abs(sweep) / static_cast<float>(n));
    const float cosR = std::cos(rotation);
    const float sinR = std::sin(rotation);
    for (int i = withStart ? 0 : 1; i <= n; ++i) {
        const glm::vec2 r = (i == 0 || i == n) ? radii : radii * push;
        out.push_back(
            OnEllipse(c, r, cosR, sinR, start + sweep * static_cast<float>(i) / static_cast<float>(n)));
    }
}

} // namespace

int Path::CircleSegments(float radius)
{
    // Keeps a zero radius out of the division below, and a tiny one from giving acos a value under
    // -1.
    if (radius <= kTolerance)
        return 8;
    // A chord over the angle `step` strays from the arc by radius * (1 - cos(step / 2)); this
    // solves for the step that strays by exactly the tolerance. Radius 10 gives about 0.347
    // radians, so 19 pieces.
    const float step = 2.0f * std::acos(1.0f - kTolerance / radius);
    return std::clamp(static_cast<int>(std::ceil(kTwoPi / step)), 8, 720);
}

Contour& Path::Current()
{
    // Drawing on after Close starts a new contour at the closed one's first point, and drawing on
    // an empty path starts at (0, 0).
    if (m_contours.empty() || m_contours.back().closed)
        m_contours.push_back({{CurrentPoint()}, false});
    return m_contours.back();
}

glm::vec2 Path::CurrentPoint() const
{
    if (m_contours.empty() || m_contours.back().points.empty())
        return glm::vec2{0.0f};
    // After a Close the pen is back at the contour's start.
    const Contour& c = m_contours.back();
    return c.closed ? c.points.front() : c.points.back();
}

Path& Path::MoveTo(glm::vec2 p)
{
    // A second MoveTo in a row moves the lone point instead of leaving it behind, where Stroked
    // would turn it into a dot.
    if (!m_contours.empty() && !m_contours.back().closed && m_contours.back().points.size() <= 1)
        m_contours.back().points = {p};
    else
        m_contours.push_back({{p}, false});
    return *this;
}

Path& Path::LineTo(glm::vec2 p)
{
    Current().points.push_back(p);
    return *this;
}

Path& Path::QuadTo(glm::vec2 control, glm::vec2 p)
{
    const glm::vec2 p0 = CurrentPoint();
    Contour& c = Current();
    const float dd = glm::length(p0 - 2.0f * control + p);
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (8.0f * kTolerance)))), 1, 256);
    // Starts at 1 because p0 is already the contour's last point.
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1.0f - t;
        c.points.push_back(u * u * p0 + 2.0f * u * t * control + t * t * p);
    }
    return *this;
}

Path& Path::CubicTo(glm::vec2 c1, glm::vec2 c2, glm::vec2 p)
{
    const glm::vec2 p0 = CurrentPoint();
    Contour& c = Current();
    const float dd = std::max(glm::length(p0 - 2.0f * c1 + c2), glm::length(c1 - 2.0f * c2 + p));
    // A cubic's second derivative is at most 6 * dd, so a chord over 1/n of it strays by at most 3
    // * dd / (4 * n * n); this solves for n at the tolerance. With dd = 20 that is sqrt(60 / 0.6)
    // = 10 pieces.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(3.0f * dd / (4.0f * kTolerance)))), 1, 256);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1.0f - t;
        c.points.push_back(u * u * u * p0 + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * p);
    }
    return *this;
}

Path& Path::ArcTo(glm::vec2 centre, glm::vec2 radii, float start, float sweep)
{
    Contour& c = Current();
    // The arc's start point is added as well, so a straight edge joins the pen to it. On an empty
    // path that edge comes from (0, 0), so MoveTo the arc's start first if it is not wanted.
    AppendArc(c.points, centre, radii, 0.0f, start, sweep, true);
    return *this;
}

Path& Path::Close()
{
    if (!m_contours.empty())
        m_contours.back().closed = true;
    return *this;
}

Path& Path::Append(const Path& other)
{
    // The pen goes along: if the last contour of `other` is open, the next LineTo continues that
    // one.
    m_contours.insert(m_contours.end(), other.m_contours.begin(), other.m_contours.end());
    return *this;
}

Path Path::Rect(glm::vec2 min, glm::vec2 size)
{
    Path p;
    p.m_contours.push_back({{min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}}, true});
    return p;
}

Path Path::RoundedRect(glm::vec2 min, glm::vec2 size, float radius)
{
    // At most half the shorter side, so that opposite corners cannot overlap: a 40 x 10 box asked
    // for radius 8 gets 5, and its short ends become half circles.
    radius = std::min(radius, 0.5f * std::min(size.x, size.y));
    if (radius <= 0.0f)
        return Rect(min, size);
    const float q = 0.25f * kTwoPi;
    const glm::vec2 max = min + size;
    const glm::vec2 r{radius};
    Contour c{{}, true};
    // Corners run top right, bottom right, bottom left, top left, each a quarter turn. The
    // straight sides need no points of their own, being the edges from one arc's end to the next
    // one's start.
    AppendArc(c.points, {max.x - radius, min.y + radius}, r, 0.0f, -q, q, true);
    AppendArc(c.points, {max.x - radius, max.y - radius}, r, 0.0f, 0.0f, q, true);
    AppendArc(c.points, {min.x + radius, max.y - radius}, r, 0.0f, q, q, true);
    AppendArc(c.points, {min.x + radius, min.y + radius}, r, 0.0f, 2.0f * q, q, true);
    Path p;
    p.m_contours.push_back(std::move(c));
    return p;
}

Path Path::Circle(glm::vec2 centre, float radius) { return Ellipse(centre, {radius, radius}); }

Path Path::Ellipse(glm::vec2 centre, glm::vec2 radii, float rotation)
{
    Contour c{{}, true};
    const int n = CircleSegments(std::max(radii.x, radii.y));
    // Here every vertex is pushed out, unlike in AppendArc, since no other edge has to meet this
    // outline. With 8 pieces the factor is about 1.054.
    radii *= AreaKeepingScale(kTwoPi / static_cast<float>(n));
    const float cosR = std::cos(rotation);
    const float sinR = std::sin(rotation);
    for (int i = 0; i < n; ++i)
        c.points.push_back(
            OnEllipse(centre, radii, cosR, sinR, kTwoPi * static_cast<float>(i) / static_cast<float>(n)));
    Path p;
    p.m_contours.push_back(std::move(c));
    return p;
}

Path Path::Capsule(glm::vec2 a, glm::vec2 b, float radiusA, float radiusB)
{
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    // One circle lies inside the other (or they coincide), so there are no outer tangents and the
    // larger circle is the whole hull. This also keeps a zero length out of the division below.
    if (len <= std::abs(radiusA - radiusB) + 1e-4f)
        return radiusA >= radiusB ? Circle(a, radiusA) : Circle(b, radiusB);
    // Outer tangents of the two circles touch both at the same angles, alpha +- theta.
    const float alpha = std::atan2(d.y, d.x);
    // Equal radii give a quarter turn, so each end is a half circle. Radii 3 and 1 at distance 4
    // give acos(0.5), 60 degrees: the big end then sweeps 240 degrees and the small end 120.
    const float theta = std::acos(std::clamp((radiusA - radiusB) / len, -1.0f, 1.0f));
    Contour c{{}, true};
    // The first arc goes round the back of `a`, the second round the front of `b`; the edges
    // between them are the two tangent sides.
    AppendArc(c.points, a, glm::vec2{radiusA}, 0.0f, alpha + theta, kTwoPi - 2.0f * theta, true);
    AppendArc(c.points, b, glm::vec2{radiusB}, 0.0f, alpha - theta, 2.0f * theta, true);
    Path p;
    p.m_contours.push_back(std::move(c));
    return p;
}

Path Path::Polygon(std::span<const glm::vec2> points)
{
    Path p;
    p.m_contours.push_back({{points.begin(), points.end()}, true});
    return p;
}

Path Path::Blob(std::span<const glm::vec2> points)
{
    const std::size_t n = points.size();
    if (n < 3)
        return Polygon(points);
    Path p;
    // Each point serves as a control point and the curves meet at the middles of the sides. Both
    // curves there run along the side, so the joins have no corner, and the last curve ends where
    // the first began.
    p.MoveTo(0.5f * (points[n - 1] + points[0]));
    for (std::size_t i = 0; i < n; ++i)
        p.QuadTo(points[i], 0.5f * (points[i] + points[(i + 1) % n]));
    p.Close();
    return p;
}

Path Path::Star(glm::vec2 centre, int points, float outer, float inner, float rotation)
{
    assert(points >= 2);
    Contour c{{}, true};
    const int n = 2 * points;
    for (int i = 0; i < n; ++i) {
        // Minus a quarter turn is straight up, as y points down. Even steps are tips and odd ones
        // valleys: 5 points make 10 vertices, 36 degrees apart.
        const float t = rotation - 0.25f * kTwoPi + kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        const float r = (i % 2 == 0) ? outer : inner;
        c.points.push_back(centre + r * glm::vec2{std::cos(t), std::sin(t)});
    }
    Path p;
    p.m_contours.push_back(std::move(c));
    return p;
}

Path Path::Pie(glm::vec2 centre, float radius, float start, float sweep)
{
    // A full turn goes to Circle, which has no cut from the centre to the rim.
    if (std::abs(sweep) >= kTwoPi)
        return Circle(centre, radius);
    Path p;
    if (sweep == 0.0f || radius <= 0.0f)
        return p;
    Contour c{{centre}, true};
    AppendArc(c.points, centre, glm::vec2{radius}, 0.0f, start, sweep, true);
    p.m_contours.push_back(std::move(c));
    return p;
}

Path Path::Ring(glm::vec2 centre, float outer, float inner)
{
    Path p = Circle(centre, outer);
    if (inner > 0.0f) {
        Path hole = Circle(centre, inner);
        // Reversed, the hole counts -1 against the disc's +1, so the non-zero rule sees 0 inside
        // and leaves it unfilled.
        std::reverse(hole.m_contours[0].points.begin(), hole.m_contours[0].points.end());
        p.Append(hole);
    }
    return p;
}

Path Path::Stroke(std::span<const glm::vec2> polyline, float width, bool closed)
{
    Path p;
    const float r = 0.5f * width;
    if (polyline.empty() || r <= 0.0f)
        return p;
    if (polyline.size() == 1)
        return Circle(polyline[0], r);
    // Closing adds the segment from the last point back to the first, reached by the modulo below:
    // three points make 2 capsules open and 3 closed.
    const std::size_t segments = closed ? polyline.size() : polyline.size() - 1;
    for (std::size_t i = 0; i < segments; ++i)
        p.Append(Capsule(polyline[i], polyline[(i + 1) % polyline.size()], r));
    return p;
}

Path Path::TaperedStroke(std::span<const glm::vec2> polyline, float startWidth, float endWidth)
{
    Path p;
    if (polyline.empty())
        return p;
    if (polyline.size() == 1)
        return Circle(polyline[0], 0.5f * std::max(startWidth, endWidth));
    float total = 0.0f;
    for (std::size_t i = 1; i < polyline.size(); ++i)
        total += glm::length(polyline[i] - polyline[i - 1]);
    float run = 0.0f;
    // Width follows the distance travelled, not the point index, so uneven spacing still tapers
    // evenly: from 10 to 2 over a length of 40, it is 8 after 10. If all points coincide, the
    // start width holds.
    const auto widthAt = [&](float s) {
        return total > 0.0f ? startWidth + (endWidth - startWidth) * s / total : startWidth;
    };
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const float len = glm::length(polyline[i] - polyline[i - 1]);
        const float ra = 0.5f * widthAt(run);
        const float rb = 0.5f * widthAt(run + len);
        run += len;
        if (std::max(ra, rb) > 0.0f)
            p.Append(Capsule(polyline[i - 1], polyline[i], ra, rb));
    }
    return p;
}

Path Path::QuadStroke(glm::vec2 p0, glm::vec2 c, glm::vec2 p1, float width)
{
    Path curve;
    curve.MoveTo(p0).QuadTo(c, p1);
    return curve.Stroked(width);
}

Path Path::CubicStroke(glm::vec2 p0, glm::vec2 c1, glm::vec2 c2, glm::vec2 p1, float width)
{
    Path curve;
    curve.MoveTo(p0).CubicTo(c1, c2, p1);
    return curve.Stroked(width);
}

Path Path::ArcStroke(glm::vec2 centre, float radius, float start, float sweep, float width)
{
    std::vector<glm::vec2> points;
    AppendArc(points, centre, glm::vec2{radius}, 0.0f, start, sweep, true);
    return Stroke(points, width, std::abs(sweep) >= kTwoPi);
}

Path Path::Stroked(float width) const
{
    Path p;
    // Contours are stroked one by one, so no line is drawn from one to the next.
    for (const Contour& c : m_contours)
        p.Append(Stroke(c.points, width, c.closed));
    return p;
}

Path Path::Transformed(const glm::mat3& m) const
{
    Path p = *this;
    // The third coordinate of 1 lets the matrix's translation act. The result's third coordinate
    // is dropped without a divide, so `m` must be affine.
    for (Contour& c : p.m_contours)
        for (glm::vec2& v : c.points)
            v = glm::vec2(m * glm::vec3(v, 1.0f));
    // A negative determinant means the matrix mirrors, which turns the winding over; reversing the
    // points restores it.
    if (m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0.0f)
        for (Contour& c : p.m_contours)
            std::reverse(c.points.begin(), c.points.end());
    return p;
}

Path Path::Translated(glm::vec2 d) const
{
    Path p = *this;
    for (Contour& c : p.m_contours)
        for (glm::vec2& v : c.points)
            v += d;
    return p;
}

Path Path::Rotated(float radians, glm::vec2 pivot) const
{
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Path p = *this;
    for (Contour& c : p.m_contours)
        for (glm::vec2& v : c.points) {
            const glm::vec2 d = v - pivot;
            v = pivot + glm::vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        }
    return p;
}

Path Path::Scaled(glm::vec2 s, glm::vec2 pivot) const
{
    Path p = *this;
    for (Contour& c : p.m_contours)
        for (glm::vec2& v : c.points)
            v = pivot + (v - pivot) * s;
    // A mirroring scale turns the winding over; turn it back so unions still work.
    if (s.x * s.y < 0.0f)
        for (Contour& c : p.m_contours)
            std::reverse(c.points.begin(), c.points.end());
    return p;
}

bool Path::empty() const
{
    // Contours without points count as nothing, but a lone MoveTo already makes the path
    // non-empty.
    return std::all_of(m_contours.begin(), m_contours.end(),
                       [](const Contour& c) { return c.points.empty(); });
}

BoundsF Path::Bounds() const
{
    BoundsF b;
    for (const Contour& c : m_contours)
        for (const glm::vec2& v : c.points) {
            // The first point sets the box; growing it from the default zeros would wrongly take
            // in the origin.
            if (b.empty) {
                b = {v, v, false};
                continue;
            }
            b.min = glm::min(b.min, v);
            b.max = glm::max(b.max, v);
        }
    return b;
}

std::size_t Path::PointCount() const
{
    std::size_t n = 0;
    for (const Contour& c : m_contours)
        n += c.points.size();
    return n;
}

} // namespace content::art
