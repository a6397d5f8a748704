#include "engine/net/NetworkManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkIdentity.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace engine {
namespace {

// Ids from here up name objects each device makes itself (RegisterLocalObject):
// 0x80000000 | creator id << 16 | the creator's count.
constexpr std::uint32_t kLocalIdBit = 0x80000000u;
constexpr std::uint32_t kMaxLocalCreatorId = 0x7FFF;
constexpr std::uint32_t kMaxLocalObjects = 0x10000;

std::string Hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
    return buf;
}

std::string Quoted(const NetworkIdentity& id) { return "'" + id.gameObject().name() + "'"; }

std::string ConnectionName(const NetworkConnection& c)
{
    return "connection " + std::to_string(c.connectionId());
}

// The object's networked behaviours, in component order (a copy: hooks may add components).
std::vector<NetworkBehaviour*> BehavioursOf(GameObject& go)
{
    std::vector<NetworkBehaviour*> out;
    for (const auto& c : go.components())
        if (auto* b = dynamic_cast<NetworkBehaviour*>(c.get()))
            out.push_back(b);
    return out;
}

// The behaviour at a state record's index; null when there is none (or it is going).
NetworkBehaviour* BehaviourAt(GameObject& go, std::uint32_t index)
{
    std::uint32_t i = 0;
    for (const auto& c : go.components()) {
        auto* b = dynamic_cast<NetworkBehaviour*>(c.get());
        if (!b)
            continue;
        if (i++ == index)
            return c->IsPendingDestroy() ? nullptr : b;
    }
    return nullptr;
}

void Drop(const std::string& why) { Debug::LogError(why); }

} // namespace

NetworkManager::NetworkManager()
{
    onServerAddPlayer = [this](NetworkConnection& c) { DefaultAddPlayer(c); };
    if (Engine::HasCurrent())
        m_sceneLoadedToken = Engine::Current().sceneLoaded().Add([this](int) { OnSceneLoaded(); });
}

NetworkManager::~NetworkManager()
{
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
    assert(!m_dispatching && "start the network layer outside its message handlers");
    if (m_mode != NetworkMode::Inactive)
        Stop();
    m_transport = std::move(transport);
    m_mode = NetworkMode::Host;
    m_connections.clear();
    auto local = std::make_unique<NetworkConnection>(0, true);
    local->m_ready = true;
    m_connections.push_back(std::move(local));
    m_objects.clear();
    m_nextNetId = 1;
    m_sinceStateSent = 0;
    Debug::Log("Network: started as host.");
    SpawnSceneObjects();
    if (autoCreatePlayer && !m_playerTemplate.empty())
        AddLocalPlayer();
}

void NetworkManager::StartClient(std::unique_ptr<Transport> transport)
{
    assert(!m_dispatching && "start the network layer outside its message handlers");
    if (!transport) {
        Debug::LogError("Network: a client needs a transport to reach the host.");
        return;
    }
    if (m_mode != NetworkMode::Inactive)
        Stop();
    m_transport = std::move(transport);
    m_mode = NetworkMode::Client;
    m_connections.clear();
    m_serverConnection = 0;
    m_objects.clear();
    Debug::Log("Network: started as client.");
}

void NetworkManager::Stop()
{
    if (m_mode == NetworkMode::Inactive && !m_transport)
        return;
    m_mode = NetworkMode::Inactive;
    if (m_dispatching) {
        m_stopPending = true; // the transport is in use: finish after the dispatch
        return;
    }
    FinishStop();
}

void NetworkManager::FinishStop()
{
    m_stopPending = false;
    if (m_transport) {
        for (const auto& c : m_connections)
            if (!c->isLocal())
                m_transport->Disconnect(c->connectionId());
        if (m_serverConnection != 0)
            m_transport->Disconnect(m_serverConnection);
    }
    m_transport.reset();
    m_connections.clear();
    m_closedConnections.clear();
    m_serverConnection = 0;
    m_objects.clear();
    Debug::Log("Network: stopped.");
}

bool NetworkManager::isConnected() const
{
    return m_mode == NetworkMode::Host || (m_mode == NetworkMode::Client && m_serverConnection != 0);
}

void NetworkManager::SetPlayerTemplate(std::string templatePath)
{
    m_playerTemplate = std::move(templatePath);
}

// ---------------------------------------------------------------- frame loop

void NetworkManager::Update()
{
    if (m_mode == NetworkMode::Inactive && !m_stopPending)
        return;
    if (m_transport) {
        m_dispatching = true;
        while (m_mode != NetworkMode::Inactive && m_transport->Poll(m_event))
            HandleEvent(m_event);
        m_dispatching = false;
    }
    m_closedConnections.clear();
    if (m_stopPending) {
        FinishStop();
        return;
    }
    if (isServerActive())
        SendStateUpdates();
}

