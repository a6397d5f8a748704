/*
 * Treats the pool as a stack: the first m_inUse writers are lent out, and Release only lowers that
 * count.
 */
#include "engine/net/NetworkWriterPool.h"

#include <cassert>

namespace engine {

NetworkWriter& NetworkWriterPool::Acquire()
{
    if (m_inUse == m_writers.size())
        m_writers.push_back(std::make_unique<NetworkWriter>());
    NetworkWriter& w = *m_writers[m_inUse++];
    w.Clear();
    return w;
}

void NetworkWriterPool::Release()
{
    assert(m_inUse > 0);
    --m_inUse;
}

} // namespace engine
