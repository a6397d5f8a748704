/*
 * Runs the versus lobby: panels, hosting and joining, the countdown, and the way into and out of a
 * match. Network callbacks and buttons meet in ChangeTo, which tracks the one current panel, and
 * in backDelegate, which holds the stop step for the present role. On the host, ready players
 * start a countdown coroutine that ends in ServerChangeScene; OnLobbyServerSceneChanged then
 * spawns the stage, and OnLobbyClientSceneChanged hides the lobby. The top panel's isInGame flag
 * carries over to the return and picks the lobby panel or the main menu. A connection lost in
 * mid-match goes through LeaveUnfinishedMatch.
 */
#include "game/versus/LobbyManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/LocalAddress.h"
#include "engine/net/NetworkConnection.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/versus/LobbyCountdownPanel.h"
#include "game/versus/LobbyHook.h"
#include "game/versus/LobbyInfoPanel.h"
#include "game/versus/LobbyPlayer.h"
#include "game/versus/LobbyTopPanel.h"
#include "game/versus/MyDiscovery.h"
#include "game/versus/RoundController.h"
#include "game/versus/VersusSettings.h"

#include <cmath>
#include <vector>

namespace {

// A kicked device is told first; one that does not leave is dropped after this.
constexpr float kKickGrace = 1.0f;

void Show(engine::GameObject* go, bool on)
{
    if (go)
        go->SetActive(on);
}

// Collects the lobby entries found in the scene. Those already marked for destruction can still
// turn up in the search, so they are left out of button updates and player counts.
std::vector<LobbyPlayer*> Entries()
{
    std::vector<LobbyPlayer*> out;
    for (LobbyPlayer* p : engine::FindObjectsOfType<LobbyPlayer>(true))
        if (!p->IsPendingDestroy())
            out.push_back(p);
    return out;
}

void StopDiscovery()
{
    if (MyDiscovery* discovery = MyDiscovery::Instance())
        discovery->StopBroadcast();
}

} // namespace

void LobbyManager::Awake()
{
    NetworkLobbyManager::Awake();
    s_Singleton = this;
    // IsInLobbyScene and the scene-change callbacks compare against these two indices, so they are
    // set before any session can start.
    lobbyScene = GameSetting::level_lobby;
    playScene = GameSetting::level_play;
    networkPort = static_cast<std::uint16_t>(VersusSettings::gamePort);
}

void LobbyManager::Start()
{
    s_Singleton = this;
    _lobbyHooks = GetComponent<LobbyHook>();
    // Gives the first ChangeTo a panel to hide.
    currentPanel = mainMenuPanel;
    if (engine::Button* back = backButton.Get())
        back->gameObject().SetActive(false);
    engine::DontDestroyOnLoad(&gameObject());
    SetServerInfo("Offline", "None");
    if (engine::NetworkManager* net = network()) {
        // The stage and the fighters are spawned over the network, so their templates are
        // registered before a session begins.
        net->RegisterSpawnable(mapTemplate);
        net->RegisterSpawnable(gamePlayerTemplate);
        net->SetClientHandler(static_cast<std::uint16_t>(MsgKicked),
                              [this](engine::NetworkReader& body) { KickedMessageHandler(body); });
    }
    if (engine::AudioSource* music = myBGMAudioSource.Get())
        music->mute = !GameSetting::isMusic;
}

void LobbyManager::OnDestroy()
{
    StopHost();
    StopClient();
    StopDiscovery();
    // Cleared only if it still points here: another manager may have taken the singleton over in
    // its own Awake.
    if (s_Singleton.Get() == this)
        s_Singleton.Reset();
    NetworkLobbyManager::OnDestroy();
}

// ---------------------------------------------------------------- panels

void LobbyManager::ChangeTo(engine::GameObject* panel)
{
    // Hiding comes before showing, so passing the current panel again leaves it visible.
    if (engine::GameObject* current = currentPanel.Get())
        current->SetActive(false);
    if (panel)
        panel->SetActive(true);
    currentPanel = panel;
    // Null means no panel at all and does not count as the main menu, so the back button is
    // switched on for it too.
    const bool mainPanel = panel && panel == mainMenuPanel.Get();
    if (engine::Button* back = backButton.Get())
        back->gameObject().SetActive(!mainPanel);
    // The main menu resets the status line, so a caller that wants other text there must call
    // SetServerInfo after ChangeTo.
    if (mainPanel)
        SetServerInfo("Offline", "None");
}

