#pragma once
// Street textures and lights, drawn pixel by pixel from noise so that a whole
// wall or road costs a few milliseconds: brick walls, asphalt, neon tubes.
// All deterministic from their seed.

#include "content/art/paint/Canvas.h"

#include <cstdint>

namespace content::art {

struct BrickStyle
{
    int brickWidth = 34;
    int brickHeight = 15;
    int mortar = 3;
    Color brick = Hex(0xA8553CFF);
    Color mortarColor = Hex(0x8C8478FF);
    // Brick-to-brick change of value, 0..1.
    float variation = 0.14f;
    // Large soft dirt patches, 0..1.
    float grime = 0.25f;
};

// Fills `area` (within the canvas clip) with running-bond brickwork, opaque.
void DrawBrickWall(Canvas& canvas, const IRect& area, const BrickStyle& style, std::uint32_t seed);

// Fills `area` with asphalt: soft patches and grit over `base`, opaque.
void DrawAsphalt(Canvas& canvas, const IRect& area, const Color& base, std::uint32_t seed);

// Lights the open or closed lines of `tubes` as neon of `width`: a wide soft
// glow on what is behind, the coloured tube and its white-hot core.
void DrawNeon(Canvas& canvas, const Path& tubes, float width, const Color& color);

} // namespace content::art
