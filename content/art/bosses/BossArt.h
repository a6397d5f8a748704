#pragma once
// The bosses' skill effects, drawn by code with the art toolkit. World
// sprites at 100 pixels a world unit; each is drawn the first time it is
// asked for and kept.

#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace content::art {

// The street mystic's bolt, frame by frame: the strike, its flicker, and the
// light dying away in sparks. 1.3 x 2.6 units; the pivot sits 1 unit above
// the splash where the bolt meets the street.
inline constexpr float kBoltStrikeBelowPivot = 1.0f;
std::vector<std::shared_ptr<engine::Sprite>> MysticBoltFrames();
// The light the mystic gathers between raised hands, 0.9 units across.
std::shared_ptr<engine::Sprite> CastGlow();

enum class ImpactKind
{
    Dust, // the thug's haymaker, the wrestler's slam
    Gold, // the crime boss's crushing blow
};
// A flat shock ring on the street where a heavy blow lands, 1.8 x 0.6 units.
std::shared_ptr<engine::Sprite> ImpactRing(ImpactKind kind);
// The ninja's slash, a bright crescent 1.5 x 1.0 units, sweeping forward.
std::shared_ptr<engine::Sprite> SlashArc();
// Rush streaks trailing behind a charge, 1.3 x 0.8 units, pivot at their front end.
std::shared_ptr<engine::Sprite> SpeedLines();

} // namespace content::art
