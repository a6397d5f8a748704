/*
 * Drives the network layer once a frame and hands the remaining calls to the server, client or
 * replicator part. Update lets the side chosen by m_mode handle transport events and end its
 * frame, then completes a stop that was put off, or sends state and flushes. Stop may be called
 * from a message handler: it sets the mode to Inactive at once, but teardown waits until the
 * dispatch is over, because the transport is still in use. Starting a role has no such deferral
 * and belongs outside handlers.
 */
#include "engine/net/NetworkManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkReplicator.h"
#include "engine/net/NetworkServer.h"

#include <cassert>

namespace engine {

// The parts refer to one another, so a constructor here binds references to siblings that do not
// exist yet. Storing such a reference is fine; calling through it inside a part's constructor is
// not.
struct NetworkManager::Parts
{
    Parts(NetworkManager& net, NetworkWriterPool& writers, NetworkDropLog& drops)
        : replicator(net, server, drops), server(net, client, replicator, writers, drops),
          client(net, server, replicator, writers, drops)
    {
    }
    // Declaration order sets construction order, whatever the initialiser list says: replicator,
    // server, client. Destruction runs the other way, so the replicator outlives both sides.
    NetworkReplicator replicator;
    NetworkServer server;
    NetworkClient client;
};

// The writer pool and drop log are declared before m_parts in the class, so they exist before the
// parts take references to them and are destroyed after the parts.
NetworkManager::NetworkManager() : m_parts(std::make_unique<Parts>(*this, m_writers, m_drops))
{
    onServerAddPlayer = [this](NetworkConnection& c) { m_parts->replicator.DefaultAddPlayer(c); };
    // Without a current engine the token stays 0, and scene loads do not reach OnSceneLoaded.
    if (Engine::HasCurrent())
        m_sceneLoadedToken = Engine::Current().sceneLoaded().Add([this](int) { OnSceneLoaded(); });
}

NetworkManager::~NetworkManager()
{
    // The subscribed lambda holds this, so it has to go before the object does. The engine may
    // already be gone, in which case there is no event left to remove it from.
    if (m_sceneLoadedToken && Engine::HasCurrent())
        Engine::Current().sceneLoaded().Remove(m_sceneLoadedToken);
}

NetworkManager* NetworkManager::Get()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<NetworkManager>() : nullptr;
}

// ---------------------------------------------------------------- roles

void NetworkManager::StartHost(std::unique_ptr<Transport> transport)
{
    // Inside a handler the Stop below would only set m_stopPending, and Update would then tear
    // down the role that had just been started.
    assert(!m_dispatching && "start the network layer outside its message handlers");
    if (m_mode != NetworkMode::Inactive)
        Stop();
    // May be null: Update then skips the dispatch but still reaches SendStateUpdates.
    m_transport = std::move(transport);
    m_mode = NetworkMode::Host;
    m_parts->server.Start();
    // Has to precede SpawnSceneObjects, or it would forget the objects that call registers.
    m_parts->replicator.Clear();
    Debug::Log("Network: started as host.");
    m_parts->replicator.SpawnSceneObjects();
    // With no template set yet, the player is not made here; OnSceneLoaded tries again after the
    // next scene load.
    if (autoCreatePlayer && !m_parts->replicator.playerTemplate().empty())
        AddLocalPlayer();
}

void NetworkManager::StartClient(std::unique_ptr<Transport> transport)
{
    assert(!m_dispatching && "start the network layer outside its message handlers");
    // Tested before Stop, so a call with a null transport leaves a running session as it was.
    if (!transport) {
        Debug::LogError("Network: a client needs a transport to reach the host.");
        return;
    }
    if (m_mode != NetworkMode::Inactive)
        Stop();
    // Stopped, so there is nothing left on a transport to close.
    m_parts->server.Stop();
    m_parts->client.Stop();
    m_parts->replicator.Clear();
    m_transport = std::move(transport);
    m_mode = NetworkMode::Client;
    Debug::Log("Network: started as client.");
}

void NetworkManager::Stop()
{
    // Inactive with a transport still held is what a deferred Stop leaves behind; a host without a
    // transport is not Inactive, so it passes this test too.
    if (m_mode == NetworkMode::Inactive && !m_transport)
        return;
    // Set before the deferral because Update's poll loop tests the mode, so no further event is
    // polled once a handler has called Stop.
    m_mode = NetworkMode::Inactive;
    if (m_dispatching) {
        m_stopPending = true; // the transport is in use: finish after the dispatch
        return;
    }
    FinishStop();
}

