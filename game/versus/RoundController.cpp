/*
 * Counts the rounds of a versus match and decides its winner. A game-over report stops the clock,
 * is scored once, is copied into the lobby's match record, and leads either to the final result or
 * to the menu between rounds. From that menu each player marks their own hero ready, and the next
 * round starts when both are marked. Between reports, each frame points an arrow at an opponent
 * who is out of view.
 */
#include "game/versus/RoundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/actors/ActorDataBase.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hud/UIGameResult.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/MainCamera.h"
#include "game/stage/MapManager.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/UIRoundMenu.h"
#include "game/versus/UIRoundResult.h"
#include "game/versus/UITipPlayers.h"

namespace {

constexpr float kFinalResultAfter = 0.5f;

bool IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

// A missing hero or missing data counts as 0 hit points, so a round can still be recorded.
int HpOf(const ACTHero* hero)
{
    const ActorDataBase* data = hero ? hero->actorData() : nullptr;
    return data ? data->GetHP() : 0;
}

} // namespace

RoundController* RoundController::Instance()
{
    if (!_instance)
        _instance = engine::FindObjectOfType<RoundController>(true);
    return _instance.Get();
}

void RoundController::Awake() { _instance = this; }

void RoundController::OnDestroy()
{
    // Clears the shared reference only if it is this object's, so a newer controller keeps its
    // place.
    if (_instance.Get() == this)
        _instance.Reset();
}

void RoundController::OnEnable()
{
    if (!IsVersus())
        return;
    if (GameManager* manager = GameManager::share())
        manager->onGameOver.Add(this, &RoundController::OnGameOver);
}

void RoundController::OnDisable()
{
    // Unsubscribes without asking for the mode, which may have changed since OnEnable.
    if (GameManager* manager = GameManager::share())
        manager->onGameOver.Remove(this, &RoundController::OnGameOver);
}

// The order matters: the win is counted before Decide reads the totals, and Decide runs before the
// result is shown. The clock is stopped even for a repeated report that is then ignored.
void RoundController::OnGameOver(PVPGameWinner winner)
{
    if (!IsVersus())
        return;
    if (UITimeManager* timer = UITimeManager::share.Get())
        timer->canCountTime = false;
    // One end a round: the other hero can still fall to a blow already thrown,
    // and a decided match takes no more rounds.
    if (m_roundOver || decided())
        return;
    m_roundOver = true;
    // Rounds are numbered from 1, and the result marks are given that number.
    const int r = ++currentRound;
    UIRoundResult* marks = UIRoundResult::Instance();
    switch (winner) {
    case PVPGameWinner::PLAYER_1:
        ++Player1WinCount;
        if (marks) {
            marks->SetPlayer1Result(r, true);
            marks->SetPlayer2Result(r, false);
        }
        break;
    case PVPGameWinner::PLAYER_2:
        ++Player2WinCount;
        if (marks) {
            marks->SetPlayer1Result(r, false);
            marks->SetPlayer2Result(r, true);
        }
        break;
    case PVPGameWinner::DRAW:
        ++drawCount;
        if (marks) {
            marks->SetPlayer1Result(r, false);
            marks->SetPlayer2Result(r, false);
        }
        break;
    // The round still counts towards maxRound, but no total changes.
    case PVPGameWinner::NONE:
        break;
    }
    const GameManager* manager = GameManager::share();
    const UITimeManager* clock = UITimeManager::share.Get();
    // Hit points and time are read now, before a new round can reset them.
    m_rounds.push_back({winner, HpOf(manager ? manager->Player1.Get() : nullptr),
                        HpOf(manager ? manager->Player2.Get() : nullptr), clock ? clock->time : 0});
    const bool over = Decide(r);
    Record();
    const RoundRecord& last = m_rounds.back();
    engine::Debug::Log("Round " + std::to_string(r) + " over: " + PVPGameWinnerName(winner) + " (HP " +
                       std::to_string(last.hp1) + " / " + std::to_string(last.hp2) + ") at frame " +
                       std::to_string(engine::Time::frameCount()) + (over ? "; the match is decided." : "."));
    if (over) {
        ShowFinalyResult();
        return;
    }
    if (UIRoundMenu* menu = UIRoundMenu::Instance())
        menu->Show(IsLocalPlayerLeading(winner));
}

// Says whether the match ends with round r, and sets the matching flag. With maxRound 3, half is
// 1.5: round 1 never decides, 2-0 after round 2 does, while 1-1 or 1-0 with a draw plays on. Round
// 3 always ends it, as a draw if the wins are level.
bool RoundController::Decide(int r)
{
    const float half = static_cast<float>(maxRound) * 0.5f;
    if (static_cast<float>(r) < half)
        return false;
    if (Player1WinCount == Player2WinCount) {
        isDraw = r >= maxRound;
        return isDraw;
    }
    if (Player1WinCount > Player2WinCount) {
        // After the last round the side ahead takes it, even at or below half (draws in between).
        isPlayer1Win = static_cast<float>(Player1WinCount) > half || r >= maxRound;
        return isPlayer1Win;
    }
    isPlayer2Win = static_cast<float>(Player2WinCount) > half || r >= maxRound;
    return isPlayer2Win;
}

