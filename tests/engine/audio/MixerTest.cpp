// The mixer: sums, volumes, the limiter, sample-exact playback, and that
// mixing and advancing without mixing agree.

#include "tests/engine/audio/AudioTestSupport.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using sftest::ConstantClip;

// Clips keep 16-bit samples: what a mix reads from them is within a step or two.
#define EXPECT_MIXED_EQ(a, b) EXPECT_NEAR(a, b, 4 * engine::AudioClip::kSampleStep)

namespace {

// Keeps everything it is given.
class RecordingOutput : public AudioOutput
{
public:
    void Submit(const float* stereo, int frames) override
    {
        blocks.push_back(frames);
        samples.insert(samples.end(), stereo, stereo + 2 * frames);
    }
    std::vector<int> blocks;
    std::vector<float> samples;
};

class MixerTest : public sftest::AudioTest
{
protected:
    std::vector<float> MixFrames(int frames, float gameRate = 1.0f)
    {
        std::vector<float> out(2 * static_cast<std::size_t>(frames), 99.0f);
        audio.Mix(out.data(), frames, gameRate);
        return out;
    }
};

TEST_F(MixerTest, SumsSourcesWithTheirVolumesMonoOnBothSides)
{
    Source("a")->PlayOneShot(ConstantClip(1.0f, 0.25f));
    auto* b = Source("b");
    b->volume = 0.5f;
    b->PlayOneShot(std::make_shared<AudioClip>("stereo", 2, std::vector<float>{0.2f, -0.4f, 0.2f, -0.4f}));
    auto* c = Source("c");
    c->PlayOneShot(ConstantClip(1.0f, 0.1f), 0.5f); // one-shot volume scale
    const auto out = MixFrames(3);
    EXPECT_MIXED_EQ(out[0], 0.25f + 0.1f + 0.05f);
    EXPECT_MIXED_EQ(out[1], 0.25f - 0.2f + 0.05f);
    EXPECT_MIXED_EQ(out[2], out[0]);
    // The stereo clip is two frames long; the third frame holds the others only.
    EXPECT_MIXED_EQ(out[4], 0.3f);
    EXPECT_MIXED_EQ(out[5], 0.3f);

    audio.masterVolume = 0.5f;
    const auto half = MixFrames(1);
    EXPECT_MIXED_EQ(half[0], 0.15f);
}

TEST_F(MixerTest, LoudSumsAreBentBelowFullScale)
{
    Source("a")->PlayOneShot(ConstantClip(1.0f, 0.8f));
    Source("b")->PlayOneShot(ConstantClip(1.0f, 0.8f));
    Source("c")->PlayOneShot(ConstantClip(1.0f, -0.9f));
    Source("d")->PlayOneShot(ConstantClip(1.0f, -0.9f));
    const auto out = MixFrames(4);
    EXPECT_MIXED_EQ(out[0], 0.8f + 0.8f - 0.9f - 0.9f); // under the knee: untouched

    for (const float level : {0.95f, 1.6f, 3.0f, 50.0f}) {
        SCOPED_TRACE(level);
        const float bent = AudioSystem::Limit(level);
        EXPECT_GT(bent, AudioSystem::kLimiterKnee);
        EXPECT_LE(bent, 1.0f);
        EXPECT_LT(bent, level);
        EXPECT_FLOAT_EQ(AudioSystem::Limit(-level), -bent);
    }
    EXPECT_LT(AudioSystem::Limit(1.6f), AudioSystem::Limit(3.0f)); // still louder, never folded back
    EXPECT_FLOAT_EQ(AudioSystem::Limit(0.5f), 0.5f);

    Source("e")->PlayOneShot(ConstantClip(1.0f, 0.8f));
    const auto loud = MixFrames(4); // 0.8 - 1.8 + 0.8 + 0.8 = 0.6
    EXPECT_MIXED_EQ(loud[0], 0.6f);
    for (auto* s : {"f", "g", "h"})
        Source(s)->PlayOneShot(ConstantClip(1.0f, 0.8f));
    const auto clipped = MixFrames(4); // 3.0
    for (float v : clipped) {
        EXPECT_LE(v, 1.0f);
        EXPECT_GT(v, 0.99f);
    }
}

TEST_F(MixerTest, PlaysSampleExactAndLoopsSeamlessly)
{
    const auto ramp = std::make_shared<AudioClip>("ramp", 1, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f});
    auto* once = Source("once");
    once->PlayOneShot(ramp);
    const auto a = MixFrames(6);
    const float expectedOnce[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_MIXED_EQ(a[2 * static_cast<std::size_t>(i)], expectedOnce[i]) << i;
    EXPECT_FALSE(once->isPlaying());

    auto* looped = Source("looped");
    looped->clip = ramp;
    looped->loop = true;
    looped->Play();
    const auto b = MixFrames(6);
    const float expectedLoop[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (int i = 0; i < 6; ++i)
        EXPECT_MIXED_EQ(b[2 * static_cast<std::size_t>(i)], expectedLoop[i]) << i;

    // Half speed reads between the samples.
    looped->Stop();
    looped->pitch = 0.5f;
    looped->Play();
    const auto c = MixFrames(3);
    EXPECT_MIXED_EQ(c[0], 0.1f);
    EXPECT_MIXED_EQ(c[2], 0.15f);
    EXPECT_MIXED_EQ(c[4], 0.2f);
}

TEST_F(MixerTest, MutedPausedAndInactiveSourcesAreSilent)
{
    auto* muted = Source("muted");
    muted->mute = true;
    muted->PlayOneShot(ConstantClip(1.0f));
    auto* effect = Source("effect");
    effect->PlayOneShot(ConstantClip(1.0f, 0.3f));
    auto* hidden = Source("hidden");
    hidden->PlayOneShot(ConstantClip(1.0f));
    hidden->gameObject().SetActive(false);
    auto* music = Source("music");
    music->ignoreTimeScale = true;
    music->PlayOneShot(ConstantClip(1.0f, 0.2f));

    auto* timed = Source("timed");
    timed->clip = ConstantClip(1.0f, 0.0f);
    timed->Play();

    const auto running = MixFrames(2);
    EXPECT_MIXED_EQ(running[0], 0.5f);
    const float before = timed->time();
    const auto paused = MixFrames(2, 0.0f);
    EXPECT_MIXED_EQ(paused[0], 0.2f); // the music alone
    EXPECT_EQ(timed->time(), before);
    EXPECT_TRUE(effect->isPlaying());
}

// Advancing without mixing (no device) ends in exactly the state mixing does.
std::vector<float> RunSteps(bool mix)
{
    Engine e;
    AudioSystem& audio = e.AddSystem<AudioSystem>();
    const auto clip = ConstantClip(0.37f);
    auto* s = GameObject::New("s")->AddComponent<AudioSource>();
    s->clip = clip;
    s->pitch = 0.73f;
    s->loop = true;
    s->Play();
    auto* once = GameObject::New("once")->AddComponent<AudioSource>();
    once->pitch = 1.3f;
    std::vector<float> states;
    std::vector<float> block(2 * 1000);
    for (int i = 0; i < 40; ++i) {
        if (i % 10 == 0)
            once->PlayOneShot(clip);
        const int frames = 300 + 17 * i;
        const float rate = i % 3 == 0 ? 0.2f : 1.0f;
        if (mix)
            audio.Mix(block.data(), frames, rate);
        else
            audio.Advance(frames, rate);
        states.push_back(s->time());
        states.push_back(once->isPlaying() ? 1.0f : 0.0f);
    }
    return states;
}

TEST(MixerAgreement, MixingAndAdvancingEndInTheSameState)
{
    const std::vector<float> mixed = RunSteps(true);
    const std::vector<float> advanced = RunSteps(false);
    ASSERT_EQ(mixed.size(), advanced.size());
    for (std::size_t i = 0; i < mixed.size(); ++i)
        EXPECT_EQ(mixed[i], advanced[i]) << i;
}

TEST_F(MixerTest, FramesHandTheirRealTimeToTheOutput)
{
    auto out = std::make_unique<RecordingOutput>();
    RecordingOutput* rec = out.get();
    audio.SetOutput(std::move(out));
    auto* effect = Source("effect");
    effect->PlayOneShot(ConstantClip(10.0f, 0.3f));
    auto* music = Source("music");
    music->ignoreTimeScale = true;
    music->PlayOneShot(ConstantClip(10.0f, 0.2f));

    Frames(60);
    std::size_t total = 0;
    for (int f : rec->blocks)
        total += static_cast<std::size_t>(f);
    EXPECT_EQ(total, static_cast<std::size_t>(AudioClip::kSampleRate)); // one second
    EXPECT_EQ(rec->blocks.front(), 735);
    EXPECT_MIXED_EQ(rec->samples.back(), 0.5f);

    Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_MIXED_EQ(rec->samples.back(), 0.2f); // paused: the music goes on alone
    EXPECT_EQ(rec->blocks.back(), 735);
}

} // namespace

namespace {

// Music that never plays is never synthesised: a lazy clip is made when a
// source first plays it, once, and then plays exactly as a clip made at once.
TEST_F(MixerTest, ALazyClipIsMadeWhenASourcePlaysItAndOnlyOnce)
{
    int made = 0;
    const std::vector<float> ramp{0.1f, 0.2f, 0.3f, 0.4f};
    const auto lazy = std::make_shared<AudioClip>("lazy", 1, AudioClip::SampleSource([&] {
                                                      ++made;
                                                      std::vector<std::int16_t> kept;
                                                      for (const float v : ramp)
                                                          kept.push_back(AudioClip::ToSample(v));
                                                      return kept;
                                                  }));
    const auto unheard = std::make_shared<AudioClip>("unheard", 2, AudioClip::SampleSource([&] {
                                                         ++made;
                                                         return std::vector<std::int16_t>(8, 100);
                                                     }));
    EXPECT_EQ(lazy->channels(), 1);
    EXPECT_FALSE(lazy->made());
    EXPECT_EQ(made, 0);

    Source("a")->PlayOneShot(lazy);
    const auto a = MixFrames(5);
    EXPECT_TRUE(lazy->made());
    EXPECT_FALSE(unheard->made());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(lazy->frames(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_MIXED_EQ(a[2 * static_cast<std::size_t>(i)], ramp[static_cast<std::size_t>(i)]) << i;
    EXPECT_MIXED_EQ(a[8], 0.0f);

    Source("b")->PlayOneShot(lazy);
    MixFrames(4);
    EXPECT_EQ(made, 1);
}

} // namespace

namespace {

// A clip whose length is known keeps time in a silent engine without being
// made (headless runs never synthesise music), and is made as soon as a
// source that is heard plays it, not in the frame that first mixes it.
TEST_F(MixerTest, AClipOfKnownLengthIsMadeOnlyWhenHeard)
{
    int made = 0;
    auto sized = [&made](const char* name) {
        return std::make_shared<AudioClip>(name, 2, 4410, AudioClip::SampleSource([&made] {
                                               ++made;
                                               return std::vector<std::int16_t>(2 * 4410, 1000);
                                           }));
    };
    const auto silent = sized("silent");
    auto* music = Source("music");
    music->clip = silent;
    music->loop = true;
    music->Play();
    EXPECT_EQ(silent->frames(), 4410u);
    EXPECT_FLOAT_EQ(silent->length(), 0.1f);
    audio.Advance(4410 + 441);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.01f, 1e-6f); // looped
    audio.Prepare(*silent);                   // what a scene that loads music does
    EXPECT_FALSE(silent->made());
    EXPECT_EQ(made, 0);

    audio.SetOutput(std::make_unique<RecordingOutput>());
    const auto heard = sized("heard");
    music->clip = heard;
    music->Play();
    EXPECT_TRUE(heard->made());
    EXPECT_EQ(made, 1);
    EXPECT_MIXED_EQ(MixFrames(1)[0], 1000 * AudioClip::kSampleStep);
    audio.Prepare(*silent);
    EXPECT_TRUE(silent->made());
    EXPECT_EQ(made, 2);
}

} // namespace

namespace {

// A stream of `frames` frames whose frame f holds 100 + f on both sides.
class RampStream : public AudioStream
{
public:
    RampStream(std::size_t frames, int* seeks) : m_frames(frames), m_seeks(seeks) {}
    void Seek(std::size_t frame) override
    {
        m_at = frame % m_frames;
        ++*m_seeks;
    }
    void Read(std::int16_t* out, std::size_t frames) override
    {
        for (std::size_t i = 0; i < frames; ++i, m_at = (m_at + 1) % m_frames)
            out[2 * i] = out[2 * i + 1] = static_cast<std::int16_t>(100 + m_at);
    }

private:
    std::size_t m_frames;
    int* m_seeks;
    std::size_t m_at = 0;
};

// A streamed clip plays its stream's frames, made a little ahead of the
// source, round the loop without a seam; a seek, or time that moved on
// unheard (the game in the background), starts the stream again there; a
// silent engine never opens it.
TEST_F(MixerTest, StreamedClipsPlayTheirStreamLoopSeekAndResume)
{
    int opened = 0, seeks = 0;
    constexpr std::size_t kFrames = 22100;
    const auto clip = std::make_shared<AudioClip>("stream", 2, kFrames, AudioClip::StreamSource([&] {
                                                      ++opened;
                                                      return std::make_unique<RampStream>(kFrames, &seeks);
                                                  }));
    auto* music = Source("music");
    music->clip = clip;
    music->loop = true;
    music->Play();
    audio.Advance(kFrames + 500);
    EXPECT_NEAR(music->time(), 500.0f / AudioClip::kSampleRate, 1e-6f);
    EXPECT_EQ(opened, 0);

    audio.SetOutput(std::make_unique<RecordingOutput>());
    music->Play();
    EXPECT_EQ(opened, 1);
    auto expectFrames = [&](const std::vector<float>& mixed, std::size_t from) {
        for (std::size_t i = 0; i < mixed.size() / 2; ++i) {
            const float want = static_cast<float>(100 + (from + i) % kFrames) * AudioClip::kSampleStep;
            ASSERT_NEAR(mixed[2 * i], want, 1e-6f) << i;
            ASSERT_NEAR(mixed[2 * i + 1], want, 1e-6f) << i;
        }
    };
    expectFrames(MixFrames(600), 0);
    expectFrames(MixFrames(700), 600);
    EXPECT_EQ(seeks, 0);

    music->SetTime(0.5f); // frame 22050
    expectFrames(MixFrames(400), 22050); // round the loop's end
    EXPECT_EQ(seeks, 1);
    audio.Advance(5000); // unheard
    expectFrames(MixFrames(100), 5350);
    EXPECT_EQ(seeks, 2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(clip->data().size(), 2 * kFrames); // a whole copy for tools, from a stream of its own
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(seeks, 3);
    expectFrames(MixFrames(100), 5450);
    EXPECT_EQ(seeks, 3);
    music->Play(); // cued at its start as it is played, not in the frame that first mixes it
    EXPECT_EQ(seeks, 4);
    expectFrames(MixFrames(100), 0);
    EXPECT_EQ(seeks, 4);
}

} // namespace