void LobbyManager::SetServerInfo(const std::string& status, const std::string& host)
{
    if (engine::Text* t = statusInfo.Get())
        t->SetText(status);
    if (engine::Text* t = hostInfo.Get())
        t->SetText(host);
}

void LobbyManager::DisplayIsConnecting()
{
    if (LobbyInfoPanel* info = infoPanel.Get())
        info->Display("Connecting...", "Cancel", [this] {
            // Read when the button is pressed, not when the window opens, so Cancel follows a
            // backDelegate set in the meantime.
            if (backDelegate)
                backDelegate();
        });
}

void LobbyManager::GoBackButton()
{
    if (backDelegate)
        backDelegate();
    if (LobbyTopPanel* top = topPanel.Get())
        top->isInGame = false;
}

// A stopped host must not go on announcing itself, and a cancelled join must
// not go on listening: either would lead the next joiner nowhere.
void LobbyManager::StopHostClbk()
{
    StopDiscovery();
    StopHost();
    ChangeTo(mainMenuPanel.Get());
}

void LobbyManager::StopClientClbk()
{
    StopDiscovery();
    StopClient();
    ChangeTo(mainMenuPanel.Get());
}

void LobbyManager::StopServerClbk()
{
    StopDiscovery();
    StopServer();
    ChangeTo(mainMenuPanel.Get());
}

void LobbyManager::SimpleBackClbk() { ChangeTo(mainMenuPanel.Get()); }

void LobbyManager::AddLocalPlayer() { TryToAddPlayer(); }

void LobbyManager::RemovePlayer(LobbyPlayer& player) { player.RemovePlayer(); }

void LobbyManager::KickPlayer(int connectionId)
{
    engine::NetworkManager* net = network();
    // Only a running server can kick, and ids of 0 and below are turned away.
    if (!net || !net->isServerActive() || connectionId <= 0)
        return;
    net->SendToClient(connectionId, static_cast<std::uint16_t>(MsgKicked), engine::NetworkWriter());
    // The lobby and the id are passed as parameters, not captured: the lambda is a temporary that
    // is gone after this statement, while a coroutine keeps its parameters in its own frame. After
    // the wait both are looked up again, since the lobby may have been destroyed or the player may
    // have left by then.
    StartCoroutine([](engine::Ref<LobbyManager> self, int id) -> engine::Task {
        co_await engine::WaitForSecondsRealtime(kKickGrace);
        if (LobbyManager* lobby = self.Get())
            if (engine::NetworkManager* n = lobby->network(); n && n->FindConnection(id))
                n->Disconnect(id);
    }(engine::Ref<LobbyManager>(this), connectionId));
}

void LobbyManager::KickedMessageHandler(engine::NetworkReader& body)
{
    // KickPlayer sends this message with an empty body, so one with content is logged and ignored.
    if (body.remaining() != 0) {
        if (engine::NetworkManager* net = network())
            net->dropLog().Drop([] { return "Lobby: dropped a kick message with a body."; });
        return;
    }
    // ChangeTo does not touch the info window, so the message stays up after the switch to the
    // main menu.
    if (LobbyInfoPanel* info = infoPanel.Get())
        info->Display("Kicked by Server", "Close", nullptr);
    StopClient();
    ChangeTo(mainMenuPanel.Get());
}

void LobbyManager::OnPlayersNumberModified(int count)
{
    // count is a change, not a total: 1 for a player who joins, -1 for one who leaves.
    _playerNumber += count;
    int localPlayers = 0;
    for (const LobbyPlayer* p : Entries())
        if (p->isLocalPlayer())
            ++localPlayers;
    // A further local player is offered only while both this device and the whole lobby have room.
    Show(addPlayerButton.Get(), localPlayers < maxPlayersPerConnection && _playerNumber < maxPlayers);
}

engine::GameObject* LobbyManager::SpawnNetworkObj(const engine::Template& t)
{
    engine::GameObject* go = engine::Instantiate(t);
    engine::NetworkManager* net = network();
    // Without a network manager the object is still made and returned, but exists on this device
    // only.
    if (go && net)
        net->Spawn(*go);
    return go;
}

