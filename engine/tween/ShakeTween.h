#pragma once
// A position shake: the object's local position jitters around where it
// stands, in `vibrato` moves a second, each roughly opposite the last (spread
// by up to `randomness` degrees), shrinking to nothing, and ends exactly
// where it started. The jitter is an offset: if something else moves the
// object meanwhile (a camera following its hero), that motion is kept.
// Directions come from engine::Random, so a seeded run shakes the same way.

#include "engine/tween/TweenCore.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Transform;
}

namespace engine::detail {

class ShakeTween final : public TweenCore
{
public:
    ShakeTween(Transform& target, float seconds, const glm::vec2& strength, int vibrato, float randomness);

protected:
    void Startup() override;
    void Render(double time, bool forward) override;

private:
    Transform* m_transform; // valid while the link to its object holds
    glm::vec2 m_strength;
    int m_vibrato;
    float m_randomness;
    std::vector<glm::vec2> m_points; // offsets at even steps; the first and last are zero
    glm::vec3 m_base{0.0f};
    glm::vec3 m_written{0.0f};
};

} // namespace engine::detail
