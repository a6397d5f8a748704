#pragma once
// The strip behind the save notice's one line (UISaveNotice), 1040 x 64: the
// house's dark translucent panel with a thin gold rim, wide enough for a
// line of 22-point text. Drawn once, when first asked for.

#include "content/art/InterfaceArt.h"

namespace content::art {

inline constexpr glm::vec2 kNoticeStripSize{1040, 64};
// Where the line sits in the strip.
inline constexpr ArtRect kNoticeStripText{{24, 6}, {992, 52}};
InterfaceSprite NoticeStrip();

} // namespace content::art
