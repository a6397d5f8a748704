#pragma once
// One note as an instrument is asked to play it, and note names.

#include <cmath>
#include <optional>
#include <string_view>

namespace content::synth {

struct Note
{
    float frequency = 0.0f; // Hz; 0 for drums
    float velocity = 0.8f;  // 0..1
    float length = 0.1f;    // seconds the note is held
};

// "a4" is 440 Hz; "c#3", "eb2", "b0". Octaves as on a piano (c4 is middle C).
std::optional<float> NoteFrequency(std::string_view name);
inline float Semitones(float semis) { return std::exp2(semis / 12.0f); }

} // namespace content::synth
