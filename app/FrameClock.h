#pragma once
// Paces a windowed run at 60 frames a second. Presenting with vsync on a
// 60 Hz display paces itself; otherwise (no vsync, another refresh rate, a
// driver that does not really wait) the clock sleeps to the next frame's time.

#include <chrono>

namespace app {

class FrameClock
{
public:
    explicit FrameClock(bool displayPacesAt60);

    // The length of the frame that is starting: real seconds since the last
    // call, snapped to 1/60 when within a hair of it.
    float Tick();
    // Sleeps until the next frame is due, unless the display does the waiting.
    void Wait();
    bool sleeping() const { return m_limit; }

private:
    using Clock = std::chrono::steady_clock;
    bool m_limit;
    bool m_first = true;
    Clock::time_point m_last;
    Clock::time_point m_next;
    Clock::time_point m_windowStart;
    int m_windowFrames = 0;
};

} // namespace app
