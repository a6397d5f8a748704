/*
 * Sets up the tone generator and adds blocks of steady tone to a buffer. Add works on a local copy
 * of the phase and stores it at the end, so calls to Add and Next can follow one another without a
 * break in the wave.
 */
#include "content/audio/synth/Oscillator.h"

namespace content::synth {

Oscillator::Oscillator(Wave wave, std::uint64_t seed, float phase)
    : m_wave(wave), m_phase(phase - std::floor(phase)), m_rng(seed)
{
}

void Oscillator::Add(float* out, std::size_t n, float frequency, float gain)
{
    // One wave per loop: the choice is made once, not every sample.
    const float dt = std::clamp(frequency * (1.0f / kRate), 0.0f, 0.49f);
    float p = m_phase;
    // `dt` is at most 0.49, so one subtraction brings the phase back below 1.
    auto advance = [&p, dt] {
        p += dt;
        if (p >= 1.0f)
            p -= 1.0f;
    };
    switch (m_wave) {
    case Wave::Sine: {
        // A rotating phasor: one complex multiply a sample instead of a sine.
        float re = std::cos(kTwoPi * p), im = std::sin(kTwoPi * p);
        const float cr = std::cos(kTwoPi * dt), ci = std::sin(kTwoPi * dt);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += gain * im;
            const float r = re * cr - im * ci;
            im = re * ci + im * cr;
            re = r;
        }
        // The loop turned the phasor but not `p`, which catches up here; the step may span many
        // periods, hence floor and not one subtraction.
        p += dt * static_cast<float>(n);
        p -= std::floor(p);
        break;
    }
    case Wave::Saw:
        for (std::size_t i = 0; i < n; ++i, advance())
            out[i] += gain * (2.0f * p - 1.0f - Blep(p, dt));
        break;
    case Wave::Square: {
        const float pw = std::clamp(pulseWidth, 0.05f, 0.95f);
        for (std::size_t i = 0; i < n; ++i, advance()) {
            // The phase counted from the falling edge: with pw 0.25 and p 0.3 it is 1.05, wrapped
            // to 0.05.
            float fall = p + 1.0f - pw;
            if (fall >= 1.0f)
                fall -= 1.0f;
            out[i] += gain * ((p < pw ? 1.0f : -1.0f) + Blep(p, dt) - Blep(fall, dt));
        }
        break;
    }
    case Wave::Triangle:
        for (std::size_t i = 0; i < n; ++i, advance())
            out[i] += gain * (4.0f * std::fabs(p - 0.5f) - 1.0f);
        break;
    case Wave::Noise:
        for (std::size_t i = 0; i < n; ++i, advance())
            out[i] += gain * m_rng.Bipolar();
        break;
    }
    m_phase = p;
}

} // namespace content::synth
