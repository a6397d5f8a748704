#include "content/audio/synth/Patch.h"

#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Svf.h"

#include <cmath>

namespace content::synth {

Mono Patch::Render(const Note& note, std::uint64_t seed) const
{
    const std::size_t n = FramesFor(amp.Length(note.length));
    Mono out(n, 0.0f);
    Rng rng(seed);
    // Free-running phases, so repeated notes do not all start alike.
    Oscillator a(wave, rng.NextU64(), rng.Uniform());
    Oscillator b(wave2, rng.NextU64(), rng.Uniform());
    Oscillator sub(Wave::Sine, 1, 0.0f);
    a.pulseWidth = b.pulseWidth = pulseWidth;
    const float ratio2 = Semitones(detune2);
    const float baseCutoff = cutoff * (keyTrack > 0.0f ? std::pow(note.frequency / 261.63f, keyTrack) : 1.0f);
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
        const float freq = note.frequency * (semis != 0.0f ? Semitones(semis) : 1.0f);
        const float freq2 = freq * ratio2;
        const float freqSub = freq * 0.5f;
        if (filterEnvOctaves != 0.0f)
            filter.Set(baseCutoff * std::exp2(filterEnvOctaves * filterEnv.At(t, note.length)), resonance);
        const float level0 = amp.At(t, note.length) * note.velocity;
        const float level1 = amp.At(t + kControl * dt, note.length) * note.velocity;
        const std::size_t end = std::min(n, block + kControl);
        float* chunk = out.data() + block;
        a.Add(chunk, end - block, freq, 1.0f);
        if (level2 > 0.0f)
            b.Add(chunk, end - block, freq2, level2);
        if (subLevel > 0.0f)
            sub.Add(chunk, end - block, freqSub, subLevel);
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
