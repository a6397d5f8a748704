#pragma once
// A resonant two-pole state-variable filter (12 dB an octave) giving low,
// band and high pass at once. Stable however its cutoff moves, so it can be
// swept for whooshes and filter envelopes. Q of 0.707 is flat; higher rings.
// The band output peaks at Q times the input at the cutoff.

namespace content::synth {

class Svf
{
public:
    struct Out
    {
        float low;
        float band;
        float high;
    };

    Svf(float cutoffHz, float q);
    // Costs a tangent: when sweeping, call it every few samples, not every one.
    void Set(float cutoffHz, float q);

    Out Process(float x)
    {
        const float v3 = x - m_ic2;
        const float v1 = m_a1 * m_ic1 + m_a2 * v3;
        const float v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0f * v1 - m_ic1;
        m_ic2 = 2.0f * v2 - m_ic2;
        return {v2, v1, x - m_k * v1 - v2};
    }

private:
    float m_k = 1.0f;
    float m_a1 = 0.0f;
    float m_a2 = 0.0f;
    float m_a3 = 0.0f;
    float m_ic1 = 0.0f;
    float m_ic2 = 0.0f;
};

} // namespace content::synth