void NetworkManager::SceneUnloaded()
{
    // Remote clients must load the next scene before they get its objects.
    for (const auto& c : m_connections)
        if (!c->isLocal())
            c->m_ready = false;
    std::erase_if(m_objects, [](const auto& kv) { return !kv.second; });
}

void NetworkManager::OnSceneLoaded()
{
    if (m_mode == NetworkMode::Host) {
        SpawnSceneObjects();
        NetworkConnection* local = FindConnection(0);
        if (autoCreatePlayer && !m_playerTemplate.empty() && local && !local->playerObject())
            AddLocalPlayer();
    } else if (m_mode == NetworkMode::Client && m_serverConnection != 0) {
        ClientReady();
    }
}

// ---------------------------------------------------------------- transport events

void NetworkManager::HandleEvent(TransportEvent& ev)
{
    const bool host = m_mode == NetworkMode::Host;
    switch (ev.type) {
    case TransportEvent::Type::Connected:
        if (host) {
            if (ev.connectionId <= 0 || FindConnection(ev.connectionId))
                return;
            m_connections.push_back(std::make_unique<NetworkConnection>(ev.connectionId, false));
            Debug::Log("Network: a client connected (connection " + std::to_string(ev.connectionId) + ").");
            m_serverConnected.Invoke(ev.connectionId);
        } else {
            if (m_serverConnection != 0) {
                m_transport->Disconnect(ev.connectionId); // a client has one host
                return;
            }
            m_serverConnection = ev.connectionId;
            Debug::Log("Network: connected to the host.");
            m_clientConnected.Invoke();
            if (m_mode == NetworkMode::Client)
                ClientReady();
        }
        return;
    case TransportEvent::Type::Data:
        if (ev.data.size() > kMaxNetworkMessageBytes) {
            Drop("Network: dropped a message of " + std::to_string(ev.data.size()) +
                 " bytes: it is too long.");
            return;
        }
        if (host) {
            NetworkConnection* from = FindConnection(ev.connectionId);
            if (!from || from->isLocal()) {
                Drop("Network: dropped a message from unknown connection " + std::to_string(ev.connectionId) +
                     ".");
                return;
            }
            HandleServerMessage(*from, ev.data);
        } else {
            if (ev.connectionId != m_serverConnection) {
                Drop("Network: dropped a message from a connection that is not the host.");
                return;
            }
            HandleClientMessage(ev.data);
        }
        return;
    case TransportEvent::Type::Disconnected:
        if (host) {
            RemoveConnection(ev.connectionId);
        } else if (ev.connectionId == m_serverConnection) {
            Debug::Log("Network: the connection to the host was closed.");
            m_serverConnection = 0;
            m_clientDisconnected.Invoke();
            Stop();
        }
        return;
    }
}

void NetworkManager::RemoveConnection(int connectionId)
{
    auto it = std::find_if(m_connections.begin(), m_connections.end(),
                           [&](const auto& c) { return c->connectionId() == connectionId && !c->isLocal(); });
    if (it == m_connections.end())
        return;
    // The objects it owned leave with it.
    for (const auto& [netId, ref] : m_objects)
        if (NetworkIdentity* id = ref.Get(); id && id->m_owner == connectionId)
            Destroy(&id->gameObject());
    m_closedConnections.push_back(std::move(*it));
    m_connections.erase(it);
    Debug::Log("Network: connection " + std::to_string(connectionId) + " closed.");
    m_serverDisconnected.Invoke(connectionId);
}

void NetworkManager::Disconnect(int connectionId)
{
    if (m_mode != NetworkMode::Host)
        return;
    const NetworkConnection* c = FindConnection(connectionId);
    if (!c || c->isLocal())
        return;
    if (m_transport)
        m_transport->Disconnect(connectionId);
    RemoveConnection(connectionId);
}

// ---------------------------------------------------------------- incoming messages

void NetworkManager::HandleServerMessage(NetworkConnection& from, std::span<const std::uint8_t> packet)
{
    NetworkReader r(packet, this);
    std::uint16_t type = 0;
    if (!ReadMessageHeader(r, type)) {
        Drop("Network: dropped a message from " + ConnectionName(from) + ": too short for its header.");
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
        Drop("Network: dropped a " + NetworkMessageTypeName(type) + " message from " + ConnectionName(from) +
             ": only the host sends those.");
        return;
    default:
        break;
    }
    auto it = type >= NetworkMessageType::FirstCustom ? m_serverHandlers.find(type) : m_serverHandlers.end();
    if (it == m_serverHandlers.end()) {
        Drop("Network: dropped a message of unknown " + NetworkMessageTypeName(type) + " from " +
             ConnectionName(from) + ".");
        return;
    }
    NetworkReader body = r;
    it->second(from, body);
    if (!body.ok())
        Drop("Network: a message of " + NetworkMessageTypeName(type) + " from " + ConnectionName(from) +
             " could not be read (" + body.error() + ").");
}

