#pragma once
// The fight scene's own pictures: the street stages, the screen fader, the
// intro banners and the hit sparks.
//
// Stage geometry, in world units. A stage picture is kStagePictureWidth wide
// and kStagePictureHeight tall, pivot at its centre; the map manager shows it
// on two background pieces side by side, centred at (kStagePieceX[i],
// kStagePictureCentreY), so the picture tiles: its left and right edges meet
// without a seam. The fight camera looks from y = kStagePictureCentreY with a
// half-height of 3.6 when wide and 1.9 when close, and shows no more of the
// street than x = -6.4 to 14.94 (its x between 0 and 8.54 when wide) unless
// both fighters need more; a view taller than the picture (fighters far
// apart, a narrow screen) sees each piece go on mirrored above and below.
// Inside the picture (world y): the walls of the buildings stand on the back
// edge of the pavement at kPavementBackY; fighters walk from y = -0.6 (on the
// pavement) to y = -2.0 (the road's front); the road with its markings lies
// between kRoadBackY and kKerbY; the kerb and the front pavement run below.

#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace content::art {

inline constexpr int kStagePictureCount = 3; // 0 day, 1 dusk, 2 neon night
inline constexpr float kStagePictureWidth = 12.0f;
inline constexpr float kStagePictureHeight = 7.6f;
inline constexpr float kStagePictureCentreY = -0.4f;
inline constexpr float kStagePieceX[2] = {-0.5f, 11.5f};
inline constexpr float kPavementBackY = -0.35f;
inline constexpr float kRoadBackY = -0.8f;
inline constexpr float kKerbY = -2.15f;

// One street in one light, painted when first shown. It is kept while
// something holds it (a fight keeps the one it shows, 5.7 MB) and let go with
// the last holder; asking while it is held returns the same picture.
std::shared_ptr<engine::Sprite> StagePicture(int index);

// The screen fader's cover panel, for the top half and the bottom half of the
// screen: kFaderPanelSize canvas units, wider than the widest screen and
// centred on it (the halves overlap a little), pivot at the edge it closes
// from (top panel: its top edge; bottom panel: its bottom edge). It is two
// pictures shown as one: the body, the whole panel's size, soft and so
// painted at a quarter of it (drawn stretched), and over it the sharp edge
// along the zig-zag seam at full size, kFaderEdgeHeight high, at the far side
// of the panel from the screen's edge (its pivot there).
// Wider than the widest screen (21:9, 1680 units) by whole teeth, so that
// centred on any screen the zig-zag meets itself as on 16:9.
inline constexpr glm::vec2 kFaderPanelSize{1792, 380};
inline constexpr float kFaderEdgeHeight = 84.0f;
struct FaderPanelPictures
{
    std::shared_ptr<engine::Sprite> body;
    std::shared_ptr<engine::Sprite> edge;
};
FaderPanelPictures FaderPanel(bool top);
// The single-play intro banner ("FIGHT!") and the versus round banner ("ROUND").
std::shared_ptr<engine::Sprite> FightBanner();
std::shared_ptr<engine::Sprite> RoundBanner();
// The round number shown beside the round banner: index = rounds already
// finished (0 shows "1", 1 shows "2", 2 shows "3").
std::shared_ptr<engine::Sprite> RoundNumber(int index);
// Where the round number's centre rests, right of the round banner's centre
// (canvas units): the banner's word stands to the left of it and leaves a
// round socket there for the number to land in.
inline constexpr float kRoundNumberX = 194.0f;

// Frames of a hit spark: white-yellow for the hero's blows, red-orange for the bosses'.
const std::vector<std::shared_ptr<engine::Sprite>>& HitSparkFrames(bool herosBlow);

} // namespace content::art
