/*
 * Runs a lobby on top of the network layer: it seats connections in m_slots, starts the match once
 * the entries are ready, and swaps each connection's player object between lobby entry and game
 * player as scenes change. StartRole installs the callbacks through Listen and then starts the
 * layer; from there layer events, peer messages and scene loads drive the rest. Host and client
 * share m_slots: ServerAddPlayer fills it on the host, EntryEntered mirrors it on a client, and
 * EntryGone empties it on both. A session ends with the layer stopped or lost, then Unlisten, then
 * ClearEntries.
 */
#include "engine/net/NetworkLobbyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkLobbyPlayer.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkMessages.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::string Name(const NetworkConnection& c) { return "connection " + std::to_string(c.connectionId()); }

// What a peer sent is refused under the layer's limit of log lines a second,
// so that a flood of bad lobby messages does not flood the log too.
template <class Line>
void Drop(Line&& line)
{
    // The limiter belongs to the network layer; without one the line is built and logged at once.
    if (NetworkManager* net = NetworkManager::Get())
        net->dropLog().Drop(std::forward<Line>(line));
    else
        Debug::LogError(line());
}

} // namespace

NetworkLobbyManager::NetworkLobbyManager()
{
    // The settings are read when a start calls this, not here, so an address or port changed after
    // construction still counts.
    makeTransport = [this](bool host, NetworkError* error) -> std::unique_ptr<Transport> {
        if (host)
            return EnetTransport::Listen(serverBindAddress, networkPort, {}, error);
        return EnetTransport::Connect(networkAddress, networkPort, {}, error);
    };
}

NetworkLobbyManager::~NetworkLobbyManager() = default;

void NetworkLobbyManager::Awake()
{
    // The last lobby to awake becomes the singleton.
    s_lobby = this;
    // A negative maxPlayers is raised to 0 first; -1 cast straight to size_t would ask for an
    // enormous vector.
    m_slots.assign(static_cast<std::size_t>(std::max(maxPlayers, 0)), Ref<NetworkLobbyPlayer>());
    if (Engine::HasCurrent())
        m_sceneToken = Engine::Current().sceneLoaded().Add([this](int index) { OnSceneLoaded(index); });
}

void NetworkLobbyManager::OnDestroy()
{
    // The layer's callbacks capture this object, so they must be gone before it is.
    Unlisten();
    if (m_sceneToken && Engine::HasCurrent())
        Engine::Current().sceneLoaded().Remove(m_sceneToken);
    m_sceneToken = 0;
    // Another lobby may have taken the singleton since; only this one's own claim is cleared.
    if (s_lobby.Get() == this)
        s_lobby.Reset();
}

NetworkManager* NetworkLobbyManager::network() const { return NetworkManager::Get(); }

bool NetworkLobbyManager::isNetworkActive() const
{
    const NetworkManager* net = network();
    return net && net->mode() != NetworkMode::Inactive;
}

// ---------------------------------------------------------------- roles

bool NetworkLobbyManager::StartHost() { return StartRole(true, true); }

bool NetworkLobbyManager::StartServer() { return StartRole(true, false); }

bool NetworkLobbyManager::StartClient() { return StartRole(false, true); }

