/*
 * Runs the host's side of a session: incoming transport events become connections and messages,
 * and spawns, client calls and state go out to the ready clients. Remote data passes its
 * connection's budget, then HandleMessage picks a built-in handler or a registered one by type. A
 * remote client has to send Ready, which brings it the world, before AddPlayer is accepted.
 * Connection 0 is the host's own client and bypasses the transport both ways. Spawns, client calls
 * and state share m_message as their buffer, while the game's own messages borrow a writer from
 * the pool.
 */
#include "engine/net/NetworkServer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkDetail.h"
#include "engine/net/NetworkDropLog.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/NetworkReplicator.h"
#include "engine/net/NetworkWriterPool.h"
#include "engine/net/Transport.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

using detail::ConnectionName;
using detail::HexId;
using detail::QuotedName;

} // namespace

NetworkServer::NetworkServer(NetworkManager& net, NetworkClient& client, NetworkReplicator& replicator,
                             NetworkWriterPool& writers, NetworkDropLog& drops)
    : m_net(net), m_client(client), m_replicator(replicator), m_writers(writers), m_drops(drops)
{
}

// Connection 0 goes in first and is ready from the start, since the host's own client has no Ready
// message to send. Connections left from an earlier session are dropped here, but registered
// handlers stay.
void NetworkServer::Start()
{
    m_connections.clear();
    auto local = std::make_unique<NetworkConnection>(0, true);
    local->m_ready = true;
    m_connections.push_back(std::move(local));
    m_sinceStateSent = 0;
}

// Tells the transport about each remote connection before the list is emptied, because the ids
// come from that list. This path doesn't go through RemoveConnection, so no owned objects are
// destroyed here and serverDisconnected is not raised.
void NetworkServer::Stop()
{
    if (Transport* transport = m_net.transport())
        for (const auto& c : m_connections)
            if (!c->isLocal())
                transport->Disconnect(c->connectionId());
    m_connections.clear();
    m_closedConnections.clear();
}

// Only the ready mark is taken away; m_visible stays, so SendWorld can later skip objects the
// client still has. Clearing the mark also lets HandleReady accept the client's next Ready instead
// of ignoring it as a repeat.
void NetworkServer::SceneUnloaded()
{
    for (const auto& c : m_connections)
        if (!c->isLocal())
            c->m_ready = false;
}

// ---------------------------------------------------------------- connections

void NetworkServer::HandleEvent(const TransportEvent& ev)
{
    switch (ev.type) {
    case TransportEvent::Type::Connected:
        // Id 0 belongs to the host's own client, so a transport id must be positive. A second
        // Connected for an id already listed is ignored, which keeps ids unique for
        // FindConnection.
        if (ev.connectionId <= 0 || FindConnection(ev.connectionId))
            return;
        m_connections.push_back(std::make_unique<NetworkConnection>(ev.connectionId, false));
        Debug::Log("Network: a client connected (connection " + std::to_string(ev.connectionId) + ").");
        m_net.serverConnected().Invoke(ev.connectionId);
        return;
    case TransportEvent::Type::Data: {
        NetworkConnection* from = FindConnection(ev.connectionId);
        // Data can name a connection that was already removed. Id 0 is refused as well: the host's
        // own client speaks through HandleLocal, so a transport packet must not act in its name.
        if (!from || from->isLocal()) {
            m_drops.Drop([&] {
                return "Network: dropped a message from unknown connection " +
                       std::to_string(ev.connectionId) + ".";
            });
            return;
        }
        if (!from->m_budget.Admit(ev.data))
            return; // waits for a later frame, or is counted; EndFrame tells
        HandleMessage(*from, ev.data);
        return;
    }
    case TransportEvent::Type::Disconnected:
        RemoveConnection(ev.connectionId);
        return;
    }
}

NetworkConnection* NetworkServer::FindConnection(int connectionId) const
{
    for (const auto& c : m_connections)
        if (c->connectionId() == connectionId)
            return c.get();
    return nullptr;
}

// Shared by a Disconnected event and by Disconnect. An unknown id returns early, so a transport
// event that follows a Disconnect made here does nothing, and serverDisconnected is raised once
// per connection. The local connection is never matched.
void NetworkServer::RemoveConnection(int connectionId)
{
    auto it = std::find_if(m_connections.begin(), m_connections.end(),
                           [&](const auto& c) { return c->connectionId() == connectionId && !c->isLocal(); });
    if (it == m_connections.end())
        return;
    // The objects it owned leave with it.
    for (const auto& [netId, ref] : m_replicator.objects())
        if (NetworkIdentity* id = ref.Get(); id && id->ownerConnectionId() == connectionId)
            Destroy(&id->gameObject());
    // The record is parked, not freed, because HandleWaiting may be inside this very connection's
    // budget when a handler closes it. It leaves m_connections before the event is raised, so
    // listeners no longer find it by id.
    m_closedConnections.push_back(std::move(*it));
    m_connections.erase(it);
    Debug::Log("Network: connection " + std::to_string(connectionId) + " closed.");
    m_net.serverDisconnected().Invoke(connectionId);
}

