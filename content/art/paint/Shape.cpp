/*
 * Stores a shape as a kind plus a few numbers and turns it into paths on demand. The factories
 * pack those numbers into shared fields whose meaning depends on the kind, and the later methods
 * switch on the kind to read them back. Capsules, ellipses and boxes are rebuilt from their
 * numbers, so one routine yields both the plain body and the larger outline beneath it. A free
 * path is kept whole and stroked instead.
 */
#include "content/art/paint/Shape.h"

#include "content/Math.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

glm::vec2 Perpendicular(glm::vec2 v) { return {-v.y, v.x}; }

glm::vec2 Rotate(glm::vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

Shape Shape::Capsule(glm::vec2 a, glm::vec2 b, float radiusA, float radiusB)
{
    Shape s;
    s.m_kind = Kind::Capsule;
    s.m_a = a;
    s.m_b = b;
    s.m_r0 = radiusA;
    s.m_r1 = radiusB;
    return s;
}

Shape Shape::Ellipse(glm::vec2 centre, glm::vec2 radii, float rotation)
{
    Shape s;
    s.m_kind = Kind::Ellipse;
    s.m_a = centre;
    s.m_b = radii;
    s.m_r0 = rotation;
    return s;
}

Shape Shape::RoundedRect(glm::vec2 min, glm::vec2 size, float radius)
{
    Shape s;
    s.m_kind = Kind::RoundedRect;
    s.m_a = min;
    s.m_b = size;
    // Corners can't be rounder than half the short side: a 10 by 4 box asked for radius 5 gets 2.
    s.m_r0 = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y));
    return s;
}

Shape Shape::Polygon(std::span<const glm::vec2> points) { return FromPath(Path::Polygon(points)); }

Shape Shape::FromPath(Path path, float thickness)
{
    Shape s;
    s.m_kind = Kind::Outline;
    // Measured before the path is moved into the shape below, after which its contents can't be
    // relied on.
    const BoundsF b = path.Bounds();
    s.m_r1 = thickness > 0.0f ? thickness : (b.empty ? 0.0f : std::min(b.max.x - b.min.x, b.max.y - b.min.y));
    s.m_a = b.empty ? glm::vec2{0.0f} : 0.5f * (b.min + b.max);
    s.m_b = b.empty ? glm::vec2{0.0f} : b.max - b.min;
    s.m_path = std::move(path);
    return s;
}

// A free outline must not go through OutlinePath, which gives an empty path for it at width 0.
Path Shape::ToPath() const { return m_kind == Kind::Outline ? m_path : OutlinePath(0.0f); }

Path Shape::OutlinePath(float d) const
{
    switch (m_kind) {
    case Kind::Capsule:
        return Path::Capsule(m_a, m_b, std::max(0.0f, m_r0 + d), std::max(0.0f, m_r1 + d));
    case Kind::Ellipse:
        return Path::Ellipse(m_a, glm::max(m_b + glm::vec2{d}, glm::vec2{0.0f}), m_r0);
    case Kind::RoundedRect:
        // Moving the corner out by d and adding 2d to the size keeps the box centred: min 10, size
        // 20 and d = 3 run from 7 to 33. The corner radius grows by d as well, so the border stays
        // equally wide around the bends.
        return Path::RoundedRect(m_a - glm::vec2{d}, glm::max(m_b + glm::vec2{2.0f * d}, glm::vec2{0.0f}),
                                 std::max(0.0f, m_r0 + d));
    case Kind::Outline:
        break;
    }
    return d > 0.0f ? m_path.Stroked(2.0f * d) : Path{};
}

float Shape::Thickness() const
{
    switch (m_kind) {
    case Kind::Capsule:
        // The mean diameter of a tapered limb: radii 14 and 11 give 25, between the end diameters
        // 28 and 22.
        return m_r0 + m_r1;
    case Kind::Ellipse:
        return 2.0f * std::min(m_b.x, m_b.y);
    case Kind::RoundedRect:
        return std::min(m_b.x, m_b.y);
    case Kind::Outline:
        break;
    }
    return m_r1;
}

