#pragma once
// The house look in one call: a shape drawn with a dark outline (6 % of its
// thickness), its base colour, a shadow tone on the side away from the light
// and one highlight on the side toward it.
//
//     DrawToon(canvas, Shape::Capsule(shoulder, elbow, 14, 11), {.base = Hex(0xF2EEE4FF)});

#include "content/art/paint/Canvas.h"
#include "content/art/paint/Shape.h"

#include <optional>

namespace content::art {

struct ToonStyle
{
    Color base;
    // Toward the light, in bitmap coordinates (y down): up and to the left by default.
    glm::vec2 light{-0.55f, -0.83f};
    // Outline width in pixels; below zero, 6 % of the shape's thickness (at least 1 px).
    float outlineWidth = -1.0f;
    // How far the shadow side reaches in from the far edge, in thicknesses.
    float shadowDepth = 0.3f;
    // Strength of the highlight; 0 leaves it out.
    float highlight = 0.8f;
    // Tones worked out from the base unless given.
    std::optional<Color> shadowColor = std::nullopt;
    std::optional<Color> highlightColor = std::nullopt;
    std::optional<Color> outlineColor = std::nullopt;
};

// The three tones a style paints with, as DrawToon would choose them.
Color ToonShadow(const ToonStyle& style);
Color ToonHighlight(const ToonStyle& style);
Color ToonOutline(const ToonStyle& style);
float ToonOutlineWidth(const Shape& shape, const ToonStyle& style);

void DrawToon(Canvas& canvas, const Shape& shape, const ToonStyle& style);

} // namespace content::art
