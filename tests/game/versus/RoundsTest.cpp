// A versus match round by round, on one device of the two: how rounds are
// counted, marked and decided, the between-rounds menu and its ready
// handshake, and the arrow that points to the other player.

#include "content/art/InterfaceArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hud/UIGameResult.h"
#include "game/hud/UIScreenView.h"
#include "game/stage/MainCamera.h"
#include "game/versus/RoundController.h"
#include "game/versus/UIRoundMenu.h"
#include "game/versus/UIRoundResult.h"
#include "game/versus/UITipPlayers.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using W = PVPGameWinner;

class RoundsTest : public sftest::GameTest
{
protected:
    RoundsTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartFight();
        const auto t = engine::Resources::LoadTemplate("Role/Hero");
        p1 = engine::Instantiate(*t)->GetComponent<ACTHero>();
        p2 = engine::Instantiate(*t)->GetComponent<ACTHero>();
        Frames(1);
        manager = GameManager::share();
        manager->Player1 = p1;
        manager->Player2 = p2;
        rounds = RoundController::Instance();
        menu = UIRoundMenu::Instance();
        Frames(2);
    }

    // Plays this device as the host (its hero is Player 1) or as the client.
    void PlayAs(bool host)
    {
        ACTHero* mine = host ? p1 : p2;
        mine->myWinnerTag = host ? W::PLAYER_1 : W::PLAYER_2;
        manager->myLocalPlayer = mine;
        // As the hero does when it becomes this device's player: the camera follows it.
        CharacterManager::share->SetCurrentHero(mine);
    }

    // One round ends with `winner`; then both heroes are ready and the next begins.
    void Round(W winner)
    {
        manager->onGameOver.Invoke(winner);
        if (rounds->decided())
            return;
        p1->isRoundReady = p2->isRoundReady = true;
        rounds->OnSetReadyFinised(true);
        p1->isRoundReady = p2->isRoundReady = false;
    }

    bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }

    ACTHero* p1 = nullptr;
    ACTHero* p2 = nullptr;
    GameManager* manager = nullptr;
    RoundController* rounds = nullptr;
    UIRoundMenu* menu = nullptr;
    sftest::LogCapture quiet;
};

struct MatchCase
{
    const char* name;
    std::vector<W> winners;
    int decidedAfter; // rounds played when the match ends
    GameResult host;
    GameResult client;
};

TEST_F(RoundsTest, RoundsAreCountedAndTheMatchIsDecidedAsTheTableSays)
{
    const GameResult Win = GameResult::Win, Lose = GameResult::Lose;
    const std::vector<MatchCase> cases = {
        {"two wins end it after round 2", {W::PLAYER_1, W::PLAYER_1}, 2, Win, Lose},
        {"the client's two wins", {W::PLAYER_2, W::PLAYER_2}, 2, Lose, Win},
        {"one all goes to a third round", {W::PLAYER_1, W::PLAYER_2, W::PLAYER_2}, 3, Lose, Win},
        {"one all and a draw is a drawn match, lost on both",
         {W::PLAYER_1, W::PLAYER_2, W::DRAW},
         3,
         Lose,
         Lose},
        {"a win and a draw go on; a second draw: the side with the win takes it",
         {W::PLAYER_1, W::DRAW, W::DRAW},
         3,
         Win,
         Lose},
        {"three draws", {W::DRAW, W::DRAW, W::DRAW}, 3, Lose, Lose},
        {"a draw first, then two wins", {W::DRAW, W::PLAYER_2, W::PLAYER_2}, 3, Lose, Win},
    };
    for (const bool host : {true, false}) {
        for (const MatchCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (host ? " (host)" : " (client)"));
            rounds->maxRound = 3;
            rounds->currentRound = rounds->Player1WinCount = rounds->Player2WinCount = rounds->drawCount = 0;
            rounds->isPlayer1Win = rounds->isPlayer2Win = rounds->isDraw = false;
            rounds->GameNext(); // a fresh match on the same stage
            PlayAs(host);
            for (std::size_t i = 0; i < c.winners.size(); ++i) {
                EXPECT_FALSE(rounds->decided()) << "decided before round " << i + 1;
                Round(c.winners[i]);
            }
            EXPECT_TRUE(rounds->decided());
            EXPECT_EQ(rounds->GetCurrentRound(), c.decidedAfter);
            EXPECT_EQ(UIGameResult::share->gameResult, host ? c.host : c.client);
            // A round after the end counts for nothing.
            manager->onGameOver.Invoke(W::PLAYER_1);
            EXPECT_EQ(rounds->GetCurrentRound(), c.decidedAfter);
        }
    }
}

