#pragma once
// Drum voices for the sequencer's drum tracks. Each hit differs a little from
// the last (its noise comes from the seed), as a real drummer's would.

#include "content/audio/synth/Signal.h"
#include "content/audio/synth/Voice.h"

#include <cstdint>

namespace content::synth {

struct KickTone
{
    float pitch = 50.0f; // where the body settles, Hz
    float punch = 1.0f;  // how hard the pitch drops into it
    float decay = 0.35f; // seconds
    float click = 0.5f;  // the beater's click
    float drive = 1.0f;
};

struct SnareTone
{
    float pitch = 185.0f; // the drum's body
    float snap = 1.0f;    // the wires' rattle against the body
    float decay = 0.16f;
    float drive = 0.5f;
};

Mono Kick(float velocity, std::uint64_t seed, const KickTone& tone = {});
Mono Snare(float velocity, std::uint64_t seed, const SnareTone& tone = {});
// A closed hat ticks; an open one hisses for a while.
Mono HiHat(float velocity, std::uint64_t seed, bool open = false);
Mono Clap(float velocity, std::uint64_t seed);
// A crash cymbal for the top of a section.
Mono Crash(float velocity, std::uint64_t seed);
// A low tom for fills; `pitch` in Hz.
Mono Tom(float velocity, std::uint64_t seed, float pitch = 110.0f);

// The same drums as instruments for a sequencer's tracks (a note's velocity is the hit's).
Instrument KickDrum(const KickTone& tone);
Instrument SnareDrum(const SnareTone& tone);
Instrument HiHats(bool open);
Instrument Claps();
Instrument CrashCymbal();
Instrument TomDrum(float pitch);

} // namespace content::synth
