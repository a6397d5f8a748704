// The built-in player's choices on the menus: which boss it buys and which
// stage it fights, read off the screen as a player would.

#include "game/diagnostics/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameResult.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIGameResult.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;

class AutoPlayerTest : public sftest::MenuTest
{
protected:
    // Runs until the player has left the stage selection for a fight; false if it never does.
    bool UntilItPicksAFight()
    {
        for (int i = 0; i < 1200; ++i) {
            Frames(1);
            if (SceneManager::activeSceneIndex() == GameSetting::level_loading)
                return true;
        }
        return false;
    }
    bool Until(int scene, int frames = 1200)
    {
        for (int i = 0; i < frames && SceneManager::activeSceneIndex() != scene; ++i)
            Frames(1);
        return SceneManager::activeSceneIndex() == scene;
    }
};

constexpr bool U = true;
constexpr bool L = false;

TEST_F(AutoPlayerTest, BuysTheNextBossWhenThePurseCoversItAndFightsTheLastOpenStage)
{
    const struct
    {
        std::vector<Stage> stages;
        int coins;
        int fights;     // the stage it picks
        int coinsAfter; // the purse on its way to the fight
    } cases[] = {
        {{{U, 0}, {L, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}}, 499, 0, 499},
        {{{U, 0}, {L, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}}, 500, 1, 0},
        {{{U, 0}, {U, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}}, 100, 1, 100},
        {{{U, 0}, {U, 500}, {U, 900}, {L, 1400}, {L, 2000}, {L, 2800}}, 1399, 2, 1399},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", fights " + std::to_string(c.fights));
        WriteStages(c.stages);
        WriteCoins(c.coins);
        GameSetting::playId = -1;
        AutoPlayer::Create(0.8f, 1);
        Open(GameSetting::level_mianMenu);
        ASSERT_TRUE(UntilItPicksAFight());
        EXPECT_EQ(GameSetting::playId, c.fights);
        EXPECT_NE(ReadFile("Data").find("coin=\"" + std::to_string(c.coinsAfter) + "\""), std::string::npos)
            << ReadFile("Data");
        EXPECT_NE(ReadFile("LevelLock")
                      .find("id=\"" + std::to_string(c.fights) + "\" score=\"4\" bossName=\"Boss " +
                            std::to_string(c.fights) + "\" unLock=\"1\""),
                  std::string::npos)
            << ReadFile("LevelLock");
        engine::Destroy(engine::GameObject::Find("AutoPlayer"));
        Frames(1);
    }
}

TEST_F(AutoPlayerTest, TwoLossesInARowSendItOneStageBackForCoins)
{
    WriteStages({{U, 0}, {U, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}});
    WriteCoins(0);
    AutoPlayer* player = AutoPlayer::Create(0.8f, 1);
    Open(GameSetting::level_select);
    std::vector<int> picked;
    for (int fight = 0; fight < 4; ++fight) {
        ASSERT_TRUE(UntilItPicksAFight());
        picked.push_back(GameSetting::playId);
        ASSERT_TRUE(Until(GameSetting::level_play));
        for (int i = 0; i < 600 && !(GameManager::share() && GameManager::share()->IsGame); ++i)
            Frames(1);
        ASSERT_TRUE(UIGameResult::share);
        // The boss wins at once; the player reads the result and goes back.
        UIGameResult::share->Execute(GameResult::Lose, 0.0f);
        ASSERT_TRUE(Until(GameSetting::level_select));
    }
    EXPECT_EQ(picked, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(player->fightsStarted(), 4);
    EXPECT_EQ(player->fightsWon(), 0);
}

} // namespace
