#pragma once
// Networked stand-ins for the game's classes, with the game's method ids, and
// a fixture that starts this process as host or client with a scripted peer
// as the other device.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "tests/support/EngineFixture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nettest {

// Facing, as the fighter base sends it.
class NetActor : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdSetDeriction = 0x9FBC56F2;
    static constexpr std::uint32_t kRpcSetDeriction = 0xA4B569C8;

    int dir = 1;
    void SetDriction(int d);
    void CmdSetDeriction(int d) { SendClientRpc(kRpcSetDeriction, d); }
    void RpcSetDeriction(int d) { dir = d; }
};

// Energy, as the stats component sends it.
class NetStats : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdAddMP = 0x3D4BE414;
    static constexpr std::uint32_t kRpcAddMP = 0x2E48B5FE;
    static constexpr std::uint32_t kCmdReset = 0x3E3C235F;
    static constexpr std::uint32_t kRpcReset = 0x2F38F549;

    int mp = 10;
    int resets = 0;
    void AddMP(int val);
    void Reset();
    void CmdAddMP(int val) { SendClientRpc(kRpcAddMP, val); }
    void RpcAddMP(int val) { mp += val; }
    void CmdReset() { SendClientRpc(kRpcReset); }
    void RpcReset() { ++resets; }
};

// Round readiness and damage, as the hero sends them.
class NetHero : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdSetMyRoundReady = 0xC8A6EE97;
    static constexpr std::uint32_t kCmdTakeDamage = 0xEA3E20C2;
    static constexpr std::uint32_t kRpcTakeDamage = 0x6AE9F118;

    NetHero() { SyncVar(1u, isRoundReady, &NetHero::OnMyRoundReady); }

    bool isRoundReady = false;
    std::vector<bool> readyHooks; // what the round controller was told
    std::vector<std::pair<int, glm::vec2>> damage;
    int startClient = 0;
    int startLocalPlayer = 0;
    int startServer = 0;

    void SetMyRoundReady(bool val);
    void CmdSetMyRoundReady(bool val) { SetSyncVar(isRoundReady, val); }
    void OnMyRoundReady(bool newVal)
    {
        isRoundReady = newVal;
        readyHooks.push_back(isRoundReady);
    }
    void TakeDamage(int val, glm::vec2 force) { SendCommand(kCmdTakeDamage, val, force); }
    void CmdTakeDamage(int val, glm::vec2 force) { SendClientRpc(kRpcTakeDamage, val, force); }
    void RpcTakeDamage(int val, glm::vec2 force) { damage.emplace_back(val, force); }

protected:
    void OnStartServer() override { ++startServer; }
    void OnStartClient() override { ++startClient; }
    void OnStartLocalPlayer() override { ++startLocalPlayer; }
};

// The transform report: three variables, no hooks.
class NetSync : public engine::NetworkBehaviour
{
public:
    NetSync()
    {
        SyncVar(1u, syncPos);
        SyncVar(2u, syncScale);
        SyncVar(4u, syncVelocity);
    }
    glm::vec3 syncPos{0.0f};
    glm::vec3 syncScale{0.0f};
    glm::vec2 syncVelocity{0.0f};
    void Set(const glm::vec3& p, const glm::vec3& s, const glm::vec2& v)
    {
        SetSyncVar(syncPos, p);
        SetSyncVar(syncScale, s);
        SetSyncVar(syncVelocity, v);
    }
    void SetScale(const glm::vec3& s) { SetSyncVar(syncScale, s); }
    void SetPosAndVelocity(const glm::vec3& p, const glm::vec2& v)
    {
        SetSyncVar(syncPos, p);
        SetSyncVar(syncVelocity, v);
    }
};

// The stage picture choice, as the map manager syncs it.
class NetMap : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdSendMapIndex = 0x9ECB762F;

    NetMap() { SyncVar(1u, mapIndex, &NetMap::OnMyMapIndex); }
    int mapIndex = 0;
    std::vector<int> hooks;
    bool storeThroughProperty = false; // the hook stores through SetSyncVar

    void CmdSendMapIndex(int index) { SetSyncVar(mapIndex, index); }
    void SendMapIndex(int index) { SendCommand(kCmdSendMapIndex, index); }
    void OnMyMapIndex(int newIndex)
    {
        hooks.push_back(newIndex);
        if (storeThroughProperty)
            SetSyncVar(mapIndex, newIndex);
        else
            mapIndex = newIndex;
    }
};

// Pickups that every device makes itself and names by object.
class NetSupplies : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdSpawn = 0xB50F0B3D;
    static constexpr std::uint32_t kRpcSpawn = 0xA60BDD27;
    static constexpr std::uint32_t kCmdRemoveSupplies = 0x3EDE14EF;
    static constexpr std::uint32_t kRpcRemoveSupplies = 0xE9DDCA45;

    std::vector<engine::Ref<engine::GameObject>> suppliesList;

    void SpawnSupplies(glm::vec2 pos) { SendCommand(kCmdSpawn, pos); }
    void CmdSpawn(glm::vec2 pos) { SendClientRpc(kRpcSpawn, pos); }
    void RpcSpawn(glm::vec2 pos);
    void RemoveSupplies(engine::GameObject* go) { SendCommand(kCmdRemoveSupplies, go); }
    void CmdRemoveSupplies(engine::GameObject* go) { SendClientRpc(kRpcRemoveSupplies, go); }
    void RpcRemoveSupplies(engine::GameObject* go);
};

// A lobby entry: a typed command with text, and a client call whose handler reads for itself.
class NetLobby : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdNameChanged = 0xAF9E7CB2;
    static constexpr std::uint32_t kRpcUpdateCountdown = 0x122A375B;
    std::string playerName;
    std::vector<int> countdowns;
    void CmdNameChanged(const std::string& name) { playerName = name; }
    void UpdateCountdown(int countdown) { SendClientRpc(kRpcUpdateCountdown, countdown); }
    void RpcUpdateCountdown(engine::NetworkReader& r)
    {
        const int countdown = r.ReadInt();
        if (r.ok())
            countdowns.push_back(countdown);
    }
};

inline const std::string kHeroTemplate = "Test/Hero";
inline const std::string kMapTemplate = "Test/Map";

// The hero and map templates, and the scene of the fight: a supply manager
// (scene id 1) and a second map (scene id 2) that takes commands from anyone.
void RegisterTemplates();
void BuildScene();

class NetTest : public sftest::EngineTest
{
protected:
    NetTest();

    engine::NetworkManager& net() { return *m_net; }

    // Starts this process as host with one scripted client that is ready and
    // has its player; the client's messages so far are drained.
    engine::ScriptedPeer& HostWithClient(bool addPlayer = true);
    // Starts this process as client with a scripted host; the Ready and
    // AddPlayer it sent are drained.
    engine::ScriptedPeer& ClientWithHost();

    // Messages of one type that the peer received, drained from it.
    std::vector<engine::ScriptedPeer::Message> ReceiveOfType(engine::ScriptedPeer& peer, std::uint16_t type);

    template <class T>
    T* Find(const std::string& objectName) const
    {
        engine::GameObject* go = engine::GameObject::Find(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The host's copy of the hero owned by a connection.
    engine::GameObject* PlayerOf(int connectionId) const;

    engine::NetworkManager* m_net = nullptr;
    std::unique_ptr<engine::ScriptedPeer> m_peer;
    sftest::LogCapture m_log;
};

} // namespace nettest
