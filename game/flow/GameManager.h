#pragma once
// Runs one fight of the fight scene, in both modes: loads the coin total,
// builds the single-play stage (map, hero, boss), switches the fight on when
// the intro has finished, decides the outcome of a death or a time-out, pays
// and saves coins, and in versus play keeps the two heroes apart as Player 1
// (the host's) and Player 2 (the client's), restarts rounds and leads back to
// the lobby. Everyone reaches it through share().
//
// States: before the fight (IsGame false) -> fighting (StartGame, IsGame
// true) -> ended. In single play the first death or the time-out opens the
// result window, which ends the match at once (SetGame(false)): a later death
// changes nothing. In versus a round's end (OnGameOver) leaves IsGame on, so a
// death from a blow already thrown is still heard, but the round controller
// takes only each round's first end; the match's result window ends it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/flow/GameResult.h"
#include "game/flow/PVPGameWinner.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
class Joystick;
class Template;
} // namespace engine
class Actor;
class ACTHero;

class GameManager : public engine::Component
{
public:
    using GameManagerEvent = engine::Event<>;
    using GameStateEvent = engine::Event<PVPGameWinner>;

    // The live instance: the one in the loaded scene, found on first use.
    static GameManager* share();

    engine::Ref<engine::Joystick> myJoystick;
    GameResult gameResult = GameResult::None;
    PVPGameWinner gameWinner = PVPGameWinner::NONE;
    bool IsGame = false;
    bool sendMessage = true; // false: a test run, no host notifications
    int myCoin = 0;
    int currentGetCoin = 0;
    std::array<engine::Ref<engine::GameObject>, 2> PVP_ActorPos; // the host's, the client's start
    GameManagerEvent onPVPGameStart;
    GameManagerEvent onGameStart;
    GameStateEvent onGameOver;
    // Versus: the host's hero and the client's hero on both devices, and the
    // hero this device steers.
    engine::Ref<ACTHero> Player1;
    engine::Ref<ACTHero> Player2;
    engine::Ref<ACTHero> myLocalPlayer;

    bool isGame() const { return IsGame; }
    void SetGame(bool val) { IsGame = val; }

    void AddPlayer(ACTHero& player);
    void StartGame();
    void OnActorDead(Actor& loser);
    void OnTimeOver();
    void GameAgain();
    void PVP_ToLobbyScene();
    void AddMoney(int val);
    // False when the purse could not be saved.
    static bool SaveCoinToXML(int val);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Saves myCoin; a purse that cannot be saved is told on screen.
    void SavePurse();
    void OnGameOver();
    void OpenResult(GameResult result, float wait);
    void ResetPlayScene();
    bool LoadCoins();
    void CreateStage();
    void EnableJoystick(bool on);
    static void ShowButtons(bool show);

    static inline engine::Ref<GameManager> _share;
    std::shared_ptr<engine::Template> m_MapTemplate;
    bool m_waitingForClose = false;
};
