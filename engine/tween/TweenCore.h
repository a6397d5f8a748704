#pragma once
// The timeline every tween and sequence shares: an optional delay, then
// `loops` cycles of `duration` seconds (restarting or going back and forth),
// played forward or backwards, paused, completed, rewound and killed.
// Subclasses say what a point of the timeline looks like: a property value,
// a shake offset, the children of a sequence. Game code never sees this
// class; it holds Tween and Sequence handles.
//
// Callbacks may do anything to their own tween (kill it, restart it): the
// timeline checks after every callback whether it was told something new and
// stops moving if so.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class LoopType
{
    Restart, // each cycle starts again from the start
    Yoyo,    // every other cycle runs backwards
};

namespace detail {

class TweenCore
{
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings; change them before the tween starts.
    float duration = 0;
    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool autoKill = true;
    bool ignoreTimeScale = false;

    std::function<void()> onStart;        // first move after the delay (again after a restart)
    std::function<void()> onPlay;         // each time it goes from paused to playing
    std::function<void()> onUpdate;       // every frame it moves
    std::function<void()> onStepComplete; // end of every cycle
    std::function<void()> onComplete;     // reached its end playing forward
    std::function<void()> onRewind;       // back at its start (played backwards or rewound)
    std::function<void()> onKill;

    // The tween stops, without callbacks, once this object is destroyed.
    void AddLink(const Object& owner);
    bool LinkedTo(const Object& owner) const;
    // False once a linked object or a target is gone.
    virtual bool TargetsAlive() const;
    // Whether anything ties it to an object (unanchored tweens end with the scene).
    virtual bool Anchored() const { return m_linkCount > 0; }

    // One frame of the tween system; dt already scaled or not as the tween asks.
    void Update(float dt);
    // Driven by a sequence: move the playhead to `position` in the given direction.
    void SeekTo(double position, bool forward);

    void Play();
    void PlayForward();
    void PlayBackwards();
    void Pause();
    void Restart(bool includeDelay);
    void Rewind();
    void Complete();
    void Goto(double position, bool andPlay);
    void Kill(bool complete);
    // Stops for good without any callback (its target is gone, its scene ended).
    void KillQuietly();

    bool killed() const { return m_killed; }
    bool playing() const { return m_playing && !m_killed; }
    bool complete() const { return m_complete; }
    bool backwards() const { return m_backwards; }
    bool started() const { return m_started; }
    bool nested() const { return m_nested; }
    void SetNested() { m_nested = true; }
    int completedLoops() const;
    // Playhead in seconds from the start, loops included (delay excluded).
    double position() const;
    // All cycles; infinite for endless loops.
    double fullDuration() const;
    int effectiveLoops() const { return duration > 0 ? loops : 1; }

    // Commands given during a frame take effect from the next frame.
    void Hold();
    bool HeldOn(int frame) const { return m_holdFrame == frame; }

protected:
    // Reads the start values; called once, when the tween first moves.
    virtual void Startup() {}
    // Shows the timeline at `time` (0..duration, already mirrored for yoyo
    // cycles), reached by moving forward or backwards along the timeline.
    virtual void Render(double time, bool forward) = 0;
    // A restarting loop jumps from one end of the timeline to the other.
    virtual void Jump(bool /*toStart*/) {}
    virtual void OnKilled() {}

    void Fire(std::function<void()>& callback);
    // Changes whenever the tween is told something; see the file comment.
    unsigned stamp() const { return m_stamp; }

private:
    enum class Edge
    {
        None,
        End,
        Start,
    };
    void EnsureStarted();
    Edge Advance(bool forward, double amount);
    void RenderCycle(bool forward);
    void Finish(Edge edge);
    bool AtStart() const;
    bool Controllable();
    void ResetDelay();
    void ClearCallbacks();

    // Most tweens have one or two links (their target, the component that
    // made them): kept in place, so that making a tween allocates nothing.
    std::array<std::shared_ptr<bool>, 2> m_links;
    std::size_t m_linkCount = 0;
    std::vector<std::shared_ptr<bool>> m_moreLinks;
    int m_cycle = 0;
    double m_time = 0; // within the current cycle
    float m_delayElapsed = 0;
    bool m_delayDone = false;
    bool m_started = false; // start values read
    bool m_startFired = false;
    bool m_playing = true;
    bool m_backwards = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_nested = false;
    int m_holdFrame = -1;
    unsigned m_stamp = 0;
};

} // namespace detail
} // namespace engine
