// The fight's music player: a random clip from "Audio/BGM", music only while
// it is switched on, and the result screen's and pause menu's calls.

#include "game/menus/BGMManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/flow/GameSetting.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 1.0f)
{
    return std::make_shared<engine::AudioClip>(
        name, 1,
        std::vector<float>(static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate), 0.1f));
}

class BGMManagerTest : public sftest::EngineTest
{
protected:
    BGMManagerTest() { engine().AddSystem<engine::AudioSystem>(); }

    void RegisterLoops(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Resources::Registry().Register<engine::AudioClip>("Audio/BGM/loop" + std::to_string(i),
                                                                      Clip("loop" + std::to_string(i)));
    }
    // The player on its object, as the fight scene places it.
    BGMManager* Place(std::shared_ptr<engine::AudioClip> layoutClip = nullptr)
    {
        engine::GameObject* go = engine::GameObject::New("BGMManager");
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = std::move(layoutClip);
        source->loop = true;
        source->ignoreTimeScale = true;
        return go->AddComponent<BGMManager>();
    }
};

TEST_F(BGMManagerTest, PicksEachClipAtRandomAndPlaysIt)
{
    RegisterLoops(3);
    engine::Random::InitState(11);
    std::map<std::string, int> picked;
    const int runs = 600;
    for (int i = 0; i < runs; ++i) {
        BGMManager* bgm = Place();
        EXPECT_EQ(BGMManager::share.Get(), bgm);
        EXPECT_EQ(bgm->audioClips.size(), 3u);
        ASSERT_TRUE(bgm->audioSource->clip);
        EXPECT_TRUE(bgm->audioSource->isPlaying());
        picked[bgm->audioSource->clip->name()]++;
        engine::Destroy(&bgm->gameObject());
        Frames(1);
    }
    ASSERT_EQ(picked.size(), 3u);
    for (const auto& [name, count] : picked)
        EXPECT_NEAR(count, runs / 3, 45) << name;
}

TEST_F(BGMManagerTest, PlaysOnlyWhileMusicIsOn)
{
    RegisterLoops(2);
    GameSetting::isMusic = false;
    BGMManager* bgm = Place();
    engine::AudioSource& source = *bgm->audioSource;
    EXPECT_TRUE(source.clip) << "the clip is chosen all the same";
    EXPECT_FALSE(source.isPlaying());
    bgm->PlayBGM();
    EXPECT_FALSE(source.isPlaying());

    // The result screen's jingle: put on, not looping, silent while music is off.
    const auto win = Clip("win", 0.5f);
    bgm->PlayBGM(win, false);
    EXPECT_EQ(source.clip, win);
    EXPECT_FALSE(source.loop);
    EXPECT_FALSE(source.isPlaying());

    GameSetting::isMusic = true;
    bgm->PlayBGM(win, false);
    EXPECT_TRUE(source.isPlaying());
    Frames(40); // 0.67 s: the jingle has ended and does not come round again
    EXPECT_FALSE(source.isPlaying());

    bgm->PlayBGM();
    EXPECT_TRUE(source.isPlaying());
    bgm->StopBGM();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(BGMManagerTest, TheMusicPlaysOnThroughAPause)
{
    RegisterLoops(1);
    BGMManager* bgm = Place();
    Frames(10);
    const float before = bgm->audioSource->time();
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_GT(bgm->audioSource->time(), before + 0.4f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BGMManagerTest, AnEmptyFolderKeepsTheLayoutClipAndRaisesNoError)
{
    sftest::LogCapture log;
    const auto layout = Clip("layout");
    BGMManager* bgm = Place(layout);
    EXPECT_TRUE(bgm->audioClips.empty());
    EXPECT_EQ(bgm->audioSource->clip, layout);
    EXPECT_TRUE(bgm->audioSource->isPlaying());
    Frames(5);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);

    // And with no clip at all there is simply no music.
    engine::Destroy(&bgm->gameObject());
    Frames(1);
    bgm = Place();
    bgm->PlayBGM();
    EXPECT_FALSE(bgm->audioSource->isPlaying());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The fight scene as shipped: a looping source on real time, one of the
// shipped fight loops, and the two jingles.
class FightMusicTest : public sftest::GameTest
{
};

TEST_F(FightMusicTest, TheFightSceneHasItsMusicPlayer)
{
    StartFight();
    Frames(1);
    BGMManager* bgm = BGMManager::share.Get();
    ASSERT_NE(bgm, nullptr);
    engine::AudioSource& source = *bgm->audioSource;
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(source.ignoreTimeScale);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(bgm->audioClips.size(), 3u);
    EXPECT_NE(std::find(bgm->audioClips.begin(), bgm->audioClips.end(), source.clip), bgm->audioClips.end());
    ASSERT_TRUE(bgm->winClip);
    ASSERT_TRUE(bgm->loseClip);
    EXPECT_EQ(bgm->winClip->name(), "win");
    EXPECT_EQ(bgm->loseClip->name(), "lose");
}

} // namespace
