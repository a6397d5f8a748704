#include "engine/net/NetworkBudget.h"

namespace engine {

bool NetworkBudget::EndFrame(double now)
{
    const bool over = m_thisFrame > kMessagesPerFrame;
    m_thisFrame = 0;
    if (!over)
        return false;
    if (m_overFrames == 0 || now >= m_windowStart + 1.0) {
        m_windowStart = now;
        m_overFrames = 0;
    }
    return ++m_overFrames >= kFloodFrames;
}

} // namespace engine
