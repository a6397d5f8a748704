#include "engine/net/NetworkBudget.h"

namespace engine {

bool NetworkBudget::Admit(std::span<const std::uint8_t> message)
{
    // Behind waiting messages a new one waits too, so that the order holds.
    if (m_waiting.empty() && m_thisFrame < kMessagesPerFrame) {
        ++m_thisFrame;
        return true;
    }
    if (m_waiting.size() < kMaxWaiting)
        m_waiting.emplace_back(message.begin(), message.end());
    else
        ++m_dropped;
    return false;
}

bool NetworkBudget::EndFrame(double now)
{
    const bool over = m_dropped > 0 || !m_waiting.empty();
    m_thisFrame = 0;
    m_dropped = 0;
    if (!over)
        return false;
    if (m_overFrames == 0 || now >= m_windowStart + 1.0) {
        m_windowStart = now;
        m_overFrames = 0;
    }
    return ++m_overFrames >= kFloodFrames;
}

} // namespace engine
