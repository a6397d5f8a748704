#pragma once
// Coverage: how much of each pixel a shape covers, 0..1, over the shape's own
// bounding rectangle (pixel coordinates of the target). Masks combine before
// they are painted: the shadow side of a limb is the limb minus itself moved
// toward the light, a highlight is a small shape kept inside the limb.

#include "content/art/paint/Rect.h"

#include <vector>

namespace content::art {

class Mask
{
public:
    Mask() = default;
    explicit Mask(const IRect& bounds);

    const IRect& bounds() const { return m_bounds; }
    bool empty() const { return m_bounds.empty(); }
    // Coverage at a target pixel; 0 outside the bounds.
    float At(int x, int y) const;
    // The row of target row y (which must lie inside the bounds), from bounds().x.
    float* Row(int y) { return m_cover.data() + static_cast<std::size_t>(y - m_bounds.y) * m_bounds.w; }
    const float* Row(int y) const
    {
        return m_cover.data() + static_cast<std::size_t>(y - m_bounds.y) * m_bounds.w;
    }

    // Keeps only what is in both (product).
    void Intersect(const Mask& other);
    // Takes `other` away (this x (1 - other)).
    void Subtract(const Mask& other);
    // Adds `other` (the larger coverage of the two), growing the bounds to hold both.
    void Unite(const Mask& other);
    // Multiplies coverage by k (kept within 0..1).
    void Scale(float k);
    // Softens: `passes` box blurs of `radius`; the bounds grow so nothing is lost.
    void Blur(int radius, int passes = 3);
    // Sum of coverage: the covered area in pixels.
    double Total() const;

private:
    IRect m_bounds;
    std::vector<float> m_cover;
};

} // namespace content::art
