#pragma once
// The lobby base: what two devices need to meet before a match and to start it
// together. The game's lobby derives from it and overrides the hooks.
//
// Roles: StartHost (server and its own client, listening on networkPort),
// StartClient (joins networkAddress:networkPort), StartServer (a server with
// no player of its own). The Stop... calls undo them.
//
// Slots: the host gives every connection that asks for a player an entry (a
// NetworkLobbyPlayer made from lobbyPlayerTemplate) in the lowest free slot,
// up to maxPlayers entries and maxPlayersPerConnection a connection. A device
// that connects to a full lobby, or while a match is on, is refused and
// disconnected.
//
// Ready: an entry's owner sends ready-to-begin (slot, flag); the host checks
// that the slot is the sender's, sets the flag (which reaches every device in
// the entry's state) and, once every entry is ready and there are at least
// minPlayers, calls OnLobbyServerPlayersReady (by default: start the match).
//
// Scene changes: ServerChangeScene loads a scene on the host and orders every
// client to load it; a client loads only the lobby or the play scene, and says
// Ready when it has. When the play scene is loaded on the host
// (OnLobbyServerSceneChanged) and each connection is ready in it, the host
// makes that connection's game player from gamePlayerTemplate, gives both
// objects to OnLobbyServerSceneLoadedForPlayer, and makes the game player the
// connection's player object. ServerReturnToLobby brings every device back to
// the lobby scene with the entries not ready.
//
// Everything received is checked: a ready message for a slot that is not the
// sender's, a scene order for a scene that is neither the lobby nor the play
// scene, a second entry asked for by one connection: dropped with a log line.
//
// Stopping (or losing the host) takes the entries away with the session.
//
// It lives on an object that survives scene loads (the game's lobby keeps its
// screens there, and the entries with them).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/net/Transport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class NetworkConnection;
class NetworkLobbyPlayer;
class NetworkManager;
class NetworkReader;

class NetworkLobbyManager : public Component
{
public:
    NetworkLobbyManager();
    ~NetworkLobbyManager() override;

    // The live lobby, or null.
    static NetworkLobbyManager* singleton() { return s_lobby.Get(); }

    // ---- settings
    int minPlayers = 2;
    int maxPlayers = 2;
    int maxPlayersPerConnection = 1;
    int lobbyScene = -1; // build indices
    int playScene = -1;
    std::string lobbyPlayerTemplate; // registered as spawnable when the lobby starts
    std::string gamePlayerTemplate;
    std::string networkAddress = "127.0.0.1";  // the host a client joins
    std::uint16_t networkPort = 7777;          // the port the host listens on and a client joins
    std::string serverBindAddress = "0.0.0.0"; // where the host listens
    // Makes the transport of a start: the host's listening one (host true) or
    // a client's. The default listens and connects with ENet; tests give
    // in-memory transports. Null (with the error) when it cannot.
    std::function<std::unique_ptr<Transport>(bool host, NetworkError* error)> makeTransport;

    // ---- roles
    bool StartHost();
    bool StartClient();
    bool StartServer();
    void StopHost();
    void StopClient();
    void StopServer();
    bool isNetworkActive() const;
    // The network layer this lobby runs on.
    NetworkManager* network() const;

    // ---- slots
    // Entry by slot (null when free); maxPlayers slots.
    NetworkLobbyPlayer* slotPlayer(int slot) const;
    int occupiedSlots() const;
    // Asks for one more entry for this device (up to maxPlayersPerConnection).
    void TryToAddPlayer();

    // ---- host
    void ServerChangeScene(int sceneIndex);
    void ServerReturnToLobby();
    // Checks the entries and calls OnLobbyServerPlayersReady when all are ready.
    void CheckReadyToBegin();

protected:
    void Awake() override;
    void OnDestroy() override;

    // ---- hooks on the host
    virtual void OnStartHost() {}
    virtual void OnStopHost() {}
    virtual void OnLobbyServerConnect(NetworkConnection& /*connection*/) {}
    virtual void OnLobbyServerDisconnect(int /*connectionId*/) {}
    // The entry object for a connection; null: one made from lobbyPlayerTemplate.
    virtual GameObject* OnLobbyServerCreateLobbyPlayer(NetworkConnection& /*connection*/) { return nullptr; }
    // The game player for a connection; null: one made from gamePlayerTemplate.
    virtual GameObject* OnLobbyServerCreateGamePlayer(NetworkConnection& /*connection*/) { return nullptr; }
    // An entry left the lobby (removed, or its device left).
    virtual void OnLobbyServerPlayerRemoved(int /*connectionId*/) {}
    // Copies what the entry holds onto the game player; false keeps the entry as
    // the connection's player and destroys the game player.
    virtual bool OnLobbyServerSceneLoadedForPlayer(GameObject& /*lobbyPlayer*/, GameObject& /*gamePlayer*/)
    {
        return true;
    }
    virtual void OnLobbyServerPlayersReady() { ServerChangeScene(playScene); }
    // The host has loaded a scene it ordered (before any game player is made in it).
    virtual void OnLobbyServerSceneChanged(int /*sceneIndex*/) {}

    // ---- hooks on a client (the host's own client too)
    virtual void OnLobbyClientConnect() {}
    virtual void OnLobbyClientDisconnect() {}
    virtual void OnLobbyClientError(NetworkError /*error*/) {}
    virtual void OnLobbyClientSceneChanged(int /*sceneIndex*/) {}
    // The host refused this device an entry (a full lobby, or a match on).
    virtual void OnLobbyClientAddPlayerFailed() {}

    // How the entry at a slot changes; for the layer's own entries.
    void EntryEntered(NetworkLobbyPlayer& player);
    void EntryGone(NetworkLobbyPlayer& player);

private:
    friend class NetworkLobbyPlayer;

    bool StartRole(bool host, bool withLocalClient);
    void Listen();
    void Unlisten();
    void OnServerConnected(int connectionId);
    void OnServerDisconnected(int connectionId);
    void OnServerReady(int connectionId);
    void OnClientConnected();
    void OnClientDisconnected();
    void OnClientErrored(NetworkError error);
    void OnSceneLoaded(int sceneIndex);
    void ServerAddPlayer(NetworkConnection& connection);
    void SceneLoadedForPlayer(NetworkConnection& connection);
    void HandleReadyToBegin(NetworkConnection& from, NetworkReader& body);
    void HandleRemovePlayer(NetworkConnection& from, NetworkReader& body);
    void HandleScene(NetworkReader& body);
    void HandleAddPlayerFailed(NetworkReader& body);
    void RefuseConnection(NetworkConnection& connection, const std::string& why);
    void ClearEntries();
    int FreeSlot() const;
    int PlayersOf(int connectionId) const;
    bool IsLobbyScene() const;

    static inline Ref<NetworkLobbyManager> s_lobby;
    std::vector<Ref<NetworkLobbyPlayer>> m_slots;
    std::vector<EventToken> m_tokens;
    EventToken m_sceneToken = 0;
    bool m_hostStarted = false;
    int m_orderedScene = -1; // the scene the host last ordered
};

} // namespace engine
