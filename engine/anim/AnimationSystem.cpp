/*
 * Advances the registered animators by index, while calls made from that loop may add or remove
 * animators. A removal then only leaves a null, which is swept out once the loop ends.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Animate(float dt)
{
    m_running = true;
    // Animators enabled by an event this frame start next frame.
    const std::size_t n = m_animators.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = m_animators[i])
            a->Advance(dt);
    m_running = false;
    if (m_holes) {
        m_animators.erase(std::remove(m_animators.begin(), m_animators.end(), nullptr), m_animators.end());
        m_holes = false;
    }
}

void AnimationSystem::Add(Animator& animator)
{
    m_animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator)
{
    const auto it = std::find(m_animators.begin(), m_animators.end(), &animator);
    if (it == m_animators.end())
        return;
    // Erasing here would shift later animators under the loop's index, and one would miss its
    // frame.
    if (m_running) {
        *it = nullptr;
        m_holes = true;
    } else {
        m_animators.erase(it);
    }
}

} // namespace engine
