#pragma once
// What one peer may cost this device: a budget of messages a frame for each
// connection. The first kMessagesPerFrame messages of a frame are handled;
// the ones after them wait, in order, for the next frames, up to
// kMaxWaiting of them, and what comes past that is dropped and counted. A
// working peer sends a few messages a frame (a hero's reports, its
// animation, a call or two), so only a frame that took a long time (a
// stalled device, a run at --speed) brings a burst over the budget, and the
// burst is handled over the next frames with nothing lost: the stream stays
// whole. A peer over its budget (still waiting at a frame's end) in
// kFloodFrames frames within one second of real time is flooding, and is
// disconnected.

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace engine {

class NetworkBudget
{
public:
    static constexpr int kMessagesPerFrame = 512;
    static constexpr std::size_t kMaxWaiting = 4 * kMessagesPerFrame;
    static constexpr int kFloodFrames = 10;

    // True when the message is handled now; else it waits (a copy is kept)
    // or, with the waiting list full, is dropped.
    bool Admit(std::span<const std::uint8_t> message);
    // Hands the waiting messages, oldest first, to `handle` while this frame's
    // budget lasts; `handle` returns false to stop (the connection is gone).
    template <class Handle>
    void Release(Handle&& handle)
    {
        while (!m_waiting.empty() && m_thisFrame < kMessagesPerFrame) {
            ++m_thisFrame;
            const std::vector<std::uint8_t> message = std::move(m_waiting.front());
            m_waiting.pop_front();
            if (!handle(std::span<const std::uint8_t>(message)))
                return;
        }
    }
    // The messages dropped so far this frame, and those waiting.
    int dropped() const { return m_dropped; }
    std::size_t waiting() const { return m_waiting.size(); }
    // Ends the frame at real time `now`; true when the peer is flooding.
    bool EndFrame(double now);

private:
    int m_thisFrame = 0;
    int m_dropped = 0;
    int m_overFrames = 0; // in the second that began at m_windowStart
    double m_windowStart = 0;
    std::deque<std::vector<std::uint8_t>> m_waiting;
};

} // namespace engine
