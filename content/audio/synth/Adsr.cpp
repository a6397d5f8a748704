#include "content/audio/synth/Adsr.h"

namespace content::synth {

float Adsr::At(float t, float gate) const
{
    if (t < 0.0f)
        return 0.0f;
    // Decays and releases fall as a square curve: quick at first, then gently, as real sounds die away.
    auto held = [this](float x) {
        if (x < attack)
            return x / attack;
        x -= attack;
        if (x < decay) {
            const float k = 1.0f - x / decay;
            return sustain + (1.0f - sustain) * k * k;
        }
        return sustain;
    };
    if (t < gate || release <= 0.0f)
        return held(t);
    const float r = t - gate;
    if (r >= release)
        return 0.0f;
    const float k = 1.0f - r / release;
    return held(gate) * k * k;
}

} // namespace content::synth
