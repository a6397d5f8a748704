/*
 * Turns a cutoff in Hz into the share of the way to its input that the filter moves each sample.
 */
#include "content/audio/synth/OnePole.h"

#include "content/audio/synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

OnePole::OnePole(Mode mode, float cutoffHz) : m_mode(mode) { SetCutoff(cutoffHz); }

void OnePole::SetCutoff(float cutoffHz)
{
    // The lower bound keeps that share above zero, so the filter still moves.
    const float fc = std::clamp(cutoffHz, 1.0f, 0.49f * kRate);
    m_coefficient = 1.0f - std::exp(-kTwoPi * fc / kRate);
}

} // namespace content::synth
