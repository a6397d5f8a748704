#pragma once
// The hand-over between the main thread, which mixes a block each frame, and
// a device thread, which plays. A lock-free ring of stereo frames for exactly
// one producer (Push, main thread) and one consumer (Pull, device thread).
//
// Pull waits, giving silence, until `prebuffer` frames are queued, so a
// device never starts on a nearly empty ring; when the ring runs dry it fills
// the rest with silence and waits again. Push keeps the queue under
// `maxQueued` frames (the latency cap) and drops what would go past it, so a
// main loop that runs ahead of the device cannot build up delay.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AudioStreamBuffer
{
public:
    AudioStreamBuffer(int prebuffer, int maxQueued);

    // Main thread. Returns the frames taken.
    int Push(const float* stereo, int frames);
    // Device thread: fills all `frames` frames of `out`.
    void Pull(float* out, int frames);

    int queuedFrames() const;
    std::uint64_t droppedFrames() const { return m_dropped.load(std::memory_order_relaxed); }
    std::uint64_t underruns() const { return m_underruns.load(std::memory_order_relaxed); }

private:
    std::vector<float> m_data; // 2 floats a frame
    std::size_t m_mask;        // capacity in frames - 1 (a power of two)
    int m_prebuffer;
    int m_maxQueued;
    // Frame counters that only grow; their difference is the queue.
    std::atomic<std::uint64_t> m_written{0};
    std::atomic<std::uint64_t> m_read{0};
    std::atomic<std::uint64_t> m_dropped{0};
    std::atomic<std::uint64_t> m_underruns{0};
    bool m_primed = false; // consumer's own
};

} // namespace engine
