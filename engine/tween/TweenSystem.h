#pragma once
// Drives every tween once a frame, after the LateUpdate hooks, on the frame's
// scaled time (or real time for tweens that ignore the time scale). Whoever
// makes the engine context adds it (engine.AddSystem<engine::TweenSystem>());
// a context without one gets one when the first tween is made.
//
// Tweens made or played during a frame start moving on the next frame. A
// tween whose target (or linked object) is gone is dropped without a call.
// When a scene ends, the tweens tied to none of the objects that survive it
// go too: their callbacks would reach into the scene that went.

#include "engine/core/EngineSystem.h"

#include <memory>
#include <vector>

namespace engine {

class Object;

namespace detail {
class TweenCore;
}

class TweenSystem final : public EngineSystem
{
public:
    TweenSystem();
    ~TweenSystem() override;

    // The current context's system, added if it has none.
    static TweenSystem& Current();

    void Add(std::shared_ptr<detail::TweenCore> tween);
    int KillTweensOf(const Object& target, bool complete);
    void KillAll();
    // Tweens alive, playing or paused (a sequence counts once, with what is in it).
    int ActiveCount() const;

    void LateTick() override;
    void SceneUnloaded() override;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
};

} // namespace engine