// Shared path of the three starts. False means nothing was started and no callback was installed;
// the checks and the transport come first so that a failed start leaves the slots as they were.
bool NetworkLobbyManager::StartRole(bool host, bool withLocalClient)
{
    NetworkManager* net = network();
    if (!net) {
        Debug::LogError("Lobby: there is no network layer to start.");
        return false;
    }
    if (net->mode() != NetworkMode::Inactive) {
        Debug::LogWarning("Lobby: the network is already running; start it once.");
        return false;
    }
    NetworkError error = NetworkError::Ok;
    std::unique_ptr<Transport> transport = makeTransport ? makeTransport(host, &error) : nullptr;
    if (!transport) {
        Debug::LogError(std::string("Lobby: cannot ") + (host ? "host" : "join") + " a match (error " +
                        std::to_string(static_cast<int>(error)) + ").");
        // Only a joining client hears of the failure through the hook. A factory that returned
        // null without setting an error would report Ok, so NoResources stands in for it.
        if (!host)
            OnLobbyClientError(error == NetworkError::Ok ? NetworkError::NoResources : error);
        return false;
    }
    // maxPlayers may have changed since Awake, so the slots are sized again for this session.
    m_slots.assign(static_cast<std::size_t>(std::max(maxPlayers, 0)), Ref<NetworkLobbyPlayer>());
    // Forgets the last session's order, so that OnSceneLoaded and OnServerReady do not act on it.
    m_orderedScene = -1;
    if (!lobbyPlayerTemplate.empty())
        net->RegisterSpawnable(lobbyPlayerTemplate);
    if (!gamePlayerTemplate.empty())
        net->RegisterSpawnable(gamePlayerTemplate);
    net->autoCreatePlayer = withLocalClient;
    net->onServerAddPlayer = [this](NetworkConnection& c) { ServerAddPlayer(c); };
    // The callbacks go in before the layer starts, so that an event raised during the start
    // already finds them.
    Listen();
    if (host) {
        net->StartHost(std::move(transport));
        // Stays false for StartServer, which keeps OnStopHost paired with OnStartHost when
        // StopHost runs.
        m_hostStarted = withLocalClient;
        if (withLocalClient) {
            // Both hooks run before the local player is asked for, so a subclass can prepare for
            // its first entry. OnClientConnected skips the host, which makes this the one place
            // its own client is told.
            OnStartHost();
            OnLobbyClientConnect();
            net->AddLocalPlayer();
        }
    } else {
        net->StartClient(std::move(transport));
    }
    return true;
}

// Searches by type rather than through m_slots, so an entry that never got a seat is destroyed as
// well.
void NetworkLobbyManager::ClearEntries()
{
    // The entries belonged to the session that ended; the next one seats its own.
    for (NetworkLobbyPlayer* p : FindObjectsOfType<NetworkLobbyPlayer>(true))
        Destroy(&p->gameObject());
    for (auto& ref : m_slots)
        ref.Reset();
}

// Also ends a session begun by StartServer, since StartRole starts both through the layer's
// StartHost. Does nothing in any other mode, so a repeated call is harmless once the layer has
// left host mode.
void NetworkLobbyManager::StopHost()
{
    NetworkManager* net = network();
    if (!net || net->mode() != NetworkMode::Host)
        return;
    net->Stop();
    Unlisten();
    ClearEntries();
    // The flag is copied and cleared before the hook, which runs last and so finds the callbacks
    // and entries already gone.
    const bool wasHost = m_hostStarted;
    m_hostStarted = false;
    if (wasHost)
        OnStopHost();
}

void NetworkLobbyManager::StopServer() { StopHost(); }

void NetworkLobbyManager::StopClient()
{
    NetworkManager* net = network();
    if (!net || net->mode() != NetworkMode::Client)
        return;
    net->Stop();
    // If stopping raised clientDisconnected, OnClientDisconnected has done this work already;
    // Unlisten then returns at its empty token list.
    Unlisten();
    ClearEntries();
}

void NetworkLobbyManager::Listen()
{
    NetworkManager* net = network();
    // A filled token list means the callbacks are in place; adding them again would run every
    // handler twice.
    if (!net || !m_tokens.empty())
        return;
    // Unlisten removes these by position, so the order here and the indices there must change
    // together.
    m_tokens = {
        net->serverConnected().Add([this](int id) { OnServerConnected(id); }),
        net->serverDisconnected().Add([this](int id) { OnServerDisconnected(id); }),
        net->serverReady().Add([this](int id) { OnServerReady(id); }),
        net->clientConnected().Add([this] { OnClientConnected(); }),
        net->clientDisconnected().Add([this] { OnClientDisconnected(); }),
        net->clientError().Add([this](NetworkError e) { OnClientErrored(e); }),
    };
    net->SetLayerServerHandler(
        NetworkMessageType::LobbyReadyToBegin,
        [this](NetworkConnection& from, NetworkReader& r) { HandleReadyToBegin(from, r); });
    net->SetLayerServerHandler(
        NetworkMessageType::RemovePlayer,
        [this](NetworkConnection& from, NetworkReader& r) { HandleRemovePlayer(from, r); });
    net->SetLayerClientHandler(NetworkMessageType::Scene, [this](NetworkReader& r) { HandleScene(r); });
    net->SetLayerClientHandler(NetworkMessageType::LobbyAddPlayerFailed,
                               [this](NetworkReader& r) { HandleAddPlayerFailed(r); });
}

