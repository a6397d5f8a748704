#pragma once
// The networked objects of one device: their network ids and the table that
// finds them by id, the templates clients may copy, the objects' roles, and
// the state records their networked behaviours write and read. NetworkManager
// owns it; the server side and the client side call it as messages come and go.
//
//   host    Spawn and AddPlayerForConnection give an object its id and roles
//           and start it (OnStartServer, OnStartClient, OnStartLocalPlayer);
//           SpawnSceneObjects does the same for the loaded scene's objects,
//           in scene id order. What WriteSpawn and WriteStateUpdate write, the
//           server side sends to the clients it chooses.
//   client  the client side reads the host's spawn messages and hands them
//           here: the object is made from its template (or found in the
//           scene), takes the host's id and the roles its flags give, gets
//           its initial state and starts (OnStartClient, OnStartLocalPlayer).
//           A spawned copy whose initial state cannot be read is not made:
//           it would start with values the host never had (a lobby entry in
//           a slot outside the lobby).
//   both    RegisterLocalObject names an object each device makes itself.
//
// A state record's behaviour index is the behaviour's place among the
// object's NetworkBehaviour components, those being destroyed included; a
// record for one that is not there (or is going) is skipped with a log line.

#include "engine/core/Object.h"
#include "engine/net/NetworkMethods.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkWriter.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace engine {

class GameObject;
class NetworkConnection;
class NetworkDropLog;
class NetworkIdentity;
class NetworkManager;
class NetworkServer;

class NetworkReplicator
{
public:
    NetworkReplicator(NetworkManager& net, NetworkServer& server, NetworkDropLog& drops);

    // Forgets every object (they stay in the scene with the roles they had);
    // the host's ids start again at 1.
    void Clear();
    // Forgets the entries of objects that are gone.
    void ForgetDestroyed();

    NetworkIdentity* FindIdentity(std::uint32_t netId) const;
    // By network id, so in spawn order; entries of destroyed objects read empty.
    const std::map<std::uint32_t, Ref<NetworkIdentity>>& objects() const { return m_objects; }

    // ---- templates
    std::uint32_t RegisterSpawnable(const std::string& templatePath);
    void SetPlayerTemplate(std::string templatePath) { m_playerTemplate = std::move(templatePath); }
    const std::string& playerTemplate() const { return m_playerTemplate; }

    // ---- host
    bool Spawn(GameObject& object, int ownerConnectionId);
    bool AddPlayerForConnection(NetworkConnection& connection, GameObject& player);
    void AddLocalPlayer();
    bool ReplacePlayerForConnection(NetworkConnection& connection, GameObject& player);
    // onServerAddPlayer's default: the player template, instantiated and added.
    void DefaultAddPlayer(NetworkConnection& connection);
    void SpawnSceneObjects();
    // The object's spawn message for one client, its initial state included;
    // false for local objects, which every device makes itself.
    bool WriteSpawn(const NetworkConnection& to, NetworkIdentity& identity, NetworkWriter& message);
    // The update of the object's dirty behaviours; false when none wrote
    // anything. Their dirty bits are cleared either way.
    bool WriteStateUpdate(NetworkIdentity& identity, NetworkWriter& message);

    // ---- client: what the host's messages make (their framing already checked)
    void SpawnFromHost(std::uint32_t assetId, std::uint32_t netId, std::uint8_t flags,
                       const glm::vec3& position, const glm::quat& rotation, NetworkReader& state);
    void SpawnSceneObjectFromHost(std::uint32_t sceneId, std::uint32_t netId, std::uint8_t flags,
                                  NetworkReader& state);
    void DestroyFromHost(std::uint32_t netId);
    // False when a record could not be read (it is skipped, and the rest applied).
    bool ApplyState(NetworkIdentity& identity, NetworkReader& block, bool initialState);
    bool HasLocalPlayer() const;
    // The most objects a host may have spawned on a client at once: a match
    // needs a handful (two heroes, the stage, the lobby's entries).
    static constexpr int kMaxSpawnedObjects = 64;
    int SpawnedFromHost() const;

    // ---- both
    void RegisterLocalObject(NetworkIdentity& creator, NetworkIdentity& object);
    void IdentityDestroyed(NetworkIdentity& identity);
    // Runs a command or client call on the object; `from` names the sender in log lines.
    void RunMethod(const NetworkMethod& method, NetworkIdentity& identity,
                   std::span<const std::uint8_t> payload, const std::string& from);

private:
    void AssignServerRoles(NetworkIdentity& identity, int owner);
    void AssignClientRoles(NetworkIdentity& identity, std::uint8_t flags);
    void StartOnServer(NetworkIdentity& identity);
    void StartOnClient(NetworkIdentity& identity);
    // This device's player is now `identity`: the others lose the mark, it runs OnStartLocalPlayer.
    void BecomeLocalPlayer(NetworkIdentity& identity);
    void ForgetLocalPlayerBut(const NetworkIdentity& player);
    bool WriteState(NetworkIdentity& identity, bool initialState, NetworkWriter& out);

    NetworkManager& m_net;
    NetworkServer& m_server;
    NetworkDropLog& m_drops;

    std::map<std::uint32_t, Ref<NetworkIdentity>> m_objects;
    std::uint32_t m_nextNetId = 1;
    std::map<std::uint32_t, std::string> m_spawnables; // template id -> resource path
    std::string m_playerTemplate;
    NetworkWriter m_message; // a destroy message being built
    NetworkWriter m_record;  // one behaviour's state record being built
};

} // namespace engine
