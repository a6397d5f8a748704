/*
 * Runs one player's lobby entry on each device: its buttons and marks, its name, and the countdown
 * it relays. Entering the lobby counts the entry with the manager, lists it, then sets it up as
 * this device's own or as another player's; destruction undoes the counting and listing. A name
 * travels from the owner as a command, is checked, and comes back as a synced variable whose hook
 * fills the text. The manager and the list are reached through their static references, and either
 * may be absent.
 */
#include "game/versus/LobbyPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkMethods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSetting.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/LobbyPlayerList.h"

#include <utility>

namespace {

// The flag exists so that this lambda runs during static initialisation. The ids registered here
// are the ones SendCommand and SendClientRpc are given, so an id and its method must stay paired.
const bool s_net = [] {
    engine::NetworkClass<LobbyPlayer>("LobbyPlayer")
        .Command(LobbyPlayer::kCmdNameChanged, "CmdNameChanged", &LobbyPlayer::CmdNameChanged)
        .ClientRpc(LobbyPlayer::kRpcUpdateCountdown, "RpcUpdateCountdown", &LobbyPlayer::RpcUpdateCountdown)
        .ClientRpc(LobbyPlayer::kRpcUpdateRemoveButton, "RpcUpdateRemoveButton",
                   &LobbyPlayer::RpcUpdateRemoveButton);
    return true;
}();

// A name fits on its plate: a few words of printable text.
constexpr std::size_t kMaxNameBytes = 32;

// The limit counts bytes, not characters, so accented letters use it up faster: 32 bytes pass, 33
// fail. An empty name passes.
bool IsFitName(const std::string& name)
{
    if (name.size() > kMaxNameBytes)
        return false;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise
    // be negative and be refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

void Show(engine::GameObject* go, bool on)
{
    if (go)
        go->SetActive(on);
}

void Show(engine::Button* b, bool on)
{
    if (b)
        b->gameObject().SetActive(on);
}

bool Shown(const engine::Button* b) { return b && b->gameObject().activeSelf(); }

void Usable(engine::Button* b, bool on)
{
    if (b)
        b->SetInteractable(on);
}

// The remove button shows only where it does something.
void Removable(engine::Button* b, bool on)
{
    Usable(b, on);
    Show(b, on);
}

} // namespace

// Ties the name to its hook, so a name arriving from the host goes through OnMyName.
LobbyPlayer::LobbyPlayer() { SyncVar(1u, m_playerName, &LobbyPlayer::OnMyName); }

bool LobbyPlayer::IsLocal() const { return isLocalPlayer(); }

void LobbyPlayer::OnClientEnterLobby()
{
    Show(readyImageObj.Get(), false);
    Show(notReadyImageObj.Get(), false);
    LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    if (lobby)
        lobby->OnPlayersNumberModified(1);
    if (LobbyPlayerList* list = LobbyPlayerList::_instance.Get()) {
        list->AddPlayer(*this);
        const engine::NetworkManager* net = engine::NetworkManager::Get();
        list->DisplayDirectServerWarning(net && net->isServerActive());
    }
    if (IsLocal())
        SetupLocalPlayer();
    else
        SetupOtherPlayer();
    // A name may already be held when the entry arrives, so it is put on the plate here without
    // waiting for a change.
    OnMyName(m_playerName);
}

void LobbyPlayer::OnStartLocalPlayer()
{
    // The entry may have entered before it was known to be ours.
    SetupLocalPlayer();
}

// Can run twice for one entry, so each step has to bear repeating.
void LobbyPlayer::SetupLocalPlayer()
{
    CheckRemoveButton();
    Usable(readyButton.Get(), true);
    // While the waiting button shows, the ready button stays hidden; ToggleJoinButton swaps the
    // two.
    if (!Shown(waitingPlayerButton.Get()))
        Show(readyButton.Get(), true);
    Show(notReadyImageObj.Get(), false);
    // Set up twice when the entry arrives as this device's player (entering,
    // then starting as the local player): the default name goes once.
    if (m_playerName.empty() && !m_defaultNameSent) {
        m_defaultNameSent = true;
        const LobbyPlayerList* list = LobbyPlayerList::_instance.Get();
        // Entering lists this entry before setting it up, so it counts itself: the second of two
        // entries asks for "Player1". Without a list the number is 0.
        const int entries = list ? static_cast<int>(list->_players.size()) : 1;
        OnNameChanged("Player" + std::to_string(entries - 1));
    }
    if (engine::Button* b = readyButton.Get()) {
        // Removing first keeps a single subscription after a second setup, so one click sends one
        // ready message.
        b->onClick.Remove(this, &LobbyPlayer::OnReadyClicked);
        b->onClick.Add(this, &LobbyPlayer::OnReadyClicked);
    }
    // A change of zero, because the entry itself is counted in OnClientEnterLobby and not here.
    if (LobbyManager* lobby = LobbyManager::s_Singleton.Get())
        lobby->OnPlayersNumberModified(0);
}

// Another player's entry can be removed only on the host, where the button leads to a kick. Its
// ready button is never usable here.
void LobbyPlayer::SetupOtherPlayer()
{
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    Removable(removePlayerButton.Get(), net && net->isServerActive());
    Usable(readyButton.Get(), false);
    OnClientReady(false);
}

// Redraws the entry for either state. Ready leaves just the ready mark; not ready gives the owner
// a usable button and the other devices a mark.
void LobbyPlayer::OnClientReady(bool readyState)
{
    if (readyState) {
        Show(readyImageObj.Get(), true);
        Show(notReadyImageObj.Get(), false);
        Usable(readyButton.Get(), false);
        Show(readyButton.Get(), false);
        return;
    }
    if (IsLocal()) {
        Show(readyButton.Get(), true);
        Show(notReadyImageObj.Get(), false);
    } else {
        // The not-ready mark gives way to the waiting button, so the two are not shown together.
        Show(notReadyImageObj.Get(), !Shown(waitingPlayerButton.Get()));
        Show(readyButton.Get(), false);
    }
    Usable(readyButton.Get(), IsLocal());
    Show(readyImageObj.Get(), false);
}

void LobbyPlayer::ToggleJoinButton(bool enabled)
{
    Show(readyButton.Get(), enabled);
    Show(waitingPlayerButton.Get(), !enabled);
}

void LobbyPlayer::CheckRemoveButton()
{
    if (!IsLocal())
        return;
    // The button appears once this device has more than one entry of its own: with one it is
    // hidden, with two it shows.
    int localPlayers = 0;
    for (const LobbyPlayer* entry : engine::FindObjectsOfType<LobbyPlayer>(true))
        if (entry->isLocalPlayer())
            ++localPlayers;
    Removable(removePlayerButton.Get(), localPlayers > 1);
}

void LobbyPlayer::OnReadyClicked() { SendReadyToBeginMessage(); }

void LobbyPlayer::OnNameChanged(const std::string& name) { SendCommand(kCmdNameChanged, name); }

// One button with two effects: on the player's own entry it removes that entry, on the host it
// kicks the connection owning another's. On any other device it does nothing.
void LobbyPlayer::OnRemovePlayerClick()
{
    LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    if (IsLocal()) {
        if (lobby)
            lobby->RemovePlayer(*this);
        return;
    }
    if (isServer() && lobby)
        if (const engine::NetworkIdentity* id = identity())
            lobby->KickPlayer(id->ownerConnectionId());
}

// Leaves the lobby for good: the entry goes first, then the network stops, then the menu loads.
// The manager outlives scene loads, so it has to be destroyed explicitly, shortly afterwards.
void LobbyPlayer::Back()
{
    RemovePlayer();
    LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    if (lobby) {
        lobby->StopHost();
        lobby->StopClient();
    }
    GameSetting::LoadScene(GameSetting::level_mianMenu);
    if (lobby)
        engine::Destroy(&lobby->gameObject(), 0.1f);
}

void LobbyPlayer::Update()
{
    if (IsLocal() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Back();
}

void LobbyPlayer::OnDestroy()
{
    if (LobbyPlayerList* list = LobbyPlayerList::_instance.Get())
        list->RemovePlayer(*this);
    // Only an entry that was counted in is counted out.
    if (LobbyManager* lobby = LobbyManager::s_Singleton.Get(); lobby && enteredLobby())
        lobby->OnPlayersNumberModified(-1);
    engine::NetworkLobbyPlayer::OnDestroy();
}

// Stores the name as received but shows an unfit one as blank, so the display check does not rely
// on the sender's.
void LobbyPlayer::OnMyName(const std::string& newName)
{
    m_playerName = newName;
    if (engine::Text* t = nameText.Get())
        t->SetText(IsFitName(newName) ? newName : std::string());
}

// Refuses an unfit name whole instead of trimming it, leaving the previous one in place.
void LobbyPlayer::CmdNameChanged(std::string name)
{
    if (!IsFitName(name)) {
        RefuseInput([&] {
            return "Lobby: refused a player name of " + std::to_string(name.size()) +
                   " bytes: a name is at most 32 bytes of printable text.";
        });
        return;
    }
    SetSyncVar(m_playerName, name);
}

void LobbyPlayer::RpcUpdateCountdown(int countdown)
{
    // Both ends are allowed: 0 and 60 are shown, -1 and 61 are dropped.
    if (countdown < 0 || countdown > kMaxCountdown) {
        RefuseInput([&] { return "Lobby: dropped a countdown of " + std::to_string(countdown) + "."; });
        return;
    }
    if (LobbyManager* lobby = LobbyManager::s_Singleton.Get())
        lobby->ShowCountdown(countdown);
}

void LobbyPlayer::RpcUpdateRemoveButton() { CheckRemoveButton(); }
