#pragma once
// The part of a quad that a fill shows (progress bars, cooldown covers), as a
// triangle fan in the quad's own coordinates: (0, 0) is its bottom-left
// corner, (1, 1) its top-right. Back ends map the points onto the item's
// corners and its texture, so the picture is cut, never squeezed.

#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

struct FillShape
{
    // A fan around points[0]; fewer than three points draw nothing.
    std::array<glm::vec2, 8> points{};
    int count = 0;
    // An upright rectangle of the quad, from points[0] (bottom-left) to points[2] (top-right).
    bool rectangle = false;

    bool empty() const { return count < 3; }
    // Share of the quad covered, 0..1 (the polygon's area).
    float Area() const;

    // What an item with this fill shows. FillMethod::None shows the whole quad.
    // Horizontal: origin 0 fills from the left, 1 from the right. Vertical:
    // origin 0 from the bottom, 1 from the top. Radial360: origin 0 bottom,
    // 1 right, 2 top, 3 left; the pie sweeps clockwise unless told otherwise.
    static FillShape Of(FillMethod method, float amount, int origin, bool clockwise);
    static FillShape Of(const DrawItem& item)
    {
        return Of(item.fill, item.fillAmount, item.fillOrigin, item.fillClockwise);
    }
};

// A point of a quad given by its corners (bottom-left, bottom-right,
// top-right, top-left) at quad coordinates st.
glm::vec2 QuadPoint(const std::array<glm::vec2, 4>& corners, glm::vec2 st);

} // namespace engine
