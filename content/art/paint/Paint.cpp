/*
 * Bakes gradient stops into a ramp of colours, then maps pixels to positions in it. The factories
 * choose m_origin and m_axis so that a pixel's offset from the origin, scaled by the axis, yields
 * the gradient position t. ShadeRow writes only ramp indices, and Canvas looks the colours up when
 * it blends, so the work of mixing stops is done once per paint.
 */
#include "content/art/paint/Paint.h"

#include <algorithm>
#include <cassert>

namespace content::art {

// Needs at least one stop, since the first is read unconditionally.
Paint::Paint(Kind kind, const std::vector<GradientStop>& stops) : m_kind(kind), m_ramp(kSteps)
{
    assert(!stops.empty());
    std::vector<GradientStop> sorted = stops;
    // A stable sort keeps stops with equal t in the caller's order, which makes hard edges
    // possible. With A at 0, B and C at 0.5 and D at 1, entries up to 0.5 run from A to B, and
    // later ones start from C.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.t < b.t; });
    m_color = sorted.front().color;
    // Because t only rises, k never needs to move back, and one walk over the stops serves the
    // whole ramp.
    std::size_t k = 0;
    for (int i = 0; i < kSteps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSteps - 1);
        while (k + 1 < sorted.size() && sorted[k + 1].t < t)
            ++k;
        const GradientStop& a = sorted[k];
        const GradientStop& b = sorted[std::min(k + 1, sorted.size() - 1)];
        // Before the first stop f is 0 and its colour holds. Past the last, a and b are the same
        // stop, so f = 1 holds that colour.
        float f = 0.0f;
        if (t <= a.t)
            f = 0.0f;
        else if (b.t > a.t)
            f = std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f);
        else
            f = 1.0f;
        // Premultiplied mix, back to straight.
        const float alpha = a.color.a + (b.color.a - a.color.a) * f;
        Color c{0.0f, 0.0f, 0.0f, alpha};
        // Each colour counts by its share of the alpha. Halfway from opaque red to transparent
        // black, alpha is 0.5 but wa is 1, so the red does not darken. At zero alpha the division
        // is skipped.
        if (alpha > 0.0f) {
            const float wa = a.color.a * (1.0f - f) / alpha;
            const float wb = b.color.a * f / alpha;
            c.r = a.color.r * wa + b.color.r * wb;
            c.g = a.color.g * wa + b.color.g * wb;
            c.b = a.color.b * wa + b.color.b * wb;
        }
        m_ramp[i] = c;
    }
}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, const std::vector<GradientStop>& stops)
{
    Paint p(Kind::Linear, stops);
    const glm::vec2 d = to - from;
    const float len2 = glm::dot(d, d);
    p.m_origin = from;
    // Dividing by the squared length makes the dot product 0 at `from` and 1 at `to`. Coinciding
    // points give a zero axis, so every pixel takes the first ramp entry.
    p.m_axis = len2 > 0.0f ? d / len2 : glm::vec2{0.0f};
    return p;
}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, const Color& a, const Color& b)
{
    return Linear(from, to, {{0.0f, a}, {1.0f, b}});
}

Paint Paint::Radial(glm::vec2 centre, glm::vec2 radii, const std::vector<GradientStop>& stops)
{
    Paint p(Kind::Radial, stops);
    p.m_origin = centre;
    // Scaling by inverse radii puts t = 1 on the ellipse's edge. A radius of zero or less makes
    // that direction stop counting.
    p.m_axis = {radii.x > 0.0f ? 1.0f / radii.x : 0.0f, radii.y > 0.0f ? 1.0f / radii.y : 0.0f};
    return p;
}

Paint Paint::Radial(glm::vec2 centre, float radius, const Color& inner, const Color& outer)
{
    return Radial(centre, glm::vec2{radius}, {{0.0f, inner}, {1.0f, outer}});
}

void Paint::ShadeRow(int x, int y, int count, std::uint8_t* out) const
{
    // Sampling happens at pixel centres.
    const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    const float scale = static_cast<float>(kSteps - 1);
    switch (m_kind) {
    case Kind::Solid:
        // A plain colour has no ramp: Canvas paints it without shading.
        assert(false);
        return;
    case Kind::Linear: {
        // t grows by the same step from one pixel to the next.
        const float t0 = glm::dot(p - m_origin, m_axis) * scale;
        const float dt = m_axis.x * scale;
        // min and max clamp as std::clamp does, and leave the loop free to run four pixels at a time.
        const auto entry = [scale](float t) {
            // Clamping before the cast keeps the index inside the ramp, and 0.5 rounds to the
            // nearest entry.
            return static_cast<std::uint8_t>(static_cast<int>(std::min(std::max(t, 0.0f), scale) + 0.5f));
        };
        if (dt == 0.0f) {
            // Shaded top to bottom: the whole row is one entry.
            std::fill(out, out + count, entry(t0));
            return;
        }
        for (int i = 0; i < count; ++i)
            out[i] = entry(t0 + dt * static_cast<float>(i));
        return;
    }
    case Kind::Radial:
        for (int i = 0; i < count; ++i) {
            // Distance does not grow evenly along a row, so it is worked out afresh for each
            // pixel.
            const glm::vec2 q{p.x + static_cast<float>(i), p.y};
            out[i] = static_cast<std::uint8_t>(Entry(glm::length((q - m_origin) * m_axis)));
        }
        return;
    }
}

} // namespace content::art
