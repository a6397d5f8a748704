#pragma once
// The versus lobby: where two devices on one network meet before a match. It
// shows the Host / Join panel, then the panel of player entries; the host
// counts down once every entry is ready and takes both devices into the fight
// scene, where it puts the stage on the network and each player gets a hero.
// It keeps its screens on its own object, which outlives scene loads, and
// comes back with them after the match.
//
// Panels: the main panel (offline) -> the lobby panel (hosting, connecting or
// joined) -> no panel (in the fight) -> the main panel again through the back
// action. backDelegate always holds what undoes the current state.

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkLobbyManager.h"
#include "game/flow/GameResult.h"
#include "game/flow/PVPGameWinner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Template;
class Text;
} // namespace engine
class LobbyCountdownPanel;
class LobbyHook;
class LobbyInfoPanel;
class LobbyPlayer;
class LobbyTopPanel;

// The last match this device played, kept when it comes back to the lobby:
// who played, under which network ids, and how each round ended here.
struct VersusMatchRecord
{
    struct Player
    {
        std::string name;
        bool ready = false;
    };
    struct Round
    {
        PVPGameWinner winner = PVPGameWinner::NONE;
        int hp1 = 0; // both heroes' hit points at the round's end
        int hp2 = 0;
        int timeLeft = 0; // and the seconds left on the clock
    };
    std::vector<Player> players; // the lobby's entries when the match began
    std::uint32_t player1NetId = 0;
    std::uint32_t player2NetId = 0;
    std::uint32_t mapNetId = 0;
    int round = 0;
    int player1Wins = 0;
    int player2Wins = 0;
    int draws = 0;
    GameResult result = GameResult::None;
    std::vector<Round> rounds;
};

class LobbyManager : public engine::NetworkLobbyManager
{
public:
    using BackButtonDelegate = std::function<void()>;

    static constexpr short MsgKicked = 48; // the host's kick, with an empty body
    static inline engine::Ref<LobbyManager> s_Singleton;

    float prematchCountdown = 5.0f;
    engine::Ref<LobbyTopPanel> topPanel;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> lobbyPanel;
    engine::Ref<LobbyInfoPanel> infoPanel;
    engine::Ref<LobbyCountdownPanel> countdownPanel;
    engine::Ref<engine::GameObject> addPlayerButton;
    engine::Ref<engine::GameObject> currentPanel;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Text> statusInfo;
    engine::Ref<engine::Text> hostInfo;
    engine::Ref<engine::AudioSource> myBGMAudioSource;
    std::string mapTemplate = "Scene/MapManager"; // the networked stage of each match
    BackButtonDelegate backDelegate;

    void ChangeTo(engine::GameObject* panel);
    void SetServerInfo(const std::string& status, const std::string& host);
    void DisplayIsConnecting();
    void GoBackButton();
    void StopHostClbk();
    void StopClientClbk();
    void StopServerClbk();
    void SimpleBackClbk();
    void AddLocalPlayer();
    void RemovePlayer(LobbyPlayer& player);
    void KickPlayer(int connectionId);
    void OnPlayersNumberModified(int count);
    engine::GameObject* SpawnNetworkObj(const engine::Template& t);

    // What the lobby is showing and has shown, for the run's report.
    int playerNumber() const { return _playerNumber; }
    // The last countdown number shown (-1 before any).
    int lastCountdown() const { return m_lastCountdown; }
    // "host" or "client" once this device has hosted or joined, else "".
    const std::string& role() const { return m_role; }
    // The countdown text on every device (LobbyPlayer's RpcUpdateCountdown).
    void ShowCountdown(int countdown);
    // The lobby scene is loaded again while this manager lives (after a match).
    void BackInLobbyScene();
    VersusMatchRecord lastMatch;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnStartHost() override;
    void OnLobbyServerConnect(engine::NetworkConnection& connection) override;
    void OnLobbyServerDisconnect(int connectionId) override;
    engine::GameObject* OnLobbyServerCreateLobbyPlayer(engine::NetworkConnection& connection) override;
    void OnLobbyServerPlayerRemoved(int connectionId) override;
    bool OnLobbyServerSceneLoadedForPlayer(engine::GameObject& lobbyPlayer,
                                           engine::GameObject& gamePlayer) override;
    void OnLobbyServerPlayersReady() override;
    void OnLobbyServerSceneChanged(int sceneIndex) override;
    void OnLobbyClientConnect() override;
    void OnLobbyClientDisconnect() override;
    void OnLobbyClientError(engine::NetworkError error) override;
    void OnLobbyClientSceneChanged(int sceneIndex) override;
    void OnLobbyClientAddPlayerFailed() override;

private:
    void KickedMessageHandler(engine::NetworkReader& body);
    engine::Task ServerCountdownCoroutine();
    bool EveryoneStillReady() const;
    // Every entry's join button, with whether enough players are in.
    void ToggleJoinButtons(bool enough);
    void UpdateRemoveButtons();
    std::string NetworkAddressText() const;
    bool IsInLobbyScene() const;
    void LeaveUnfinishedMatch();

    engine::Ref<LobbyHook> _lobbyHooks;
    int _playerNumber = 0;
    int m_lastCountdown = -1;
    std::string m_role;
    bool m_countingDown = false;
};