TEST_F(RoundsTest, EachRoundIsMarkedForBothSidesAndADrawIsLostOnBoth)
{
    PlayAs(true);
    UIRoundResult* marks = UIRoundResult::Instance();
    const auto markOf = [&](bool first, int round) {
        return (first ? marks->Player_1Items : marks->Player_2Items)[static_cast<std::size_t>(round - 1)]
            ->sprite;
    };
    const auto won = content::art::RoundMark(content::art::RoundMarkState::Won);
    const auto lost = content::art::RoundMark(content::art::RoundMarkState::Lost);
    const auto none = content::art::RoundMark(content::art::RoundMarkState::None);
    EXPECT_EQ(markOf(true, 1), none);

    manager->onGameOver.Invoke(W::DRAW);
    EXPECT_EQ(markOf(true, 1), lost);
    EXPECT_EQ(markOf(false, 1), lost);
    EXPECT_TRUE(menu->shown());
    EXPECT_TRUE(Shown(menu->loseObj)) << "a drawn round shows the lost banner";
    EXPECT_FALSE(Shown(menu->winObj));
    // A second death in the same round does not count another.
    manager->onGameOver.Invoke(W::PLAYER_2);
    EXPECT_EQ(rounds->GetCurrentRound(), 1);

    p1->isRoundReady = p2->isRoundReady = true;
    rounds->OnSetReadyFinised(true);
    manager->onGameOver.Invoke(W::PLAYER_1);
    EXPECT_EQ(markOf(true, 2), won);
    EXPECT_EQ(markOf(false, 2), lost);
    EXPECT_TRUE(Shown(menu->winObj));
    EXPECT_EQ(markOf(true, 3), none);

    // The client sees the same drawn round lost too.
    PlayAs(false);
    menu->Show(rounds->IsLocalPlayerLeading(W::DRAW));
    EXPECT_TRUE(Shown(menu->loseObj));
}

TEST_F(RoundsTest, NextOnOneDeviceLeavesBothWaitingUntilTheSecondFlagArrives)
{
    PlayAs(false);
    manager->onGameOver.Invoke(W::PLAYER_1);
    ASSERT_TRUE(menu->shown());
    EXPECT_TRUE(Shown(menu->btn_nextObj));
    EXPECT_FALSE(Shown(menu->readyObj));
    UIScreenView* fader = UIScreenView::Instance();
    int closed = 0;
    fader->OnCloseFinished.Add([&] { ++closed; });

    // The other device is ready, this one not yet: nothing happens.
    p1->isRoundReady = true;
    rounds->OnSetReadyFinised(true);
    Frames(60);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(menu->shown());
    EXPECT_EQ(rounds->GetCurrentRound(), 1);

    // This device's flag arrives: the round is reset behind the fader.
    p2->isRoundReady = true;
    rounds->OnSetReadyFinised(true);
    EXPECT_FALSE(menu->shown());
    Frames(40);
    EXPECT_EQ(closed, 1);
    rounds->OnSetReadyFinised(false); // a flag going back down changes nothing
    EXPECT_EQ(closed, 1);
}

TEST_F(RoundsTest, TheArrowPointsToTheOtherPlayerOnlyWhileTheCameraDoesNotShowThem)
{
    PlayAs(true);
    CharacterManager* registry = CharacterManager::share.Get();
    ASSERT_TRUE(registry);
    ASSERT_EQ(registry->GetOtherPlayer(*p1), p2);
    UITipPlayers* tips = UITipPlayers::Instance();
    MainCamera* camera = MainCamera::share.Get();
    ASSERT_TRUE(tips && camera);
    // The camera follows this device's hero and keeps the other in view too, at
    // the street's two ends as well: no arrow.
    for (const auto& [mine, theirs] : {std::pair{2.0f, 3.0f}, {-4.0f, 12.0f}, {12.0f, -4.0f}}) {
        p1->transform().SetPosition({mine, -1.3f, 0.0f});
        p2->transform().SetPosition({theirs, -1.3f, 0.0f});
        Frames(90);
        EXPECT_TRUE(camera->isCameraShot(&p2->transform())) << theirs;
        EXPECT_FALSE(Shown(tips->arrowTip_left)) << theirs;
        EXPECT_FALSE(Shown(tips->arrowTip_right)) << theirs;
    }
    // A view that does not show them (the camera held still away from them): the arrow points their way.
    camera->SetEnabled(false);
    struct Case
    {
        const char* name;
        float cameraX, theirs;
        bool left, right;
    };
    const Case cases[] = {
        {"off to the right", -2.0f, 12.0f, false, true},
        {"off to the left", 10.0f, -4.0f, true, false},
        {"in view", 4.0f, 4.0f, false, false},
    };
    for (const Case& c : cases) {
        const glm::vec3 at = camera->transform().position();
        camera->transform().SetPosition({c.cameraX, at.y, at.z});
        p1->transform().SetPosition({c.cameraX, -1.3f, 0.0f});
        p2->transform().SetPosition({c.theirs, -1.3f, 0.0f});
        Frames(90);
        EXPECT_EQ(camera->isCameraShot(&p2->transform()), !c.left && !c.right) << c.name;
        EXPECT_EQ(Shown(tips->arrowTip_left), c.left) << c.name;
        EXPECT_EQ(Shown(tips->arrowTip_right), c.right) << c.name;
    }
}

} // namespace
