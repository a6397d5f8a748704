/*
 * Keeps the table from network id to live NetworkIdentity and carries objects between the host and
 * its clients. On the host, Spawn and SpawnSceneObjects hand out ids, set roles, run the start
 * hooks and pass the object to the server, while WriteSpawn and WriteStateUpdate build the
 * messages. On a client, the FromHost methods do the reverse: they find or create the object,
 * register it under the host's id, apply its state and then run the hooks. An identity counts as
 * spawned only while m_objects maps its m_netId back to it, so code here tests that link and not
 * the id alone. State records name a behaviour by its position among the object's networked
 * components, which therefore has to match on both sides.
 */
#include "engine/net/NetworkReplicator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkConnection.h"
#include "engine/net/NetworkDetail.h"
#include "engine/net/NetworkDropLog.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/NetworkServer.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace engine {
namespace {

using detail::ConnectionName;
using detail::HexId;
using detail::kLocalIdBit;
using detail::QuotedName;

// A creator id of at most 15 bits and a counter below 0x10000 fit side by side in bits 0 to 30 of
// a local id, so neither can spill into the other in RegisterLocalObject.
constexpr std::uint32_t kMaxLocalCreatorId = 0x7FFF;
constexpr std::uint32_t kMaxLocalObjects = 0x10000;

// The object's networked behaviours, in component order (a copy: hooks may add components).
std::vector<NetworkBehaviour*> BehavioursOf(GameObject& go)
{
    std::vector<NetworkBehaviour*> out;
    for (const auto& c : go.components())
        if (auto* b = ComponentCast<NetworkBehaviour>(c.get()))
            out.push_back(b);
    return out;
}

// The behaviour at a state record's index; null when there is none (or it is going).
NetworkBehaviour* BehaviourAt(GameObject& go, std::uint32_t index)
{
    std::uint32_t i = 0;
    for (const auto& c : go.components()) {
        auto* b = ComponentCast<NetworkBehaviour>(c.get());
        if (!b)
            continue;
        // A component that is being destroyed still uses up its index, as it does in WriteState.
        // Skipping it would shift every later record onto the wrong behaviour.
        if (i++ == index)
            return c->IsPendingDestroy() ? nullptr : b;
    }
    return nullptr;
}

} // namespace

NetworkReplicator::NetworkReplicator(NetworkManager& net, NetworkServer& server, NetworkDropLog& drops)
    : m_net(net), m_server(server), m_drops(drops)
{
}

// Forgets the objects and restarts the ids at 1, since 0 means no id. Registered templates and the
// player template are kept.
void NetworkReplicator::Clear()
{
    m_objects.clear();
    m_nextNetId = 1;
}

// Removes entries whose reference has become empty. Until then such an id stays in the table, but
// FindIdentity returns null for it.
void NetworkReplicator::ForgetDestroyed()
{
    std::erase_if(m_objects, [](const auto& kv) { return !kv.second; });
}

NetworkIdentity* NetworkReplicator::FindIdentity(std::uint32_t netId) const
{
    if (netId == 0)
        return nullptr;
    auto it = m_objects.find(netId);
    return it == m_objects.end() ? nullptr : it->second.Get();
}

// ---------------------------------------------------------------- templates

