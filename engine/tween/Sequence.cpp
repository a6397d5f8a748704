/*
 * Forwards the building calls of a sequence handle to its shared SequenceCore, which owns the
 * timeline. On an empty handle each call does nothing. The core's bool result is dropped, so a
 * refused item leaves the chain running without it.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::sequence() const
{
    // The unchecked cast relies on m_core having come in through the constructor above, which
    // takes only a SequenceCore.
    return static_cast<detail::SequenceCore*>(m_core.get());
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (m_core)
        sequence()->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (m_core)
        sequence()->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween)
{
    if (m_core)
        sequence()->Insert(seconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (m_core)
        sequence()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn)
{
    if (m_core)
        sequence()->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn)
{
    if (m_core)
        sequence()->InsertCallback(seconds, std::move(fn));
    return *this;
}

} // namespace engine
