#pragma once
// What one peer may cost this device: a budget of messages a frame for each
// connection. The first kMessagesPerFrame messages of a frame are handled;
// the rest of that frame's are dropped unread and counted. A peer over its
// budget in kFloodFrames frames within one second of real time is flooding,
// and is disconnected. A working peer sends a few messages a frame (a hero's
// reports, its animation, a call or two); even the burst after a frame that
// took a second stays far below the budget.

namespace engine {

class NetworkBudget
{
public:
    static constexpr int kMessagesPerFrame = 512;
    static constexpr int kFloodFrames = 10;

    // Counts one message; false when it is over this frame's budget.
    bool Take() { return ++m_thisFrame <= kMessagesPerFrame; }
    // The messages dropped so far this frame.
    int dropped() const { return m_thisFrame > kMessagesPerFrame ? m_thisFrame - kMessagesPerFrame : 0; }
    // Ends the frame at real time `now`; true when the peer is flooding.
    bool EndFrame(double now);

private:
    int m_thisFrame = 0;
    int m_overFrames = 0; // in the second that began at m_windowStart
    double m_windowStart = 0;
};

} // namespace engine
