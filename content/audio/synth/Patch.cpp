/*
 * Plays a patch's notes in short chunks. Start sets up the oscillators, filter and length,
 * NextChunk mixes, filters, drives and levels the next stretch, and Render copies it out in blocks
 * of the size asked for. Bend and cutoff are worked out once a chunk. Chunk edges follow the note
 * and not the blocks, so a note and seed give the same samples however they are fetched;
 * Patch::Render takes them in one go.
 */
#include "content/audio/synth/Patch.h"

#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Svf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::synth {

Mono Patch::Render(const Note& note, std::uint64_t seed) const
{
    PatchVoice voice(*this);
    voice.Start(note, seed);
    Mono out(voice.frames());
    voice.Render(out.data(), out.size());
    return out;
}

PatchVoice::PatchVoice(const Patch& patch) : m_patch(patch)
{
    // Three oscillators a voice. Clearing in Start keeps this room, so a new note needs no more
    // memory for them.
    m_osc.reserve(static_cast<std::size_t>(3 * Note::kMaxVoices));
}

void PatchVoice::Start(const Note& note, std::uint64_t seed)
{
    const Patch& p = m_patch;
    m_note = note;
    m_frames = FramesFor(p.amp.Length(note.length));
    // A note without pitches still gets one voice, at 0 Hz, so a noise patch can sound.
    const int voices = std::max(note.voices, 1);
    Rng rng(seed);
    // One set of oscillators a voice, all through one filter: a chord costs little more than a note.
    // Free-running phases, so repeated notes do not all start alike.
    m_osc.clear();
    for (int v = 0; v < voices; ++v) {
        m_osc.emplace_back(p.wave, rng.NextU64(), rng.Uniform());
        m_osc.emplace_back(p.wave2, rng.NextU64(), rng.Uniform());
        m_osc.emplace_back(Wave::Sine, 1, 0.0f);
        m_osc[m_osc.size() - 3].pulseWidth = m_osc[m_osc.size() - 2].pulseWidth = p.pulseWidth;
    }
    m_ratio2 = Semitones(p.detune2);
    const float root = note.frequency();
    // With keyTrack 1, a root an octave above 261.63 Hz doubles the cutoff; without a pitch the
    // cutoff stays as set.
    m_baseCutoff =
        p.cutoff * (p.keyTrack > 0.0f && root > 0.0f ? std::pow(root / 261.63f, p.keyTrack) : 1.0f);
    m_filter = Svf(m_baseCutoff, p.resonance);
    m_driveK = 1.0f + p.drive;
    m_driveNorm = p.drive > 0.0f ? 1.0f / SoftClip(m_driveK) : 1.0f;
    m_next = 0;
    m_chunkAt = m_chunkSize = 0;
}

void PatchVoice::NextChunk()
{
    const Patch& p = m_patch;
    const std::size_t block = m_next;
    const float dt = 1.0f / kRate;
    const float t = static_cast<float>(block) * dt;
    float semis = 0.0f;
    if (p.vibratoDepth > 0.0f)
        semis += p.vibratoDepth * std::sin(kTwoPi * p.vibratoRate * t) * std::min(1.0f, t * 4.0f);
    // A slide of -12 starts an octave low, is 6 semitones low halfway through `slideTime` and
    // reaches the note at its end.
    if (p.slide != 0.0f && t < p.slideTime)
        semis += p.slide * (1.0f - t / p.slideTime);
    const float bend = semis != 0.0f ? Semitones(semis) : 1.0f;
    if (p.filterEnvOctaves != 0.0f)
        m_filter.Set(m_baseCutoff * std::exp2(p.filterEnvOctaves * p.filterEnv.At(t, m_note.length)),
                     p.resonance);
    const float level0 = p.amp.At(t, m_note.length) * m_note.velocity;
    // The level where the next chunk starts: the ramp below heads for it, so the loudness does not
    // step at chunk edges.
    const float level1 = p.amp.At(t + kControl * dt, m_note.length) * m_note.velocity;
    const std::size_t size = std::min(m_frames, block + kControl) - block;
    float* chunk = m_chunk;
    std::fill(chunk, chunk + kControl, 0.0f);
    const int voices = std::max(m_note.voices, 1);
    for (int v = 0; v < voices; ++v) {
        const float freq = m_note.frequencies[static_cast<std::size_t>(v)] * bend;
        // Three a voice, in the order Start made them: main wave, second wave, sub.
        Oscillator* o = &m_osc[static_cast<std::size_t>(3 * v)];
        o[0].Add(chunk, size, freq, 1.0f);
        if (p.level2 > 0.0f)
            o[1].Add(chunk, size, freq * m_ratio2, p.level2);
        if (p.subLevel > 0.0f)
            o[2].Add(chunk, size, freq * 0.5f, p.subLevel);
    }
    for (std::size_t i = 0; i < size; ++i) {
        float v = m_filter.Process(chunk[i]).low;
        if (p.drive > 0.0f)
            v = SoftClip(m_driveK * v) * m_driveNorm;
        const float k = static_cast<float>(i) * (1.0f / kControl);
        chunk[i] = v * (level0 + (level1 - level0) * k);
    }
    m_next = block + size;
    m_chunkAt = 0;
    m_chunkSize = size;
}

void PatchVoice::Render(float* out, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        // The chunk is used up, or none is made yet, as Start sets both to 0.
        if (m_chunkAt == m_chunkSize) {
            if (m_next >= m_frames)
                break;
            NextChunk();
        }
        const std::size_t take = std::min(n - done, m_chunkSize - m_chunkAt);
        std::copy_n(m_chunk + m_chunkAt, take, out + done);
        m_chunkAt += take;
        done += take;
    }
    std::fill(out + done, out + n, 0.0f);
}

} // namespace content::synth
