/*
 * Turns what the transport reports into object changes and handler calls, and packs what this
 * device sends to the host. An incoming packet goes from HandleEvent through the frame budget to
 * HandleMessage, which reads the type and picks a reader function or a registered handler; the
 * object messages are read and checked first and then passed to the replicator. The connection id
 * is the shared state behind this: 0 means no host, the Connected event sets it, and Stop and
 * LostHost clear it. Each frame needs HandleWaiting before the new events and EndFrame after them,
 * or the order of messages and the budget count go wrong.
 */
#include "engine/net/NetworkClient.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkDetail.h"
#include "engine/net/NetworkDropLog.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/NetworkReplicator.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkWriterPool.h"
#include "engine/net/Transport.h"

#include <cmath>

namespace engine {
namespace {

using detail::HexId;
using detail::kLocalIdBit;

// The farthest a spawned object may stand from the origin, in world units.
constexpr float kMaxSpawnCoordinate = 100000.0f;
// How far from 1 the length of a rotation quaternion may be (what float
// rounding leaves of a real rotation), before it is set back to 1.
constexpr float kRotationTolerance = 0.01f;

} // namespace

// Binds references and calls nothing on them, so the five objects must outlive this one.
NetworkClient::NetworkClient(NetworkManager& net, NetworkServer& server, NetworkReplicator& replicator,
                             NetworkWriterPool& writers, NetworkDropLog& drops)
    : m_net(net), m_server(server), m_replicator(replicator), m_writers(writers), m_drops(drops)
{
}

void NetworkClient::Stop()
{
    // With no transport or no host this step is skipped, so a second Stop, or one after LostHost
    // has cleared the id, disconnects nothing.
    if (Transport* transport = m_net.transport(); transport && m_serverConnection != 0)
        transport->Disconnect(m_serverConnection);
    m_serverConnection = 0;
    // A fresh budget also throws away the messages still waiting and the count of over-budget
    // frames, so a later connection starts without leftovers of this one.
    m_budget = NetworkBudget{};
}

bool NetworkClient::Send(int channel, const NetworkWriter& message)
{
    return detail::SendPacket(m_net.transport(), m_serverConnection, channel, message);
}

// ---------------------------------------------------------------- the connection

void NetworkClient::HandleEvent(const TransportEvent& ev)
{
    switch (ev.type) {
    case TransportEvent::Type::Connected:
        if (m_serverConnection != 0) {
            m_net.transport()->Disconnect(ev.connectionId); // a client has one host
            return;
        }
        // Set before the handlers run and before Ready, because Send uses this id and connected()
        // reads it.
        m_serverConnection = ev.connectionId;
        Debug::Log("Network: connected to the host.");
        m_net.clientConnected().Invoke();
        if (m_net.mode() == NetworkMode::Client) // a handler may have stopped the layer
            Ready();
        return;
    case TransportEvent::Type::Data:
        if (ev.connectionId != m_serverConnection) {
            m_drops.Drop([] { return "Network: dropped a message from a connection that is not the host."; });
            return;
        }
        // False covers both a message kept as a copy and one dropped. Neither may be handled here:
        // the kept one comes back through HandleWaiting, and running it now would put it ahead of
        // older ones.
        if (!m_budget.Admit(ev.data))
            return; // waits for a later frame, or is counted; EndFrame tells
        HandleMessage(ev.data);
        return;
    case TransportEvent::Type::Disconnected:
        // Before the host answered, the one connection there is was the attempt to reach it.
        if (ev.connectionId == m_serverConnection || m_serverConnection == 0) {
            // The text depends on the id, so it is logged before LostHost sets the id to 0.
            Debug::Log(m_serverConnection ? "Network: the connection to the host was closed."
                                          : "Network: the host could not be reached.");
            LostHost(ev.error);
        }
        return;
    }
}

// The order matters: the id is cleared first, so the handlers already see connected() as false;
// the error is told before the disconnect, and the layer stops last, after both have run.
void NetworkClient::LostHost(NetworkError error)
{
    m_serverConnection = 0;
    if (error != NetworkError::Ok)
        m_net.clientError().Invoke(error);
    m_net.clientDisconnected().Invoke();
    m_net.Stop();
}

void NetworkClient::HandleWaiting()
{
    const int host = m_serverConnection;
    // Released messages count against the new frame. If 600 arrive in one frame, 512 are handled
    // and 88 wait; next frame those 88 go first and leave room for 424 new ones.
    m_budget.Release([&](std::span<const std::uint8_t> message) {
        HandleMessage(message);
        // A message may stop the layer or end the connection while it is handled. Comparing with
        // the id taken before the loop ends the release then, so no further message of the old
        // host runs.
        return m_net.mode() == NetworkMode::Client && m_serverConnection == host && host != 0;
    });
}

void NetworkClient::EndFrame(double now)
{
    // Read before the budget's EndFrame below, which sets the count back to 0.
    if (const int dropped = m_budget.dropped())
        m_drops.Drop([&] {
            return "Network: dropped " + std::to_string(dropped) +
                   " messages from the host over its budget of " +
                   std::to_string(NetworkBudget::kMessagesPerFrame) + " a frame.";
        });
    // The budget's EndFrame stands first in the condition so that it runs, and resets the frame's
    // count, even without a host. An over-budget frame at 5.0 s opens a window; the tenth such
    // frame before 6.0 s returns true, while one at 6.0 s starts again at 1.
    if (!m_budget.EndFrame(now) || m_serverConnection == 0)
        return;
    Debug::LogError("Network: the host went over its budget in " +
                    std::to_string(NetworkBudget::kFloodFrames) + " frames of one second; disconnected.");
    // Must come before LostHost, which forgets the id that is needed here.
    if (Transport* transport = m_net.transport())
        transport->Disconnect(m_serverConnection);
    LostHost(NetworkError::BadMessage);
}

void NetworkClient::Ready()
{
    // The same writer serves both messages here and DeliverCommand, so it is cleared before each
    // use; otherwise the new header would follow old bytes.
    m_message.Clear();
    WriteMessageHeader(m_message, NetworkMessageType::Ready);
    Send(0, m_message);
    // Ready also runs after a scene load, when the player object may still exist; this check keeps
    // it from asking for a second one.
    if (m_net.autoCreatePlayer && !m_replicator.HasLocalPlayer()) {
        m_message.Clear();
        WriteMessageHeader(m_message, NetworkMessageType::AddPlayer);
        Send(0, m_message);
    }
}

// ---------------------------------------------------------------- incoming messages

void NetworkClient::HandleMessage(std::span<const std::uint8_t> packet)
{
    NetworkReader r(packet, &m_net);
    std::uint16_t type = 0;
    if (!ReadMessageHeader(r, type)) {
        m_drops.Drop([] { return "Network: dropped a message from the host: too short for its header."; });
        return;
    }
    switch (type) {
    case NetworkMessageType::ClientRpc:
        HandleClientRpc(r);
        return;
    case NetworkMessageType::ObjectSpawn:
        HandleSpawn(r);
        return;
    case NetworkMessageType::ObjectSpawnScene:
        HandleSpawnScene(r);
        return;
    case NetworkMessageType::ObjectDestroy:
        HandleDestroy(r);
        return;
    case NetworkMessageType::UpdateVars:
        HandleUpdateVars(r);
        return;
    case NetworkMessageType::Command: {
        // The id is read just to name the command in the log; nothing is run.
        const std::uint32_t methodId = r.ReadPackedUInt32();
        m_drops.Drop([&] {
            return "Network: command " + (r.ok() ? NetworkMethods::NameOf(methodId) : std::string("?")) +
                   " arrived on a device without an active server; dropped.";
        });
        return;
    }
    case NetworkMessageType::Ready:
    case NetworkMessageType::AddPlayer:
        m_drops.Drop([&] {
            return "Network: dropped a " + NetworkMessageTypeName(type) +
                   " message from the host: only clients send those.";
        });
        return;
    default:
        break;
    }
    // Only the game's types and the lobby's ever have handlers.
    auto it = m_handlers.find(type);
    if (it == m_handlers.end()) {
        m_drops.Drop([&] {
            return "Network: dropped a message of unknown " + NetworkMessageTypeName(type) +
                   " from the host.";
        });
        return;
    }
    // The copy starts after the header, so a handler reads from the first byte of its own content.
    // The check below comes after the handler has run: it reports a failed read but undoes
    // nothing.
    NetworkReader body = r;
    it->second(body);
    if (!body.ok())
        m_drops.Drop([&] {
            return "Network: a message of " + NetworkMessageTypeName(type) +
                   " from the host could not be read (" + body.error() + ").";
        });
}

void NetworkClient::HandleClientRpc(NetworkReader& r)
{
    const std::uint32_t methodId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        m_drops.Drop([] { return "Network: dropped a client call from the host: too short for its ids."; });
        return;
    }
    const NetworkMethod* method = NetworkMethods::Find(methodId);
    // Commands and client calls are looked up in the same table, so the kind is compared too;
    // without that, the id of a command would pass as a client call.
    if (!method || method->kind != NetworkCallKind::ClientRpc) {
        m_drops.Drop([&] {
            return "Network: dropped a client call from the host: unknown client call id " + HexId(methodId) +
                   ".";
        });
        return;
    }
    if (!m_net.isClientActive()) {
        m_drops.Drop([&] {
            return "Network: client call " + method->name +
                   " arrived on a device without an active client; dropped.";
        });
        return;
    }
    NetworkIdentity* identity = m_replicator.FindIdentity(netId);
    if (!identity) {
        m_drops.Drop([&] {
            return "Network: dropped client call " + method->name + ": no object has network id " +
                   std::to_string(netId) + ".";
        });
        return;
    }
    // The bytes after the two ids are the call's arguments, handed on unread.
    m_replicator.RunMethod(*method, *identity, r.rest(), "the host");
}

