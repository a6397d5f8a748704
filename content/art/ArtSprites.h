#pragma once
// Turning toolkit bitmaps into engine sprites.

#include "content/art/paint/Bitmap.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace content::art {

// A sprite of the whole bitmap, `pixelsPerUnit` pixels to a world unit (for
// interface pictures: to a canvas unit), pivot given as 0..1 from the bottom-left.
std::shared_ptr<engine::Sprite> MakeSprite(const Bitmap& bitmap, std::string name,
                                           glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

// The same, drawn only when something first reads its pixels; `width` and
// `height` must be those of the bitmap `draw` returns.
std::shared_ptr<engine::Sprite> MakeLazySprite(int width, int height, std::function<Bitmap()> draw, std::string name,
                                               glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

} // namespace content::art
