#pragma once
// A handle to a sequence: tweens, intervals and callbacks on one timeline,
// played, paused, looped, reversed and killed as one tween.
//
//     engine::Sequence s = engine::Tweens::NewSequence();
//     s.Append(engine::Tweens::LocalMoveX(banner, 0.0f, 0.3f))
//         .AppendInterval(1.0f)
//         .Append(engine::Tweens::LocalMoveX(banner, -1000.0f, 0.3f))
//         .AppendCallback([this] { OnFinishedHandle.Invoke(); });
//     s.SetLink(*this);
//
// Items go in before the sequence starts (the same frame it is made); a tween
// goes into one sequence only and is then driven by it alone: commands given
// to it directly are ignored. Callbacks fire when the playhead passes them
// going forward. A sequence stops quietly when any of its tweens' targets is
// destroyed, or when an object given to SetLink is.

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween
{
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the same time as the item added last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

private:
    detail::SequenceCore* sequence() const;
};

} // namespace engine