void NetworkClient::HandleSpawn(NetworkReader& r)
{
    const std::uint32_t assetId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    const std::uint8_t flags = r.ReadByte();
    const glm::vec3 position = r.ReadVector3();
    const glm::quat rotation = r.ReadQuaternion();
    // The fields are read in one go and checked once, before any value is used. The state block is
    // looked at only if they were all read, which is why the log says "state" when the reader
    // itself is fine.
    if (!r.ok() || !IsWellFramedStateBlock(r)) {
        m_drops.Drop([&] {
            return "Network: dropped a spawn message: it is malformed (" +
                   std::string(r.ok() ? "state" : r.error()) + ").";
        });
        return;
    }
    // The last test refuses any flag bit outside the known set.
    if (netId == 0 || (netId & kLocalIdBit) || (flags & ~NetworkSpawnFlags::All)) {
        m_drops.Drop([&] {
            return "Network: dropped a spawn message with network id " + std::to_string(netId) +
                   " and flags " + std::to_string(flags) + ".";
        });
        return;
    }
    // A place far off any stage, or a rotation that is not one, would make
    // the object's colliders shapes that the physics cannot hold.
    const float length = glm::length(rotation);
    // The limits themselves pass: a coordinate of exactly 100000 is accepted on any axis. A
    // rotation of length 1.005 is accepted and divided back to 1 below, one of 1.02 is refused;
    // the divisor is therefore close to 1 and cannot be 0.
    if (glm::any(glm::greaterThan(glm::abs(position), glm::vec3(kMaxSpawnCoordinate))) ||
        std::abs(length - 1.0f) > kRotationTolerance) {
        m_drops.Drop([&] {
            return "Network: dropped the spawn of network id " + std::to_string(netId) +
                   ": its place or its rotation is out of range.";
        });
        return;
    }
    m_replicator.SpawnFromHost(assetId, netId, flags, position, rotation / length, r);
}

