#pragma once
// Marks an object as networked: it exists once on each device and has the
// same network id on all of them. The layer fills in the id and the roles of
// this copy when the object is spawned:
//
//   isServer       this copy is the host's (the host decides for it)
//   isClient       this device's client knows the object (on the host too)
//   isLocalPlayer  it is this device's player object
//   hasAuthority   this device may send commands for it: the owner's player
//                  and, on the host, every object no client owns
//
// How an object gets its id:
//   spawned   the host made it from a registered template (SetAssetId) and
//             spawned it; every client makes its own copy from the template
//   scene     it is built with the scene on every device, with the same
//             scene id (SetSceneId) on each; the host hands out the id
//   local     each device makes it itself, in the same order, through a
//             networked behaviour of a spawned or scene object
//             (NetworkBehaviour::RegisterLocalObject)

#include "engine/core/Component.h"

#include <cstdint>
#include <string_view>

namespace engine {

class NetworkConnection;

// The template id of a resource path, the same on every device (FNV-1a of the path; never 0).
std::uint32_t NetworkAssetId(std::string_view templatePath);

class NetworkIdentity final : public Component
{
public:
    std::uint32_t netId() const { return m_netId; }
    bool isServer() const { return m_isServer; }
    bool isClient() const { return m_isClient; }
    bool isLocalPlayer() const { return m_isLocalPlayer; }
    bool hasAuthority() const { return m_hasAuthority; }

    // On the host: the connection that owns it (0 the host's own client), or -1.
    int ownerConnectionId() const { return m_owner; }
    NetworkConnection* connectionToClient() const;

    // Set by the template or scene that builds the object.
    std::uint32_t sceneId() const { return m_sceneId; }
    void SetSceneId(std::uint32_t sceneId) { m_sceneId = sceneId; }
    std::uint32_t assetId() const { return m_assetId; }
    void SetAssetId(std::uint32_t assetId) { m_assetId = assetId; }
    // The host takes commands for it from every client, not just its owner.
    bool acceptsCommandsFromAnyClient() const { return m_anyClient; }
    void SetAcceptsCommandsFromAnyClient(bool any) { m_anyClient = any; }

protected:
    void OnDestroy() override;

private:
    friend class NetworkReplicator;
    enum class Origin
    {
        None,
        Spawned,
        Scene,
        Local,
    };

    std::uint32_t m_netId = 0;
    std::uint32_t m_sceneId = 0;
    std::uint32_t m_assetId = 0;
    int m_owner = -1;
    Origin m_origin = Origin::None;
    std::uint32_t m_localObjects = 0; // objects registered through it so far
    bool m_isServer = false;
    bool m_isClient = false;
    bool m_isLocalPlayer = false;
    bool m_hasAuthority = false;
    bool m_anyClient = false;
};

} // namespace engine
