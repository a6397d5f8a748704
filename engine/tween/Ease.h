#pragma once
// Easing curves: how a tween's progress (0..1 of its time) maps to progress
// along its values. Out-quad is the default: quick to start, gentle to land,
// which suits interface motion.

namespace engine {

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t in 0..1 (clamped). Exactly 0 at 0 and 1 at 1 for
// every curve; back and elastic curves overshoot in between.
float Evaluate(Ease ease, float t);

} // namespace engine