void NetworkClient::HandleSpawnScene(NetworkReader& r)
{
    const std::uint32_t sceneId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    const std::uint8_t flags = r.ReadByte();
    if (!r.ok() || !IsWellFramedStateBlock(r)) {
        m_drops.Drop([&] {
            return "Network: dropped a scene object's spawn message: it is malformed (" +
                   std::string(r.ok() ? "state" : r.error()) + ").";
        });
        return;
    }
    // This message carries no place or rotation, so the range check of HandleSpawn has no
    // counterpart here; the scene id must be nonzero instead.
    if (sceneId == 0 || netId == 0 || (netId & kLocalIdBit) || (flags & ~NetworkSpawnFlags::All)) {
        m_drops.Drop([&] {
            return "Network: dropped a scene object's spawn with scene id " + std::to_string(sceneId) +
                   " and network id " + std::to_string(netId) + ".";
        });
        return;
    }
    m_replicator.SpawnSceneObjectFromHost(sceneId, netId, flags, r);
}

void NetworkClient::HandleDestroy(NetworkReader& r)
{
    const std::uint32_t netId = r.ReadNetworkId();
    // The id is the whole message, so bytes left over mean it is malformed.
    if (!r.ok() || r.remaining() != 0) {
        m_drops.Drop([] { return "Network: dropped a malformed destroy message."; });
        return;
    }
    m_replicator.DestroyFromHost(netId);
}

