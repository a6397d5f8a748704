#pragma once
// The hero's skill effects, drawn by code the first time they are asked for:
// the ring of light and the bomb of skill 1, the dark orb and the travelling
// dark wave of skill 2, and the flame column of skill 3 (two frames that
// flicker). World sprites; sizes in world units at scale 1.

#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace content::art {

// A ring of gold-white light, 2 x 2, pivot at its centre.
std::shared_ptr<engine::Sprite> SkillRing();
// A starburst explosion, 1.6 x 1.6, pivot at its centre.
std::shared_ptr<engine::Sprite> SkillBomb();
// A ball of dark energy with a violet rim, 0.64 x 0.64, pivot at its centre.
std::shared_ptr<engine::Sprite> DarkOrb();
// The wave: a crescent of dark energy travelling right, trailing wisps,
// 1.6 x 1.8, pivot at its centre.
std::shared_ptr<engine::Sprite> DarkWave();
// The flame column, 1.1 x 2.4, pivot at its foot: two frames.
std::vector<std::shared_ptr<engine::Sprite>> FlameColumnFrames();

} // namespace content::art
