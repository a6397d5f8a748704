#pragma once
// The host's side of the network layer: its clients (its own, connection 0,
// reached in memory, and the remote ones the transport brings), what they
// send it, and what it sends them. NetworkManager runs it while it is host:
// transport events reach it in the layer's Update phase, and after them the
// state of dirty behaviours goes to every ready client every sendInterval of
// real time.
//
// What a client sends is checked before anything runs: the types only the
// host sends are refused; a command must name a command that the host does
// not keep to itself and an object that exists, which the sending connection
// owns unless the object takes commands from any client. A client is ready once it says Ready; only then does
// it get the world (every object's spawn), the client calls and the state, and may it ask for its player
// object. A client that leaves takes the objects it owned with it.

#include "engine/net/NetworkConnection.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkWriter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class NetworkClient;
class NetworkDropLog;
class NetworkIdentity;
class NetworkReader;
class NetworkReplicator;
class NetworkWriterPool;
struct NetworkMethod;
struct TransportEvent;

class NetworkServer
{
public:
    NetworkServer(NetworkManager& net, NetworkClient& client, NetworkReplicator& replicator,
                  NetworkWriterPool& writers, NetworkDropLog& drops);

    // Starts with the host's own client, ready, and no remote one.
    void Start();
    // Closes every remote connection on the transport and forgets them all.
    void Stop();
    void HandleEvent(const TransportEvent& event);
    // Frees the records of connections closed while a message from them was in hand.
    void FreeClosedConnections() { m_closedConnections.clear(); }
    // Before a frame's new messages: those a client sent over an earlier
    // frame's budget, while this frame's lasts.
    void HandleWaiting();
    // After a frame's messages: a client that went over its budget is told
    // in the log, and one that keeps flooding is disconnected.
    void EndFrame(double now);
    // Remote clients must load the next scene before they get its objects.
    void SceneUnloaded();
    // Every sendInterval of real time: each object's dirty state, to every ready client.
    void SendStateUpdates();

    NetworkConnection* FindConnection(int connectionId) const;
    const std::vector<std::unique_ptr<NetworkConnection>>& connections() const { return m_connections; }
    void Disconnect(int connectionId);

    void SetHandler(std::uint16_t type, NetworkManager::ServerHandler handler);
    // A message from the host's own client: its handler runs at once.
    bool HandleLocal(std::uint16_t type, const NetworkWriter& body);

    bool SendToClient(int connectionId, std::uint16_t type, const NetworkWriter& body, int channel);
    void SendToAllClients(std::uint16_t type, const NetworkWriter& body, int channel);
    // To every ready remote client; the host's own client is reached in memory.
    void SendToReadyClients(int channel, const NetworkWriter& message);
    // The object's spawn, to every ready remote client.
    void SendSpawn(NetworkIdentity& identity);
    // The object's spawn to one client, even when it has it (its roles changed).
    void SendSpawnTo(NetworkConnection& to, NetworkIdentity& identity);
    // The object is gone from every client.
    void ObjectGone(std::uint32_t netId);
    void DeliverClientRpc(const NetworkMethod& method, NetworkIdentity& identity,
                          const NetworkWriter& payload);

private:
    void HandleMessage(NetworkConnection& from, std::span<const std::uint8_t> packet);
    void HandleCommand(NetworkConnection& from, NetworkReader& r);
    void HandleReady(NetworkConnection& from, NetworkReader& r);
    void HandleAddPlayer(NetworkConnection& from, NetworkReader& r);
    void SendWorld(NetworkConnection& to);
    void RemoveConnection(int connectionId);

    NetworkManager& m_net;
    NetworkClient& m_client;
    NetworkReplicator& m_replicator;
    NetworkWriterPool& m_writers;
    NetworkDropLog& m_drops;

    std::vector<std::unique_ptr<NetworkConnection>> m_connections; // 0 first, then remote
    // Closed while a message from them may still be in hand; freed after dispatch.
    std::vector<std::unique_ptr<NetworkConnection>> m_closedConnections;
    std::map<std::uint16_t, NetworkManager::ServerHandler> m_handlers;
    NetworkWriter m_message; // the envelope being built
    double m_sinceStateSent = 0;
};

} // namespace engine
