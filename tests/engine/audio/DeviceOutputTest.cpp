// The hand-over to the device thread, and the SDL2 output with and without a
// sound device.

#include "tests/engine/audio/AudioTestSupport.h"

#include "engine/audio/AudioStreamBuffer.h"
#include "engine/backend/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

using namespace engine;

namespace {

std::vector<float> Frames(int n, float first)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(first + static_cast<float>(i));
        v.push_back(-(first + static_cast<float>(i)));
    }
    return v;
}

TEST(AudioStreamBuffer, WaitsForThePrebufferThenPlaysInOrderAndRefillsAfterRunningDry)
{
    AudioStreamBuffer ring(4, 8);
    std::vector<float> out(2 * 4, 7.0f);
    const auto first = Frames(3, 1.0f);
    EXPECT_EQ(ring.Push(first.data(), 3), 3);
    ring.Pull(out.data(), 2);
    EXPECT_EQ(out[0], 0.0f); // not primed yet: silence, nothing taken
    EXPECT_EQ(ring.queuedFrames(), 3);

    const auto second = Frames(3, 4.0f);
    ring.Push(second.data(), 3);
    ring.Pull(out.data(), 4);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f);
    EXPECT_EQ(out[6], 4.0f);
    ring.Pull(out.data(), 4); // two left: they play, then silence
    EXPECT_EQ(out[0], 5.0f);
    EXPECT_EQ(out[2], 6.0f);
    EXPECT_EQ(out[4], 0.0f);
    EXPECT_EQ(ring.underruns(), 1u);

    ring.Push(first.data(), 2); // below the prebuffer again: waits
    ring.Pull(out.data(), 1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(ring.queuedFrames(), 2);
}

TEST(AudioStreamBuffer, DropsWhatGoesPastTheLatencyCapAndWrapsAround)
{
    AudioStreamBuffer ring(1, 8);
    const auto block = Frames(6, 1.0f);
    std::vector<float> out(2 * 6);
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(ring.Push(block.data(), 6), 6);
        ring.Pull(out.data(), 6);
        EXPECT_EQ(out, block) << round; // across the end of the ring
    }
    ring.Push(block.data(), 6);
    EXPECT_EQ(ring.Push(block.data(), 6), 2);
    EXPECT_EQ(ring.droppedFrames(), 4u);
    EXPECT_EQ(ring.queuedFrames(), 8);
}

// The main thread and a device thread at once: every frame arrives, in order.
TEST(AudioStreamBuffer, OneProducerAndOneConsumerThread)
{
    constexpr int kTotal = 200000;
    AudioStreamBuffer ring(64, 4096);
    std::atomic<bool> done{false};
    int bad = 0;
    std::thread consumer([&] {
        std::vector<float> out(2 * 256);
        int expected = 0;
        while (expected < kTotal) {
            ring.Pull(out.data(), 256);
            for (int i = 0; i < 256; ++i) {
                const float v = out[2 * static_cast<std::size_t>(i)];
                if (v == 0.0f)
                    continue; // silence: waiting, or the padding at the end
                bad += v != static_cast<float>(expected + 1);
                ++expected;
            }
        }
        done = true;
    });
    std::vector<float> block(2 * 500, 0.0f);
    int next = 0;
    while (next < kTotal) {
        const int n = std::min(500, kTotal - next);
        for (int i = 0; i < n; ++i)
            block[2 * static_cast<std::size_t>(i)] = static_cast<float>(next + i + 1);
        next += ring.Push(block.data(), n); // what did not fit goes again
        std::this_thread::yield();
    }
    // Silence after the end, so the consumer's prebuffer fills for the last frames.
    const std::vector<float> padding(2 * 64, 0.0f);
    while (!done) {
        ring.Push(padding.data(), 64);
        std::this_thread::yield();
    }
    consumer.join();
    EXPECT_EQ(bad, 0);
}

// Sets an environment variable for one test.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

class DeviceOutputTest : public sftest::EngineTest
{
};

// No device: one line in the log, and the game plays on silently with its
// sources keeping time.
TEST_F(DeviceOutputTest, WithoutADeviceTheGameRunsSilent)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    sftest::LogCapture log;
    std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open();
    EXPECT_EQ(device, nullptr);
    int mentions = 0;
    for (const auto& e : log.entries())
        mentions += e.message.find("without sound") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    AudioSystem& audio = engine().AddSystem<AudioSystem>(std::move(device));
    EXPECT_FALSE(audio.hasOutput());
    auto* s = GameObject::New("speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(sftest::ConstantClip(0.5f));
    engine().RunFrames(29);
    EXPECT_TRUE(s->isPlaying());
    engine().RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(DeviceOutputTest, TheDummyDriverOpensAndTakesTheMix)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->driverName(), "dummy");
    const SdlAudioOutput* raw = device.get();

    AudioSystem& audio = engine().AddSystem<AudioSystem>(std::move(device));
    auto* s = GameObject::New("speaker")->AddComponent<AudioSource>();
    s->clip = sftest::ConstantClip(0.5f, 0.25f);
    s->loop = true;
    s->Play();
    engine().RunFrames(60); // a second of sound, far faster than real time
    EXPECT_GT(raw->stream().queuedFrames(), 0);
    EXPECT_LE(raw->stream().queuedFrames(), SdlAudioOutput::kMaxQueuedFrames);
    EXPECT_GT(raw->stream().droppedFrames(), 0u); // past the latency cap
    audio.SetOutput(nullptr);                     // closes the device while the loop still plays
    engine().RunFrames(2);
    EXPECT_TRUE(s->isPlaying());
}

} // namespace
