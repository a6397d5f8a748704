#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>

namespace engine {

float AnimationCurve::Evaluate(float time) const
{
    assert(!keys.empty());
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The first key after `time`; there is one before it, since time is inside the range.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    if (stepped)
        return a.value;
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

} // namespace engine
