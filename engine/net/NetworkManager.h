#pragma once
// The network layer of one device, run by the frame loop: incoming messages
// are dispatched in its Update phase, after the Update hooks, and the state of
// dirty components goes out every sendInterval of real time.
//
// Modes:
//   Inactive  single play, or not started: every networked operation is
//             dropped and logged (commands, client calls), local forms only
//   Host      the server and its own client in one process; the own client
//             is connection 0 and is reached in memory, at once
//   Client    one connection, through the transport, to the host
//
// A host spawns objects (Spawn, AddPlayerForConnection) on every ready client
// with their initial state records; scene objects get their ids when the host
// starts or loads a scene, and on a client when the host's spawn message for
// their scene id arrives. A client is ready once it has its scene: it sends
// Ready when it connects and after each scene load, and (autoCreatePlayer)
// asks for its player object. A scene change makes every remote client
// unready until it says Ready again.
//
// Whatever a peer sends is checked: a message that is short, malformed, of an
// unknown type, for an unknown object or method, from the wrong side, a
// command for an object the sending client does not own or one the host alone
// sends (NetworkClass::HostCommand), or a spawn far off or with a rotation
// that is not one, is dropped with a line in the log; under a flood only the
// first lines of each second of real time are written, then one that counts
// the rest (NetworkDropLog.h). What one peer may cost is bounded too: each
// connection's messages a frame (NetworkBudget.h; a peer that keeps going
// over is disconnected) and the objects a host may make on a client
// (NetworkReplicator::kMaxSpawnedObjects).
//
// Who does what behind this front: the server side (NetworkServer.h) keeps the
// connections and takes what clients send; the client side (NetworkClient.h)
// keeps the connection to the host and takes what it sends; the replicator
// (NetworkReplicator.h) keeps the network ids, the templates and the state
// records. This class owns the mode, the transport, the frame-loop hooks, the
// lent writers, the log of dropped input and the events, and forwards every
// other call to the part that owns it.

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/net/NetworkConnection.h"
#include "engine/net/NetworkDropLog.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/NetworkMethods.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkWriter.h"
#include "engine/net/NetworkWriterPool.h"
#include "engine/net/Transport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class NetworkBehaviour;
class NetworkIdentity;
namespace detail {
class NetworkCall;
}

enum class NetworkMode
{
    Inactive,
    Host,
    Client,
};

class NetworkManager final : public EngineSystem, public NetworkObjectResolver
{
public:
    NetworkManager();
    ~NetworkManager() override;

    // The current engine's network layer, or null when it has none (every
    // networked operation is then dropped, as when inactive).
    static NetworkManager* Get();

    // ---- roles
    // Starts the server and its own client. The transport brings the remote
    // clients; without one the host plays alone.
    void StartHost(std::unique_ptr<Transport> transport = nullptr);
    // Starts a client; the transport's one connection leads to the host.
    void StartClient(std::unique_ptr<Transport> transport);
    // Back to inactive: connections closed, objects forgotten (they stay in
    // the scene with the roles they had).
    void Stop();
    NetworkMode mode() const { return m_mode; }
    bool isServerActive() const { return m_mode == NetworkMode::Host; }
    bool isClientActive() const { return m_mode != NetworkMode::Inactive; }
    // A client is connected once the transport has reported the host; a host always is.
    bool isConnected() const;
    Transport* transport() const { return m_transport.get(); }

    // ---- settings
    float sendInterval = 0.1f; // seconds of real time between state updates
    bool autoCreatePlayer = true;
    // The host's template for player objects (registered with RegisterSpawnable).
    void SetPlayerTemplate(std::string templatePath);
    // How the host makes a connection's player; the default instantiates the
    // player template and adds it with AddPlayerForConnection.
    std::function<void(NetworkConnection&)> onServerAddPlayer;

    // ---- spawning
    // Lets clients make copies of a template; returns its template id.
    std::uint32_t RegisterSpawnable(const std::string& templatePath);
    // Host: gives the object its id and makes it on every ready client. Its
    // identity must carry the id of a registered template. ownerConnectionId:
    // the client that owns it (0 the host's own), or -1 for none.
    bool Spawn(GameObject& object, int ownerConnectionId = -1);
    // Host: spawns the object as the connection's player.
    bool AddPlayerForConnection(NetworkConnection& connection, GameObject& player);
    // Host: makes the host's own player now (onServerAddPlayer for connection 0).
    void AddLocalPlayer();
    // Host: makes `player` the connection's player object, spawning it if it
    // is not yet; the one it had stays spawned but is no longer its player.
    bool ReplacePlayerForConnection(NetworkConnection& connection, GameObject& player);

