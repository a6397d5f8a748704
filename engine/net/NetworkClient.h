#pragma once
// A client's side of the network layer: its one connection, to the host, and
// what the host sends it. NetworkManager runs it while it is a client:
// transport events reach it in the layer's Update phase. Once the transport
// reports the host, and after each scene load, it says Ready and
// (autoCreatePlayer) asks for its player object.
//
// What the host sends is checked before anything runs: a client call must
// name a client call and an object this device knows; a spawn must be well
// framed, in the host's id range and of an id not yet taken, stand within
// reach of the origin and carry a rotation of length 1 (within rounding);
// the types only clients send are refused. The objects the messages make are
// the replicator's.
//
// On the host the own client needs no connection: a command for one of the
// host's objects runs at once, and a message to the server reaches the
// server side's handler at once.

#include "engine/net/NetworkBudget.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkWriter.h"

#include <cstdint>
#include <map>
#include <span>

namespace engine {

class NetworkDropLog;
class NetworkIdentity;
class NetworkReader;
class NetworkReplicator;
class NetworkServer;
class NetworkWriterPool;
struct NetworkMethod;
struct TransportEvent;

class NetworkClient
{
public:
    NetworkClient(NetworkManager& net, NetworkServer& server, NetworkReplicator& replicator,
                  NetworkWriterPool& writers, NetworkDropLog& drops);

    // Closes the connection to the host on the transport and forgets it.
    void Stop();
    // The transport has reported the host.
    bool connected() const { return m_serverConnection != 0; }
    void HandleEvent(const TransportEvent& event);
    // Before a frame's new messages: those the host sent over an earlier
    // frame's budget, while this frame's lasts.
    void HandleWaiting();
    // After a frame's messages: a host that went over its budget is told in
    // the log, and one that keeps flooding is left.
    void EndFrame(double now);
    // Tells the host this device has its scene (and asks for its player).
    void Ready();

    void SetHandler(std::uint16_t type, NetworkManager::ClientHandler handler);
    // A message from the host to its own client: the handler runs at once.
    bool HandleLocal(std::uint16_t type, const NetworkWriter& body);

    bool SendToServer(std::uint16_t type, const NetworkWriter& body, int channel);
    void DeliverCommand(const NetworkMethod& method, NetworkIdentity& identity, const NetworkWriter& payload);

private:
    void HandleMessage(std::span<const std::uint8_t> packet);
    void HandleClientRpc(NetworkReader& r);
    void HandleSpawn(NetworkReader& r);
    void HandleSpawnScene(NetworkReader& r);
    void HandleDestroy(NetworkReader& r);
    void HandleUpdateVars(NetworkReader& r);
    bool Send(int channel, const NetworkWriter& message);
    // The connection to the host has ended (or this device ends it): the
    // layer stops, after telling why.
    void LostHost(NetworkError error);

    NetworkManager& m_net;
    NetworkServer& m_server;
    NetworkReplicator& m_replicator;
    NetworkWriterPool& m_writers;
    NetworkDropLog& m_drops;

    int m_serverConnection = 0; // the transport's id of the host, once it answered
    NetworkBudget m_budget;     // what the host sent this frame
    std::map<std::uint16_t, NetworkManager::ClientHandler> m_handlers;
    NetworkWriter m_message; // the envelope being built
};

} // namespace engine