std::uint32_t NetworkReplicator::RegisterSpawnable(const std::string& templatePath)
{
    // The id is computed from the path alone, so registering the same path again changes nothing.
    // If two paths give the same id, the first keeps it.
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

// ---------------------------------------------------------------- host

bool NetworkReplicator::Spawn(GameObject& object, int ownerConnectionId)
{
    // All the checks come before the first write to the identity, so a refused spawn leaves the
    // object as it was.
    if (!m_net.isServerActive()) {
        Debug::LogError("Network: cannot spawn '" + object.name() + "': the host is not running.");
        return false;
    }
    NetworkIdentity* identity = object.GetComponent<NetworkIdentity>();
    if (!identity) {
        Debug::LogError("Network: cannot spawn '" + object.name() + "': it has no NetworkIdentity.");
        return false;
    }
    // A nonzero id alone does not prove the object is spawned: it may be left from before Clear.
    // The table must also lead back to this identity.
    if (identity->m_netId != 0 && FindIdentity(identity->m_netId) == identity) {
        Debug::LogWarning("Network: '" + object.name() + "' is already spawned.");
        return false;
    }
    if (!m_spawnables.count(identity->m_assetId)) {
        Debug::LogError("Network: cannot spawn '" + object.name() +
                        "': it is not made from a template registered with RegisterSpawnable.");
        return false;
    }
    // A negative id means the object has no owning connection, so only ids from 0 up are looked
    // up.
    if (ownerConnectionId >= 0 && !m_server.FindConnection(ownerConnectionId)) {
        Debug::LogError("Network: cannot spawn '" + object.name() + "' for connection " +
                        std::to_string(ownerConnectionId) + ", which is not connected.");
        return false;
    }
    identity->m_origin = NetworkIdentity::Origin::Spawned;
    identity->m_netId = m_nextNetId++;
    // Local ids are built from this counter, so numbering starts again at 0 with the new network
    // id.
    identity->m_localObjects = 0;
    AssignServerRoles(*identity, ownerConnectionId);
    // This has to follow AssignServerRoles, which resets m_isLocalPlayer. The connection must
    // already name the object as its player, which is why the player methods set m_player before
    // they call Spawn.
    if (const NetworkConnection* owner = m_server.FindConnection(ownerConnectionId))
        identity->m_isLocalPlayer = owner->isLocal() && owner->playerObject() == identity;
    // Registered before the hooks run, so a hook can already find the object by its id.
    m_objects[identity->m_netId] = Ref<NetworkIdentity>(identity);
    // The start hooks run before the object is sent, so values they set are in place by the time
    // its initial state is needed.
    StartOnServer(*identity);
    m_server.SendSpawn(*identity);
    return true;
}

bool NetworkReplicator::AddPlayerForConnection(NetworkConnection& connection, GameObject& player)
{
    if (connection.playerObject()) {
        Debug::LogWarning("Network: " + ConnectionName(connection) + " already has a player object.");
        return false;
    }
    NetworkIdentity* identity = player.GetComponent<NetworkIdentity>();
    // Set before Spawn, which compares the connection's player with the identity to decide on the
    // local player, as WriteSpawn does for its flag. A null identity is left for Spawn to report,
    // and the reset below then undoes this.
    connection.m_player = Ref<NetworkIdentity>(identity);
    if (!Spawn(player, connection.connectionId())) {
        connection.m_player.Reset();
        return false;
    }
    return true;
}

// Asks for the host's own player, on connection 0. It creates nothing itself: the
// onServerAddPlayer callback has to do that, and without one the call has no effect.
void NetworkReplicator::AddLocalPlayer()
{
    NetworkConnection* local = m_server.FindConnection(0);
    if (!m_net.isServerActive() || !local)
        return;
    if (local->playerObject()) {
        Debug::LogWarning("Network: the host already has its player object.");
        return;
    }
    if (m_net.onServerAddPlayer)
        m_net.onServerAddPlayer(*local);
}

// Makes a player from the template set for this and hands it to AddPlayerForConnection. Each
// failure is logged and leaves the connection without a player from this call.
void NetworkReplicator::DefaultAddPlayer(NetworkConnection& connection)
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
    // Spawn looks the asset id up among the registered templates, so an instance without one gets
    // the id of the path it was loaded from. The template still has to be registered.
    if (identity->m_assetId == 0)
        identity->m_assetId = NetworkAssetId(m_playerTemplate);
    // A refused player would otherwise stay in the scene as an object the network does not know.
    if (!AddPlayerForConnection(connection, *go))
        Destroy(go);
}