void NetworkManager::HandleClientMessage(std::span<const std::uint8_t> packet)
{
    NetworkReader r(packet, this);
    std::uint16_t type = 0;
    if (!ReadMessageHeader(r, type)) {
        Drop("Network: dropped a message from the host: too short for its header.");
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
        const std::uint32_t methodId = r.ReadPackedUInt32();
        Drop("Network: command " + (r.ok() ? NetworkMethods::NameOf(methodId) : std::string("?")) +
             " arrived on a device without an active server; dropped.");
        return;
    }
    case NetworkMessageType::Ready:
    case NetworkMessageType::AddPlayer:
        Drop("Network: dropped a " + NetworkMessageTypeName(type) +
             " message from the host: only clients send those.");
        return;
    default:
        break;
    }
    auto it = type >= NetworkMessageType::FirstCustom ? m_clientHandlers.find(type) : m_clientHandlers.end();
    if (it == m_clientHandlers.end()) {
        Drop("Network: dropped a message of unknown " + NetworkMessageTypeName(type) + " from the host.");
        return;
    }
    NetworkReader body = r;
    it->second(body);
    if (!body.ok())
        Drop("Network: a message of " + NetworkMessageTypeName(type) + " from the host could not be read (" +
             body.error() + ").");
}

void NetworkManager::HandleCommand(NetworkConnection& from, NetworkReader& r)
{
    const std::uint32_t methodId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        Drop("Network: dropped a command from " + ConnectionName(from) + ": too short for its ids.");
        return;
    }
    const NetworkMethod* method = NetworkMethods::Find(methodId);
    if (!method || method->kind != NetworkCallKind::Command) {
        Drop("Network: dropped a command from " + ConnectionName(from) + ": unknown command id " +
             Hex(methodId) + ".");
        return;
    }
    if (!isServerActive()) {
        Drop("Network: command " + method->name + " arrived on a device without an active server; dropped.");
        return;
    }
    NetworkIdentity* identity = FindIdentity(netId);
    if (!identity) {
        Drop("Network: dropped command " + method->name + " from " + ConnectionName(from) +
             ": no object has network id " + std::to_string(netId) + ".");
        return;
    }
    if (identity->m_owner != from.connectionId() && !identity->m_anyClient) {
        Drop("Network: refused command " + method->name + " for " + Quoted(*identity) + " (network id " +
             std::to_string(netId) + ") from " + ConnectionName(from) + ", which does not own it.");
        return;
    }
    RunMethod(*method, *identity, r.rest(), ConnectionName(from));
}

void NetworkManager::HandleClientRpc(NetworkReader& r)
{
    const std::uint32_t methodId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        Drop("Network: dropped a client call from the host: too short for its ids.");
        return;
    }
    const NetworkMethod* method = NetworkMethods::Find(methodId);
    if (!method || method->kind != NetworkCallKind::ClientRpc) {
        Drop("Network: dropped a client call from the host: unknown client call id " + Hex(methodId) + ".");
        return;
    }
    if (!isClientActive()) {
        Drop("Network: client call " + method->name +
             " arrived on a device without an active client; dropped.");
        return;
    }
    NetworkIdentity* identity = FindIdentity(netId);
    if (!identity) {
        Drop("Network: dropped client call " + method->name + ": no object has network id " +
             std::to_string(netId) + ".");
        return;
    }
    RunMethod(*method, *identity, r.rest(), "the host");
}

void NetworkManager::RunMethod(const NetworkMethod& method, NetworkIdentity& identity,
                               std::span<const std::uint8_t> payload, const std::string& from)
{
    NetworkReader r(payload, this);
    const char* what = method.kind == NetworkCallKind::Command ? "command " : "client call ";
    switch (method.invoke(identity.gameObject(), r)) {
    case NetworkInvokeResult::Done:
        return;
    case NetworkInvokeResult::NoSuchBehaviour:
        Drop("Network: dropped " + std::string(what) + method.name + " from " + from + ": " +
             Quoted(identity) + " has no " + method.className + ".");
        return;
    case NetworkInvokeResult::BadPayload:
        Drop("Network: dropped " + std::string(what) + method.name + " from " + from +
             ": its payload does not match its fields (" +
             (r.ok() ? std::to_string(r.remaining()) + " bytes left over" : std::string(r.error())) + ").");
        return;
    }
}

void NetworkManager::HandleReady(NetworkConnection& from, NetworkReader& r)
{
    if (r.remaining() != 0) {
        Drop("Network: dropped a Ready message from " + ConnectionName(from) + ": it has a body.");
        return;
    }
    if (from.m_ready)
        return;
    from.m_ready = true;
    SendWorld(from);
}

