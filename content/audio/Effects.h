#pragma once
// The game's sound effects as recipes: each makes the same sound from the
// same seed. Sounds.cpp registers them; tools and tests may call them directly.

#include "content/audio/synth/Signal.h"

#include <cstdint>

namespace content::sfx {

synth::Mono HitLight(std::uint64_t seed);
synth::Mono HitHeavy(std::uint64_t seed);
synth::Mono Swing(std::uint64_t seed, float seconds);
synth::Mono SwingHeavy(std::uint64_t seed);
synth::Mono Step(std::uint64_t seed);
// A grunt; `vowel` 0 is "uh", 1 is "oh".
synth::Mono Hurt(std::uint64_t seed, int vowel);
synth::Mono Knockdown(std::uint64_t seed);
synth::Mono Death(std::uint64_t seed);

synth::Mono Skill1Air(std::uint64_t seed);
synth::Mono Skill1Bomb(std::uint64_t seed);
synth::Mono Skill2Air(std::uint64_t seed);
synth::Mono Skill2Feng(std::uint64_t seed);
synth::Mono Skill3Air(std::uint64_t seed);
synth::Mono Skill3Feng(std::uint64_t seed);
synth::Mono Skill3Hit(std::uint64_t seed);

synth::Mono Click(std::uint64_t seed);

} // namespace content::sfx
