#pragma once
// A tween of one value read and written through a getter and a setter: a
// float, a vector or a colour. The start value is read when the tween first
// moves (after its delay), so a tween made now runs from wherever its target
// stands then; a relative tween ends at start + end value.

#include "engine/tween/TweenCore.h"

#include <functional>
#include <utility>

namespace engine::detail {

template <class T>
class PropertyTween final : public TweenCore
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, const T& end, float seconds)
        : m_get(std::move(get)), m_set(std::move(set)), m_endSetting(end)
    {
        duration = seconds;
    }

    const T& startValue() const { return m_start; }
    const T& endValue() const { return m_end; }

protected:
    void Startup() override
    {
        m_start = m_get();
        m_end = relative ? m_start + m_endSetting : m_endSetting;
    }

    void Render(double time, bool forward) override
    {
        const float t = duration > 0 ? static_cast<float>(time / duration) : (forward ? 1.0f : 0.0f);
        const float e = Evaluate(ease, t);
        // The ends are written as they are, without rounding through the blend.
        if (e == 0.0f)
            m_set(m_start);
        else if (e == 1.0f)
            m_set(m_end);
        else
            m_set(m_start + (m_end - m_start) * e);
    }

private:
    Getter m_get;
    Setter m_set;
    T m_endSetting;
    T m_start{};
    T m_end{};
};

} // namespace engine::detail
