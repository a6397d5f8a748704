// The built-in pilot: it keeps its hands off while no fight runs and lets go
// when asked, never draws from the game's random source, plays the same fight
// for the same seeds, and whole fights against the real bosses, from the
// intro to the end, show the ladder: a new player beats the street thug
// quickly but takes some blows, the bosses cost more and more hit points and
// take longer and longer to beat, and the crime boss beats a new player in
// most fights while an expert beats it in most.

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
    int fights = 0;
    int wins = 0;
    std::vector<float> winTimes;
    std::vector<float> heroLeft; // the hero's share of its hit points at the end, 0 after a loss
    float MedianWin() const { return Median(winTimes, 1e9f); }
    float MedianHeroLeft() const { return Median(heroLeft, 0.0f); }
    float MeanHeroLeft() const
    {
        float sum = 0.0f;
        for (const float v : heroLeft)
            sum += v;
        return heroLeft.empty() ? 0.0f : sum / static_cast<float>(heroLeft.size());
    }
    static float Median(std::vector<float> v, float none)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? none : v[v.size() / 2];
    }
};

Record Fights(int stage, float skill, int seeds)
{
    Record r;
    for (int s = 1; s <= seeds; ++s) {
        const pilotfight::Outcome o = Fight(stage, skill, static_cast<std::uint64_t>(s));
        ++r.fights;
        r.wins += o.heroWon ? 1 : 0;
        if (o.heroWon)
            r.winTimes.push_back(o.seconds);
        r.heroLeft.push_back(o.bossWon ? 0.0f
                                       : static_cast<float>(o.heroHP) / static_cast<float>(o.heroStartHP));
    }
    return r;
}

// The balance checks measure outcomes, which no sanitizer changes; under the
// sanitizers they would cost minutes for code the other whole fights already run.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_BALANCE_UNDER_SANITIZERS() GTEST_SKIP() << "balance is checked in the release build"
#else
#define SKIP_BALANCE_UNDER_SANITIZERS() (void)0
#endif

TEST(PilotFightTest, TheSameSeedsPlayTheSameFight)
{
    const pilotfight::Outcome a = Fight(1, 0.6f, 3);
    const pilotfight::Outcome b = Fight(1, 0.6f, 3);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.heroHP, b.heroHP);
    EXPECT_EQ(a.bossHP, b.bossHP);
    EXPECT_TRUE(a.heroWon || a.bossWon || a.seconds >= 90.0f) << "it played to the end";
}

TEST(PilotFightTest, ANewPlayerBeatsTheStreetThugWellUnderAMinuteButNotUntouched)
{
    const Record r = Fights(0, 0.3f, 4);
    EXPECT_GE(r.wins, 3);
    EXPECT_LE(r.MedianWin(), 35.0f);
    EXPECT_LT(r.MedianHeroLeft(), 1.0f) << "the thug lands blows too";
}

TEST(PilotFightTest, TheLadderGetsHarderForANewPlayer)
{
    SKIP_BALANCE_UNDER_SANITIZERS();
    // The first, the third and the fifth boss: less and less hit points left, longer and longer to win.
    const Record first = Fights(0, 0.3f, 3);
    const Record third = Fights(2, 0.3f, 3);
    const Record fifth = Fights(4, 0.3f, 3);
    EXPECT_GT(first.MeanHeroLeft(), third.MeanHeroLeft());
    EXPECT_GT(third.MeanHeroLeft(), fifth.MeanHeroLeft() + 0.2f);
    EXPECT_LT(first.MedianWin(), third.MedianWin());
    EXPECT_LT(third.MedianWin(), fifth.MedianWin());
}

// The crime boss takes skill: it beats a new player in most fights, and an expert beats it in most.
TEST(PilotFightTest, TheCrimeBossBeatsANewPlayerInMostFights)
{
    SKIP_BALANCE_UNDER_SANITIZERS();
    const Record novice = Fights(5, 0.3f, 5);
    EXPECT_LE(novice.wins * 10, novice.fights * 4) << novice.wins << " wins in " << novice.fights;
}

TEST(PilotFightTest, AnExpertBeatsTheCrimeBossInMostFights)
{
    SKIP_BALANCE_UNDER_SANITIZERS();
    const Record expert = Fights(5, 0.9f, 5);
    EXPECT_GE(expert.wins * 10, expert.fights * 7) << expert.wins << " wins in " << expert.fights;
}

} // namespace
