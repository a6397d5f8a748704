/*
 * Maps a tween's progress to eased progress by handing each curve to its GLM easing function,
 * after settling both ends itself. At t = 0.5, for example, InQuad gives 0.25 and OutQuad 0.75.
 */
#include "engine/tween/Ease.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

namespace engine {

// The first test is written as !(t > 0) so that a NaN, which fails every ordered comparison, gives
// 0 instead of reaching a curve.
float Evaluate(Ease ease, float t)
{
    // The ends are pinned so that a finished tween lands exactly on its value.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return glm::sineEaseIn(t);
    case Ease::OutSine:
        return glm::sineEaseOut(t);
    case Ease::InOutSine:
        return glm::sineEaseInOut(t);
    case Ease::InQuad:
        return glm::quadraticEaseIn(t);
    case Ease::OutQuad:
        return glm::quadraticEaseOut(t);
    case Ease::InOutQuad:
        return glm::quadraticEaseInOut(t);
    case Ease::InCubic:
        return glm::cubicEaseIn(t);
    case Ease::OutCubic:
        return glm::cubicEaseOut(t);
    case Ease::InOutCubic:
        return glm::cubicEaseInOut(t);
    case Ease::InExpo:
        return glm::exponentialEaseIn(t);
    case Ease::OutExpo:
        return glm::exponentialEaseOut(t);
    case Ease::InOutExpo:
        return glm::exponentialEaseInOut(t);
    case Ease::InBack:
        return glm::backEaseIn(t);
    case Ease::OutBack:
        return glm::backEaseOut(t);
    case Ease::InOutBack:
        return glm::backEaseInOut(t);
    case Ease::OutBounce:
        return glm::bounceEaseOut(t);
    case Ease::OutElastic:
        return glm::elasticEaseOut(t);
    }
    // Reached only by a value that is none of the enumerators, which then runs linearly.
    return t;
}

} // namespace engine
