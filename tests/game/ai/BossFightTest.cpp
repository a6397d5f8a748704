// Whole fights, headless, against each of the six bosses with the training
// dummy standing in for the hero: the boss walks up, attacks and uses its
// skill; made anxious, it goes for the pickups of the first wave; and once it
// is hit again it fights on until the dummy falls or the clock runs out. The run's report
// shows the match and the fighters; the executable's --stage picks the boss.

#include "app/Report.h"
#include "engine/core/Random.h"
#include "engine/data/Files.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/SupplyManager.h"
#include "tests/game/ai/BossFixture.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using bosstest::BossTest;
using sftest::RunGame;
using sftest::RunResult;

class WholeFightTest : public BossTest, public ::testing::WithParamInterface<int>
{
protected:
    // Runs frames until `done` holds or `seconds` of game time have passed; returns whether it held.
    template <class F>
    bool RunUntil(F done, float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
};

TEST_P(WholeFightTest, TheBossFightsTakesPickupsAndFightsToTheEnd)
{
    const int stage = GetParam();
    engine::Random::InitState(static_cast<std::uint64_t>(100 + stage));
    StartMatch(stage);
    ACTAI* boss = Boss();
    Actor* hero = Hero();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->m_Id, 2001 + stage);
    ActorDataBase& bossData = Data(*boss);
    ActorDataBase& heroData = Data(*hero);
    const float startDistance = glm::distance(boss->position(), hero->position());

    // The dummy holds out while the boss shows what it does.
    heroData.hp = heroData.startHP = 100000;
    bool attacked = false, usedSkill = false;
    float closest = startDistance;
    const bool shown = RunUntil(
        [&] {
            attacked |= Anima(*boss).IsStateWithTag("atk");
            usedSkill |= StateOf(*boss) == "skill";
            closest = std::min(closest, glm::distance(boss->position(), hero->position()));
            return attacked && usedSkill && heroData.hp < 100000;
        },
        25.0f);
    EXPECT_TRUE(shown) << "attacked " << attacked << ", skill " << usedSkill;
    EXPECT_LT(closest, bossData.GetAttackDis()) << "it came into reach";
    EXPECT_LT(heroData.hp, 100000) << "and its blows landed";

    // Nearly beaten, it runs for the first wave of pickups (at 75 s left) and heals.
    bossData.hp = bossData.startHP * 15 / 100;
    boss->TakeDamage(*hero, 1, {0.0f, 0.0f});
    ASSERT_EQ(boss->state(), ACTAI::AIState::Anxiety);
    const int lowHp = bossData.hp;
    const bool healed = RunUntil([&] { return bossData.hp >= lowHp + 100; }, 30.0f);
    EXPECT_TRUE(healed) << "it took a pickup";
    EXPECT_LT(UITimeManager::share->time, 76) << "the wave came with the clock";

    // Hit again it fights on until the dummy, back to its own hit points, falls or the clock runs out.
    heroData.startHP = 300;
    heroData.hp = 300;
    boss->TakeDamage(*hero, 1, {0.0f, 0.0f});
    EXPECT_NE(boss->state(), ACTAI::AIState::Anxiety);
    const bool over = RunUntil([&] { return hero->isDeath || UITimeManager::share->time == 0; }, 90.0f);
    ASSERT_TRUE(over);
    EXPECT_LT(heroData.hp, 300);
    const bool died = hero->isDeath;
    EXPECT_EQ(GameManager::share()->gameResult, died ? GameResult::Lose : GameResult::None);

    const std::string report = app::BuildReport({7});
    const std::string timeLeft = "\"timeLeft\":" + std::to_string(UITimeManager::share->time);
    for (const std::string& part : std::vector<std::string>{
             // Decided either way: the result window is on its way and the match is off.
             "\"match\":{\"isGame\":false,\"result\":\"" + std::string(died ? "Lose" : "None") + "\"," +
                 timeLeft,
             "{\"id\":5001,", died ? "\"dead\":true" : timeLeft + ",",
             "{\"id\":" + std::to_string(2001 + stage) + ",", "\"playId\":" + std::to_string(stage)})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in " << report;
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, WholeFightTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& stage) {
                             return "Boss" + std::to_string(2001 + stage.param);
                         });

TEST(StageOptionTest, TheChosenStageIsTheBossFoughtAndIsReported)
{
    sftest::TempDir dir;
    const std::string report = dir.File("r.json");
    const RunResult r = RunGame({"--headless", "--scene", "3", "--stage", "4", "--frames", "400", "--seed",
                                 "2", "--data-dir", dir.path(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto json = engine::files::ReadText(report);
    ASSERT_TRUE(json);
    for (const char* part : {"\"playId\":4", "{\"id\":2005,", "\"timeLeft\":", "\"startHP\":1150"})
        EXPECT_NE(json->find(part), std::string::npos) << part << " in " << *json;
}

TEST(StageOptionTest, AStageOutsideZeroToFiveIsAClearErrorWithStatusTwo)
{
    for (const char* bad : {"6", "-1", "two", ""}) {
        const RunResult r = RunGame({"--headless", "--stage", bad, "--frames", "1"});
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
        EXPECT_NE(r.output.find("--stage needs a stage number from 0 to 5"), std::string::npos) << r.output;
    }
    const RunResult missing = RunGame({"--stage"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(RunGame({"--help"}).output.find("--stage N"), std::string::npos);
}

} // namespace