void NetworkReplicator::SpawnSceneObjects()
{
    std::vector<NetworkIdentity*> found;
    // Objects already in the table are left out, so a second call spawns only scene objects that
    // have appeared since.
    for (NetworkIdentity* id : FindObjectsOfType<NetworkIdentity>(true))
        if (id->m_sceneId != 0 && FindIdentity(id->m_netId) != id)
            found.push_back(id);
    // Scene id order, so every run of the host hands out the same ids.
    std::stable_sort(found.begin(), found.end(), [](const NetworkIdentity* a, const NetworkIdentity* b) {
        return a->m_sceneId < b->m_sceneId;
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
        NetworkIdentity& id = *found[i];
        // Sorting has put equal ids next to each other. For scene ids 3, 5, 5 the second 5 is
        // skipped; a third would be too, because it is compared with its neighbour even if that
        // one was skipped.
        if (i > 0 && found[i - 1]->m_sceneId == id.m_sceneId) {
            Debug::LogError("Network: '" + id.gameObject().name() + "' has the same scene id (" +
                            std::to_string(id.m_sceneId) + ") as another object; it stays unspawned.");
            continue;
        }
        id.m_origin = NetworkIdentity::Origin::Scene;
        id.m_netId = m_nextNetId++;
        id.m_localObjects = 0;
        // With no owning connection, authority stays with the host.
        AssignServerRoles(id, -1);
        m_objects[id.m_netId] = Ref<NetworkIdentity>(&id);
        StartOnServer(id);
        m_server.SendSpawn(id);
    }
}

// Builds the spawn message for one receiver. The flags depend on who that is, so a message made
// for one connection must not be reused for another. On false the message has been cleared and
// holds nothing to send.
bool NetworkReplicator::WriteSpawn(const NetworkConnection& to, NetworkIdentity& identity,
                                   NetworkWriter& message)
{
    std::uint8_t flags = 0;
    if (identity.m_owner == to.connectionId())
        flags |= NetworkSpawnFlags::Authority;
    if (to.playerObject() == &identity)
        flags |= NetworkSpawnFlags::LocalPlayer;
    message.Clear();
    if (identity.m_origin == NetworkIdentity::Origin::Scene) {
        WriteMessageHeader(message, NetworkMessageType::ObjectSpawnScene);
        message.WritePackedUInt32(identity.m_sceneId);
        message.WriteNetworkId(identity.m_netId);
        message.WriteByte(flags);
    } else if (identity.m_origin == NetworkIdentity::Origin::Spawned) {
        WriteMessageHeader(message, NetworkMessageType::ObjectSpawn);
        message.WritePackedUInt32(identity.m_assetId);
        message.WriteNetworkId(identity.m_netId);
        message.WriteByte(flags);
        message.WriteVector3(identity.transform().position());
        message.WriteQuaternion(identity.transform().rotation());
    } else {
        return false; // each device makes its local objects itself
    }
    // Initial state takes in behaviours without dirty bits too, and leaves those bits set. Clients
    // that already have the object can therefore still get the pending change from
    // WriteStateUpdate.
    WriteState(identity, true, message);
    return true;
}

// Builds the message with the changes since the last update. The header is written before it is
// known whether any record follows, so on false the message must not be sent.
bool NetworkReplicator::WriteStateUpdate(NetworkIdentity& identity, NetworkWriter& message)
{
    message.Clear();
    WriteMessageHeader(message, NetworkMessageType::UpdateVars);
    message.WriteNetworkId(identity.m_netId);
    const bool wrote = WriteState(identity, false, message);
    // Clears the bits of every networked behaviour, including those that wrote nothing. The
    // changes now exist only in this message, so the same one has to serve all its receivers.
    for (const auto& c : identity.gameObject().components())
        if (auto* b = ComponentCast<NetworkBehaviour>(c.get()))
            b->ClearAllDirtyBits();
    return wrote;
}

bool NetworkReplicator::WriteState(NetworkIdentity& identity, bool initialState, NetworkWriter& out)
{
    bool wrote = false;
    std::uint32_t index = 0;
    for (const auto& c : identity.gameObject().components()) {
        auto* b = ComponentCast<NetworkBehaviour>(c.get());
        if (!b)
            continue;
        // Counted before the skip below, so the index is a position among all networked behaviours
        // and not among those written. If only the third of three has changed, its record carries
        // index 2.
        const std::uint32_t at = index++;
        if (c->IsPendingDestroy() || (!initialState && b->syncVarDirtyBits() == 0))
            continue;
        // m_record is one buffer reused for each behaviour. Its contents go into out, together
        // with the index, only if OnSerialize returns true.
        m_record.Clear();
        if (b->OnSerialize(m_record, initialState)) {
            WriteStateRecord(out, at, m_record.data());
            wrote = true;
        }
    }
    return wrote;
}

// ---------------------------------------------------------------- client

void NetworkReplicator::SpawnFromHost(std::uint32_t assetId, std::uint32_t netId, std::uint8_t flags,
                                      const glm::vec3& position, const glm::quat& rotation,
                                      NetworkReader& state)
{
    if (NetworkIdentity* known = FindIdentity(netId)) {
        // The host sends an object again when it becomes this device's player
        // once more (a lobby entry after a match); anything else is not a spawn.
        const bool nowMine = (flags & NetworkSpawnFlags::LocalPlayer) && !known->m_isLocalPlayer;
        // Accepted only for an object spawned from the same template that this message newly makes
        // the local player. A plain repeat fails on nowMine and leaves the object untouched.
        if (known->m_origin != NetworkIdentity::Origin::Spawned || known->m_assetId != assetId || !nowMine) {
            m_drops.Drop([&] {
                return "Network: dropped a spawn of network id " + std::to_string(netId) +
                       ", which already exists.";
            });
            return;
        }
        AssignClientRoles(*known, flags);
        // State goes in before the local player hooks, so they see the values just sent.
        // OnStartClient is not run again, since the object already exists here.
        ApplyState(*known, state, true);
        BecomeLocalPlayer(*known);
        return;
    }
    auto path = m_spawnables.find(assetId);
    if (path == m_spawnables.end()) {
        m_drops.Drop(
            [&] { return "Network: dropped a spawn of unknown template id " + HexId(assetId) + "."; });
        return;
    }
    const std::shared_ptr<Template> t = Resources::LoadTemplate(path->second);
    if (!t) {
        m_drops.Drop(
            [&] { return "Network: cannot spawn \"" + path->second + "\": there is no such template."; });
        return;
    }
    GameObject* go = engine::Instantiate(*t, position, rotation);
    NetworkIdentity* identity = go ? go->GetComponent<NetworkIdentity>() : nullptr;
    if (!identity) {
        m_drops.Drop(
            [&] { return "Network: cannot spawn \"" + path->second + "\": it has no NetworkIdentity."; });
        if (go)
            Destroy(go);
        return;
    }
    // Identity, roles and table entry are set before the state is applied, so OnDeserialize can
    // rely on them and can find the object by its id.
    identity->m_origin = NetworkIdentity::Origin::Spawned;
    identity->m_assetId = assetId;
    identity->m_netId = netId;
    AssignClientRoles(*identity, flags);
    m_objects[netId] = Ref<NetworkIdentity>(identity);
    if (!ApplyState(*identity, state, true)) {
        // Undoes the registration before destroying the object. The id is free at once for another
        // spawn, and IdentityDestroyed finds no entry for this identity and does nothing.
        m_objects.erase(netId);
        identity->m_netId = 0;
        Destroy(go);
        m_drops.Drop([&] {
            return "Network: dropped the spawn of \"" + path->second + "\" (network id " +
                   std::to_string(netId) + "): its initial state could not be read.";
        });
        return;
    }
    // The new object got its flag from AssignClientRoles. The older ones lose theirs before
    // OnStartLocalPlayer runs, so the hooks see a single local player.
    if (identity->m_isLocalPlayer)
        ForgetLocalPlayerBut(*identity);
    StartOnClient(*identity);
}

// Clears the flag on every other registered object. No hook tells a behaviour that its object has
// stopped being the local player.
void NetworkReplicator::ForgetLocalPlayerBut(const NetworkIdentity& player)
{
    // A device steers one player at a time: the newest.
    for (const auto& [netId, ref] : m_objects)
        if (NetworkIdentity* id = ref.Get(); id && id != &player)
            id->m_isLocalPlayer = false;
}

// Makes an already registered object the local player, on a client or on the host itself. The
// flags are settled before the hooks run, so HasLocalPlayer and m_isLocalPlayer are already right
// inside them.
void NetworkReplicator::BecomeLocalPlayer(NetworkIdentity& identity)
{
    ForgetLocalPlayerBut(identity);
    identity.m_isLocalPlayer = true;
    for (NetworkBehaviour* b : BehavioursOf(identity.gameObject()))
        b->OnStartLocalPlayer();
}

// Gives the connection another player object, whether that object is new or already spawned. The
// one it replaces is neither destroyed here nor stripped of its owner.
bool NetworkReplicator::ReplacePlayerForConnection(NetworkConnection& connection, GameObject& player)
{
    NetworkIdentity* identity = player.GetComponent<NetworkIdentity>();
    if (!identity) {
        Debug::LogError("Network: '" + player.name() + "' cannot be a player: it has no NetworkIdentity.");
        return false;
    }
    if (connection.playerObject() == identity)
        return true;
    // Kept so that a refused Spawn can put the old player back. The new one has to be set first,
    // because Spawn and WriteSpawn read the player from the connection.
    const Ref<NetworkIdentity> previous = connection.m_player;
    connection.m_player = Ref<NetworkIdentity>(identity);
    if (FindIdentity(identity->m_netId) != identity) {
        if (!Spawn(player, connection.connectionId())) {
            connection.m_player = previous;
            return false;
        }
    } else {
        // Spawned already (an entry that outlived a match): give it back its owner.
        AssignServerRoles(*identity, connection.connectionId());
        if (connection.isLocal()) {
            BecomeLocalPlayer(*identity);
        } else if (connection.isReady()) {
            // The client already knows this id. The LocalPlayer flag is what lets the repeated
            // spawn through in SpawnFromHost.
            m_server.SendSpawnTo(connection, *identity);
        } else {
            // Still loading its scene: the world it is sent on Ready brings
            // the object again, now as its player.
            connection.m_visible.erase(identity->m_netId);
        }
    }
    // Needed after the Spawn path, which marks the new player but leaves the flag on the old one.
    // After BecomeLocalPlayer it changes nothing.
    if (connection.isLocal())
        ForgetLocalPlayerBut(*identity);
    return true;
}

// Ties an object that this device's scene already holds to the host's id. Nothing is instantiated,
// so the message carries no template or position, and the scene id has to match on both sides.
void NetworkReplicator::SpawnSceneObjectFromHost(std::uint32_t sceneId, std::uint32_t netId,
                                                 std::uint8_t flags, NetworkReader& state)
{
    if (FindIdentity(netId)) {
        m_drops.Drop([&] {
            return "Network: dropped a spawn of network id " + std::to_string(netId) +
                   ", which already exists.";
        });
        return;
    }
    NetworkIdentity* identity = nullptr;
    // Objects already registered are passed over, so one that is in use under another network id
    // is not taken a second time.
    for (NetworkIdentity* id : FindObjectsOfType<NetworkIdentity>(true))
        if (id->m_sceneId == sceneId && FindIdentity(id->m_netId) != id) {
            identity = id;
            break;
        }
    if (!identity) {
        m_drops.Drop([&] {
            return "Network: dropped a spawn for scene id " + std::to_string(sceneId) +
                   ": this scene has no such object.";
        });
        return;
    }
    identity->m_origin = NetworkIdentity::Origin::Scene;
    identity->m_netId = netId;
    identity->m_localObjects = 0;
    AssignClientRoles(*identity, flags);
    m_objects[netId] = Ref<NetworkIdentity>(identity);
    // The result is not used: the object belongs to the scene, so unlike in SpawnFromHost an
    // unreadable record does not remove it.
    ApplyState(*identity, state, true);
    StartOnClient(*identity);
}

void NetworkReplicator::DestroyFromHost(std::uint32_t netId)
{
    NetworkIdentity* identity = FindIdentity(netId);
    if (!identity)
        return; // already gone here (its scene went first)
    if (identity->m_origin == NetworkIdentity::Origin::Local) {
        m_drops.Drop([] { return "Network: dropped a destroy message for a local object."; });
        return;
    }
    // Erasing first frees the id straight away, and IdentityDestroyed then returns early because
    // the table no longer leads to this identity.
    m_objects.erase(netId);
    Destroy(&identity->gameObject());
}

// Hands each record in the block to the behaviour at its index. It returns false only if a
// behaviour's reader failed; a record for a missing component or one with bytes left over is
// logged but still counts as read.
bool NetworkReplicator::ApplyState(NetworkIdentity& identity, NetworkReader& block, bool initialState)
{
    bool read = true;
    NetworkStateRecord rec;
    while (ReadStateRecord(block, rec)) {
        // OnDeserialize may have destroyed the object while handling the previous record, so this
        // is checked before its components are touched again.
        if (!identity.IsAlive())
            return read;
        NetworkBehaviour* b = BehaviourAt(identity.gameObject(), rec.behaviourIndex);
        if (!b) {
            m_drops.Drop([&] {
                return "Network: skipped a state record for " + QuotedName(identity) +
                       ": it has no networked component " + std::to_string(rec.behaviourIndex) + ".";
            });
            continue;
        }
        // Each record gets its own reader, limited to its own bytes. A behaviour that reads too
        // much or too little cannot disturb the records after it. Passing m_net as resolver lets
        // ReadGameObject work inside OnDeserialize.
        NetworkReader r(rec.bytes, &m_net);
        b->OnDeserialize(r, initialState);
        if (!r.ok()) {
            read = false;
            m_drops.Drop([&] {
                return "Network: skipped a state record for " + QuotedName(identity) + ": " + r.error() + ".";
            });
        } else if (r.remaining() != 0) {
            m_drops.Drop([&] {
                return "Network: a state record for " + QuotedName(identity) + " had " +
                       std::to_string(r.remaining()) + " bytes left over.";
            });
        }
    }
    return read;
}

bool NetworkReplicator::HasLocalPlayer() const
{
    for (const auto& [netId, ref] : m_objects)
        if (const NetworkIdentity* id = ref.Get(); id && id->m_isLocalPlayer)
            return true;
    return false;
}

// ---------------------------------------------------------------- both

void NetworkReplicator::RegisterLocalObject(NetworkIdentity& creator, NetworkIdentity& object)
{
    // An object that is already registered keeps the id it has, so calling this twice uses up no
    // number.
    if (object.m_netId != 0 && FindIdentity(object.m_netId) == &object)
        return;
    if (creator.m_netId > kMaxLocalCreatorId || creator.m_localObjects >= kMaxLocalObjects) {
        Debug::LogError("Network: '" + object.gameObject().name() + "' gets no network id: '" +
                        creator.gameObject().name() + "' cannot name more local objects.");
        return;
    }
    // The third local object of creator 5 gets kLocalIdBit | 0x50000 | 2. No message carries this
    // id, so devices agree on it only if they create the creator's local objects in the same
    // order. The counter moves on even if the id turns out to be taken.
    const std::uint32_t netId = kLocalIdBit | (creator.m_netId << 16) | creator.m_localObjects++;
    if (FindIdentity(netId)) {
        Debug::LogError("Network: '" + object.gameObject().name() + "' gets no network id: " + HexId(netId) +
                        " is taken.");
        return;
    }
    object.m_origin = NetworkIdentity::Origin::Local;
    object.m_netId = netId;
    // A local object has no owning connection, and only the host has authority over it.
    object.m_owner = -1;
    object.m_isServer = m_net.isServerActive();
    object.m_isClient = true;
    object.m_hasAuthority = m_net.isServerActive();
    object.m_isLocalPlayer = false;
    m_objects[netId] = Ref<NetworkIdentity>(&object);
}

void NetworkReplicator::IdentityDestroyed(NetworkIdentity& identity)
{
    const std::uint32_t netId = identity.m_netId;
    // Leaves early for an identity that was never registered or has been erased already. It also
    // protects an entry that now belongs to another object with the same id.
    if (FindIdentity(netId) != &identity)
        return;
    m_objects.erase(netId);
    m_server.ObjectGone(netId);
    // The table and the server are cleaned up in every mode, but only a host tells the clients.
    // Local objects are left out because each device makes its own, and DestroyFromHost refuses
    // them.
    if (m_net.mode() != NetworkMode::Host || identity.m_origin == NetworkIdentity::Origin::Local)
        return;
    m_message.Clear();
    WriteMessageHeader(m_message, NetworkMessageType::ObjectDestroy);
    m_message.WriteNetworkId(netId);
    m_server.SendToReadyClients(0, m_message);
}

// Runs a received command or client call on the object. The reader stays out here, so that after
// BadPayload its state can still explain what went wrong.
void NetworkReplicator::RunMethod(const NetworkMethod& method, NetworkIdentity& identity,
                                  std::span<const std::uint8_t> payload, const std::string& from)
{
    NetworkReader r(payload, &m_net);
    const char* what = method.kind == NetworkCallKind::Command ? "command " : "client call ";
    switch (method.invoke(identity.gameObject(), r)) {
    case NetworkInvokeResult::Done:
        return;
    case NetworkInvokeResult::NoSuchBehaviour:
        m_drops.Drop([&] {
            return "Network: dropped " + std::string(what) + method.name + " from " + from + ": " +
                   QuotedName(identity) + " has no " + method.className + ".";
        });
        return;
    case NetworkInvokeResult::BadPayload:
        m_drops.Drop([&] {
            return "Network: dropped " + std::string(what) + method.name + " from " + from +
                   ": its payload does not match its fields (" +
                   (r.ok() ? std::to_string(r.remaining()) + " bytes left over" : std::string(r.error())) +
                   ").";
        });
        return;
    }
}

// ---------------------------------------------------------------- roles

void NetworkReplicator::AssignServerRoles(NetworkIdentity& identity, int owner)
{
    identity.m_owner = owner;
    identity.m_isServer = true;
    identity.m_isClient = true; // the host's own client
    // Both -1 (no owner) and 0 (the host's own connection) give the host authority. An object
    // owned by connection 3 leaves it with that client, which learns of it through the Authority
    // flag.
    identity.m_hasAuthority = owner <= 0;
    // Always cleared here; callers that make a player set it again afterwards.
    identity.m_isLocalPlayer = false;
}

// Sets the roles from the spawn flags alone. A client is not told which connection owns an object,
// so m_owner stays -1 even for its own, and m_hasAuthority is what to test.
void NetworkReplicator::AssignClientRoles(NetworkIdentity& identity, std::uint8_t flags)
{
    identity.m_owner = -1;
    identity.m_isServer = false;
    identity.m_isClient = true;
    identity.m_hasAuthority = (flags & NetworkSpawnFlags::Authority) != 0;
    identity.m_isLocalPlayer = (flags & NetworkSpawnFlags::LocalPlayer) != 0;
}

// Every behaviour finishes OnStartServer before any gets OnStartClient, so client hooks can rely
// on what the server hooks of their siblings set up. The client hooks run as well because the host
// is also a client.
void NetworkReplicator::StartOnServer(NetworkIdentity& identity)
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

// The client half of StartOnServer. Callers apply the initial state first, so the hooks start from
// the host's values. The local player hook comes last, once every behaviour has had OnStartClient.
void NetworkReplicator::StartOnClient(NetworkIdentity& identity)
{
    const auto behaviours = BehavioursOf(identity.gameObject());
    for (NetworkBehaviour* b : behaviours)
        b->OnStartClient();
    if (identity.m_isLocalPlayer)
        for (NetworkBehaviour* b : behaviours)
            b->OnStartLocalPlayer();
}

} // namespace engine