void NetworkManager::HandleAddPlayer(NetworkConnection& from, NetworkReader& r)
{
    if (r.remaining() != 0) {
        Drop("Network: dropped an AddPlayer message from " + ConnectionName(from) + ": it has a body.");
        return;
    }
    if (!from.m_ready) {
        Drop("Network: " + ConnectionName(from) + " asked for a player object before it was ready; dropped.");
        return;
    }
    if (from.playerObject()) {
        Drop("Network: " + ConnectionName(from) + " asked for a second player object; dropped.");
        return;
    }
    if (onServerAddPlayer)
        onServerAddPlayer(from);
}

void NetworkManager::HandleSpawn(NetworkReader& r)
{
    const std::uint32_t assetId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    const std::uint8_t flags = r.ReadByte();
    const glm::vec3 position = r.ReadVector3();
    const glm::quat rotation = r.ReadQuaternion();
    if (!r.ok() || !IsWellFramedStateBlock(r)) {
        Drop("Network: dropped a spawn message: it is malformed (" +
             std::string(r.ok() ? "state" : r.error()) + ").");
        return;
    }
    if (netId == 0 || (netId & kLocalIdBit) || (flags & ~NetworkSpawnFlags::All)) {
        Drop("Network: dropped a spawn message with network id " + std::to_string(netId) + " and flags " +
             std::to_string(flags) + ".");
        return;
    }
    if (FindIdentity(netId)) {
        Drop("Network: dropped a spawn of network id " + std::to_string(netId) + ", which already exists.");
        return;
    }
    auto path = m_spawnables.find(assetId);
    if (path == m_spawnables.end()) {
        Drop("Network: dropped a spawn of unknown template id " + Hex(assetId) + ".");
        return;
    }
    const std::shared_ptr<Template> t = Resources::LoadTemplate(path->second);
    if (!t) {
        Drop("Network: cannot spawn \"" + path->second + "\": there is no such template.");
        return;
    }
    GameObject* go = engine::Instantiate(*t, position, rotation);
    NetworkIdentity* identity = go ? go->GetComponent<NetworkIdentity>() : nullptr;
    if (!identity) {
        Drop("Network: cannot spawn \"" + path->second + "\": it has no NetworkIdentity.");
        if (go)
            Destroy(go);
        return;
    }
    identity->m_origin = NetworkIdentity::Origin::Spawned;
    identity->m_assetId = assetId;
    identity->m_netId = netId;
    AssignClientRoles(*identity, flags);
    m_objects[netId] = Ref<NetworkIdentity>(identity);
    ApplyState(*identity, r, true);
    StartOnClient(*identity);
}

void NetworkManager::HandleSpawnScene(NetworkReader& r)
{
    const std::uint32_t sceneId = r.ReadPackedUInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    const std::uint8_t flags = r.ReadByte();
    if (!r.ok() || !IsWellFramedStateBlock(r)) {
        Drop("Network: dropped a scene object's spawn message: it is malformed (" +
             std::string(r.ok() ? "state" : r.error()) + ").");
        return;
    }
    if (sceneId == 0 || netId == 0 || (netId & kLocalIdBit) || (flags & ~NetworkSpawnFlags::All)) {
        Drop("Network: dropped a scene object's spawn with scene id " + std::to_string(sceneId) +
             " and network id " + std::to_string(netId) + ".");
        return;
    }
    if (FindIdentity(netId)) {
        Drop("Network: dropped a spawn of network id " + std::to_string(netId) + ", which already exists.");
        return;
    }
    NetworkIdentity* identity = nullptr;
    for (NetworkIdentity* id : FindObjectsOfType<NetworkIdentity>(true))
        if (id->m_sceneId == sceneId && FindIdentity(id->m_netId) != id) {
            identity = id;
            break;
        }
    if (!identity) {
        Drop("Network: dropped a spawn for scene id " + std::to_string(sceneId) +
             ": this scene has no such object.");
        return;
    }
    identity->m_origin = NetworkIdentity::Origin::Scene;
    identity->m_netId = netId;
    identity->m_localObjects = 0;
    AssignClientRoles(*identity, flags);
    m_objects[netId] = Ref<NetworkIdentity>(identity);
    ApplyState(*identity, r, true);
    StartOnClient(*identity);
}

void NetworkManager::HandleDestroy(NetworkReader& r)
{
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok() || r.remaining() != 0) {
        Drop("Network: dropped a malformed destroy message.");
        return;
    }
    NetworkIdentity* identity = FindIdentity(netId);
    if (!identity)
        return; // already gone here (its scene went first)
    if (identity->m_origin == NetworkIdentity::Origin::Local) {
        Drop("Network: dropped a destroy message for a local object.");
        return;
    }
    m_objects.erase(netId);
    Destroy(&identity->gameObject());
}

void NetworkManager::HandleUpdateVars(NetworkReader& r)
{
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok() || !IsWellFramedStateBlock(r)) {
        Drop("Network: dropped a malformed state update.");
        return;
    }
    NetworkIdentity* identity = FindIdentity(netId);
    if (!identity) {
        Drop("Network: dropped a state update for unknown network id " + std::to_string(netId) + ".");
        return;
    }
    ApplyState(*identity, r, false);
}