void NetworkLobbyManager::Unlisten()
{
    NetworkManager* net = network();
    // The tokens double as the installed flag: emptying them here is what lets the next Listen
    // work.
    if (!net || m_tokens.empty())
        return;
    net->serverConnected().Remove(m_tokens[0]);
    net->serverDisconnected().Remove(m_tokens[1]);
    net->serverReady().Remove(m_tokens[2]);
    net->clientConnected().Remove(m_tokens[3]);
    net->clientDisconnected().Remove(m_tokens[4]);
    net->clientError().Remove(m_tokens[5]);
    m_tokens.clear();
    for (std::uint16_t type : {NetworkMessageType::LobbyReadyToBegin, NetworkMessageType::RemovePlayer})
        net->SetLayerServerHandler(type, nullptr);
    for (std::uint16_t type : {NetworkMessageType::Scene, NetworkMessageType::LobbyAddPlayerFailed})
        net->SetLayerClientHandler(type, nullptr);
    net->onServerAddPlayer = nullptr;
}

// ---------------------------------------------------------------- host side

bool NetworkLobbyManager::IsLobbyScene() const { return SceneManager::activeSceneIndex() == lobbyScene; }

// First gate for a new device. It counts entries, not connections: with maxPlayers 2 and one seat
// taken, two devices may both pass before either asks for a player, and ServerAddPlayer then turns
// the second away.
void NetworkLobbyManager::OnServerConnected(int connectionId)
{
    NetworkManager* net = network();
    NetworkConnection* c = net ? net->FindConnection(connectionId) : nullptr;
    if (!c)
        return;
    // A match on, or every seat taken: nobody else comes in.
    if (!IsLobbyScene()) {
        RefuseConnection(*c, "a match is being played");
        return;
    }
    if (occupiedSlots() >= maxPlayers) {
        RefuseConnection(*c, "the lobby is full");
        return;
    }
    OnLobbyServerConnect(*c);
}

// Needs a network layer; the caller has just found the connection through it. The refusal is sent
// before the disconnect, since afterwards there is no connection to send it on.
void NetworkLobbyManager::RefuseConnection(NetworkConnection& connection, const std::string& why)
{
    Debug::Log("Lobby: " + Name(connection) + " is refused: " + why + ".");
    NetworkManager* net = network();
    net->SendToClient(connection.connectionId(), NetworkMessageType::LobbyAddPlayerFailed, NetworkWriter());
    net->Disconnect(connection.connectionId());
}

void NetworkLobbyManager::OnServerDisconnected(int connectionId)
{
    // Its entries go with it: the layer destroys what a connection owned.
    OnLobbyServerDisconnect(connectionId);
}

// Gives the lowest empty index, or -1 when all are taken. With slots 0 and 2 filled it returns 1,
// so a seat left by one player goes to the next.
int NetworkLobbyManager::FreeSlot() const
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (!m_slots[i])
            return static_cast<int>(i);
    return -1;
}

// Counts seats by the owner recorded in each entry's identity; an entry without an identity counts
// for nobody.
int NetworkLobbyManager::PlayersOf(int connectionId) const
{
    int n = 0;
    for (const auto& ref : m_slots)
        if (const NetworkLobbyPlayer* p = ref.Get())
            if (const NetworkIdentity* id = p->identity(); id && id->ownerConnectionId() == connectionId)
                ++n;
    return n;
}

int NetworkLobbyManager::occupiedSlots() const
{
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const auto& r) { return !!r; }));
}

NetworkLobbyPlayer* NetworkLobbyManager::slotPlayer(int slot) const
{
    // Handlers pass slot bytes straight from a message, so an index out of range gives null: with
    // two slots, byte 7 finds no entry and the message is dropped.
    if (slot < 0 || slot >= static_cast<int>(m_slots.size()))
        return nullptr;
    return m_slots[static_cast<std::size_t>(slot)].Get();
}

