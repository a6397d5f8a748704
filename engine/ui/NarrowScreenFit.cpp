/*
 * Turns the canvas width into one x and y scale for the element, and writes it to the transform
 * only when it differs.
 */
#include "engine/ui/NarrowScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

float NarrowScreenFit::ScaleFor(float canvasWidth) const
{
    if (fullWidth <= 0.0f || canvasWidth <= 0.0f)
        return 1.0f;
    // With fullWidth 1280, a 960-unit canvas gives 0.75, and a 1600-unit one gives 1.25, capped to
    // 1.
    return std::min(1.0f, canvasWidth / fullWidth);
}

void NarrowScreenFit::Apply()
{
    const Canvas* canvas = Canvas::Of(*this);
    if (!canvas)
        return;
    const float s = ScaleFor(canvas->size().x);
    const glm::vec3 scale{s, s, 1.0f};
    if (transform().localScale() != scale)
        transform().SetLocalScale(scale);
}

} // namespace engine
