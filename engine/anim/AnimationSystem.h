#pragma once
// Advances every enabled Animator on an active object once a frame, in the
// engine's animation phase (after timed sequences), with scaled frame time:
// a time scale of 0 freezes them. Whoever makes the engine context adds it
// before any object is made:
//
//   engine.AddSystem<engine::AnimationSystem>();

#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem
{
public:
    void Animate(float dt) override;

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> m_animators; // enable order; null when removed mid-frame
    bool m_running = false;
    bool m_holes = false;
};

} // namespace engine