// Installed as the layer's onServerAddPlayer. Finds a seat, makes the entry, seats it, and only
// then gives it to the connection; each failure undoes what was made so far.
void NetworkLobbyManager::ServerAddPlayer(NetworkConnection& connection)
{
    NetworkManager* net = network();
    if (!net || !net->isServerActive())
        return;
    if (!IsLobbyScene()) {
        // Back in a match scene a connection keeps the player it has.
        Debug::LogWarning("Lobby: " + Name(connection) + " asked for a player outside the lobby; refused.");
        return;
    }
    const int slot = FreeSlot();
    // With maxPlayersPerConnection 1, a second request finds PlayersOf at 1 and is refused even if
    // seats are free. The connection stays up, unlike in RefuseConnection.
    if (slot < 0 || PlayersOf(connection.connectionId()) >= maxPlayersPerConnection) {
        Debug::LogWarning("Lobby: no seat for " + Name(connection) + ".");
        net->SendToClient(connection.connectionId(), NetworkMessageType::LobbyAddPlayerFailed,
                          NetworkWriter());
        return;
    }
    GameObject* go = OnLobbyServerCreateLobbyPlayer(connection);
    // The subclass hook has first say; the template is used only when it gives nothing.
    if (!go) {
        const std::shared_ptr<Template> t = Resources::LoadTemplate(lobbyPlayerTemplate);
        go = t ? Instantiate(*t) : nullptr;
    }
    NetworkLobbyPlayer* entry = go ? go->GetComponent<NetworkLobbyPlayer>() : nullptr;
    NetworkIdentity* identity = go ? go->GetComponent<NetworkIdentity>() : nullptr;
    if (!entry || !identity) {
        Debug::LogError("Lobby: the entry template \"" + lobbyPlayerTemplate + "\" makes no lobby entry.");
        if (go)
            Destroy(go);
        return;
    }
    // An object without an asset id takes that of the entry template, which StartRole registered
    // as spawnable. One made by the hook with its own id keeps it.
    if (identity->assetId() == 0)
        identity->SetAssetId(NetworkAssetId(lobbyPlayerTemplate));
    // Slot and seat are set before the connection gets the object, so code run by that call can
    // already find the entry in its place.
    entry->SetSlot(static_cast<std::uint8_t>(slot));
    m_slots[static_cast<std::size_t>(slot)] = entry;
    if (!net->AddPlayerForConnection(connection, *go)) {
        // The seat is emptied before the object is destroyed, so EntryGone finds it unseated and
        // does not report a player leaving who never joined.
        m_slots[static_cast<std::size_t>(slot)].Reset();
        Destroy(go);
    }
}

void NetworkLobbyManager::TryToAddPlayer()
{
    NetworkManager* net = network();
    if (!net || !net->isClientActive())
        return;
    // Only the host's own client can ask this way; a joined client sends nothing.
    if (net->isServerActive())
        net->AddLocalPlayer();
    else
        Debug::LogWarning("Lobby: this device has its player already.");
}

void NetworkLobbyManager::HandleReadyToBegin(NetworkConnection& from, NetworkReader& r)
{
    const std::uint8_t slot = r.ReadByte();
    const bool ready = r.ReadBool();
    // Both fields are read before the check, and leftover bytes count as malformed too, so only a
    // message of exactly slot and flag passes.
    if (!r.ok() || r.remaining() != 0) {
        Drop([&] { return "Lobby: dropped a malformed ready message from " + Name(from) + "."; });
        return;
    }
    NetworkLobbyPlayer* entry = slotPlayer(slot);
    const NetworkIdentity* identity = entry ? entry->identity() : nullptr;
    // The slot byte is the sender's claim; the owner recorded by the host decides. An empty slot
    // fails here as well.
    if (!identity || identity->ownerConnectionId() != from.connectionId()) {
        Drop([&] {
            return "Lobby: dropped a ready message from " + Name(from) + " for slot " + std::to_string(slot) +
                   ", which is not its own.";
        });
        return;
    }
    if (!IsLobbyScene())
        return; // a late press: the match has begun
    entry->SetReady(ready);
    // Turning not ready can never complete the set, so only a ready press leads to the check.
    if (ready)
        CheckReadyToBegin();
}

void NetworkLobbyManager::HandleRemovePlayer(NetworkConnection& from, NetworkReader& r)
{
    const std::uint8_t slot = r.ReadByte();
    if (!r.ok() || r.remaining() != 0) {
        Drop([&] { return "Lobby: dropped a malformed remove message from " + Name(from) + "."; });
        return;
    }
    NetworkLobbyPlayer* entry = slotPlayer(slot);
    const NetworkIdentity* identity = entry ? entry->identity() : nullptr;
    if (!identity || identity->ownerConnectionId() != from.connectionId()) {
        Drop([&] {
            return "Lobby: dropped a remove message from " + Name(from) + " for slot " +
                   std::to_string(slot) + ", which is not its own.";
        });
        return;
    }
    // Destruction leads through NetworkLobbyPlayer::OnDestroy to EntryGone, which empties the slot
    // and calls OnLobbyServerPlayerRemoved.
    Destroy(&entry->gameObject()); // the slot is freed when it goes
}