void NetworkClient::HandleUpdateVars(NetworkReader& r)
{
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok() || !IsWellFramedStateBlock(r)) {
        m_drops.Drop([] { return "Network: dropped a malformed state update."; });
        return;
    }
    NetworkIdentity* identity = m_replicator.FindIdentity(netId);
    // The update is not kept for later: one that arrives before its object's spawn is lost.
    if (!identity) {
        m_drops.Drop([&] {
            return "Network: dropped a state update for unknown network id " + std::to_string(netId) + ".";
        });
        return;
    }
    m_replicator.ApplyState(*identity, r, false);
}

// ---------------------------------------------------------------- sending

void NetworkClient::SetHandler(std::uint16_t type, NetworkManager::ClientHandler handler)
{
    // An empty handler removes the entry, so a type without a handler is simply absent from the
    // map, which is what HandleMessage and HandleLocal test for.
    if (handler)
        m_handlers[type] = std::move(handler);
    else
        m_handlers.erase(type);
}

// The body has no header, so the handler sees the same content as for a message from the network,
// but without passing the budget. True means that a handler was found, not that it could read the
// body.
bool NetworkClient::HandleLocal(std::uint16_t type, const NetworkWriter& body)
{
    auto it = m_handlers.find(type);
    if (it == m_handlers.end())
        return false;
    NetworkReader r(body.data(), &m_net);
    it->second(r);
    return true;
}

bool NetworkClient::SendToServer(std::uint16_t type, const NetworkWriter& body, int channel)
{
    // On the host the channel plays no part, and the result is that of the server side's handler.
    if (m_net.mode() == NetworkMode::Host)
        return m_server.HandleLocal(type, body);
    if (m_net.mode() != NetworkMode::Client || m_serverConnection == 0) {
        Debug::LogError("Network: a message to the host needs a connected client; nothing is sent.");
        return false;
    }
    NetworkWriter& message = m_writers.Acquire();
    WriteMessageHeader(message, type);
    message.WriteBytes(body.data());
    // The result is kept in a variable because the borrowed writer must go back to the pool after
    // the send and before the return.
    const bool sent = Send(channel, message);
    m_writers.Release();
    return sent;
}

void NetworkClient::DeliverCommand(const NetworkMethod& method, NetworkIdentity& identity,
                                   const NetworkWriter& payload)
{
    // The payload holds just the arguments, so it can be run directly; the header and ids are
    // added below only for the wire.
    if (identity.isServer() && m_net.isServerActive()) {
        m_replicator.RunMethod(method, identity, payload.data(), "this device");
        return;
    }
    if (m_serverConnection == 0) {
        Debug::LogError("Network: command " + method.name + " is not sent: not connected to the host yet.");
        return;
    }
    m_message.Clear();
    // After the header come the method id, the object's network id and the arguments, the same
    // layout HandleClientRpc reads for calls in the other direction.
    WriteMessageHeader(m_message, NetworkMessageType::Command);
    m_message.WritePackedUInt32(method.id);
    m_message.WriteNetworkId(identity.netId());
    m_message.WriteBytes(payload.data());
    Send(NetworkMethods::ChannelOf(method.className), m_message);
}

} // namespace engine
