#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine::detail {
namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The same tolerance as the timeline's: an item this close ahead counts as reached.
constexpr double kEpsilon = 1e-5;
} // namespace

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const
{
    const bool ok = !started() && !killed() && tween && tween.get() != this && !tween->nested() &&
                    !tween->started() && !tween->killed();
    assert(ok && "a tween goes into one sequence, before either has started");
    return ok;
}

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween)
{
    // A nested tween cannot loop for ever inside a timeline that must end.
    assert(tween->loops >= 0 && "an endless tween cannot go into a sequence");
    if (tween->loops < 0)
        tween->loops = 1;
    tween->SetNested();
    Item item;
    item.start = at + std::max(0.0f, tween->delay);
    item.length = tween->fullDuration();
    item.tween = tween;
    m_items.push_back(std::move(item));
    m_lastStart = at;
    duration = std::max(duration, static_cast<float>(m_items.back().start + m_items.back().length));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween)
{
    if (!Accepts(tween))
        return false;
    Place(duration, tween);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween)
{
    if (!Accepts(tween))
        return false;
    Place(m_lastStart, tween);
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween)
{
    if (!Accepts(tween))
        return false;
    Place(std::max(0.0, at), tween);
    return true;
}

bool SequenceCore::AppendInterval(double seconds)
{
    if (started() || killed())
        return false;
    duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback)
{
    return InsertCallback(duration, std::move(callback));
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback)
{
    if (started() || killed() || !callback)
        return false;
    Item item;
    item.start = std::max(0.0, at);
    item.callback = std::move(callback);
    m_items.push_back(std::move(item));
    duration = std::max(duration, static_cast<float>(m_items.back().start));
    return true;
}

bool SequenceCore::TargetsAlive() const
{
    if (!TweenCore::TargetsAlive())
        return false;
    for (const Item& it : m_items)
        if (it.tween && !it.tween->TargetsAlive())
            return false;
    return true;
}

bool SequenceCore::Anchored() const
{
    if (TweenCore::Anchored())
        return true;
    for (const Item& it : m_items)
        if (it.tween && it.tween->Anchored())
            return true;
    return false;
}

void SequenceCore::Startup()
{
    // By start, items that start together in the order they were put in: an
    // insertion sort, stable without a buffer, and sequences are short.
    for (std::size_t i = 1; i < m_items.size(); ++i)
        for (std::size_t j = i; j > 0 && m_items[j].start < m_items[j - 1].start; --j)
            std::swap(m_items[j], m_items[j - 1]);
}

void SequenceCore::Render(double time, bool forward)
{
    // The very ends stand for "before everything" and "after everything", so
    // that items at time 0 or at the end are neither missed nor repeated.
    double to = time;
    if (forward && time >= duration)
        to = kInfinity;
    else if (!forward && time <= 0)
        to = -kInfinity;
    Step(to, true);
}

// A restarting loop: the children go back to their starts (or on to their
// ends, when playing backwards) without calling anything on the way.
void SequenceCore::Jump(bool toStart)
{
    Step(toStart ? -kInfinity : kInfinity, false);
}

void SequenceCore::Step(double to, bool callbacks)
{
    const double from = m_playhead;
    if (to == from)
        return;
    m_playhead = to;
    const unsigned before = stamp();
    if (to > from) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            Item& it = m_items[i];
            if (it.tween) {
                if (to + kEpsilon < it.start || from + kEpsilon >= it.start + it.length)
                    continue;
                it.tween->SeekTo(std::clamp(to - it.start, 0.0, it.length), true);
            } else if (callbacks && from + kEpsilon < it.start && it.start <= to + kEpsilon) {
                Fire(it.callback);
            }
            if (killed() || stamp() != before)
                return;
        }
    } else {
        for (std::size_t i = m_items.size(); i-- > 0;) {
            Item& it = m_items[i];
            if (!it.tween || from + kEpsilon < it.start || to + kEpsilon >= it.start + it.length)
                continue;
            it.tween->SeekTo(std::clamp(to - it.start, 0.0, it.length), false);
            if (killed() || stamp() != before)
                return;
        }
    }
}

void SequenceCore::OnKilled()
{
    for (Item& it : m_items) {
        if (it.tween)
            it.tween->KillQuietly();
        it.callback = nullptr;
    }
}

} // namespace engine::detail
