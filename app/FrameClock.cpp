#include "app/FrameClock.h"

#include <thread>

namespace app {
namespace {

constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr float kFrameSeconds = 1.0f / 60.0f;

} // namespace

FrameClock::FrameClock(bool displayPacesAt60) : m_limit(!displayPacesAt60) {}

float FrameClock::Tick()
{
    const Clock::time_point now = Clock::now();
    if (m_first) {
        m_first = false;
        m_last = m_next = m_windowStart = now;
        return kFrameSeconds;
    }
    float dt = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    if (dt > kFrameSeconds - 0.002f && dt < kFrameSeconds + 0.002f)
        dt = kFrameSeconds;
    // A display that claims to wait but runs much faster gets the limiter after all.
    if (!m_limit && ++m_windowFrames == 30) {
        const float average = std::chrono::duration<float>(now - m_windowStart).count() / 30.0f;
        m_limit = average < 0.0155f;
        m_windowStart = now;
        m_windowFrames = 0;
    }
    return dt;
}

void FrameClock::Wait()
{
    if (!m_limit)
        return;
    m_next += kFrame;
    const Clock::time_point now = Clock::now();
    // Far behind (a stall, a dragged window): start afresh rather than rush to catch up.
    if (now > m_next + 2 * kFrame)
        m_next = now;
    std::this_thread::sleep_until(m_next);
}

} // namespace app