// Compares with the winner of the round just played, not with the running totals. Without a local
// hero the answer is false.
bool RoundController::IsLocalPlayerLeading(PVPGameWinner winner) const
{
    const GameManager* manager = GameManager::share();
    const ACTHero* mine = manager ? manager->myLocalPlayer.Get() : nullptr;
    return mine && winner == mine->myWinnerTag;
}

void RoundController::ShowFinalyResult()
{
    const GameManager* manager = GameManager::share();
    const ACTHero* mine = manager ? manager->myLocalPlayer.Get() : nullptr;
    // The side is read from the local hero's tag, not from the network role.
    const bool host = mine && mine->myWinnerTag == PVPGameWinner::PLAYER_1;
    // A drawn match is a loss on both devices.
    const bool won = host ? isPlayer1Win : (isPlayer2Win && !isPlayer1Win);
    if (UIGameResult* result = UIGameResult::share.Get())
        result->Execute(won ? GameResult::Win : GameResult::Lose, kFinalResultAfter);
    if (LobbyManager* lobby = LobbyManager::s_Singleton.Get())
        lobby->lastMatch.result = won ? GameResult::Win : GameResult::Lose;
}

// Copies the running score to the manager, which outlives this scene. It runs after every scored
// round, so an unfinished match leaves its score too; the result itself is written by
// ShowFinalyResult.
void RoundController::Record() const
{
    LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    if (!lobby)
        return;
    VersusMatchRecord& m = lobby->lastMatch;
    const GameManager* manager = GameManager::share();
    // An absent hero leaves the id recorded earlier in place.
    if (manager && manager->Player1)
        m.player1NetId = manager->Player1->netId();
    if (manager && manager->Player2)
        m.player2NetId = manager->Player2->netId();
    if (const MapManager* map = MapManager::share.Get())
        m.mapNetId = map->netId();
    m.round = currentRound;
    m.player1Wins = Player1WinCount;
    m.player2Wins = Player2WinCount;
    m.draws = drawCount;
    // The list is rebuilt each time; appending without clearing would repeat the earlier rounds.
    m.rounds.clear();
    for (const RoundRecord& r : m_rounds)
        m.rounds.push_back({r.winner, r.hp1, r.hp2, r.timeLeft});
}

// Marks this device's hero alone. The round does not start here but in OnSetReadyFinised, once
// both heroes are marked.
void RoundController::OnReady()
{
    if (GameManager* manager = GameManager::share())
        if (ACTHero* mine = manager->myLocalPlayer.Get())
            mine->SetMyRoundReady(true);
}

void RoundController::OnSetReadyFinised(bool newVal)
{
    // Clearing a ready flag starts nothing, and neither does a ready that comes after the match is
    // decided.
    if (!newVal || decided())
        return;
    const GameManager* manager = GameManager::share();
    if (!manager || !manager->Player1 || !manager->Player2)
        return;
    // The first player to be ready waits here; the second one's change passes the test.
    if (manager->Player1->isRoundReady && manager->Player2->isRoundReady)
        GameNext();
}

void RoundController::GameNext()
{
    // Reopens scoring. If this stayed set, OnGameOver would ignore the end of the next round.
    m_roundOver = false;
    if (GameManager* manager = GameManager::share())
        manager->GameAgain();
    if (UIRoundMenu* menu = UIRoundMenu::Instance())
        menu->HideUI();
}

void RoundController::ToMainMenu()
{
    if (GameManager* manager = GameManager::share())
        manager->PVP_ToLobbyScene();
}

void RoundController::Update()
{
    if (IsVersus())
        PointAtTheOtherPlayer();
}

// Needs the arrows, the camera, the local hero and a second player; until all are there it does
// nothing.
void RoundController::PointAtTheOtherPlayer()
{
    UITipPlayers* arrows = UITipPlayers::Instance();
    const GameManager* manager = GameManager::share();
    const CharacterManager* registry = CharacterManager::share.Get();
    const ACTHero* mine = manager ? manager->myLocalPlayer.Get() : nullptr;
    const Actor* other = registry && mine ? registry->GetOtherPlayer(*mine) : nullptr;
    const MainCamera* camera = MainCamera::share.Get();
    if (!arrows || !other || !camera)
        return;
    // An opponent in the camera's shot needs no arrow.
    if (camera->isCameraShot(&other->transform())) {
        arrows->Reset();
        return;
    }
    // The side is judged from the camera's position, not from the local hero's. An equal x counts
    // as left.
    if (other->transform().position().x > camera->transform().position().x)
        arrows->ShowRight();
    else
        arrows->ShowLeft();
}
