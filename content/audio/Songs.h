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

// A jingle's score, played once: cut after `longest` seconds (0: when it has
// rung out), its last `fade` seconds faded out, mastered to `peak`.
struct Jingle
{
    synth::Sequencer score;
    float fade = 0.3f;
    float longest = 0.0f;
    float peak = 0.88f;
};
Jingle Win();
Jingle Lose();
// A jingle made whole, before and after mastering.
synth::Stereo Unmastered(const Jingle& jingle, std::uint64_t seed);
synth::Stereo Render(const Jingle& jingle, std::uint64_t seed);

} // namespace content::songs