// ---------------------------------------------------------------- spawning

std::uint32_t NetworkManager::RegisterSpawnable(const std::string& templatePath)
{
    const std::uint32_t id = NetworkAssetId(templatePath);
    auto it = m_spawnables.find(id);
    if (it != m_spawnables.end() && it->second != templatePath) {
        Debug::LogError("Network: templates \"" + templatePath + "\" and \"" + it->second +
                        "\" share an id.");
        assert(false && "template id collision");
        return id;
    }
    m_spawnables[id] = templatePath;
    return id;
}

bool NetworkManager::Spawn(GameObject& object, int ownerConnectionId)
{
    if (!isServerActive()) {
        Debug::LogError("Network: cannot spawn '" + object.name() + "': the host is not running.");
        return false;
    }
    NetworkIdentity* identity = object.GetComponent<NetworkIdentity>();
    if (!identity) {
        Debug::LogError("Network: cannot spawn '" + object.name() + "': it has no NetworkIdentity.");
        return false;
    }
    if (identity->m_netId != 0 && FindIdentity(identity->m_netId) == identity) {
        Debug::LogWarning("Network: '" + object.name() + "' is already spawned.");
        return false;
    }
    if (!m_spawnables.count(identity->m_assetId)) {
        Debug::LogError("Network: cannot spawn '" + object.name() +
                        "': it is not made from a template registered with RegisterSpawnable.");
        return false;
    }
    if (ownerConnectionId >= 0 && !FindConnection(ownerConnectionId)) {
        Debug::LogError("Network: cannot spawn '" + object.name() + "' for connection " +
                        std::to_string(ownerConnectionId) + ", which is not connected.");
        return false;
    }
    identity->m_origin = NetworkIdentity::Origin::Spawned;
    identity->m_netId = m_nextNetId++;
    identity->m_localObjects = 0;
    AssignServerRoles(*identity, ownerConnectionId);
    if (const NetworkConnection* owner = FindConnection(ownerConnectionId))
        identity->m_isLocalPlayer = owner->isLocal() && owner->playerObject() == identity;
    m_objects[identity->m_netId] = Ref<NetworkIdentity>(identity);
    StartOnServer(*identity);
    for (const auto& c : m_connections)
        if (!c->isLocal() && c->isReady() && identity->IsAlive())
            SendSpawn(*c, *identity);
    return true;
}

bool NetworkManager::AddPlayerForConnection(NetworkConnection& connection, GameObject& player)
{
    if (connection.playerObject()) {
        Debug::LogWarning("Network: " + ConnectionName(connection) + " already has a player object.");
        return false;
    }
    NetworkIdentity* identity = player.GetComponent<NetworkIdentity>();
    connection.m_player = Ref<NetworkIdentity>(identity);
    if (!Spawn(player, connection.connectionId())) {
        connection.m_player.Reset();
        return false;
    }
    return true;
}

void NetworkManager::AddLocalPlayer()
{
    NetworkConnection* local = FindConnection(0);
    if (!isServerActive() || !local)
        return;
    if (local->playerObject()) {
        Debug::LogWarning("Network: the host already has its player object.");
        return;
    }
    if (onServerAddPlayer)
        onServerAddPlayer(*local);
}

void NetworkManager::DefaultAddPlayer(NetworkConnection& connection)
{
    if (m_playerTemplate.empty()) {
        Debug::LogWarning("Network: no player template is set; " + ConnectionName(connection) +
                          " gets no player object.");
        return;
    }
    const std::shared_ptr<Template> t = Resources::LoadTemplate(m_playerTemplate);
    if (!t) {
        Debug::LogError("Network: the player template \"" + m_playerTemplate + "\" does not exist.");
        return;
    }
    GameObject* go = engine::Instantiate(*t);
    NetworkIdentity* identity = go ? go->GetComponent<NetworkIdentity>() : nullptr;
    if (!identity) {
        Debug::LogError("Network: the player template \"" + m_playerTemplate + "\" has no NetworkIdentity.");
        if (go)
            Destroy(go);
        return;
    }
    if (identity->m_assetId == 0)
        identity->m_assetId = NetworkAssetId(m_playerTemplate);
    if (!AddPlayerForConnection(connection, *go))
        Destroy(go);
}

