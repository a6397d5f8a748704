/*
 * Holds coverage as rows of floats over a rectangle in target coordinates and combines such
 * rectangles pixel by pixel. Two masks are lined up by subtracting each one's own left edge from
 * the shared column. Intersect, Blur and a growing Unite build a new mask and move it in, so row
 * pointers taken earlier must not be kept across them.
 */
#include "content/art/paint/Mask.h"

#include "content/art/paint/Blend.h"

#include <algorithm>

namespace content::art {

// The size is read from the normalised m_bounds, which relies on m_bounds being declared before
// m_cover.
Mask::Mask(const IRect& bounds)
    : m_bounds(bounds.empty() ? IRect{} : bounds),
      m_cover(static_cast<std::size_t>(m_bounds.w) * static_cast<std::size_t>(m_bounds.h), 0.0f)
{
}

float Mask::At(int x, int y) const
{
    return m_bounds.Contains(x, y) ? Row(y)[x - m_bounds.x] : 0.0f;
}

void Mask::Intersect(const Mask& other)
{
    const IRect both = m_bounds.Intersect(other.m_bounds);
    Mask out(both);
    for (int y = both.y; y < both.bottom(); ++y) {
        const float* a = Row(y) + (both.x - m_bounds.x);
        const float* b = other.Row(y) + (both.x - other.m_bounds.x);
        float* o = out.Row(y);
        for (int i = 0; i < both.w; ++i)
            o[i] = a[i] * b[i];
    }
    *this = std::move(out);
}

void Mask::Subtract(const Mask& other)
{
    // Outside the overlap the other coverage counts as zero, so those pixels and the bounds stay
    // as they are. Inside, 0.8 minus 0.25 leaves 0.8 x 0.75 = 0.6.
    const IRect both = m_bounds.Intersect(other.m_bounds);
    for (int y = both.y; y < both.bottom(); ++y) {
        float* a = Row(y) + (both.x - m_bounds.x);
        const float* b = other.Row(y) + (both.x - other.m_bounds.x);
        for (int i = 0; i < both.w; ++i)
            a[i] *= 1.0f - b[i];
    }
}

void Mask::Unite(const Mask& other)
{
    if (other.empty())
        return;
    const IRect all = m_bounds.Union(other.m_bounds);
    // When the other mask already fits inside, the existing buffer is used without copying.
    if (all != m_bounds) {
        Mask grown(all);
        for (int y = m_bounds.y; y < m_bounds.bottom(); ++y)
            std::copy_n(Row(y), m_bounds.w, grown.Row(y) + (m_bounds.x - all.x));
        *this = std::move(grown);
    }
    for (int y = other.m_bounds.y; y < other.m_bounds.bottom(); ++y) {
        float* a = Row(y) + (other.m_bounds.x - m_bounds.x);
        const float* b = other.Row(y);
        for (int i = 0; i < other.m_bounds.w; ++i)
            a[i] = std::max(a[i], b[i]);
    }
}

void Mask::Scale(float k)
{
    for (float& v : m_cover)
        v = std::clamp(v * k, 0.0f, 1.0f);
}

void Mask::Blur(int radius, int passes)
{
    if (radius <= 0 || passes <= 0 || empty())
        return;
    // Each pass spreads coverage by one radius per side, so three passes of radius 4 need a margin
    // of 12.
    const int grow = radius * passes;
    const IRect all = m_bounds.Grown(grow);
    Mask grown(all);
    for (int y = m_bounds.y; y < m_bounds.bottom(); ++y)
        std::copy_n(Row(y), m_bounds.w, grown.Row(y) + grow);
    detail::BoxBlurPlane(grown.m_cover.data(), all.w, all.h, 1, radius, passes);
    // Running sums leave tiny negative crumbs; coverage never goes below zero.
    for (float& v : grown.m_cover)
        v = std::clamp(v, 0.0f, 1.0f);
    *this = std::move(grown);
}

double Mask::Total() const
{
    // Summed in double, since a large float total would swallow small coverages.
    double sum = 0.0;
    for (const float v : m_cover)
        sum += v;
    return sum;
}

} // namespace content::art
