#pragma once
// A tone generator: sine, square (with a pulse width), saw, triangle, or
// white noise. Square and saw are band-limited at their edges (poly-BLEP), so
// high notes do not fold back into a hiss of aliases.

#include "content/audio/synth/Rng.h"
#include "content/audio/synth/Signal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace content::synth {

enum class Wave
{
    Sine,
    Square,
    Saw,
    Triangle,
    Noise,
};

class Oscillator
{
public:
    explicit Oscillator(Wave wave, std::uint64_t seed = 1, float phase = 0.0f);

    // The next sample, in [-1, 1], at `frequency` Hz (noise ignores it).
    float Next(float frequency)
    {
        const float dt = std::clamp(frequency * (1.0f / kRate), 0.0f, 0.49f);
        const float p = m_phase;
        float v = 0.0f;
        switch (m_wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * p);
            break;
        case Wave::Saw:
            v = 2.0f * p - 1.0f - Blep(p, dt);
            break;
        case Wave::Square: {
            const float pw = std::clamp(pulseWidth, 0.05f, 0.95f);
            float fall = p + 1.0f - pw;
            if (fall >= 1.0f)
                fall -= 1.0f;
            v = (p < pw ? 1.0f : -1.0f) + Blep(p, dt) - Blep(fall, dt);
            break;
        }
        case Wave::Triangle:
            v = 4.0f * std::fabs(p - 0.5f) - 1.0f;
            break;
        case Wave::Noise:
            v = m_rng.Bipolar();
            break;
        }
        m_phase += dt;
        if (m_phase >= 1.0f)
            m_phase -= 1.0f;
        return v;
    }

    // Adds `n` samples at a steady `frequency`, times `gain`, into `out`:
    // the same samples as n calls of Next, for a fraction of the cost.
    void Add(float* out, std::size_t n, float frequency, float gain);

    Wave wave() const { return m_wave; }
    float pulseWidth = 0.5f; // share of the period a square spends high

private:
    // Smooths the jump of a waveform at phase 0 over one sample either side.
    static float Blep(float t, float dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    Wave m_wave;
    float m_phase;
    Rng m_rng;
};

} // namespace content::synth
