#pragma once
// Turns a path into coverage. Each pixel row is sampled on 16 sub-rows; along
// each sub-row the covered length of every pixel is exact, so edges are
// smooth in every direction and a pixel half inside a shape reads half.

#include "content/art/paint/Mask.h"
#include "content/art/paint/Path.h"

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

} // namespace content::art
