/*
 * Passes stereo frames from one thread to another through a ring, without locks. Each side stores
 * only its own frame counter, after its copying is done, and reads the other's to learn how much
 * it may touch. Counters are never wrapped; masking one gives its slot in the ring.
 */
#include "engine/audio/AudioStreamBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

AudioStreamBuffer::AudioStreamBuffer(int prebuffer, int maxQueued)
    : m_prebuffer(prebuffer), m_maxQueued(maxQueued)
{
    assert(prebuffer >= 0 && maxQueued > 0 && prebuffer <= maxQueued);
    // Rounded up to a power of two so a mask can replace the modulo: a maxQueued of 3000 gives
    // 4096 frames, 8192 floats. The cap on the queue stays 3000.
    std::size_t capacity = 1;
    while (capacity < static_cast<std::size_t>(maxQueued))
        capacity <<= 1;
    m_data.assign(2 * capacity, 0.0f);
    m_mask = capacity - 1;
}

int AudioStreamBuffer::queuedFrames() const
{
    return static_cast<int>(m_written.load(std::memory_order_acquire) -
                            m_read.load(std::memory_order_acquire));
}

int AudioStreamBuffer::Push(const float* stereo, int frames)
{
    const std::uint64_t w = m_written.load(std::memory_order_relaxed);
    // Acquire pairs with the release in Pull, so slots counted as free have really been copied
    // out.
    const std::uint64_t r = m_read.load(std::memory_order_acquire);
    const int room = m_maxQueued - static_cast<int>(w - r);
    const int n = std::clamp(frames, 0, std::max(room, 0));
    if (n < frames)
        m_dropped.fetch_add(static_cast<std::uint64_t>(frames - std::max(n, 0)), std::memory_order_relaxed);
    if (n <= 0)
        return 0;
    const std::size_t capacity = m_mask + 1;
    const std::size_t at = static_cast<std::size_t>(w) & m_mask;
    // Split where the ring ends: with 4096 frames, 200 at slot 4000 go as 96 there and 104 at the
    // front.
    const std::size_t first = std::min(static_cast<std::size_t>(n), capacity - at);
    std::memcpy(&m_data[2 * at], stereo, 2 * first * sizeof(float));
    std::memcpy(m_data.data(), stereo + 2 * first, 2 * (static_cast<std::size_t>(n) - first) * sizeof(float));
    // Released only after the copies, so Pull never sees a count that covers unwritten frames.
    m_written.store(w + static_cast<std::uint64_t>(n), std::memory_order_release);
    return n;
}

void AudioStreamBuffer::Pull(float* out, int frames)
{
    const std::uint64_t r = m_read.load(std::memory_order_relaxed);
    const std::uint64_t w = m_written.load(std::memory_order_acquire);
    const int queued = static_cast<int>(w - r);
    // At least one frame is required even with no prebuffer. This waiting silence does not count
    // as an underrun.
    if (!m_primed && queued < std::max(m_prebuffer, 1)) {
        std::memset(out, 0, 2 * static_cast<std::size_t>(frames) * sizeof(float));
        return;
    }
    m_primed = true;
    const int n = std::min(frames, queued);
    if (n > 0) {
        const std::size_t capacity = m_mask + 1;
        const std::size_t at = static_cast<std::size_t>(r) & m_mask;
        const std::size_t first = std::min(static_cast<std::size_t>(n), capacity - at);
        std::memcpy(out, &m_data[2 * at], 2 * first * sizeof(float));
        std::memcpy(out + 2 * first, m_data.data(),
                    2 * (static_cast<std::size_t>(n) - first) * sizeof(float));
        m_read.store(r + static_cast<std::uint64_t>(n), std::memory_order_release);
    }
    if (n < frames) {
        std::memset(out + 2 * n, 0, 2 * static_cast<std::size_t>(frames - n) * sizeof(float));
        // Back to waiting for the prebuffer; a short call counts once, however many frames it
        // lacked.
        m_primed = false;
        m_underruns.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace engine
