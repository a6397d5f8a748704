#pragma once
// A small subtractive synthesiser voice: two oscillators and a sub an octave
// down, a resonant low pass with its own envelope, drive, vibrato and a
// slide into the note. Bass, leads, pads, stabs and plucks are patches.

#include "content/audio/synth/Adsr.h"
#include "content/audio/synth/Note.h"
#include "content/audio/synth/Oscillator.h"
#include "content/audio/synth/Signal.h"

#include <cstdint>

namespace content::synth {

struct Patch
{
    Wave wave = Wave::Saw;
    Wave wave2 = Wave::Saw;
    float level2 = 0.0f;  // second oscillator's level
    float detune2 = 0.0f; // its offset in semitones (0.1 thickens, 12 is an octave)
    float subLevel = 0.0f;
    float pulseWidth = 0.5f;

    Adsr amp{0.005f, 0.1f, 0.7f, 0.1f};
    float cutoff = 18000.0f;
    float resonance = 0.707f;
    float filterEnvOctaves = 0.0f; // how far the filter envelope opens the cutoff
    Adsr filterEnv{0.001f, 0.15f, 0.0f, 0.1f};
    float keyTrack = 0.0f; // 1: the cutoff follows the note's pitch

    float drive = 0.0f;
    float vibratoRate = 5.0f;
    float vibratoDepth = 0.0f; // semitones
    float slide = 0.0f;        // semitones the note starts away from its pitch
    float slideTime = 0.05f;

    Mono Render(const Note& note, std::uint64_t seed) const;
};

} // namespace content::synth
