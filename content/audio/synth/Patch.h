#pragma once
// A small subtractive synthesiser voice: two oscillators and a sub an octave
// down, a resonant low pass with its own envelope, drive, vibrato and a
// slide into the note. Bass, leads, pads, stabs and plucks are patches.

#include "content/audio/synth/Adsr.h"
#include "content/audio/synth/Note.h"
#include "content/audio/synth/Oscillator.h"
#include "content/audio/synth/Signal.h"
#include "content/audio/synth/Svf.h"
#include "content/audio/synth/Voice.h"

#include <cstdint>
#include <vector>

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

// A patch's note made a block at a time.
class PatchVoice final : public Voice
{
public:
    explicit PatchVoice(const Patch& patch);
    void Start(const Note& note, std::uint64_t seed) override;
    std::size_t frames() const override { return m_frames; }
    void Render(float* out, std::size_t n) override;

private:
    // Pitch, cutoff and loudness move slowly next to the sound: they are
    // worked out every few samples, and the loudness ramped in between.
    static constexpr std::size_t kControl = 16;
    void NextChunk();

    Patch m_patch;
    Note m_note;
    std::size_t m_frames = 0;
    std::vector<Oscillator> m_osc; // three a voice of the chord
    Svf m_filter{1000.0f, 0.707f};
    float m_ratio2 = 1.0f;
    float m_baseCutoff = 0.0f;
    float m_driveK = 1.0f;
    float m_driveNorm = 1.0f;
    std::size_t m_next = 0; // first frame of the next chunk
    float m_chunk[kControl] = {};
    std::size_t m_chunkAt = 0; // frames of m_chunk already given
    std::size_t m_chunkSize = 0;
};

} // namespace content::synth