void NetworkManager::SpawnSceneObjects()
{
    std::vector<NetworkIdentity*> found;
    for (NetworkIdentity* id : FindObjectsOfType<NetworkIdentity>(true))
        if (id->m_sceneId != 0 && FindIdentity(id->m_netId) != id)
            found.push_back(id);
    // Scene id order, so every run of the host hands out the same ids.
    std::stable_sort(found.begin(), found.end(), [](const NetworkIdentity* a, const NetworkIdentity* b) {
        return a->m_sceneId < b->m_sceneId;
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
        NetworkIdentity& id = *found[i];
        if (i > 0 && found[i - 1]->m_sceneId == id.m_sceneId) {
            Debug::LogError("Network: '" + id.gameObject().name() + "' has the same scene id (" +
                            std::to_string(id.m_sceneId) + ") as another object; it stays unspawned.");
            continue;
        }
        id.m_origin = NetworkIdentity::Origin::Scene;
        id.m_netId = m_nextNetId++;
        id.m_localObjects = 0;
        AssignServerRoles(id, -1);
        m_objects[id.m_netId] = Ref<NetworkIdentity>(&id);
        StartOnServer(id);
        for (const auto& c : m_connections)
            if (!c->isLocal() && c->isReady() && id.IsAlive())
                SendSpawn(*c, id);
    }
}

void NetworkManager::AssignServerRoles(NetworkIdentity& identity, int owner)
{
    identity.m_owner = owner;
    identity.m_isServer = true;
    identity.m_isClient = true; // the host's own client
    identity.m_hasAuthority = owner <= 0;
    identity.m_isLocalPlayer = false;
}

void NetworkManager::AssignClientRoles(NetworkIdentity& identity, std::uint8_t flags)
{
    identity.m_owner = -1;
    identity.m_isServer = false;
    identity.m_isClient = true;
    identity.m_hasAuthority = (flags & NetworkSpawnFlags::Authority) != 0;
    identity.m_isLocalPlayer = (flags & NetworkSpawnFlags::LocalPlayer) != 0;
}

void NetworkManager::StartOnServer(NetworkIdentity& identity)
{
    const auto behaviours = BehavioursOf(identity.gameObject());
    for (NetworkBehaviour* b : behaviours)
        b->OnStartServer();
    for (NetworkBehaviour* b : behaviours)
        b->OnStartClient();
    if (identity.m_isLocalPlayer)
        for (NetworkBehaviour* b : behaviours)
            b->OnStartLocalPlayer();
}

void NetworkManager::StartOnClient(NetworkIdentity& identity)
{
    const auto behaviours = BehavioursOf(identity.gameObject());
    for (NetworkBehaviour* b : behaviours)
        b->OnStartClient();
    if (identity.m_isLocalPlayer)
        for (NetworkBehaviour* b : behaviours)
            b->OnStartLocalPlayer();
}

void NetworkManager::RegisterLocalObject(NetworkIdentity& creator, NetworkIdentity& object)
{
    if (object.m_netId != 0 && FindIdentity(object.m_netId) == &object)
        return;
    if (creator.m_netId > kMaxLocalCreatorId || creator.m_localObjects >= kMaxLocalObjects) {
        Debug::LogError("Network: '" + object.gameObject().name() + "' gets no network id: '" +
                        creator.gameObject().name() + "' cannot name more local objects.");
        return;
    }
    const std::uint32_t netId = kLocalIdBit | (creator.m_netId << 16) | creator.m_localObjects++;
    if (FindIdentity(netId)) {
        Debug::LogError("Network: '" + object.gameObject().name() + "' gets no network id: " + Hex(netId) +
                        " is taken.");
        return;
    }
    object.m_origin = NetworkIdentity::Origin::Local;
    object.m_netId = netId;
    object.m_owner = -1;
    object.m_isServer = isServerActive();
    object.m_isClient = true;
    object.m_hasAuthority = isServerActive();
    object.m_isLocalPlayer = false;
    m_objects[netId] = Ref<NetworkIdentity>(&object);
}

void NetworkManager::IdentityDestroyed(NetworkIdentity& identity)
{
    const std::uint32_t netId = identity.m_netId;
    if (FindIdentity(netId) != &identity)
        return;
    m_objects.erase(netId);
    if (m_mode != NetworkMode::Host || identity.m_origin == NetworkIdentity::Origin::Local)
        return;
    m_message.Clear();
    WriteMessageHeader(m_message, NetworkMessageType::ObjectDestroy);
    m_message.WriteNetworkId(netId);
    SendToReadyClients(0, m_message);
}

// ---------------------------------------------------------------- state

bool NetworkManager::WriteState(NetworkIdentity& identity, bool initialState, NetworkWriter& out)
{
    bool wrote = false;
    std::uint32_t index = 0;
    for (const auto& c : identity.gameObject().components()) {
        auto* b = dynamic_cast<NetworkBehaviour*>(c.get());
        if (!b)
            continue;
        const std::uint32_t at = index++;
        if (c->IsPendingDestroy() || (!initialState && b->syncVarDirtyBits() == 0))
            continue;
        m_record.Clear();
        if (b->OnSerialize(m_record, initialState)) {
            WriteStateRecord(out, at, m_record.data());
            wrote = true;
        }
    }
    return wrote;
}

void NetworkManager::ApplyState(NetworkIdentity& identity, NetworkReader& block, bool initialState)
{
    NetworkStateRecord rec;
    while (ReadStateRecord(block, rec)) {
        if (!identity.IsAlive())
            return;
        NetworkBehaviour* b = BehaviourAt(identity.gameObject(), rec.behaviourIndex);
        if (!b) {
            Drop("Network: skipped a state record for " + Quoted(identity) +
                 ": it has no networked component " + std::to_string(rec.behaviourIndex) + ".");
            continue;
        }
        NetworkReader r(rec.bytes, this);
        b->OnDeserialize(r, initialState);
        if (!r.ok())
            Drop("Network: skipped a state record for " + Quoted(identity) + ": " + r.error() + ".");
        else if (r.remaining() != 0)
            Drop("Network: a state record for " + Quoted(identity) + " had " + std::to_string(r.remaining()) +
                 " bytes left over.");
    }
}

void NetworkManager::SendStateUpdates()
{
    m_sinceStateSent += Engine::Current().time().unscaledDeltaTime;
    if (m_sinceStateSent + 1e-6 < sendInterval)
        return;
    m_sinceStateSent = 0;
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        NetworkIdentity* identity = it->second.Get();
        if (!identity) {
            it = m_objects.erase(it);
            continue;
        }
        m_message.Clear();
        WriteMessageHeader(m_message, NetworkMessageType::UpdateVars);
        m_message.WriteNetworkId(identity->m_netId);
        if (WriteState(*identity, false, m_message))
            SendToReadyClients(0, m_message);
        for (const auto& c : identity->gameObject().components())
            if (auto* b = dynamic_cast<NetworkBehaviour*>(c.get()))
                b->ClearAllDirtyBits();
        ++it;
    }
}

