#pragma once
// A sheet of samples of everything the art toolkit draws, one labelled cell
// each: a cutout limb, a head, a fist, a ground shadow, asphalt with road
// markings, brick, neon, a spark, lit windows, the health pickup, an interface
// panel, HP and MP bars, a radial cooldown at 30 %, gold coins and a street.
// For a human to check the house look; tests write it out on request.

#include "content/art/paint/Bitmap.h"

namespace content::art {

// Cells of this size, in a grid of this many columns and rows.
inline constexpr int kProofCell = 256;
inline constexpr int kProofColumns = 5;
inline constexpr int kProofRows = 3;

// Always the same picture (every texture is seeded).
Bitmap DrawProofSheet();

} // namespace content::art
