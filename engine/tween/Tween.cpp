/*
 * Implements the chainable handle through which callers set up and steer a tween. All state lives
 * in the shared TweenCore, so copies of a handle act on the same tween, and an empty handle
 * ignores every call. Setters write the core's fields directly, so a setting counts from the next
 * time the core reads it.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"

namespace engine {

// A negative or NaN delay becomes 0. A sequence adds the delay to the item's start when the tween
// is put in, so a later change does not move the item.
Tween& Tween::SetDelay(float seconds)
{
    if (m_core)
        m_core->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (m_core) {
        // Zero loops means one run, and any negative count is stored as -1, which a sequence will
        // not accept as a nested tween's count.
        m_core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        m_core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    if (m_core)
        m_core->ease = ease;
    return *this;
}

// A property tween reads this in Startup, when it works out its end value, so it has to be set
// before the tween starts moving.
Tween& Tween::SetRelative(bool relative)
{
    if (m_core)
        m_core->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (m_core)
        m_core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore)
{
    if (m_core)
        m_core->ignoreTimeScale = ignore;
    return *this;
}

// Adds to the links already there, such as the one a shake makes to its target's object.
Tween& Tween::SetLink(const Object& owner)
{
    if (m_core)
        m_core->AddLink(owner);
    return *this;
}

namespace {
// A killed tween keeps no callbacks: what they capture goes with it.
void SetCallback(const std::shared_ptr<detail::TweenCore>& core,
                 std::function<void()> detail::TweenCore::*slot, std::function<void()> fn)
{
    // The pointer to member picks which callback to fill, so the setters below share this one
    // check. A new function replaces the earlier one in that slot.
    if (core && !core->killed())
        (*core).*slot = std::move(fn);
}
} // namespace

Tween& Tween::OnStart(std::function<void()> fn)
{
    SetCallback(m_core, &detail::TweenCore::onStart, std::move(fn));
    return *this;
}

Tween& Tween::OnPlay(std::function<void()> fn)
{
    SetCallback(m_core, &detail::TweenCore::onPlay, std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn)
{
    SetCallback(m_core, &detail::TweenCore::onUpdate, std::move(fn));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn)
{
    SetCallback(m_core, &detail::TweenCore::onStepComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn)
{
    SetCallback(m_core, &detail::TweenCore::onComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnRewind(std::function<void()> fn)
{
    SetCallback(m_core, &detail::TweenCore::onRewind, std::move(fn));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn)
{
    SetCallback(m_core, &detail::TweenCore::onKill, std::move(fn));
    return *this;
}

Tween& Tween::Play()
{
    if (m_core)
        m_core->Play();
    return *this;
}

Tween& Tween::PlayForward()
{
    if (m_core)
        m_core->PlayForward();
    return *this;
}

Tween& Tween::PlayBackwards()
{
    if (m_core)
        m_core->PlayBackwards();
    return *this;
}

Tween& Tween::Pause()
{
    if (m_core)
        m_core->Pause();
    return *this;
}

Tween& Tween::Restart(bool includeDelay)
{
    if (m_core)
        m_core->Restart(includeDelay);
    return *this;
}

Tween& Tween::Rewind()
{
    if (m_core)
        m_core->Rewind();
    return *this;
}

Tween& Tween::Complete()
{
    if (m_core)
        m_core->Complete();
    return *this;
}

Tween& Tween::Goto(float seconds, bool andPlay)
{
    if (m_core)
        m_core->Goto(seconds, andPlay);
    return *this;
}

// m_core is not reset, so this handle still refers to the core afterwards and keeps it in memory.
void Tween::Kill(bool complete)
{
    if (m_core)
        m_core->Kill(complete);
}

} // namespace engine