std::string LobbyManager::NetworkAddressText() const
{
    const engine::NetworkManager* net = network();
    // A server shows its own address on the local network, for others to type in; a client shows
    // the address it connects to.
    if (net && net->isServerActive())
        return engine::LocalNetworkAddress();
    return networkAddress;
}

void LobbyManager::ShowCountdown(int countdown)
{
    // Every entry carries the same number; it is news once.
    if (countdown != m_lastCountdown)
        engine::Debug::Log("Lobby: match starting in " + std::to_string(countdown) + ".");
    m_lastCountdown = countdown;
    LobbyCountdownPanel* panel = countdownPanel.Get();
    if (!panel)
        return;
    if (engine::Text* t = panel->UIText.Get())
        t->SetText("Match Starting in " + std::to_string(countdown));
    // 0 is the signal to hide the window, both when the match starts and when it is called off.
    panel->gameObject().SetActive(countdown != 0);
}

// ---------------------------------------------------------------- host

void LobbyManager::OnStartHost()
{
    m_role = "host";
    ChangeTo(lobbyPanel.Get());
    backDelegate = [this] { StopHostClbk(); };
    SetServerInfo("Hosting", NetworkAddressText());
}

void LobbyManager::OnLobbyServerConnect(engine::NetworkConnection& /*connection*/) {}

void LobbyManager::ToggleJoinButtons(bool enough)
{
    for (LobbyPlayer* p : Entries())
        p->ToggleJoinButton(enough);
}

void LobbyManager::UpdateRemoveButtons()
{
    // An entry that has no network id yet is passed over.
    for (LobbyPlayer* p : Entries())
        if (p->netId() != 0)
            p->UpdateRemoveButton();
}

engine::GameObject* LobbyManager::OnLobbyServerCreateLobbyPlayer(engine::NetworkConnection& /*connection*/)
{
    const std::shared_ptr<engine::Template> t = engine::Resources::LoadTemplate(lobbyPlayerTemplate);
    engine::GameObject* go = t ? engine::Instantiate(*t) : nullptr;
    LobbyPlayer* entry = go ? go->GetComponent<LobbyPlayer>() : nullptr;
    if (!entry)
        return go;
    // The entry being made holds no slot yet, hence the + 1: with minPlayers at 2 and one slot
    // taken, 1 + 1 reaches the minimum and the join buttons are enabled.
    const bool enough = occupiedSlots() + 1 >= minPlayers;
    entry->ToggleJoinButton(enough);
    UpdateRemoveButtons();
    ToggleJoinButtons(enough);
    return go;
}

void LobbyManager::OnLobbyServerPlayerRemoved(int /*connectionId*/)
{
    UpdateRemoveButtons();
    ToggleJoinButtons(occupiedSlots() + 1 >= minPlayers);
}

bool LobbyManager::OnLobbyServerSceneLoadedForPlayer(engine::GameObject& lobbyPlayer,
                                                     engine::GameObject& gamePlayer)
{
    // The hook is optional; without one the match goes on with nothing copied.
    if (LobbyHook* hook = _lobbyHooks.Get())
        hook->OnLobbyServerSceneLoadedForPlayer(*this, lobbyPlayer, gamePlayer);
    return true;
}

void LobbyManager::OnLobbyServerPlayersReady()
{
    // Empty slots are skipped, so a single occupied slot that is not ready is enough to hold the
    // match back.
    for (int slot = 0; slot < maxPlayers; ++slot)
        if (const LobbyPlayer* p = dynamic_cast<LobbyPlayer*>(slotPlayer(slot)); p && !p->readyToBegin())
            return;
    // This can be called again while the countdown runs; the flag keeps a second coroutine from
    // counting alongside the first and changing the scene twice.
    if (m_countingDown)
        return;
    m_countingDown = true;
    StartCoroutine(ServerCountdownCoroutine());
}

