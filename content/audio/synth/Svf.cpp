/*
 * Turns a cutoff and Q into the coefficients Process uses, leaving the filter's state as it is.
 */
#include "content/audio/synth/Svf.h"

#include "content/audio/synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

Svf::Svf(float cutoffHz, float q) { Set(cutoffHz, q); }

void Svf::Set(float cutoffHz, float q)
{
    // Kept below half the rate, where the tangent would run to infinity.
    const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kRate);
    const float g = std::tan(kPi * fc / kRate);
    m_k = 1.0f / std::max(q, 0.1f);
    m_a1 = 1.0f / (1.0f + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

} // namespace content::synth
