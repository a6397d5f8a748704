#pragma once
// The screen shapes the game fills, and how the interface scales on them.
//
// Phones run from 16:9 to 21:9 and tablets to 4:3. A window of any shape in
// that range is the game's view, edge to edge: the world shows more or less
// width at the camera's height, and the interface keeps its 720-unit
// reference height while its width follows the screen (960 units at 4:3,
// 1280 at 16:9, 1680 at 21:9). Only a window narrower than 4:3 or wider
// than 21:9 shows bars: the view is the largest rectangle of the nearest
// shape in range, centred.

#include <glm/glm.hpp>

namespace engine {

inline constexpr float kNarrowestAspect = 4.0f / 3.0f;
inline constexpr float kWidestAspect = 21.0f / 9.0f;

// The game's view in an area of `area` pixels: x, y of its top-left corner
// from the area's, then its width and height. Empty for an empty area.
glm::ivec4 FitView(glm::ivec2 area);

// Screen pixels per canvas unit on a view of this size: the reference height
// spans the view's height.
float CanvasScale(glm::ivec2 view);

} // namespace engine
