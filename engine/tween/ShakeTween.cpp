/*
 * Shakes an object by laying out a path of fading offsets at start-up and then walking along it.
 * Each render blends two neighbouring points and adds the result to m_base, the resting place,
 * while m_written remembers the position last set so that outside movement can be told apart from
 * the shake.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

ShakeTween::ShakeTween(Transform& target, float seconds, const glm::vec2& strength, int vibrato,
                       float randomness)
    : m_transform(&target), m_strength(strength), m_vibrato(vibrato),
      m_randomness(std::clamp(randomness, 0.0f, 180.0f))
{
    duration = seconds;
    AddLink(target.gameObject());
}

void ShakeTween::Startup()
{
    // At least two steps, so that one point between the zero ends can move. With vibrato 10 over
    // 0.5 s there are 5 steps and 6 points, the inner four at 0.8, 0.6, 0.4 and 0.2 of the
    // strength.
    const int steps = std::max(2, static_cast<int>(std::lround(static_cast<double>(m_vibrato) * duration)));
    m_points.assign(static_cast<std::size_t>(steps) + 1, glm::vec2(0.0f));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < steps; ++i) {
        // Each move heads roughly back across the rest point, and the moves fade out.
        if (i > 1)
            angle += 180.0f + Random::Range(-m_randomness, m_randomness);
        const float fade = static_cast<float>(steps - i) / static_cast<float>(steps);
        const float a = glm::radians(angle);
        m_points[static_cast<std::size_t>(i)] = m_strength * fade * glm::vec2(std::cos(a), std::sin(a));
    }
    m_base = m_transform->localPosition();
    m_written = m_base;
}

void ShakeTween::Render(double time, bool /*forward*/)
{
    const float t = duration > 0 ? Evaluate(ease, static_cast<float>(time / duration)) : 1.0f;
    const int steps = static_cast<int>(m_points.size()) - 1;
    const float at = t * static_cast<float>(steps);
    // Capped so that i + 1 stays a valid index at the end: with 5 steps and t = 1, i is 4 and f is
    // 1.
    const int i = std::min(static_cast<int>(at), steps - 1);
    const float f = at - static_cast<float>(i);
    glm::vec2 offset =
        glm::mix(m_points[static_cast<std::size_t>(i)], m_points[static_cast<std::size_t>(i) + 1], f);
    if (t >= 1.0f || t <= 0.0f)
        offset = glm::vec2(0.0f);

    // Keep whatever moved the object since our last write.
    const glm::vec3 now = m_transform->localPosition();
    // If x was written as 3 (base 2, offset 1) and is now 5, the base becomes 4.
    if (now != m_written)
        m_base += now - m_written;
    m_written = m_base + glm::vec3(offset, 0.0f);
    m_transform->SetLocalPosition(m_written);
}

} // namespace engine::detail
