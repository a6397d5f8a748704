/*
 * Moves a playhead, kept as m_cycle and m_time, along the loops and has the subclass show each
 * point through Render. Update (once a frame), SeekTo (from a sequence) and the jumping commands
 * move it through Advance, which reports whether an end was reached; Finish then sets the state
 * and fires the closing callbacks. Commands change m_stamp, and code that runs a callback compares
 * it with a copy taken before, so a callback's command wins over the move under way.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>

namespace engine::detail {
namespace {

// A playhead this close to a boundary is on it: six frames of 1/60 s make 0.1 s.
constexpr double kEpsilon = 1e-5;

} // namespace

void TweenCore::AddLink(const Object& owner)
{
    // Tokens are shared flags that outlive their object, so checking one after the object's
    // destruction reads no freed memory.
    if (m_linkCount < m_links.size())
        m_links[m_linkCount++] = owner.LifeToken();
    else
        m_moreLinks.push_back(owner.LifeToken());
}

bool TweenCore::LinkedTo(const Object& owner) const
{
    for (std::size_t i = 0; i < m_linkCount; ++i)
        if (m_links[i] == owner.LifeToken())
            return true;
    for (const auto& l : m_moreLinks)
        if (l == owner.LifeToken())
            return true;
    return false;
}

bool TweenCore::TargetsAlive() const
{
    for (std::size_t i = 0; i < m_linkCount; ++i)
        if (!*m_links[i])
            return false;
    for (const auto& l : m_moreLinks)
        if (!*l)
            return false;
    return true;
}

int TweenCore::completedLoops() const
{
    // At the end m_cycle stays on the last cycle: with 3 loops it is 2, while 3 are done.
    if (m_complete)
        return effectiveLoops();
    return m_cycle;
}

double TweenCore::position() const
{
    return duration > 0 ? m_cycle * static_cast<double>(duration) + m_time : 0.0;
}

double TweenCore::fullDuration() const
{
    if (duration <= 0)
        return 0.0;
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

void TweenCore::Hold()
{
    m_holdFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : -1;
}

void TweenCore::Fire(std::function<void()>& callback)
{
    if (!callback)
        return;
    // Moved out while it runs: it may replace itself or kill its tween.
    std::function<void()> fn = std::move(callback);
    // A moved-from function may still hold something; the test after the call needs it empty to
    // tell whether the callback set a replacement.
    callback = nullptr;
    fn();
    if (!m_killed && !callback)
        callback = std::move(fn);
}

void TweenCore::ClearCallbacks()
{
    onStart = nullptr;
    onPlay = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onRewind = nullptr;
    onKill = nullptr;
}

void TweenCore::ResetDelay()
{
    m_delayElapsed = 0;
    m_delayDone = false;
}

// Commands reach only a live tween of its own (not one inside a sequence), and
// never one whose target has gone, which stops there and then.
bool TweenCore::Controllable()
{
    if (m_killed || m_nested)
        return false;
    if (!TargetsAlive()) {
        KillQuietly();
        return false;
    }
    return true;
}

bool TweenCore::AtStart() const
{
    // m_complete matters for an instant tween, whose m_cycle and m_time are 0 at both ends.
    return !m_started || (m_cycle == 0 && m_time <= 0 && !m_complete);
}

void TweenCore::EnsureStarted()
{
    if (!m_started) {
        m_started = true;
        Startup();
    }
}

// ---------------------------------------------------------------- moving

void TweenCore::Update(float dt)
{
    if (!m_playing || m_killed)
        return;
    const unsigned stamp = m_stamp;
    if (!m_backwards && !m_delayDone) {
        m_delayElapsed += dt;
        // Time beyond the delay goes into the movement: with a delay of 0.1 and frames of 0.03,
        // the fourth frame reaches 0.12 and moves by 0.02.
        if (m_delayElapsed + kEpsilon < delay)
            return;
        dt = std::max(0.0f, m_delayElapsed - delay);
        m_delayDone = true;
    }
    if (!m_backwards && !m_startFired) {
        EnsureStarted();
        m_startFired = true;
        Fire(onStart);
        if (m_killed || m_stamp != stamp)
            return;
    }
    const Edge edge = Advance(!m_backwards, dt);
    if (m_killed || m_stamp != stamp)
        return;
    Fire(onUpdate);
    if (m_killed || m_stamp != stamp)
        return;
    Finish(edge);
}

void TweenCore::SeekTo(double target, bool forward)
{
    if (m_killed)
        return;
    if (forward) {
        if (m_complete)
            return;
        EnsureStarted();
        if (!m_startFired) {
            m_startFired = true;
            Fire(onStart);
            // A nested tween refuses other commands, so a kill is the one to look for.
            if (m_killed)
                return;
        }
        Finish(Advance(true, target - position()));
    } else {
        if (AtStart())
            return;
        Finish(Advance(false, position() - target));
    }
}

TweenCore::Edge TweenCore::Advance(bool forward, double amount)
{
    EnsureStarted();
    const unsigned stamp = m_stamp;
    if (!forward)
        m_complete = false;
    if (duration <= 0) {
        // Instant: only its two ends exist.
        m_cycle = 0;
        m_time = 0;
        Render(0, forward);
        if (m_killed || m_stamp != stamp)
            return Edge::None;
        return forward ? Edge::End : Edge::Start;
    }
    const double d = duration;
    const bool endless = loops < 0;
    const int last = effectiveLoops() - 1;
    double left = std::max(0.0, amount);
    // One pass per cycle touched. With a duration of 1, Restart loops and the playhead at 0.8,
    // moving 0.5 forward renders 1.0, starts the next cycle with 0.3 left and renders 0.3.
    for (;;) {
        if (forward) {
            const double room = d - m_time;
            if (left + kEpsilon < room) {
                m_time += left;
                RenderCycle(true);
                return Edge::None;
            }
            left -= room;
            m_time = d;
            RenderCycle(true);
            if (m_killed || m_stamp != stamp)
                return Edge::None;
            // The playhead stays at the end of the last cycle, so position() equals
            // fullDuration(); Finish fires this cycle's onStepComplete.
            if (!endless && m_cycle >= last)
                return Edge::End;
            Fire(onStepComplete);
            if (m_killed || m_stamp != stamp)
                return Edge::None;
            ++m_cycle;
            m_time = 0;
            if (loopType == LoopType::Restart)
                Jump(true);
            // Landing on the boundary shows the new cycle's start; a restarting loop would
            // otherwise show the old end for a frame.
            if (left <= kEpsilon) {
                RenderCycle(true);
                return Edge::None;
            }
        } else {
            if (left + kEpsilon < m_time) {
                m_time -= left;
                RenderCycle(false);
                return Edge::None;
            }
            left -= m_time;
            m_time = 0;
            RenderCycle(false);
            if (m_killed || m_stamp != stamp)
                return Edge::None;
            if (m_cycle == 0)
                return Edge::Start;
            // The position does not change: cycle 1 at 0 and cycle 0 at d are the same second.
            --m_cycle;
            m_time = d;
            if (loopType == LoopType::Restart)
                Jump(false);
            if (left <= kEpsilon) {
                RenderCycle(false);
                return Edge::None;
            }
        }
    }
}

void TweenCore::RenderCycle(bool forward)
{
    // In a mirrored cycle time and direction both flip: with a duration of 1, cycle 1 at 0.3 going
    // forward renders 0.7 as a backwards move.
    const bool mirrored = loopType == LoopType::Yoyo && (m_cycle % 2) != 0;
    Render(mirrored ? duration - m_time : m_time, forward != mirrored);
}

void TweenCore::Finish(Edge edge)
{
    const unsigned stamp = m_stamp;
    if (edge == Edge::End) {
        // Set before the callbacks, so that PlayBackwards or Restart from onComplete finds a tween
        // at rest; that command changes the stamp and so spares it from auto-kill.
        m_complete = true;
        m_playing = false;
        Fire(onStepComplete);
        if (m_killed || m_stamp != stamp)
            return;
        Fire(onComplete);
        if (m_killed || m_stamp != stamp)
            return;
        if (autoKill && !m_nested)
            Kill(false);
    } else if (edge == Edge::Start) {
        m_playing = false;
        // The next forward play waits out the delay again and fires onStart again.
        ResetDelay();
        m_startFired = false;
        Fire(onRewind);
    }
}

// ---------------------------------------------------------------- control

void TweenCore::Play()
{
    if (!Controllable() || m_playing)
        return;
    if (m_backwards ? AtStart() : m_complete)
        return;
    m_playing = true;
    ++m_stamp;
    Hold();
    Fire(onPlay);
}

void TweenCore::PlayForward()
{
    if (!Controllable())
        return;
    // A tween already running backwards turns round where it stands, without onPlay, because it
    // did not stop playing.
    if (m_backwards) {
        m_backwards = false;
        ++m_stamp;
    }
    Play();
}

void TweenCore::PlayBackwards()
{
    if (!Controllable())
        return;
    if (!m_backwards) {
        m_backwards = true;
        ++m_stamp;
    }
    // This also catches a tween still waiting in its delay: it stops, and the next forward play
    // waits the full delay.
    if (AtStart()) {
        // Nothing to go back over: it simply waits at its start.
        if (m_playing) {
            m_playing = false;
            ++m_stamp;
        }
        ResetDelay();
        return;
    }
    Play();
}

void TweenCore::Pause()
{
    if (!Controllable() || !m_playing)
        return;
    m_playing = false;
    ++m_stamp;
}

void TweenCore::Restart(bool includeDelay)
{
    if (!Controllable())
        return;
    ++m_stamp;
    // Finish is left out, so a restart fires no onRewind.
    if (!AtStart())
        Advance(false, position());
    if (m_killed)
        return;
    m_complete = false;
    m_backwards = false;
    m_startFired = false;
    ResetDelay();
    m_delayDone = !includeDelay;
    const bool wasPlaying = m_playing;
    m_playing = true;
    Hold();
    if (!wasPlaying)
        Fire(onPlay);
}

void TweenCore::Rewind()
{
    if (!Controllable())
        return;
    ++m_stamp;
    const bool moved = !AtStart();
    if (moved)
        Advance(false, position());
    if (m_killed)
        return;
    m_playing = false;
    m_complete = false;
    m_backwards = false;
    m_startFired = false;
    ResetDelay();
    if (moved)
        Fire(onRewind);
}

void TweenCore::Complete()
{
    // An endless tween has no end to go to, unless it is instant, which counts as one loop.
    if (!Controllable() || m_complete || (loops < 0 && duration > 0))
        return;
    ++m_stamp;
    const unsigned stamp = m_stamp;
    m_delayDone = true;
    m_backwards = false;
    EnsureStarted();
    if (!m_startFired) {
        m_startFired = true;
        Fire(onStart);
        if (m_killed || m_stamp != stamp)
            return;
    }
    // Cycles on the way fire onStepComplete: from 0.5 with a duration of 1 and 3 loops, two calls
    // come from Advance and the third from Finish.
    const Edge edge = Advance(true, fullDuration() - position());
    if (m_killed || m_stamp != stamp)
        return;
    Finish(edge);
}

void TweenCore::Goto(double target, bool andPlay)
{
    if (!Controllable())
        return;
    ++m_stamp;
    const unsigned stamp = m_stamp;
    target = std::clamp(target, 0.0, fullDuration());
    m_delayDone = true;
    EnsureStarted();
    const double here = position();
    Edge edge = Edge::None;
    if (target > here)
        edge = Advance(true, target - here);
    else if (target < here)
        edge = Advance(false, here - target);
    if (m_killed || m_stamp != stamp)
        return;
    // Reaching the end counts as completing: andPlay is ignored and auto-kill applies.
    if (edge == Edge::End) {
        Finish(edge);
        return;
    }
    m_backwards = false;
    m_playing = andPlay;
    if (andPlay)
        Hold();
}

void TweenCore::Kill(bool complete)
{
    if (m_killed)
        return;
    if (!TargetsAlive()) {
        KillQuietly();
        return;
    }
    // With auto-kill on, Complete has already killed the tween and fired onKill; the check keeps
    // that to one call.
    if (complete && !m_nested) {
        Complete();
        if (m_killed)
            return;
    }
    // Set before onKill, so a Kill from inside the callback returns at once.
    m_killed = true;
    m_playing = false;
    ++m_stamp;
    Fire(onKill);
    OnKilled();
    ClearCallbacks();
}

void TweenCore::KillQuietly()
{
    if (m_killed)
        return;
    m_killed = true;
    m_playing = false;
    ++m_stamp;
    OnKilled();
    ClearCallbacks();
}

} // namespace engine::detail