bool LobbyManager::EveryoneStillReady() const
{
    const engine::NetworkManager* net = network();
    // The head count is needed beside the ready check, because the loop below skips empty slots.
    // With minPlayers at 2, if one of two players leaves, the other is still ready and would pass
    // the loop, but 1 < 2 fails here.
    if (!net || !net->isServerActive() || occupiedSlots() < minPlayers)
        return false;
    for (int slot = 0; slot < maxPlayers; ++slot)
        if (const engine::NetworkLobbyPlayer* p = slotPlayer(slot); p && !p->readyToBegin())
            return false;
    return true;
}

// Counts down on the host, checking the players anew each frame, and sends a number through the
// entries only when the whole second changes. With prematchCountdown at 3, shown starts at 3; a
// frame that brings remaining to 2.98 sends 2, 1.98 sends 1, and 0.98 sends 0.
engine::Task LobbyManager::ServerCountdownCoroutine()
{
    float remaining = prematchCountdown;
    int shown = static_cast<int>(std::floor(remaining));
    while (remaining > 0.0f) {
        co_await engine::NextFrame{};
        // A player who leaves or takes back their ready, or a host that stops,
        // calls the match off: nobody is taken into a fight alone.
        if (!EveryoneStillReady()) {
            engine::Debug::Log("Lobby: the match is called off.");
            // After a stopped session there is nobody to tell through the entries, so the local
            // window is closed directly by ShowCountdown below.
            if (isNetworkActive())
                for (int slot = 0; slot < maxPlayers; ++slot)
                    if (auto* p = dynamic_cast<LobbyPlayer*>(slotPlayer(slot)))
                        p->UpdateCountdown(0);
            ShowCountdown(0);
            // Lets OnLobbyServerPlayersReady start a fresh countdown once everyone is ready again.
            m_countingDown = false;
            co_return;
        }
        // Unscaled time keeps the countdown at real seconds whatever the game's time scale is.
        remaining -= engine::Time::unscaledDeltaTime();
        const int now = static_cast<int>(std::floor(remaining));
        // The last step goes below zero; 0 follows at once, so -1 is never shown.
        if (now != shown && now >= 0) {
            shown = now;
            for (int slot = 0; slot < maxPlayers; ++slot)
                if (auto* p = dynamic_cast<LobbyPlayer*>(slotPlayer(slot)))
                    p->UpdateCountdown(shown);
        }
    }
    for (int slot = 0; slot < maxPlayers; ++slot)
        if (auto* p = dynamic_cast<LobbyPlayer*>(slotPlayer(slot)))
            p->UpdateCountdown(0);
    m_countingDown = false;
    // The broadcast ends before the scene changes, so no new player is invited to a lobby that is
    // about to close.
    StopDiscovery();
    ServerChangeScene(playScene);
}

void LobbyManager::OnLobbyServerSceneChanged(int sceneIndex)
{
    if (sceneIndex != playScene)
        return;
    // Only the server makes the stage; SpawnNetworkObj passes it on to the clients, which know the
    // template from Start.
    if (const std::shared_ptr<engine::Template> map = engine::Resources::LoadTemplate(mapTemplate))
        SpawnNetworkObj(*map);
    else
        engine::Debug::LogError("Lobby: the stage " + mapTemplate + " is missing.");
}

// ---------------------------------------------------------------- client

void LobbyManager::OnLobbyClientConnect()
{
    // The connection stands, so the "Connecting..." window has done its work.
    if (LobbyInfoPanel* info = infoPanel.Get())
        info->gameObject().SetActive(false);
    const engine::NetworkManager* net = network();
    // On a host the server is active as well; its role, panel, backDelegate and status text were
    // set in OnStartHost and must not be replaced by the client's.
    if (net && !net->isServerActive()) {
        m_role = "client";
        ChangeTo(lobbyPanel.Get());
        backDelegate = [this] { StopClientClbk(); };
        SetServerInfo("Client", networkAddress);
    }
}

// In a match the lobby's panels stay hidden until the device is back in the
// lobby scene.
void LobbyManager::OnLobbyClientDisconnect()
{
    // In the lobby the main menu is enough; in a match the scene has to be left as well.
    if (IsInLobbyScene())
        ChangeTo(mainMenuPanel.Get());
    else
        LeaveUnfinishedMatch();
}