    // ---- lookups
    NetworkIdentity* FindIdentity(std::uint32_t netId) const;
    GameObject* FindNetworkObject(std::uint32_t netId) const override;
    // Host: a client by id (0 the host's own); client: null.
    NetworkConnection* FindConnection(int connectionId) const;
    const std::vector<std::unique_ptr<NetworkConnection>>& connections() const;
    // Every object with a network id on this device, by id.
    std::vector<const NetworkIdentity*> spawnedObjects() const;
    // What went through the transports since the layer was made.
    TransportStats stats() const;

    // ---- the game's own messages (types 48 and up)
    using ServerHandler = std::function<void(NetworkConnection& from, NetworkReader& body)>;
    using ClientHandler = std::function<void(NetworkReader& body)>;
    // An empty handler takes the type's handler away.
    void SetServerHandler(std::uint16_t type, ServerHandler handler);
    void SetClientHandler(std::uint16_t type, ClientHandler handler);
    // The same for the layer's own parts above this class (the lobby's types, 38 to 47).
    void SetLayerServerHandler(std::uint16_t type, ServerHandler handler);
    void SetLayerClientHandler(std::uint16_t type, ClientHandler handler);
    // Host: to one client (0 reaches the host's own client at once).
    bool SendToClient(int connectionId, std::uint16_t type, const NetworkWriter& body, int channel = 0);
    // Host: to every ready client, the host's own included.
    void SendToAllClients(std::uint16_t type, const NetworkWriter& body, int channel = 0);
    // Client: to the host (on the host: to its own server at once).
    bool SendToServer(std::uint16_t type, const NetworkWriter& body, int channel = 0);
    // Host: drops a remote client.
    void Disconnect(int connectionId);
    // Where the parts above this class (the lobby) and the game's handlers
    // write their refusals of what a peer sent, under the same limit of lines
    // a second as the layer's own.
    NetworkDropLog& dropLog() { return m_drops; }

    // ---- events
    Event<int>& serverConnected() { return m_serverConnected; }       // host: a client connected
    Event<int>& serverDisconnected() { return m_serverDisconnected; } // host: a client left
    Event<>& clientConnected() { return m_clientConnected; }          // client: the host answered
    Event<>& clientDisconnected() { return m_clientDisconnected; }    // client: the host is gone
    Event<int>& serverReady() { return m_serverReady; }               // host: a client has its scene
    // Client: the host could not be reached, or stopped answering (before clientDisconnected).
    Event<NetworkError>& clientError() { return m_clientError; }

    // ---- frame loop
    void Update() override;
    void SceneUnloaded() override;
    // A device that closes leaves the match: the other device hears a closed
    // connection, not the removal of every object as the scene comes down.
    void Shutdown() override { Stop(); }

private:
    friend class NetworkIdentity;
    friend class NetworkBehaviour;
    friend class detail::NetworkCall;

    // What the friends above call: a writer lent for the length of one send
    // (nested sends get their own), sending their calls, and their objects.
    NetworkWriter& AcquireWriter() { return m_writers.Acquire(); }
    void ReleaseWriter() { m_writers.Release(); }
    void DeliverCommand(const NetworkMethod& method, NetworkIdentity& identity, const NetworkWriter& payload);
    void DeliverClientRpc(const NetworkMethod& method, NetworkIdentity& identity,
                          const NetworkWriter& payload);
    void RegisterLocalObject(NetworkIdentity& creator, NetworkIdentity& object);
    void IdentityDestroyed(NetworkIdentity& identity);

    void HandleEvent(const TransportEvent& event);
    void OnSceneLoaded();
    void FinishStop();

    NetworkMode m_mode = NetworkMode::Inactive;
    std::unique_ptr<Transport> m_transport;
    TransportEvent m_event;
    bool m_dispatching = false;
    bool m_stopPending = false;
    EventToken m_sceneLoadedToken = 0;
    NetworkWriterPool m_writers;
    NetworkDropLog m_drops;

    // The server side, the client side and the replicator, made together so
    // that each holds references to the others.
    struct Parts;
    std::unique_ptr<Parts> m_parts;

    Event<int> m_serverConnected;
    Event<int> m_serverDisconnected;
    Event<> m_clientConnected;
    Event<> m_clientDisconnected;
    Event<int> m_serverReady;
    Event<NetworkError> m_clientError;
    TransportStats m_pastStats; // of the transports already closed
};

} // namespace engine