void NetworkServer::HandleWaiting()
{
    // Walks by index and reads the size again on each pass, since a handler may add or remove
    // connections, which would invalidate iterators.
    for (std::size_t i = 0; i < m_connections.size(); ++i) {
        NetworkConnection* c = m_connections[i].get();
        if (c->isLocal() || c->m_budget.waiting() == 0)
            continue;
        // The id is copied so the callback can look the connection up after each message. Finding
        // the same pointer means it is still open; otherwise false ends the release and its
        // remaining messages are not handled.
        const int id = c->connectionId();
        // A message may close the connection, or stop the layer.
        c->m_budget.Release([&](std::span<const std::uint8_t> message) {
            HandleMessage(*c, message);
            return m_net.mode() == NetworkMode::Host && FindConnection(id) == c;
        });
        if (m_net.mode() != NetworkMode::Host)
            return;
    }
}

void NetworkServer::EndFrame(double now)
{
    // Ids are gathered first and disconnected after the loop, because Disconnect erases from
    // m_connections, the vector being walked.
    std::vector<int> flooding;
    for (const auto& c : m_connections) {
        if (c->isLocal())
            continue;
        if (const int dropped = c->m_budget.dropped())
            m_drops.Drop([&] {
                return "Network: dropped " + std::to_string(dropped) + " messages from " +
                       ConnectionName(*c) + " over its budget of " +
                       std::to_string(NetworkBudget::kMessagesPerFrame) + " a frame.";
            });
        if (c->m_budget.EndFrame(now))
            flooding.push_back(c->connectionId());
    }
    for (const int id : flooding) {
        Debug::LogError("Network: connection " + std::to_string(id) + " went over its budget in " +
                        std::to_string(NetworkBudget::kFloodFrames) + " frames of one second; disconnected.");
        Disconnect(id);
    }
}

void NetworkServer::Disconnect(int connectionId)
{
    const NetworkConnection* c = FindConnection(connectionId);
    if (!c || c->isLocal())
        return;
    // The record is removed at once instead of on a later transport event, so nothing more is sent
    // to this client or accepted from it in the meantime.
    if (Transport* transport = m_net.transport())
        transport->Disconnect(connectionId);
    RemoveConnection(connectionId);
}

// ---------------------------------------------------------------- incoming messages

void NetworkServer::HandleMessage(NetworkConnection& from, std::span<const std::uint8_t> packet)
{
    // The reader moves past the header here, so the handlers below start at the message's body.
    NetworkReader r(packet, &m_net);
    std::uint16_t type = 0;
    if (!ReadMessageHeader(r, type)) {
        m_drops.Drop([&] {
            return "Network: dropped a message from " + ConnectionName(from) + ": too short for its header.";
        });
        return;
    }
    switch (type) {
    case NetworkMessageType::Command:
        HandleCommand(from, r);
        return;
    case NetworkMessageType::Ready:
        HandleReady(from, r);
        return;
    case NetworkMessageType::AddPlayer:
        HandleAddPlayer(from, r);
        return;
    case NetworkMessageType::ClientRpc:
    case NetworkMessageType::ObjectSpawn:
    case NetworkMessageType::ObjectSpawnScene:
    case NetworkMessageType::ObjectDestroy:
    case NetworkMessageType::UpdateVars:
        m_drops.Drop([&] {
            return "Network: dropped a " + NetworkMessageTypeName(type) + " message from " +
                   ConnectionName(from) + ": only the host sends those.";
        });
        return;
    default:
        break;
    }
    // Only the game's types and the lobby's ever have handlers.
    auto it = m_handlers.find(type);
    if (it == m_handlers.end()) {
        m_drops.Drop([&] {
            return "Network: dropped a message of unknown " + NetworkMessageTypeName(type) + " from " +
                   ConnectionName(from) + ".";
        });
        return;
    }
    // The handler reads from a copy of the reader, and the copy is checked afterwards. A read
    // error is therefore only reported: whatever the handler did before returning stands.
    NetworkReader body = r;
    it->second(from, body);
    if (!body.ok())
        m_drops.Drop([&] {
            return "Network: a message of " + NetworkMessageTypeName(type) + " from " + ConnectionName(from) +
                   " could not be read (" + body.error() + ").";
        });
}