void LobbyManager::OnLobbyServerDisconnect(int /*connectionId*/)
{
    UpdateRemoveButtons();
    // The buttons are brought up to date even during a match; only then is it decided whether this
    // device must leave.
    ToggleJoinButtons(occupiedSlots() >= minPlayers);
    if (!IsInLobbyScene())
        LeaveUnfinishedMatch();
}

// The other device is gone in the middle of a match (it crashed, lost the
// network, or its player left): there is nobody to play, so this device goes
// back to the lobby too. A match already decided stays on its result window
// until the player leaves it.
void LobbyManager::LeaveUnfinishedMatch()
{
    // The callers only know that this is not the lobby scene; it may be some scene other than the
    // match, and then there is nothing to leave.
    if (engine::SceneManager::activeSceneIndex() != playScene)
        return;
    if (const RoundController* rounds = RoundController::Instance(); rounds && rounds->decided())
        return;
    engine::Debug::Log("Lobby: the other player has left the match.");
    if (GameManager* match = GameManager::share())
        match->PVP_ToLobbyScene();
}

void LobbyManager::OnLobbyClientError(engine::NetworkError error)
{
    // Outside the lobby scene the panels stay as they are, and only the message window is opened.
    if (IsInLobbyScene())
        ChangeTo(mainMenuPanel.Get());
    const int code = static_cast<int>(error);
    const std::string why = error == engine::NetworkError::Timeout ? "timeout" : std::to_string(code);
    if (LobbyInfoPanel* info = infoPanel.Get())
        info->Display("Cient error : " + why, "Close", nullptr);
}

void LobbyManager::OnLobbyClientAddPlayerFailed() {}

bool LobbyManager::IsInLobbyScene() const { return engine::SceneManager::activeSceneIndex() == lobbyScene; }

void LobbyManager::BackInLobbyScene()
{
    if (isNetworkActive())
        return; // the scene change hook has set the panels
    // With no session active, the scene-change callback has not set up the lobby, so the main menu
    // is put back here.
    ChangeTo(mainMenuPanel.Get());
    if (LobbyTopPanel* top = topPanel.Get()) {
        top->ToggleVisibility(true);
        top->isInGame = false;
    }
}

// Runs on each change of scene in a session. Entering the match records its players and puts the
// lobby away; coming back restores the panel and the back step that fit the role.
void LobbyManager::OnLobbyClientSceneChanged(int sceneIndex)
{
    LobbyTopPanel* top = topPanel.Get();
    if (sceneIndex == playScene) {
        engine::Debug::Log("Lobby: the match begins at frame " + std::to_string(engine::Time::frameCount()) +
                           ".");
        // A new match: who plays it.
        lastMatch = VersusMatchRecord{};
        // Taken from the slots as the match begins, so the record keeps each name and ready state
        // even if a player leaves later.
        for (int slot = 0; slot < maxPlayers; ++slot)
            if (const auto* p = dynamic_cast<const LobbyPlayer*>(slotPlayer(slot)))
                lastMatch.players.push_back({p->playerName(), p->readyToBegin()});
    }
    if (sceneIndex != lobbyScene) {
        ChangeTo(nullptr);
        // ChangeTo hides only the current panel; the message and countdown windows are not tracked
        // by it and are closed one by one.
        if (infoPanel)
            infoPanel->gameObject().SetActive(false);
        if (countdownPanel)
            countdownPanel->gameObject().SetActive(false);
        if (engine::GameObject* menu = engine::GameObject::Find("MainMenuUI(Clone)"))
            engine::Destroy(menu);
        if (top) {
            // Remembered until the return to the lobby scene, where it tells a finished match from
            // a first arrival.
            top->isInGame = true;
            top->ToggleVisibility(false);
        }
        return;
    }
    if (top && top->isInGame) {
        ChangeTo(lobbyPanel.Get());
        const engine::NetworkManager* net = network();
        // A host must stop server and broadcast when going back, a client only its own connection,
        // so the delegate is chosen anew by role.
        const bool hosting = net && net->isServerActive();
        if (hosting)
            backDelegate = [this] { StopHostClbk(); };
        else
            backDelegate = [this] { StopClientClbk(); };
    } else {
        ChangeTo(mainMenuPanel.Get());
    }
    if (top) {
        top->ToggleVisibility(true);
        // Cleared last, because the choice of panel above depends on it.
        top->isInGame = false;
    }
}
