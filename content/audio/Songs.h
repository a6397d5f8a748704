#pragma once
// The game's music as recipes: three fight loops, the menu loop and the two
// result jingles. Loops repeat seamlessly; jingles ring out and end.

#include "content/audio/synth/Sequencer.h"
#include "content/audio/synth/Signal.h"

#include <cstdint>

namespace content::songs {

// A loop's score and the peak it is mastered to.
struct Loop
{
    synth::Sequencer score;
    float peak = 0.88f;
};

// 140 BPM, A minor, 16 bars: driving street rock, power-chord stabs, a riff in the second half.
Loop Asphalt();
// 124 BPM, D minor, 16 bars: neon-night synth drive with pulsing octave bass and echoing lead.
Loop Neon();
// 165 BPM, E minor, 16 bars: a rooftop breakbeat with a gritty bass and square-wave runs.
Loop Rooftop();
// 92 BPM, C minor, 8 bars: a laid-back swung groove for the menus.
Loop Menu();
// A loop made whole and scaled to its peak (see Sounds.h for the clips the game plays).
synth::Stereo Render(const Loop& loop, std::uint64_t seed);

synth::Stereo WinJingle(std::uint64_t seed);
synth::Stereo LoseJingle(std::uint64_t seed);

} // namespace content::songs
