/*
 * Integer rectangles with the set operations a painter needs. The right and bottom edges lie one
 * past the last covered pixel, so rectangles that merely touch share no pixel, and a width or
 * height of zero or less counts as empty.
 */
#pragma once
// An integer pixel rectangle: x, y is the top-left pixel, w by h pixels.

#include <algorithm>

namespace content::art {

struct IRect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    bool Overlaps(const IRect& o) const
    {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // Gives the all-zero rectangle when nothing is shared, never a negative size: x 0 to 4 against
    // x 4 to 8 makes x0 and x1 both 4, so there is no overlap.
    IRect Intersect(const IRect& o) const
    {
        const int x0 = std::max(x, o.x);
        const int y0 = std::max(y, o.y);
        const int x1 = std::min(right(), o.right());
        const int y1 = std::min(bottom(), o.bottom());
        return x1 > x0 && y1 > y0 ? IRect{x0, y0, x1 - x0, y1 - y0} : IRect{};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    IRect Union(const IRect& o) const
    {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        const int x0 = std::min(x, o.x);
        const int y0 = std::min(y, o.y);
        return {x0, y0, std::max(right(), o.right()) - x0, std::max(bottom(), o.bottom()) - y0};
    }
    // A negative d shrinks; a width of 4 grown by -2 becomes 0, which is empty.
    IRect Grown(int d) const { return {x - d, y - d, w + 2 * d, h + 2 * d}; }
    bool operator==(const IRect&) const = default;
};

} // namespace content::art