void NetworkManager::SendSpawn(NetworkConnection& to, NetworkIdentity& identity)
{
    std::uint8_t flags = 0;
    if (identity.m_owner == to.connectionId())
        flags |= NetworkSpawnFlags::Authority;
    if (to.playerObject() == &identity)
        flags |= NetworkSpawnFlags::LocalPlayer;
    m_message.Clear();
    if (identity.m_origin == NetworkIdentity::Origin::Scene) {
        WriteMessageHeader(m_message, NetworkMessageType::ObjectSpawnScene);
        m_message.WritePackedUInt32(identity.m_sceneId);
        m_message.WriteNetworkId(identity.m_netId);
        m_message.WriteByte(flags);
    } else if (identity.m_origin == NetworkIdentity::Origin::Spawned) {
        WriteMessageHeader(m_message, NetworkMessageType::ObjectSpawn);
        m_message.WritePackedUInt32(identity.m_assetId);
        m_message.WriteNetworkId(identity.m_netId);
        m_message.WriteByte(flags);
        m_message.WriteVector3(identity.transform().position());
        m_message.WriteQuaternion(identity.transform().rotation());
    } else {
        return; // each device makes its local objects itself
    }
    WriteState(identity, true, m_message);
    SendPacket(to.connectionId(), 0, m_message);
}

void NetworkManager::SendWorld(NetworkConnection& to)
{
    for (const auto& [netId, ref] : m_objects)
        if (NetworkIdentity* id = ref.Get())
            SendSpawn(to, *id);
}

void NetworkManager::ClientReady()
{
    m_message.Clear();
    WriteMessageHeader(m_message, NetworkMessageType::Ready);
    SendPacket(m_serverConnection, 0, m_message);
    if (autoCreatePlayer && !HasLocalPlayer()) {
        m_message.Clear();
        WriteMessageHeader(m_message, NetworkMessageType::AddPlayer);
        SendPacket(m_serverConnection, 0, m_message);
    }
}

bool NetworkManager::HasLocalPlayer() const
{
    for (const auto& [netId, ref] : m_objects)
        if (const NetworkIdentity* id = ref.Get(); id && id->m_isLocalPlayer)
            return true;
    return false;
}

// ---------------------------------------------------------------- sending

NetworkWriter& NetworkManager::AcquireWriter()
{
    if (m_writersInUse == m_writers.size())
        m_writers.push_back(std::make_unique<NetworkWriter>());
    NetworkWriter& w = *m_writers[m_writersInUse++];
    w.Clear();
    return w;
}

void NetworkManager::ReleaseWriter()
{
    assert(m_writersInUse > 0);
    --m_writersInUse;
}

void NetworkManager::DeliverCommand(const NetworkMethod& method, NetworkIdentity& identity,
                                    const NetworkWriter& payload)
{
    if (identity.m_isServer && isServerActive()) {
        RunMethod(method, identity, payload.data(), "this device");
        return;
    }
    if (m_serverConnection == 0) {
        Debug::LogError("Network: command " + method.name + " is not sent: not connected to the host yet.");
        return;
    }
    m_message.Clear();
    WriteMessageHeader(m_message, NetworkMessageType::Command);
    m_message.WritePackedUInt32(method.id);
    m_message.WriteNetworkId(identity.m_netId);
    m_message.WriteBytes(payload.data());
    SendPacket(m_serverConnection, NetworkMethods::ChannelOf(method.className), m_message);
}