// Both sides stop while the transport still exists, its counters are read after that, and only
// then is it released.
void NetworkManager::FinishStop()
{
    m_stopPending = false;
    m_parts->server.Stop();
    m_parts->client.Stop();
    if (m_transport) {
        const TransportStats closing = m_transport->stats();
        // Carries the closing transport's totals over. With 1000 bytes sent in the past and 250 on
        // this one, m_pastStats becomes 1250; if the next transport has sent 40, stats() returns
        // 1290.
        m_pastStats.bytesSent += closing.bytesSent;
        m_pastStats.bytesReceived += closing.bytesReceived;
        m_pastStats.packetsSent += closing.packetsSent;
        m_pastStats.packetsReceived += closing.packetsReceived;
    }
    m_transport.reset();
    m_parts->replicator.Clear();
    Debug::Log("Network: stopped.");
}

bool NetworkManager::isConnected() const
{
    return m_mode == NetworkMode::Host || (m_mode == NetworkMode::Client && m_parts->client.connected());
}

void NetworkManager::SetPlayerTemplate(std::string templatePath)
{
    m_parts->replicator.SetPlayerTemplate(std::move(templatePath));
}

// ---------------------------------------------------------------- frame loop

void NetworkManager::Update()
{
    // Comes before the early return, so the drop log's clock moves on while the layer is inactive
    // too.
    m_drops.Tick(Engine::Current().time().unscaledTime);
    if (m_mode == NetworkMode::Inactive && !m_stopPending)
        return;
    if (m_transport) {
        // From here to the end of the poll loop Stop defers itself, including when it is called
        // from within HandleWaiting.
        m_dispatching = true;
        if (m_mode == NetworkMode::Host)
            m_parts->server.HandleWaiting();
        else if (m_mode == NetworkMode::Client)
            m_parts->client.HandleWaiting();
        // The mode is tested ahead of Poll on each pass, since the previous event's handler may
        // have stopped the layer. m_event is reused between passes, so its contents last only
        // until the next Poll.
        while (m_mode != NetworkMode::Inactive && m_transport->Poll(m_event))
            HandleEvent(m_event);
        // Cleared before EndFrame, so a Stop made in there finishes immediately and may release
        // m_transport; hence the second null test before Flush.
        m_dispatching = false;
        const double now = Engine::Current().time().unscaledTime;
        if (m_mode == NetworkMode::Host)
            m_parts->server.EndFrame(now);
        else if (m_mode == NetworkMode::Client)
            m_parts->client.EndFrame(now);
    }
    // Left until the dispatch is over, when no handler started by the loop above still holds a
    // reference to a connection.
    m_parts->server.FreeClosedConnections();
    // Returning here keeps state updates from following a stop.
    if (m_stopPending) {
        FinishStop();
        return;
    }
    if (isServerActive())
        m_parts->server.SendStateUpdates();
    // Whatever this update queued leaves now, not a frame later.
    if (m_transport)
        m_transport->Flush();
}

void NetworkManager::SceneUnloaded()
{
    m_parts->server.SceneUnloaded();
    m_parts->replicator.ForgetDestroyed();
}

// The host gives the new scene's objects their ids before it makes its player; a client only
// reports that it is ready.
void NetworkManager::OnSceneLoaded()
{
    if (m_mode == NetworkMode::Host) {
        m_parts->replicator.SpawnSceneObjects();
        NetworkConnection* local = FindConnection(0);
        // A player object that is still there after the load is kept, so the host does not get a
        // second one.
        if (autoCreatePlayer && !m_parts->replicator.playerTemplate().empty() && local &&
            !local->playerObject())
            AddLocalPlayer();
    } else if (m_mode == NetworkMode::Client && m_parts->client.connected()) {
        // A client that is still connecting skips this, as it sends Ready on connecting.
        m_parts->client.Ready();
    }
}

// Update calls this only while a role is active, so the else branch below means Client.
void NetworkManager::HandleEvent(const TransportEvent& event)
{
    // A message of 65535 bytes passes and one of 65536 is dropped before either side parses it.
    // Events of other types are not measured.
    if (event.type == TransportEvent::Type::Data && event.data.size() > kMaxNetworkMessageBytes) {
        m_drops.Drop([&] {
            return "Network: dropped a message of " + std::to_string(event.data.size()) +
                   " bytes: it is too long.";
        });
        return;
    }
    if (m_mode == NetworkMode::Host)
        m_parts->server.HandleEvent(event);
    else
        m_parts->client.HandleEvent(event);
}

// ---------------------------------------------------------------- forwarded to the parts

std::uint32_t NetworkManager::RegisterSpawnable(const std::string& templatePath)
{
    return m_parts->replicator.RegisterSpawnable(templatePath);
}

bool NetworkManager::Spawn(GameObject& object, int ownerConnectionId)
{
    return m_parts->replicator.Spawn(object, ownerConnectionId);
}

bool NetworkManager::AddPlayerForConnection(NetworkConnection& connection, GameObject& player)
{
    return m_parts->replicator.AddPlayerForConnection(connection, player);
}

void NetworkManager::AddLocalPlayer() { m_parts->replicator.AddLocalPlayer(); }

