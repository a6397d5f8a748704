/*
 * Limits drop lines per second: Count opens a window at the time Tick last stored, and Tick closes
 * it, reports the unlogged drops and resets the counters.
 */
#include "engine/net/NetworkDropLog.h"

#include <string>

namespace engine {

void NetworkDropLog::Tick(double now)
{
    m_now = now;
    if (!m_inSecond || now < m_secondStart + 1.0)
        return;
    if (m_unlogged > 0)
        Debug::LogError("Network: " + std::to_string(m_unlogged) +
                        " more messages dropped in the last second.");
    m_inSecond = false;
    m_logged = 0;
    m_unlogged = 0;
}

bool NetworkDropLog::Count()
{
    // The window starts with a drop, not on a fixed beat.
    if (!m_inSecond) {
        m_inSecond = true;
        m_secondStart = m_now;
    }
    if (m_logged < kLinesPerSecond) {
        ++m_logged;
        return true;
    }
    ++m_unlogged;
    return false;
}

} // namespace engine