// One seated entry that is not ready ends the check; empty slots are skipped. With minPlayers 2, a
// lone ready player counts 1 and nothing starts; when a second is ready the count is 2 and the
// hook runs.
void NetworkLobbyManager::CheckReadyToBegin()
{
    if (!IsLobbyScene())
        return;
    int ready = 0;
    for (const auto& ref : m_slots) {
        const NetworkLobbyPlayer* p = ref.Get();
        if (!p)
            continue;
        if (!p->readyToBegin())
            return;
        ++ready;
    }
    if (ready >= minPlayers)
        OnLobbyServerPlayersReady();
}

void NetworkLobbyManager::ServerChangeScene(int sceneIndex)
{
    NetworkManager* net = network();
    if (!net || !net->isServerActive()) {
        Debug::LogError("Lobby: only a running host changes the scene.");
        return;
    }
    if (!SceneManager::HasScene(sceneIndex)) {
        Debug::LogError("Lobby: there is no scene " + std::to_string(sceneIndex) + ".");
        return;
    }
    // Recorded before the load, because OnSceneLoaded on the host ignores a scene that does not
    // match it.
    m_orderedScene = sceneIndex;
    NetworkWriter body;
    body.WritePackedUInt32(static_cast<std::uint32_t>(sceneIndex));
    net->SendToAllClients(NetworkMessageType::Scene, body); // the host's own client ignores it
    SceneManager::LoadScene(sceneIndex);
}

void NetworkLobbyManager::ServerReturnToLobby()
{
    // The flags must be cleared before the next lobby round: with two entries still ready from the
    // last one, a single ready press would count 2 and start a match at once.
    for (const auto& ref : m_slots)
        if (NetworkLobbyPlayer* p = ref.Get())
            p->SetReady(false);
    ServerChangeScene(lobbyScene);
}

void NetworkLobbyManager::OnServerReady(int connectionId)
{
    NetworkManager* net = network();
    NetworkConnection* c = net ? net->FindConnection(connectionId) : nullptr;
    // Ready is acted on only when the host is itself in the play scene and ordered it; a Ready
    // given in the lobby makes no game player.
    if (c && SceneManager::activeSceneIndex() == playScene && m_orderedScene == playScene)
        SceneLoadedForPlayer(*c);
}

// Swaps a connection's lobby entry for a game player. The entry is neither destroyed nor unseated,
// so OnSceneLoaded can hand it back when the lobby returns. Once swapped, the player object has no
// NetworkLobbyPlayer and a repeated call stops early.
void NetworkLobbyManager::SceneLoadedForPlayer(NetworkConnection& connection)
{
    NetworkManager* net = network();
    NetworkIdentity* entryIdentity = connection.playerObject();
    NetworkLobbyPlayer* entry =
        entryIdentity ? entryIdentity->gameObject().GetComponent<NetworkLobbyPlayer>() : nullptr;
    if (!net || !entry)
        return; // no entry (a dedicated server), or its game player is made already
    GameObject* player = OnLobbyServerCreateGamePlayer(connection);
    if (!player) {
        const std::shared_ptr<Template> t = Resources::LoadTemplate(gamePlayerTemplate);
        player = t ? Instantiate(*t) : nullptr;
    }
    NetworkIdentity* identity = player ? player->GetComponent<NetworkIdentity>() : nullptr;
    if (!identity) {
        Debug::LogError("Lobby: the game player template \"" + gamePlayerTemplate +
                        "\" makes no network object.");
        if (player)
            Destroy(player);
        return;
    }
    if (identity->assetId() == 0)
        identity->SetAssetId(NetworkAssetId(gamePlayerTemplate));
    // The hook sees both objects before the swap, while the entry is still the connection's
    // player.
    if (!OnLobbyServerSceneLoadedForPlayer(entry->gameObject(), *player)) {
        Destroy(player);
        return;
    }
    if (!net->ReplacePlayerForConnection(connection, *player))
        Destroy(player);
}

