#pragma once
// The host's record of one client: the host's own client (id 0, reached in
// memory) or a remote one (the transport's connection id). A client is ready
// once it has its scene and has asked for the world; only ready clients are
// sent spawns, client calls and state.

#include "engine/core/Object.h"
#include "engine/net/NetworkBudget.h"

#include <cstdint>
#include <set>

namespace engine {

class NetworkIdentity;

class NetworkConnection
{
public:
    NetworkConnection(int connectionId, bool isLocal) : m_id(connectionId), m_local(isLocal) {}

    int connectionId() const { return m_id; }
    // The host's own client.
    bool isLocal() const { return m_local; }
    bool isReady() const { return m_ready; }
    // Its player object, empty until one is added (and once it is destroyed).
    NetworkIdentity* playerObject() const { return m_player.Get(); }

private:
    friend class NetworkServer;     // readiness
    friend class NetworkReplicator; // the player object
    int m_id;
    bool m_local;
    bool m_ready = false;
    Ref<NetworkIdentity> m_player;
    std::set<std::uint32_t> m_visible; // network ids it has been sent and still has
    NetworkBudget m_budget;            // what it sent this frame
};

} // namespace engine
