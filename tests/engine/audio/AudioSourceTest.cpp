// Audio sources without a device: how long they play, on which clock, and
// what stops them.

#include "tests/engine/audio/AudioTestSupport.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;
using sftest::ConstantClip;

namespace {

class AudioSourceTest : public sftest::AudioTest
{
};

// At 60 frames a second a 0.5 s clip sounds for exactly 30 frames.
TEST_F(AudioSourceTest, PlayAndOneShotSoundForTheClipsLengthOfGameTime)
{
    const auto half = ConstantClip(0.5f);
    struct Case
    {
        const char* name;
        void (*start)(AudioSource&, const std::shared_ptr<AudioClip>&);
    };
    const Case cases[] = {
        {"Play", [](AudioSource& s, const std::shared_ptr<AudioClip>& c) { s.clip = c, s.Play(); }},
        {"PlayOneShot", [](AudioSource& s, const std::shared_ptr<AudioClip>& c) { s.PlayOneShot(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = Source();
        EXPECT_FALSE(s->isPlaying());
        c.start(*s, half);
        EXPECT_TRUE(s->isPlaying());
        Frames(29);
        EXPECT_TRUE(s->isPlaying());
        Frames(1);
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, TimeFollowsTheClipAndLoopingWrapsIt)
{
    AudioSource* s = Source();
    s->clip = ConstantClip(0.5f);
    s->loop = true;
    s->Play();
    Frames(15);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    Frames(25); // 40 frames: 0.1667 s into the second round
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 40.0f / 60.0f - 0.5f, 1e-4f);
    Frames(600);
    EXPECT_TRUE(s->isPlaying());

    s->loop = false; // the round in progress is the last
    const float left = 0.5f - s->time();
    Frames(static_cast<int>(left * 60.0f) + 1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot)
{
    AudioSource* s = Source();
    s->clip = ConstantClip(2.0f);
    s->Play();
    s->PlayOneShot(ConstantClip(1.0f));
    s->PlayOneShot(ConstantClip(1.5f));
    Frames(10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // Play starts from the beginning again.
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
}

// A one-shot layered over the clip counts for isPlaying on its own; Play
// restarts the clip without cutting the one-shot.
TEST_F(AudioSourceTest, LayeredOneShotsKeepTheSourcePlaying)
{
    AudioSource* s = Source();
    s->clip = ConstantClip(0.25f);
    s->PlayOneShot(ConstantClip(1.0f));
    s->Play();
    Frames(30); // the clip is long over
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourcesStillAdvance)
{
    AudioSource* muted = Source("muted");
    muted->mute = true;
    muted->clip = ConstantClip(0.5f);
    muted->Play();
    Frames(15);
    EXPECT_TRUE(muted->isPlaying());
    EXPECT_NEAR(muted->time(), 0.25f, 1e-4f);
    Frames(15);
    EXPECT_FALSE(muted->isPlaying());
}

// The pause menu stops game time: sound effects hold where they are, music
// and interface sounds (ignoreTimeScale) go on. Slow motion plays effects slower.
TEST_F(AudioSourceTest, EffectsFollowTheTimeScaleAndMusicIgnoresIt)
{
    AudioSource* effect = Source("effect");
    AudioSource* music = Source("music");
    music->ignoreTimeScale = true;
    effect->clip = music->clip = ConstantClip(0.5f);
    effect->Play();
    music->Play();
    Frames(6);
    Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(effect->time(), 0.1f, 1e-4f);
    EXPECT_FALSE(music->isPlaying());

    Time::SetTimeScale(0.2f);
    // 0.4 s of clip left at a fifth of the speed: 2 s, 120 frames.
    Frames(119);
    EXPECT_TRUE(effect->isPlaying());
    Frames(1);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipLasts)
{
    AudioSource* s = Source();
    s->pitch = 2.0f;
    s->PlayOneShot(ConstantClip(0.5f));
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceDoesNotPlay)
{
    sftest::LogCapture log;
    AudioSource* s = Source();
    s->clip = ConstantClip(1.0f);
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.sourceCount(), 0);

    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));

    s->gameObject().SetActive(true);
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->SetEnabled(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive)
{
    GameObject* go = GameObject::New("menu music");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = ConstantClip(1.0f);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

// Sources made before the mixer joins it when it is added.
TEST(AudioSystemLate, PicksUpSourcesEnabledBeforeIt)
{
    Engine e;
    auto* s = GameObject::New("early")->AddComponent<AudioSource>();
    s->PlayOneShot(ConstantClip(0.1f));
    auto& audio = e.AddSystem<AudioSystem>();
    EXPECT_EQ(audio.sourceCount(), 1);
    e.RunFrames(6);
    EXPECT_FALSE(s->isPlaying());
}

// A fighter's channels: each request walks them in order and takes the first
// free one; a sound that must be heard takes over channel 0 when all are busy.
TEST_F(AudioSourceTest, AChannelPoolRequestFindsAFreeChannel)
{
    std::vector<AudioSource*> pool;
    GameObject* fighter = GameObject::New("fighter");
    for (int i = 0; i < 3; ++i)
        pool.push_back(fighter->AddComponent<AudioSource>());
    auto request = [&](const std::shared_ptr<AudioClip>& clip, bool isBreak) -> int {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (!pool[i]->isPlaying()) {
                pool[i]->PlayOneShot(clip);
                return static_cast<int>(i);
            }
        }
        if (!isBreak)
            return -1;
        pool[0]->Stop();
        pool[0]->PlayOneShot(clip);
        return 0;
    };
    const auto longSound = ConstantClip(1.0f);
    const auto shortSound = ConstantClip(0.1f);
    EXPECT_EQ(request(longSound, false), 0);
    EXPECT_EQ(request(shortSound, false), 1);
    EXPECT_EQ(request(longSound, false), 2);
    EXPECT_EQ(request(shortSound, false), -1); // all busy: a footstep is dropped
    Frames(6);                                 // channel 1's 0.1 s are over
    EXPECT_FALSE(pool[1]->isPlaying());
    EXPECT_EQ(request(shortSound, false), 1);
    EXPECT_EQ(request(shortSound, true), 0); // a hit takes channel 0 over
    EXPECT_TRUE(pool[0]->isPlaying());
    Frames(6);
    EXPECT_FALSE(pool[0]->isPlaying()); // the long sound went with the takeover
    EXPECT_TRUE(pool[2]->isPlaying());
}

} // namespace
