/*
 * Fits the game's view into a window, adding bars only outside the allowed range of shapes, and
 * scales the canvas to it.
 */
#include "engine/render/ScreenShape.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec4 FitView(glm::ivec2 area)
{
    if (area.x <= 0 || area.y <= 0)
        return glm::ivec4(0);
    const float aspect = static_cast<float>(area.x) / static_cast<float>(area.y);
    int w = area.x;
    int h = area.y;
    // Rounded to the nearest pixel, never past the area.
    if (aspect > kWidestAspect)
        w = std::min(area.x, static_cast<int>(std::lround(static_cast<float>(area.y) * kWidestAspect)));
    else if (aspect < kNarrowestAspect)
        h = std::min(area.y, static_cast<int>(std::lround(static_cast<float>(area.x) / kNarrowestAspect)));
    // Halving the spare pixels centres the view: a 2560x1080 area gives w = 2520 and x = 20.
    return {(area.x - w) / 2, (area.y - h) / 2, w, h};
}

float CanvasScale(glm::ivec2 view) { return view.y > 0 ? static_cast<float>(view.y) / kCanvasHeight : 1.0f; }

} // namespace engine