std::optional<Path> Shape::Highlight(glm::vec2 towardLight) const
{
    switch (m_kind) {
    case Kind::Capsule: {
        // A thin streak along the lit flank, pulled a little toward the light along the limb.
        const glm::vec2 d = m_b - m_a;
        const float len = glm::length(d);
        // A capsule whose ends coincide has no direction, so the x axis stands in and nothing is
        // divided by zero.
        const glm::vec2 u = len > 1e-4f ? d / len : glm::vec2{1.0f, 0.0f};
        glm::vec2 n = Perpendicular(u);
        if (glm::dot(n, towardLight) < 0.0f)
            n = -n;
        const float along = glm::dot(u, towardLight);
        // The sine of the angle between limb and light: 1 when the light falls across the limb, 0
        // when it runs along it. It blends the streak's shift from sideways to lengthwise. The max
        // keeps rounding from putting a negative number under the root.
        const float lit = std::sqrt(std::max(0.0f, 1.0f - along * along));
        const float ta = std::clamp(0.18f + 0.12f * along, 0.0f, 0.5f);
        const float tb = std::clamp(0.72f + 0.12f * along, 0.5f, 1.0f);
        const float ra = m_r0 + (m_r1 - m_r0) * ta;
        const float rb = m_r0 + (m_r1 - m_r0) * tb;
        const glm::vec2 pa = m_a + d * ta + n * (0.5f * ra * lit) + towardLight * (0.25f * ra * (1.0f - lit));
        const glm::vec2 pb = m_a + d * tb + n * (0.5f * rb * lit) + towardLight * (0.25f * rb * (1.0f - lit));
        return Path::Capsule(pa, pb, 0.2f * ra, 0.16f * rb);
    }
    case Kind::Ellipse: {
        // A gloss spot toward the light, long across the light's direction.
        const glm::vec2 local = Rotate(towardLight, -m_r0);
        const glm::vec2 centre = m_a + Rotate(local * m_b * 0.52f, m_r0);
        const float r = std::min(m_b.x, m_b.y);
        const float across = std::atan2(towardLight.y, towardLight.x) + 0.5f * kPi;
        return Path::Ellipse(centre, {0.32f * r, 0.14f * r}, across);
    }
    case Kind::RoundedRect: {
        // A streak along the lit edge, inside the corners.
        const float t = std::min(m_b.x, m_b.y);
        const float inset = std::max(0.7f * m_r0, 0.2f * t);
        const float width = 0.12f * t;
        const glm::vec2 mn = m_a + glm::vec2{inset};
        const glm::vec2 mx = m_a + m_b - glm::vec2{inset};
        // The stronger light component picks the edge, and a tie goes to the top or bottom. With y
        // pointing down, a negative y means the top edge.
        if (std::abs(towardLight.y) >= std::abs(towardLight.x)) {
            const float y = towardLight.y < 0.0f ? mn.y : mx.y;
            // Shortens only the end away from the light: an inner width of 100 with light x =
            // -0.55 gives -13.75, so the right end moves in and the left stays.
            const float lead = 0.25f * (mx.x - mn.x) * towardLight.x;
            return Path::Capsule({mn.x + std::max(0.0f, lead), y}, {mx.x + std::min(0.0f, lead), y},
                                 0.5f * width);
        }
        const float x = towardLight.x < 0.0f ? mn.x : mx.x;
        const float lead = 0.25f * (mx.y - mn.y) * towardLight.y;
        return Path::Capsule({x, mn.y + std::max(0.0f, lead)}, {x, mx.y + std::min(0.0f, lead)},
                             0.5f * width);
    }
    case Kind::Outline:
        break;
    }
    return std::nullopt;
}

} // namespace content::art
