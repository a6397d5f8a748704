#pragma once
// A pitch sweep: the drop of a kick, the rise of a charge.

#include <cmath>

namespace content::synth {

// Frequency going from `from` to `to` Hz in `time` seconds, evenly in pitch
// (each equal slice of time moves by the same musical interval); then `to`.
struct Sweep
{
    float from = 440.0f;
    float to = 440.0f;
    float time = 0.0f;

    float At(float t) const
    {
        if (t >= time || time <= 0.0f || from <= 0.0f || to <= 0.0f)
            return to;
        return from * std::pow(to / from, t / time);
    }
};

} // namespace content::synth