void NetworkManager::DeliverClientRpc(const NetworkMethod& method, NetworkIdentity& identity,
                                      const NetworkWriter& payload)
{
    m_message.Clear();
    WriteMessageHeader(m_message, NetworkMessageType::ClientRpc);
    m_message.WritePackedUInt32(method.id);
    m_message.WriteNetworkId(identity.m_netId);
    m_message.WriteBytes(payload.data());
    // Remote clients first, so that calls the handler makes reach them after this one.
    SendToReadyClients(NetworkMethods::ChannelOf(method.className), m_message);
    RunMethod(method, identity, payload.data(), "the host");
}

void NetworkManager::SendToReadyClients(int channel, const NetworkWriter& message)
{
    for (const auto& c : m_connections)
        if (!c->isLocal() && c->isReady())
            SendPacket(c->connectionId(), channel, message);
}

bool NetworkManager::SendPacket(int connectionId, int channel, const NetworkWriter& message)
{
    if (message.size() > kMaxNetworkMessageBytes) {
        Debug::LogError("Network: a message of " + std::to_string(message.size()) +
                        " bytes is too long to send; dropped.");
        return false;
    }
    if (!m_transport || connectionId <= 0)
        return false;
    return m_transport->Send(connectionId, channel, message.data());
}

// ---------------------------------------------------------------- the game's own messages

void NetworkManager::SetServerHandler(std::uint16_t type, ServerHandler handler)
{
    assert(type >= NetworkMessageType::FirstCustom && "message types below 48 are the layer's");
    if (type < NetworkMessageType::FirstCustom)
        return;
    m_serverHandlers[type] = std::move(handler);
}

void NetworkManager::SetClientHandler(std::uint16_t type, ClientHandler handler)
{
    assert(type >= NetworkMessageType::FirstCustom && "message types below 48 are the layer's");
    if (type < NetworkMessageType::FirstCustom)
        return;
    m_clientHandlers[type] = std::move(handler);
}

bool NetworkManager::SendToClient(int connectionId, std::uint16_t type, const NetworkWriter& body,
                                  int channel)
{
    if (!isServerActive()) {
        Debug::LogError("Network: a message to a client needs an active server; nothing is sent.");
        return false;
    }
    NetworkConnection* c = FindConnection(connectionId);
    if (!c)
        return false;
    if (c->isLocal()) {
        auto it = m_clientHandlers.find(type);
        if (it == m_clientHandlers.end())
            return false;
        NetworkReader r(body.data(), this);
        it->second(r);
        return true;
    }
    NetworkWriter& message = AcquireWriter();
    WriteMessageHeader(message, type);
    message.WriteBytes(body.data());
    const bool sent = SendPacket(connectionId, channel, message);
    ReleaseWriter();
    return sent;
}

void NetworkManager::SendToAllClients(std::uint16_t type, const NetworkWriter& body, int channel)
{
    if (!isServerActive()) {
        Debug::LogError("Network: a message to the clients needs an active server; nothing is sent.");
        return;
    }
    NetworkWriter& message = AcquireWriter();
    WriteMessageHeader(message, type);
    message.WriteBytes(body.data());
    SendToReadyClients(channel, message);
    ReleaseWriter();
    SendToClient(0, type, body, channel);
}

bool NetworkManager::SendToServer(std::uint16_t type, const NetworkWriter& body, int channel)
{
    if (m_mode == NetworkMode::Host) {
        auto it = m_serverHandlers.find(type);
        NetworkConnection* local = FindConnection(0);
        if (it == m_serverHandlers.end() || !local)
            return false;
        NetworkReader r(body.data(), this);
        it->second(*local, r);
        return true;
    }
    if (m_mode != NetworkMode::Client || m_serverConnection == 0) {
        Debug::LogError("Network: a message to the host needs a connected client; nothing is sent.");
        return false;
    }
    NetworkWriter& message = AcquireWriter();
    WriteMessageHeader(message, type);
    message.WriteBytes(body.data());
    const bool sent = SendPacket(m_serverConnection, channel, message);
    ReleaseWriter();
    return sent;
}

// ---------------------------------------------------------------- lookups

NetworkIdentity* NetworkManager::FindIdentity(std::uint32_t netId) const
{
    if (netId == 0)
        return nullptr;
    auto it = m_objects.find(netId);
    return it == m_objects.end() ? nullptr : it->second.Get();
}

GameObject* NetworkManager::FindNetworkObject(std::uint32_t netId) const
{
    NetworkIdentity* id = FindIdentity(netId);
    return id ? &id->gameObject() : nullptr;
}

NetworkConnection* NetworkManager::FindConnection(int connectionId) const
{
    for (const auto& c : m_connections)
        if (c->connectionId() == connectionId)
            return c.get();
    return nullptr;
}

} // namespace engine
