// The app's life on a phone: a call comes in or the player switches away (on
// a desktop, the window loses the focus). A single fight waits under the
// pause window with its clock stopped; a versus match goes on; sound is
// silent while the app is away and comes back with it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIPauseManager.h"
#include "game/hud/UITimeManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the sample frames handed to the sound device.
class CountingOutput : public engine::AudioOutput
{
public:
    explicit CountingOutput(long& frames) : m_frames(frames) {}
    void Submit(const float* /*stereo*/, int frames) override { m_frames += frames; }

private:
    long& m_frames;
};

class AppLifecycleTest : public sftest::GameTest
{
protected:
    void FightUnderWay()
    {
        StartFight();
        for (int i = 0; i < 300 && !(GameManager::share() && GameManager::share()->IsGame); ++i)
            Frames(1);
        ASSERT_TRUE(GameManager::share()->IsGame);
        Frames(60);
    }
    static int Clock() { return UITimeManager::share->time; }
};

TEST_F(AppLifecycleTest, ASingleFightLeftForAnotherAppWaitsUnderThePauseWindow)
{
    FightUnderWay();
    engine::Application::SetInBackground(true);
    Frames(1); // the frame it happens in still runs at full speed
    const int clock = Clock();
    EXPECT_TRUE(UIPauseManager::share->isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(180);
    EXPECT_EQ(Clock(), clock) << "the clock stopped";

    // Back again: the player finds the window and resumes when ready.
    engine::Application::SetInBackground(false);
    Frames(30);
    EXPECT_TRUE(UIPauseManager::share->isPaused());
    UIPauseManager::share->OnClick_Close();
    Frames(130);
    EXPECT_LT(Clock(), clock);
}

TEST_F(AppLifecycleTest, AVersusMatchGoesOnWhileTheAppIsAway)
{
    GameSetting::gameMode = GameMode::MULTIPLAYER;
    FightUnderWay();
    engine::Application::SetInBackground(true);
    Frames(60);
    EXPECT_FALSE(UIPauseManager::share->isPaused());
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    engine::Application::SetInBackground(false);
}

TEST_F(AppLifecycleTest, SoundIsSilentWhileTheAppIsAwayAndComesBackWithIt)
{
    long submitted = 0;
    engine::AudioSystem* audio = engine::Engine::Current().GetSystem<engine::AudioSystem>();
    ASSERT_TRUE(audio);
    audio->SetOutput(std::make_unique<CountingOutput>(submitted));
    Frames(60);
    EXPECT_NEAR(submitted, engine::AudioClip::kSampleRate, 2) << "a second of sound a second";

    submitted = 0;
    engine::Application::SetInBackground(true);
    Frames(60);
    EXPECT_EQ(submitted, 0);

    engine::Application::SetInBackground(false);
    Frames(60);
    EXPECT_NEAR(submitted, engine::AudioClip::kSampleRate, 2);
}

} // namespace
