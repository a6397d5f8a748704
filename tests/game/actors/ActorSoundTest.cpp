// The fighter's sound channels: the first free one, channel 0 taken over for
// sounds that must be heard, and the global switch.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/actors/ActorSoundBase.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Plays silent clips of known length on a fighter's audio sources and looks at which of them are
// busy. A request takes a free source; when there is none, it is dropped, unless its flag says it
// must be heard, in which case it takes over source 0. isPlayed reports whether a free source was
// found, so it is false even for a sound that took one over. The length of a clip decides when its
// source is free again.
std::shared_ptr<engine::AudioClip> Silence(float seconds)
{
    return std::make_shared<engine::AudioClip>(
        "silence", 1, std::vector<float>(static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate)));
}

class ActorSoundTest : public sftest::GameTest
{
protected:
    ActorSoundTest()
    {
        StartArena();
        Actor* fighter = Spawn(5001, {0.0f, -1.2f});
        sound = fighter->gameObject().GetComponent<ActorSoundBase>();
        Frames(1);
    }
    // Asks the sources themselves, since isPlayed speaks only of the latest request.
    int Busy() const
    {
        int n = 0;
        for (const auto& s : sound->audioSources)
            n += s->isPlaying() ? 1 : 0;
        return n;
    }
    ActorSoundBase* sound = nullptr;
};

TEST_F(ActorSoundTest, TheDummyHasASmallPoolAndItsSlotsFilled)
{
    // The tests below rely on this size: three requests fill the pool.
    EXPECT_EQ(sound->audioSources.size(), 3u);
    for (const auto* slot : {&sound->moveStep, &sound->damage, &sound->bigDamage, &sound->dead,
                             &sound->attack_air, &sound->attack_hitOn})
        EXPECT_FALSE(slot->empty());
}

TEST_F(ActorSoundTest, WhenEveryChannelIsBusyOnlyASoundThatMustBeHeardPlays)
{
    // The lengths differ so that, 0.2 s after the takeover, only the channel with the short clip
    // has fallen silent.
    const auto step = Silence(1.0f);
    const auto hit = Silence(0.1f);
    for (int i = 0; i < 3; ++i) {
        sound->PlaySound(step, false);
        EXPECT_TRUE(sound->isPlayed);
    }
    EXPECT_EQ(Busy(), 3);
    sound->PlaySound(step, false);
    EXPECT_FALSE(sound->isPlayed) << "a footstep is dropped";

    // The hit cuts off the step on channel 0, yet isPlayed stays false because it tells of free
    // channels.
    sound->PlaySound(hit, true);
    EXPECT_FALSE(sound->isPlayed) << "no free channel was found";
    Frames(12); // 0.2 s: the short hit on channel 0 is over, the steps go on
    EXPECT_FALSE(sound->audioSources[0]->isPlaying());
    EXPECT_TRUE(sound->audioSources[1]->isPlaying());
    EXPECT_TRUE(sound->audioSources[2]->isPlaying());

    sound->PlaySound(step, false);
    EXPECT_TRUE(sound->isPlayed) << "channel 0 is free again";
}

TEST_F(ActorSoundTest, TheSoundSwitchSilencesEveryRequest)
{
    GameSetting::isSound = false;
    // Set to true beforehand, so a refused request that cleared it would be noticed.
    sound->isPlayed = true;
    sound->PlaySound(Silence(1.0f), true);
    // The slot form must be refused as well as the single clip, even with the flag set.
    sound->PlaySound(sound->damage, true);
    EXPECT_EQ(Busy(), 0);
    EXPECT_TRUE(sound->isPlayed) << "left as it was";
}

TEST_F(ActorSoundTest, ARandomPickFromAOneClipSlotIsThatClip)
{
    const auto only = Silence(0.5f);
    // With a single clip the random choice has one possible result, so its length identifies it.
    const ActorSoundBase::Clips slot{only};
    for (int i = 0; i < 3; ++i)
        sound->PlaySound(slot, false);
    EXPECT_EQ(Busy(), 3);
    // An empty slot offers nothing to pick, so the request must pass without effect even though
    // its flag is set.
    sound->PlaySound(ActorSoundBase::Clips{}, true);
    sound->PlaySound(slot, 5, true); // no such clip: dropped
    // 36 frames are 0.6 s, a little more than the clip's 0.5 s.
    Frames(36);
    EXPECT_EQ(Busy(), 0) << "all three were the half-second clip";
}

} // namespace