// Reads the method id, then the object's network id, and leaves the rest as the call's arguments.
// Each check must pass before RunMethod is reached, and a failed one drops the whole command with
// a log entry.
void NetworkServer::HandleCommand(NetworkConnection& from, NetworkReader& r)
{
    const std::uint32_t methodId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        m_drops.Drop([&] {
            return "Network: dropped a command from " + ConnectionName(from) + ": too short for its ids.";
        });
        return;
    }
    const NetworkMethod* method = NetworkMethods::Find(methodId);
    if (!method || method->kind != NetworkCallKind::Command) {
        m_drops.Drop([&] {
            return "Network: dropped a command from " + ConnectionName(from) + ": unknown command id " +
                   HexId(methodId) + ".";
        });
        return;
    }
    if (!m_net.isServerActive()) {
        m_drops.Drop([&] {
            return "Network: command " + method->name +
                   " arrived on a device without an active server; dropped.";
        });
        return;
    }
    if (method->hostOnly) {
        m_drops.Drop([&] {
            return "Network: refused command " + method->name + " from " + ConnectionName(from) +
                   ": only the host sends it.";
        });
        return;
    }
    NetworkIdentity* identity = m_replicator.FindIdentity(netId);
    if (!identity) {
        m_drops.Drop([&] {
            return "Network: dropped command " + method->name + " from " + ConnectionName(from) +
                   ": no object has network id " + std::to_string(netId) + ".";
        });
        return;
    }
    // Ownership is a match of connection ids: an object owned by connection 2 refuses a command
    // from connection 3, unless it accepts commands from any client.
    if (identity->ownerConnectionId() != from.connectionId() && !identity->acceptsCommandsFromAnyClient()) {
        m_drops.Drop([&] {
            return "Network: refused command " + method->name + " for " + QuotedName(*identity) +
                   " (network id " + std::to_string(netId) + ") from " + ConnectionName(from) +
                   ", which does not own it.";
        });
        return;
    }
    m_replicator.RunMethod(*method, *identity, r.rest(), ConnectionName(from));
}

void NetworkServer::HandleReady(NetworkConnection& from, NetworkReader& r)
{
    if (r.remaining() != 0) {
        m_drops.Drop([&] {
            return "Network: dropped a Ready message from " + ConnectionName(from) + ": it has a body.";
        });
        return;
    }
    // A repeated Ready changes nothing, so a client can't have the world sent or serverReady
    // raised again until SceneUnloaded has cleared the mark.
    if (from.m_ready)
        return;
    // The mark is set and the world sent before listeners run, so what a listener spawns or sends
    // to ready clients includes this one and goes out after the existing objects.
    from.m_ready = true;
    SendWorld(from);
    m_net.serverReady().Invoke(from.connectionId());
}

void NetworkServer::HandleAddPlayer(NetworkConnection& from, NetworkReader& r)
{
    if (r.remaining() != 0) {
        m_drops.Drop([&] {
            return "Network: dropped an AddPlayer message from " + ConnectionName(from) + ": it has a body.";
        });
        return;
    }
    if (!from.m_ready) {
        m_drops.Drop([&] {
            return "Network: " + ConnectionName(from) +
                   " asked for a player object before it was ready; dropped.";
        });
        return;
    }
    // One player object per connection: a repeated request is dropped while the first player
    // exists.
    if (from.playerObject()) {
        m_drops.Drop([&] {
            return "Network: " + ConnectionName(from) + " asked for a second player object; dropped.";
        });
        return;
    }
    // The callback decides how the player is made; with none set, the request has no effect.
    if (m_net.onServerAddPlayer)
        m_net.onServerAddPlayer(from);
}

// ---------------------------------------------------------------- the game's own messages

void NetworkServer::SetHandler(std::uint16_t type, NetworkManager::ServerHandler handler)
{
    // An empty handler removes the entry, so a type found in m_handlers has something to call.
    if (handler)
        m_handlers[type] = std::move(handler);
    else
        m_handlers.erase(type);
}

// The body is read directly, with no header, channel or budget, and the handler sees connection 0
// as the sender. False means that no handler is registered for the type, or that the server has no
// local connection because it isn't started.
bool NetworkServer::HandleLocal(std::uint16_t type, const NetworkWriter& body)
{
    auto it = m_handlers.find(type);
    NetworkConnection* local = FindConnection(0);
    if (it == m_handlers.end() || !local)
        return false;
    NetworkReader r(body.data(), &m_net);
    it->second(*local, r);
    return true;
}

