#pragma once
// The health pickups of a fight: they come in waves of three (the match timer
// asks at 75, 50 and 25 s left), each on the front or the back edge of the
// walkable area, anywhere along it, and last 25 s unless a fighter takes one.
// The boss walks to the oldest one (IsEmpty, GetFirstSupplie); while the
// oldest is off screen an arrow at the screen's edge points to it.
//
// In versus play the host chooses every position and every device makes the
// pickup itself (CmdSpawn -> RpcSpawn). Each device names its copy with the
// same network id (the spawner's local objects, in spawn order), so that a
// removal sent from either device (CmdRemoveSupplies -> RpcRemoveSupplies)
// means the same pickup on both; the removal also takes the pickup off the
// street on the device that did not see it taken. A client never spawns
// pickups: the host refuses its CmdSpawn, and a client takes RpcSpawn only
// for a place on the street while fewer than kMaxSupplies are there.

#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Template;
} // namespace engine

class SupplyManager : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdSpawn = 0xB50F0B3D;
    static constexpr std::uint32_t kCmdRemoveSupplies = 0x3EDE14EF;
    static constexpr std::uint32_t kRpcSpawn = 0xA60BDD27;
    static constexpr std::uint32_t kRpcRemoveSupplies = 0xE9DDCA45;

    static inline engine::Ref<SupplyManager> share; // set when created
    // Three waves of three: all the pickups one round has.
    static constexpr std::size_t kMaxSupplies = 9;

    std::shared_ptr<engine::Template> supplies;                // "Scene/supplies"
    std::vector<engine::Ref<engine::GameObject>> suppliesList; // live pickups, oldest first

    SupplyManager();

    // One pickup at a random place on an edge: here in single play, on every
    // device from the versus host, nothing on a versus client.
    void SpawnSupplies();
    // One pickup at pos on this device.
    void Spawn(glm::vec2 pos);
    // Forgets a pickup that is taken, expires or goes (through the host in versus play).
    void RemoveSupplies(engine::GameObject* go);
    // Points the edge arrows at the oldest pickup; runs once a second of game time.
    void CheckSupply();
    // Destroys every pickup (between versus rounds).
    void Reset();
    bool IsEmpty() const { return suppliesList.empty(); }
    // The oldest pickup; null when there is none or it has just gone.
    engine::GameObject* GetFirstSupplie() const;

    void CmdSpawn(glm::vec2 pos);
    void RpcSpawn(glm::vec2 pos);
    void CmdRemoveSupplies(engine::GameObject* go);
    void RpcRemoveSupplies(engine::GameObject* go);

    // No synchronised state.
    bool OnSerialize(engine::NetworkWriter&, bool) override { return false; }
    void OnDeserialize(engine::NetworkReader&, bool) override {}

protected:
    void Awake() override;
    void Start() override;

private:
    void Forget(const engine::GameObject* go);
};
