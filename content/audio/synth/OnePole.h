#pragma once
// The simplest filter: one pole, 6 dB an octave. Low pass to darken, high
// pass to thin out.

namespace content::synth {

class OnePole
{
public:
    enum class Mode
    {
        LowPass,
        HighPass,
    };

    OnePole(Mode mode, float cutoffHz);
    void SetCutoff(float cutoffHz);

    float Process(float x)
    {
        m_state += m_coefficient * (x - m_state);
        return m_mode == Mode::LowPass ? m_state : x - m_state;
    }

private:
    Mode m_mode;
    float m_coefficient = 1.0f;
    float m_state = 0.0f;
};

} // namespace content::synth