// Readiness is not asked for here, unlike in SendToAllClients, so a message can go to a client
// that is still loading. False also covers an inactive server and an unknown id.
bool NetworkServer::SendToClient(int connectionId, std::uint16_t type, const NetworkWriter& body, int channel)
{
    if (!m_net.isServerActive()) {
        Debug::LogError("Network: a message to a client needs an active server; nothing is sent.");
        return false;
    }
    NetworkConnection* c = FindConnection(connectionId);
    if (!c)
        return false;
    if (c->isLocal())
        return m_client.HandleLocal(type, body);
    NetworkWriter& message = m_writers.Acquire();
    WriteMessageHeader(message, type);
    message.WriteBytes(body.data());
    const bool sent = detail::SendPacket(m_net.transport(), connectionId, channel, message);
    m_writers.Release();
    return sent;
}

void NetworkServer::SendToAllClients(std::uint16_t type, const NetworkWriter& body, int channel)
{
    if (!m_net.isServerActive()) {
        Debug::LogError("Network: a message to the clients needs an active server; nothing is sent.");
        return;
    }
    // The envelope is built once and the same bytes go to each ready remote client.
    NetworkWriter& message = m_writers.Acquire();
    WriteMessageHeader(message, type);
    message.WriteBytes(body.data());
    SendToReadyClients(channel, message);
    // The writer goes back before the host's own handler runs, since that handler may send
    // messages and borrow writers itself. Remote clients are served first, so whatever it sends
    // follows this message.
    m_writers.Release();
    SendToClient(0, type, body, channel);
}

// ---------------------------------------------------------------- sending

void NetworkServer::SendToReadyClients(int channel, const NetworkWriter& message)
{
    for (const auto& c : m_connections)
        if (!c->isLocal() && c->isReady())
            detail::SendPacket(m_net.transport(), c->connectionId(), channel, message);
}

void NetworkServer::SendSpawn(NetworkIdentity& identity)
{
    // The object is checked again for each client, so the sends stop if it is destroyed along the
    // way.
    for (const auto& c : m_connections)
        if (!c->isLocal() && c->isReady() && identity.IsAlive())
            SendSpawnTo(*c, identity);
}

void NetworkServer::SendSpawnTo(NetworkConnection& to, NetworkIdentity& identity)
{
    // Local objects give false here, so they are neither sent nor recorded in m_visible.
    if (!m_replicator.WriteSpawn(to, identity, m_message))
        return;
    detail::SendPacket(m_net.transport(), to.connectionId(), 0, m_message);
    to.m_visible.insert(identity.netId());
}

// Walks the objects in network id order, so older ones are sent first. With objects 1, 2 and 3 and
// only 1 in m_visible, 2 and 3 are sent.
void NetworkServer::SendWorld(NetworkConnection& to)
{
    // Objects that outlive scene loads are on the client already.
    for (const auto& [netId, ref] : m_replicator.objects())
        if (NetworkIdentity* id = ref.Get(); id && !to.m_visible.count(netId))
            SendSpawnTo(to, *id);
}

void NetworkServer::ObjectGone(std::uint32_t netId)
{
    for (const auto& c : m_connections)
        c->m_visible.erase(netId);
}

// The handler run at the end may make further client calls, which overwrite m_message. That is
// harmless to this call only because the remote sends are done by then and the local run reads
// payload instead.
void NetworkServer::DeliverClientRpc(const NetworkMethod& method, NetworkIdentity& identity,
                                     const NetworkWriter& payload)
{
    m_message.Clear();
    WriteMessageHeader(m_message, NetworkMessageType::ClientRpc);
    m_message.WritePackedUInt32(method.id);
    m_message.WriteNetworkId(identity.netId());
    m_message.WriteBytes(payload.data());
    // Remote clients first, so that calls the handler makes reach them after this one.
    SendToReadyClients(NetworkMethods::ChannelOf(method.className), m_message);
    m_replicator.RunMethod(method, identity, payload.data(), "the host");
}

void NetworkServer::SendStateUpdates()
{
    m_sinceStateSent += Engine::Current().time().unscaledDeltaTime;
    // The small tolerance absorbs rounding: with an interval of 0.05, five frames of 0.01 may add
    // up to slightly less than 0.05 and would otherwise wait for a sixth.
    if (m_sinceStateSent + 1e-6 < m_net.sendInterval)
        return;
    // Starts from zero and doesn't carry the excess: with an interval of 0.05, a frame of 0.12
    // sends once, not twice.
    m_sinceStateSent = 0;
    m_replicator.ForgetDestroyed();
    // Each update is written once and shared by the ready clients, because writing clears the
    // dirty bits. A client that isn't ready misses it, and gets an object's current values with
    // the initial state in its spawn.
    for (const auto& [netId, ref] : m_replicator.objects())
        if (NetworkIdentity* identity = ref.Get();
            identity && m_replicator.WriteStateUpdate(*identity, m_message))
            SendToReadyClients(0, m_message);
}

} // namespace engine
