#pragma once
// A timeline of tweens, intervals and callbacks. Each item sits at a start
// time (a nested tween's own delay pushes it later); the sequence lasts until
// its last item ends. Moving the playhead forward brings every item it passes
// up to date in start order and calls the callbacks it crosses; moving it
// backwards takes the items back in the opposite order, so the earliest item
// decides where a shared property ends up. Callbacks fire on forward motion
// only. A nested tween reads its start value when the playhead first reaches
// it. The timeline itself runs linearly: easing belongs to the nested tweens.

#include "engine/core/Recycler.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine::detail {

class SequenceCore final : public TweenCore
{
public:
    SequenceCore() { ease = Ease::Linear; }

    // Each returns false (and changes nothing) when the item cannot go in:
    // the sequence has started, or the tween is already used elsewhere.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double at, std::function<void()> callback);

    bool TargetsAlive() const override;
    bool Anchored() const override;

protected:
    void Startup() override;
    void Render(double time, bool forward) override;
    void Jump(bool toStart) override;
    void OnKilled() override;

private:
    struct Item
    {
        double start = 0;
        double length = 0;
        std::shared_ptr<TweenCore> tween; // or a callback
        std::function<void()> callback;
    };
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double at, const std::shared_ptr<TweenCore>& tween);
    void Step(double to, bool callbacks);

    // Sequences come and go with the blows they show: their lists' memory is reused.
    std::vector<Item, RecyclingAllocator<Item>> m_items;
    double m_lastStart = 0;
    // Where the children stand: -inf before the start, +inf past the end.
    double m_playhead = -std::numeric_limits<double>::infinity();
};

} // namespace engine::detail
