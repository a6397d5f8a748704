#pragma once
// Square busts of the fighters for the bars and the stage cards.

#include "content/art/FighterArt.h"
#include "content/art/paint/Bitmap.h"

namespace content::art {

// 256 x 256 pixels at one pixel a unit, opaque, facing right; drawn once each.
inline constexpr int kPortraitSize = 256;
std::shared_ptr<engine::Sprite> PortraitOf(FighterLook look);
// The picture itself, drawn anew.
Bitmap DrawPortraitPicture(FighterLook look);

} // namespace content::art
