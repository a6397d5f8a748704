#pragma once
// A handle to a running (or waiting) tween. Copies share the tween; an empty
// handle, or one whose tween was killed, ignores every command and reads as
// not playing. Tweens are made by the functions of Tweens and driven by the
// TweenSystem on game time (scaled: a time scale of 0 freezes them) unless
// SetIgnoreTimeScale says otherwise.
//
//     m_show = engine::Tweens::LocalMoveY(panel, 0.0f, 0.3f).SetAutoKill(false).Pause();
//     m_show.PlayForward();   // slides in
//     m_show.PlayBackwards(); // slides out again
//
// A new tween starts moving on the next frame. When it reaches its end it
// calls OnComplete and, unless auto-kill is off, is killed; one kept alive
// can be played backwards, restarted or rewound. A tween whose target is
// destroyed stops quietly: no more writes, no callbacks.

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace engine {

class Object;

class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    // Settings; give them before the tween starts moving.
    Tween& SetDelay(float seconds);
    // loops: how many cycles in all; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // Off: the finished tween stays, to be played again (on by default).
    Tween& SetAutoKill(bool autoKill);
    // Runs on real time, through pauses and slow motion.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Also stops quietly once `owner` is destroyed: give the component whose
    // members the callbacks use.
    Tween& SetLink(const Object& owner);

    // Callbacks. They may kill or restart the tween they belong to.
    Tween& OnStart(std::function<void()> fn);
    Tween& OnPlay(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnRewind(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Control. Playing forward from its end, or backwards from its start, does nothing.
    Tween& Play();
    Tween& PlayForward();
    Tween& PlayBackwards();
    Tween& Pause();
    // From the start, forward, with its delay unless told otherwise.
    Tween& Restart(bool includeDelay = true);
    // Back to the start, paused.
    Tween& Rewind();
    // Straight to the end (not for endless loops), with its callbacks.
    Tween& Complete();
    // To `seconds` from the start (loops included), paused unless andPlay.
    Tween& Goto(float seconds, bool andPlay = false);
    void Kill(bool complete = false);

    // State.
    bool IsActive() const { return m_core && !m_core->killed(); }
    bool IsPlaying() const { return m_core && m_core->playing(); }
    bool IsComplete() const { return m_core && m_core->complete(); }
    bool IsBackwards() const { return m_core && m_core->backwards(); }
    float Duration() const { return m_core ? m_core->duration : 0.0f; }
    float Elapsed() const { return m_core ? static_cast<float>(m_core->position()) : 0.0f; }
    int CompletedLoops() const { return m_core ? m_core->completedLoops() : 0; }

    const std::shared_ptr<detail::TweenCore>& core() const { return m_core; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.m_core == b.m_core; }

protected:
    std::shared_ptr<detail::TweenCore> m_core;
};

} // namespace engine
