#pragma once
// A single-stroke capital font for signs drawn as lines (neon tubes, painted
// shop lettering): A-Z, 0-9 and - . ! ? ' : + /. Lower case draws as upper
// case; anything else leaves a space. Letters sit on an 8 x 12 grid with a
// gap of 4 between them, scaled so the capitals are `height` pixels tall.

#include "content/art/paint/Path.h"

#include <string_view>
#include <vector>

namespace content::art {

using Polyline = std::vector<glm::vec2>;

// The centre lines of the text's strokes, from `topLeft`.
std::vector<Polyline> StrokeText(std::string_view text, glm::vec2 topLeft, float height);
// How wide StrokeText draws (from the first letter's left to the last letter's right).
float StrokeTextWidth(std::string_view text, float height);
// The text as open contours, ready to stroke or to light as neon.
Path StrokeTextPath(std::string_view text, glm::vec2 topLeft, float height);

} // namespace content::art
