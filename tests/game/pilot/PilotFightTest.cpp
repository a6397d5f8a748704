// The built-in pilot: it keeps its hands off while no fight runs and lets go
// when asked, never draws from the game's random source, plays the same fight
// for the same seeds, and whole fights against the real bosses, from the
// intro to the end, show the ladder: a new player beats the street thug
// quickly, the bosses take longer and longer to beat, and an expert beats
// the crime boss.

#include "app/Backends.h"
#include "app/Options.h"
#include "bench/balance/PilotedFight.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class PilotTest : public sftest::GameTest
{
protected:
    engine::InputScript& Script() { return engine().GetSystem<engine::InputSystem>()->script(); }
};

TEST_F(PilotTest, HoldsNothingBeforeTheMatchWhilePausedAndAfterRelease)
{
    GameSetting::playId = 0;
    StartFight();
    FightPilot pilot(0.9f, 3);
    // The intro: no match yet.
    for (int i = 0; i < 30; ++i) {
        pilot.Update(Script());
        Frames(1);
    }
    EXPECT_TRUE(Script().idle());
    for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
        Frames(1);
    ASSERT_TRUE(GameManager::share()->IsGame);

    // The match is on: the pilot walks up and hits.
    bool pressed = false;
    for (int i = 0; i < 60; ++i) {
        pilot.Update(Script());
        pressed |= !Script().idle();
        Frames(1);
    }
    EXPECT_TRUE(pressed);
    pilot.Release(Script());
    Frames(2);
    EXPECT_TRUE(Script().idle());

    // Paused: hands off.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        pilot.Update(Script());
        Frames(1);
    }
    EXPECT_TRUE(Script().idle());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PilotTest, DrawsNothingFromTheGamesRandomSource)
{
    GameSetting::playId = 5;
    StartFight();
    for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
        Frames(1);
    ASSERT_TRUE(GameManager::share()->IsGame);
    for (const float skill : {0.0f, 0.3f, 1.0f}) {
        FightPilot pilot(skill, 11);
        engine::Random::InitState(42);
        for (int i = 0; i < 200; ++i)
            pilot.Update(Script()); // decisions only; the game does not run meanwhile
        const int next = engine::Random::Range(0, 1 << 30);
        engine::Random::InitState(42);
        EXPECT_EQ(next, engine::Random::Range(0, 1 << 30)) << skill;
        pilot.Release(Script());
    }
}

// Whole fights, each in an engine context of its own.
pilotfight::Outcome Fight(int stage, float skill, std::uint64_t seed)
{
    GameSetting::ResetDefaults();
    engine::Engine e;
    sftest::TempDir data;
    engine::Application::SetPersistentDataPath(data.path());
    app::Options options;
    options.headless = true;
    app::Backends backends;
    std::string error;
    EXPECT_TRUE(app::AddSystems(e, options, backends, &error)) << error;
    content::RegisterAll();
    sftest::LogCapture quiet;
    const pilotfight::Outcome o = pilotfight::RunFight(e, stage, skill, seed);
    GameSetting::ResetDefaults();
    return o;
}

struct Record
{
    int wins = 0;
    int losses = 0;
    std::vector<float> winTimes;
    float MedianWin() const
    {
        std::vector<float> t = winTimes;
        std::sort(t.begin(), t.end());
        return t.empty() ? 1e9f : t[t.size() / 2];
    }
};

Record Fights(int stage, float skill, int seeds)
{
    Record r;
    for (int s = 1; s <= seeds; ++s) {
        const pilotfight::Outcome o = Fight(stage, skill, static_cast<std::uint64_t>(s));
        r.wins += o.heroWon ? 1 : 0;
        r.losses += o.bossWon ? 1 : 0;
        if (o.heroWon)
            r.winTimes.push_back(o.seconds);
    }
    return r;
}

TEST(PilotFightTest, TheSameSeedsPlayTheSameFight)
{
    const pilotfight::Outcome a = Fight(1, 0.6f, 3);
    const pilotfight::Outcome b = Fight(1, 0.6f, 3);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.heroHP, b.heroHP);
    EXPECT_EQ(a.bossHP, b.bossHP);
    EXPECT_TRUE(a.heroWon || a.bossWon || a.seconds >= 90.0f) << "it played to the end";
}

TEST(PilotFightTest, ANewPlayerBeatsTheStreetThugWellUnderAMinute)
{
    const Record r = Fights(0, 0.3f, 4);
    EXPECT_GE(r.wins, 3);
    EXPECT_LT(r.MedianWin(), 35.0f);
}

TEST(PilotFightTest, TheBossesTakeLongerAndLongerToBeat)
{
    // A new player's median time to win, the first two bosses against the last two.
    const float early = std::max(Fights(0, 0.3f, 3).MedianWin(), Fights(1, 0.3f, 3).MedianWin());
    const float late = std::min(Fights(4, 0.3f, 3).MedianWin(), Fights(5, 0.3f, 3).MedianWin());
    EXPECT_LT(early * 1.3f, late);
}

TEST(PilotFightTest, AnExpertBeatsTheCrimeBossAndFasterThanANewPlayer)
{
    const Record expert = Fights(5, 0.9f, 3);
    const Record novice = Fights(5, 0.3f, 3);
    EXPECT_GE(expert.wins, 2);
    EXPECT_LT(expert.MedianWin(), novice.MedianWin());
}

} // namespace
