#pragma once
// Turns a path into coverage: the exact share of each pixel's area inside the
// path, so edges are smooth at every angle and a pixel half inside reads half.
// Where several edges cross one pixel their shares add up: exact while they
// do not overlap within that pixel, a close blend where they do.

#include "content/art/paint/Mask.h"
#include "content/art/paint/Path.h"

#include <type_traits>

namespace content::art {

// Which parts of overlapping or self-crossing contours are inside.
//   NonZero  anything wound round at all: overlapping shapes make their union.
//   EvenOdd  inside an odd number of contours: overlaps cut holes.
enum class FillRule
{
    NonZero,
    EvenOdd,
};

// The coverage of `path` inside `clip` (usually the target bitmap's bounds).
// Contours are closed for filling whether or not they were closed.
Mask Rasterize(const Path& path, FillRule rule, const IRect& clip);

// The same, handed over a row at a time, top to bottom, without a mask:
// `row(y, x, cover, count)` gets coverage for pixels x .. x + count - 1 of
// row y: only the parts that can be non-zero, left to right, so a row may
// come in several runs (inside a ring) or not at all.
// The callable is borrowed for the call, never copied: no allocation per fill.
class CoverageRow
{
public:
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, CoverageRow>) CoverageRow(F&& row)
        : m_row(const_cast<void*>(static_cast<const void*>(&row))),
          m_call([](void* f, int y, int x, const float* cover, int count) {
              (*static_cast<std::remove_reference_t<F>*>(f))(y, x, cover, count);
          })
    {
    }
    void operator()(int y, int x, const float* cover, int count) const { m_call(m_row, y, x, cover, count); }

private:
    void* m_row;
    void (*m_call)(void*, int, int, const float*, int);
};
void RasterizeRows(const Path& path, FillRule rule, const IRect& clip, const CoverageRow& row);

} // namespace content::art