// Runs on host and client for each scene load, and does nothing outside a session. The host's part
// comes first, then the part shared with clients.
void NetworkLobbyManager::OnSceneLoaded(int sceneIndex)
{
    NetworkManager* net = network();
    if (!net || net->mode() == NetworkMode::Inactive)
        return;
    if (net->isServerActive()) {
        // A scene the host loaded without ordering it is no part of the match flow, so the client
        // hooks below are skipped too.
        if (sceneIndex != m_orderedScene)
            return;
        OnLobbyServerSceneChanged(sceneIndex);
        // Connection 0 is handled here as the local one; other connections get their game player
        // through OnServerReady.
        if (sceneIndex == playScene)
            if (NetworkConnection* local = net->FindConnection(0))
                SceneLoadedForPlayer(*local);
        // Back in the lobby, each connection is given its seated entry as player object again,
        // undoing the swap made for the match.
        if (sceneIndex == lobbyScene)
            for (const auto& c : net->connections())
                for (const auto& ref : m_slots)
                    if (NetworkLobbyPlayer* p = ref.Get();
                        p && p->identity() && p->identity()->ownerConnectionId() == c->connectionId())
                        net->ReplacePlayerForConnection(*c, p->gameObject());
    }
    // Entries hear of leaving only when the play scene loads, not on the way back.
    for (const auto& ref : m_slots)
        if (NetworkLobbyPlayer* p = ref.Get(); p && sceneIndex == playScene)
            p->OnClientExitLobby();
    OnLobbyClientSceneChanged(sceneIndex);
}

// ---------------------------------------------------------------- client side

void NetworkLobbyManager::HandleScene(NetworkReader& r)
{
    const std::uint32_t index = r.ReadPackedUInt32();
    if (!r.ok() || r.remaining() != 0) {
        Drop([] { return "Lobby: dropped a malformed scene order from the host."; });
        return;
    }
    NetworkManager* net = network();
    if (net && net->isServerActive())
        return; // the host loads its own scenes
    const int scene = static_cast<int>(index);
    // The range test covers the cast: 0xFFFFFFFF would become -1, which equals a lobbyScene or
    // playScene left at its default.
    if (index > 0x7FFFFFFFu || (scene != lobbyScene && scene != playScene) ||
        !SceneManager::HasScene(scene)) {
        Drop([&] {
            return "Lobby: dropped an order to load scene " + std::to_string(index) +
                   ": a match goes between the lobby and the play scene only.";
        });
        return;
    }
    SceneManager::LoadScene(scene);
}

void NetworkLobbyManager::HandleAddPlayerFailed(NetworkReader& r)
{
    // The refusal has no body, as both senders pass an empty writer, so any byte in it is
    // malformed.
    if (r.remaining() != 0) {
        Drop([] { return "Lobby: dropped a malformed refusal from the host."; });
        return;
    }
    Debug::Log("Lobby: the host has no seat for this device.");
    OnLobbyClientAddPlayerFailed();
}

void NetworkLobbyManager::OnClientConnected()
{
    NetworkManager* net = network();
    if (net && net->isServerActive())
        return; // the host's own client was told when the host started
    OnLobbyClientConnect();
}

void NetworkLobbyManager::OnClientDisconnected()
{
    // Clearing the callbacks here lets a later StartClient install them afresh, since Listen does
    // nothing while tokens remain.
    Unlisten();
    ClearEntries();
    OnLobbyClientDisconnect();
}

void NetworkLobbyManager::OnClientErrored(NetworkError error) { OnLobbyClientError(error); }

void NetworkLobbyManager::EntryEntered(NetworkLobbyPlayer& player)
{
    const NetworkManager* net = network();
    if (net && net->isServerActive())
        return; // the host seated it
    // Mirrors the host's seating by the slot the entry brought; a slot beyond this device's list
    // is left unseated.
    if (player.slot() < m_slots.size())
        m_slots[player.slot()] = &player;
}

// Searches every slot for the object itself instead of using its slot number, so an unseated copy
// cannot free someone else's seat. The removal hook runs only on an active server and only for an
// entry that held a seat.
void NetworkLobbyManager::EntryGone(NetworkLobbyPlayer& player)
{
    bool seated = false;
    for (auto& ref : m_slots)
        if (ref.Get() == &player) {
            ref.Reset();
            seated = true;
        }
    const NetworkManager* net = network();
    const NetworkIdentity* id = player.identity();
    if (seated && id && net && net->isServerActive())
        OnLobbyServerPlayerRemoved(id->ownerConnectionId());
}

} // namespace engine
