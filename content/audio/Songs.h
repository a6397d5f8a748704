#pragma once
// The game's music as recipes: three fight loops, the menu loop and the two
// result jingles. Loops repeat seamlessly; jingles ring out and end.

#include "content/audio/synth/Signal.h"

#include <cstdint>

namespace content::songs {

// 140 BPM, A minor, 16 bars: driving street rock, power-chord stabs, a riff in the second half.
synth::Stereo Asphalt(std::uint64_t seed);
// 124 BPM, D minor, 16 bars: neon-night synth drive with pulsing octave bass and echoing lead.
synth::Stereo Neon(std::uint64_t seed);
// 165 BPM, E minor, 16 bars: a rooftop breakbeat with a gritty bass and square-wave runs.
synth::Stereo Rooftop(std::uint64_t seed);
// 92 BPM, C minor, 8 bars: a laid-back swung groove for the menus.
synth::Stereo Menu(std::uint64_t seed);

synth::Stereo WinJingle(std::uint64_t seed);
synth::Stereo LoseJingle(std::uint64_t seed);

} // namespace content::songs
