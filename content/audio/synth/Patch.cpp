#include "content/audio/synth/Patch.h"

#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Svf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::synth {

Mono Patch::Render(const Note& note, std::uint64_t seed) const
{
    const std::size_t n = FramesFor(amp.Length(note.length));
    Mono out(n, 0.0f);
    const int voices = std::max(note.voices, 1);
    Rng rng(seed);
    // One set of oscillators a voice, all through one filter: a chord costs little more than a note.
    // Free-running phases, so repeated notes do not all start alike.
    std::vector<Oscillator> osc;
    osc.reserve(static_cast<std::size_t>(3 * voices));
    for (int v = 0; v < voices; ++v) {
        osc.emplace_back(wave, rng.NextU64(), rng.Uniform());
        osc.emplace_back(wave2, rng.NextU64(), rng.Uniform());
        osc.emplace_back(Wave::Sine, 1, 0.0f);
        osc[osc.size() - 3].pulseWidth = osc[osc.size() - 2].pulseWidth = pulseWidth;
    }
    const float ratio2 = Semitones(detune2);
    const float root = note.frequency();
    const float baseCutoff =
        cutoff * (keyTrack > 0.0f && root > 0.0f ? std::pow(root / 261.63f, keyTrack) : 1.0f);
    Svf filter(baseCutoff, resonance);

    // Pitch, cutoff and loudness move slowly next to the sound: work them out
    // every few samples and ramp the loudness in between.
    constexpr std::size_t kControl = 16;
    const float driveK = 1.0f + drive;
    const float driveNorm = drive > 0.0f ? 1.0f / SoftClip(driveK) : 1.0f;
    const float dt = 1.0f / kRate;
    for (std::size_t block = 0; block < n; block += kControl) {
        const float t = static_cast<float>(block) * dt;
        float semis = 0.0f;
        if (vibratoDepth > 0.0f)
            semis += vibratoDepth * std::sin(kTwoPi * vibratoRate * t) * std::min(1.0f, t * 4.0f);
        if (slide != 0.0f && t < slideTime)
            semis += slide * (1.0f - t / slideTime);
        const float bend = semis != 0.0f ? Semitones(semis) : 1.0f;
        if (filterEnvOctaves != 0.0f)
            filter.Set(baseCutoff * std::exp2(filterEnvOctaves * filterEnv.At(t, note.length)), resonance);
        const float level0 = amp.At(t, note.length) * note.velocity;
        const float level1 = amp.At(t + kControl * dt, note.length) * note.velocity;
        const std::size_t end = std::min(n, block + kControl);
        float* chunk = out.data() + block;
        for (int v = 0; v < voices; ++v) {
            const float freq = note.frequencies[static_cast<std::size_t>(v)] * bend;
            Oscillator* o = &osc[static_cast<std::size_t>(3 * v)];
            o[0].Add(chunk, end - block, freq, 1.0f);
            if (level2 > 0.0f)
                o[1].Add(chunk, end - block, freq * ratio2, level2);
            if (subLevel > 0.0f)
                o[2].Add(chunk, end - block, freq * 0.5f, subLevel);
        }
        for (std::size_t i = block; i < end; ++i) {
            float v = filter.Process(out[i]).low;
            if (drive > 0.0f)
                v = SoftClip(driveK * v) * driveNorm;
            const float k = static_cast<float>(i - block) * (1.0f / kControl);
            out[i] = v * (level0 + (level1 - level0) * k);
        }
    }
    return out;
}

} // namespace content::synth
