#include "content/audio/synth/Drums.h"

#include "content/audio/synth/Adsr.h"
#include "content/audio/synth/Fx.h"
#include "content/audio/synth/Oscillator.h"
#include "content/audio/synth/Rng.h"
#include "content/audio/synth/Svf.h"
#include "content/audio/synth/Sweep.h"

#include <cmath>

namespace content::synth {
namespace {

float Decay(float t, float seconds) { return std::exp(-6.9f * t / seconds); } // -60 dB at `seconds`

// Metal: six square waves at clashing ratios, as the classic drum machines did.
float Metal(Oscillator (&osc)[6], float base)
{
    static constexpr float kRatio[6] = {1.0f, 1.4471f, 1.6170f, 1.9265f, 2.5028f, 2.6637f};
    float v = 0.0f;
    for (int k = 0; k < 6; ++k)
        v += osc[k].Next(base * kRatio[k]);
    return v / 6.0f;
}

} // namespace

Mono Kick(float velocity, std::uint64_t seed, const KickTone& tone)
{
    const std::size_t n = FramesFor(tone.decay * 1.2f);
    Mono out(n);
    Rng rng(seed);
    Oscillator body(Wave::Sine);
    Oscillator noise(Wave::Noise, rng.NextU64());
    Svf clickFilter(3500.0f, 0.8f);
    const Sweep drop{tone.pitch * (1.0f + 3.0f * tone.punch), tone.pitch, 0.045f};
    const float k = 1.0f + tone.drive;
    const float norm = 1.0f / SoftClip(k);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        float v = body.Next(drop.At(t)) * Decay(t, tone.decay);
        v += tone.click * clickFilter.Process(noise.Next(0.0f)).band * Decay(t, 0.006f);
        out[i] = SoftClip(k * v) * norm * velocity;
    }
    return out;
}

Mono Snare(float velocity, std::uint64_t seed, const SnareTone& tone)
{
    const std::size_t n = FramesFor(tone.decay * 1.6f);
    Mono out(n);
    Rng rng(seed);
    Oscillator body(Wave::Triangle);
    Oscillator body2(Wave::Sine, 1, 0.25f);
    Oscillator noise(Wave::Noise, rng.NextU64());
    Svf wires(5200.0f, 0.6f);
    const Sweep bend{tone.pitch * 1.6f, tone.pitch, 0.02f};
    const float k = 1.0f + tone.drive;
    const float norm = 1.0f / SoftClip(k);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        const float f = bend.At(t);
        float v = (0.6f * body.Next(f) + 0.4f * body2.Next(f * 1.47f)) * Decay(t, 0.09f);
        const Svf::Out w = wires.Process(noise.Next(0.0f));
        v += tone.snap * (0.8f * w.high + 0.5f * w.band) * Decay(t, tone.decay);
        out[i] = SoftClip(k * v) * norm * velocity;
    }
    return out;
}

Mono HiHat(float velocity, std::uint64_t seed, bool open)
{
    const float decay = open ? 0.32f : 0.045f;
    const std::size_t n = FramesFor(decay * 1.3f);
    Mono out(n);
    Rng rng(seed);
    Oscillator osc[6] = {
        Oscillator(Wave::Square, 1, rng.Uniform()), Oscillator(Wave::Square, 2, rng.Uniform()),
        Oscillator(Wave::Square, 3, rng.Uniform()), Oscillator(Wave::Square, 4, rng.Uniform()),
        Oscillator(Wave::Square, 5, rng.Uniform()), Oscillator(Wave::Square, 6, rng.Uniform())};
    Oscillator noise(Wave::Noise, rng.NextU64());
    Svf band(9500.0f, 1.2f);
    Svf air(7000.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        const float metal = band.Process(Metal(osc, 410.0f)).band;
        const float hiss = air.Process(noise.Next(0.0f)).high;
        out[i] = (1.4f * metal + 0.5f * hiss) * Decay(t, decay) * velocity;
    }
    return out;
}

Mono Clap(float velocity, std::uint64_t seed)
{
    const std::size_t n = FramesFor(0.25f);
    Mono out(n);
    Rng rng(seed);
    Oscillator noise(Wave::Noise, rng.NextU64());
    Svf band(1300.0f, 1.5f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        // Three hands a hair apart, then the room.
        float env = 0.0f;
        for (int hand = 0; hand < 3; ++hand) {
            const float start = 0.011f * static_cast<float>(hand);
            if (t >= start)
                env = std::max(env, Decay(t - start, 0.02f) * (hand == 2 ? 1.0f : 0.8f));
        }
        if (t >= 0.022f)
            env = std::max(env, 0.6f * Decay(t - 0.022f, 0.16f));
        out[i] = 2.2f * band.Process(noise.Next(0.0f)).band * env * velocity;
    }
    return out;
}

Mono Crash(float velocity, std::uint64_t seed)
{
    const std::size_t n = FramesFor(1.3f);
    Mono out(n);
    Rng rng(seed);
    Oscillator osc[6] = {
        Oscillator(Wave::Square, 1, rng.Uniform()), Oscillator(Wave::Square, 2, rng.Uniform()),
        Oscillator(Wave::Square, 3, rng.Uniform()), Oscillator(Wave::Square, 4, rng.Uniform()),
        Oscillator(Wave::Square, 5, rng.Uniform()), Oscillator(Wave::Square, 6, rng.Uniform())};
    Oscillator noise(Wave::Noise, rng.NextU64());
    Svf air(4500.0f, 0.6f);
    Svf sheen(8000.0f, 0.9f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        const float metal = sheen.Process(Metal(osc, 530.0f)).band;
        const float hiss = air.Process(noise.Next(0.0f)).high;
        const float env = std::min(1.0f, t * 800.0f) * Decay(t, 1.25f);
        out[i] = (0.9f * metal + 0.7f * hiss) * env * velocity;
    }
    return out;
}

Mono Tom(float velocity, std::uint64_t seed, float pitch)
{
    const std::size_t n = FramesFor(0.4f);
    Mono out(n);
    Rng rng(seed);
    Oscillator body(Wave::Sine);
    Oscillator noise(Wave::Noise, rng.NextU64());
    Svf skin(pitch * 4.0f, 0.7f);
    const Sweep drop{pitch * 1.5f, pitch, 0.08f};
    for (std::size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        float v = body.Next(drop.At(t)) * Decay(t, 0.35f);
        v += 0.25f * skin.Process(noise.Next(0.0f)).low * Decay(t, 0.05f);
        out[i] = SoftClip(1.5f * v) * velocity;
    }
    return out;
}

} // namespace content::synth
