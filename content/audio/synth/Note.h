#pragma once
// One note (or chord) as an instrument is asked to play it, and note names.

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace content::synth {

struct Note
{
    static constexpr int kMaxVoices = 6;
    // The note's pitch in Hz, or a chord's pitches; none for drums.
    std::array<float, kMaxVoices> frequencies{};
    int voices = 0;
    float velocity = 0.8f; // 0..1
    float length = 0.1f;   // seconds the note is held

    static Note At(float frequency, float velocity = 0.8f, float length = 0.1f)
    {
        Note n;
        n.frequencies[0] = frequency;
        n.voices = 1;
        n.velocity = velocity;
        n.length = length;
        return n;
    }
    float frequency() const { return voices > 0 ? frequencies[0] : 0.0f; }
};

// "a4" is 440 Hz; "c#3", "eb2", "b0". Octaves as on a piano (c4 is middle C).
std::optional<float> NoteFrequency(std::string_view name);
inline float Semitones(float semis) { return std::exp2(semis / 12.0f); }

} // namespace content::synth