bool NetworkManager::ReplacePlayerForConnection(NetworkConnection& connection, GameObject& player)
{
    return m_parts->replicator.ReplacePlayerForConnection(connection, player);
}

std::vector<const NetworkIdentity*> NetworkManager::spawnedObjects() const
{
    std::vector<const NetworkIdentity*> out;
    // References whose object is gone resolve to null and are skipped, so the result can be
    // shorter than the replicator's table.
    for (const auto& [netId, ref] : m_parts->replicator.objects())
        if (const NetworkIdentity* id = ref.Get())
            out.push_back(id);
    return out;
}

TransportStats NetworkManager::stats() const
{
    // FinishStop adds a transport's counters here and releases it in the same call, so no
    // transport is counted twice.
    TransportStats s = m_pastStats;
    if (m_transport) {
        const TransportStats now = m_transport->stats();
        s.bytesSent += now.bytesSent;
        s.bytesReceived += now.bytesReceived;
        s.packetsSent += now.packetsSent;
        s.packetsReceived += now.packetsReceived;
    }
    return s;
}

NetworkIdentity* NetworkManager::FindIdentity(std::uint32_t netId) const
{
    return m_parts->replicator.FindIdentity(netId);
}

GameObject* NetworkManager::FindNetworkObject(std::uint32_t netId) const
{
    NetworkIdentity* id = FindIdentity(netId);
    return id ? &id->gameObject() : nullptr;
}

NetworkConnection* NetworkManager::FindConnection(int connectionId) const
{
    return m_parts->server.FindConnection(connectionId);
}

const std::vector<std::unique_ptr<NetworkConnection>>& NetworkManager::connections() const
{
    return m_parts->server.connections();
}

void NetworkManager::SetServerHandler(std::uint16_t type, ServerHandler handler)
{
    // Type 47 is refused and 48 accepted. Where asserts are compiled out, a refused type is
    // ignored without a log line.
    assert(type >= NetworkMessageType::FirstCustom && "message types below 48 are the layer's");
    if (type < NetworkMessageType::FirstCustom)
        return;
    m_parts->server.SetHandler(type, std::move(handler));
}

void NetworkManager::SetClientHandler(std::uint16_t type, ClientHandler handler)
{
    assert(type >= NetworkMessageType::FirstCustom && "message types below 48 are the layer's");
    if (type < NetworkMessageType::FirstCustom)
        return;
    m_parts->client.SetHandler(type, std::move(handler));
}

namespace {
// The types the layer's parts above the front handle: the lobby's.
bool IsLayerPartType(std::uint16_t type)
{
    // Half-open range: 38 and 47 pass, 37 (AddPlayer) and 48 do not.
    return type >= NetworkMessageType::RemovePlayer && type < NetworkMessageType::FirstCustom;
}
} // namespace

void NetworkManager::SetLayerServerHandler(std::uint16_t type, ServerHandler handler)
{
    assert(IsLayerPartType(type) && "the lobby's message types are 38 to 47");
    if (IsLayerPartType(type))
        m_parts->server.SetHandler(type, std::move(handler));
}

void NetworkManager::SetLayerClientHandler(std::uint16_t type, ClientHandler handler)
{
    assert(IsLayerPartType(type) && "the lobby's message types are 38 to 47");
    if (IsLayerPartType(type))
        m_parts->client.SetHandler(type, std::move(handler));
}

bool NetworkManager::SendToClient(int connectionId, std::uint16_t type, const NetworkWriter& body,
                                  int channel)
{
    return m_parts->server.SendToClient(connectionId, type, body, channel);
}

void NetworkManager::SendToAllClients(std::uint16_t type, const NetworkWriter& body, int channel)
{
    m_parts->server.SendToAllClients(type, body, channel);
}

bool NetworkManager::SendToServer(std::uint16_t type, const NetworkWriter& body, int channel)
{
    return m_parts->client.SendToServer(type, body, channel);
}

void NetworkManager::Disconnect(int connectionId)
{
    if (m_mode == NetworkMode::Host)
        m_parts->server.Disconnect(connectionId);
}

void NetworkManager::DeliverCommand(const NetworkMethod& method, NetworkIdentity& identity,
                                    const NetworkWriter& payload)
{
    // Goes through the client side on a host as well, because the host's own client is the sender
    // there.
    m_parts->client.DeliverCommand(method, identity, payload);
}

void NetworkManager::DeliverClientRpc(const NetworkMethod& method, NetworkIdentity& identity,
                                      const NetworkWriter& payload)
{
    m_parts->server.DeliverClientRpc(method, identity, payload);
}

void NetworkManager::RegisterLocalObject(NetworkIdentity& creator, NetworkIdentity& object)
{
    m_parts->replicator.RegisterLocalObject(creator, object);
}

void NetworkManager::IdentityDestroyed(NetworkIdentity& identity)
{
    m_parts->replicator.IdentityDestroyed(identity);
}

} // namespace engine
