// What one peer may cost this device: a budget of messages a frame for each
// connection, a peer that keeps going over it disconnected, the objects a
// host may make on a client, spawns in range, and commands the host alone sends.

#include "tests/engine/net/NetFixture.h"

#include "engine/net/NetworkBudget.h"
#include "engine/net/NetworkMethods.h"
#include "engine/net/NetworkReplicator.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace nettest;

namespace {

// A clock the host keeps for itself, as the match timer does.
class NetClock : public NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdTick = 0x7E57C10C;
    int ticks = 0;
    void Tick() { SendCommand(kCmdTick); }
    void CmdTick() { ++ticks; }
};

[[maybe_unused]] const bool s_registered = [] {
    NetworkClass<NetClock>("NetClock").HostCommand(NetClock::kCmdTick, "CmdTick", &NetClock::CmdTick);
    return true;
}();

using PeerBudget = NetTest;

TEST_F(PeerBudget, AClientsBurstWaitsForTheNextFramesAndOneThatKeepsFloodingIsDisconnected)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* mine = PlayerOf(1);
    const std::uint32_t id = mine->GetComponent<NetworkIdentity>()->netId();
    auto* stats = mine->GetComponent<NetStats>();
    constexpr int kBudget = NetworkBudget::kMessagesPerFrame;
    constexpr int kWaiting = static_cast<int>(NetworkBudget::kMaxWaiting);
    for (int i = 0; i < 5000; ++i)
        client.SendCommand(NetStats::kCmdAddMP, id, 1);
    Frames(1);
    EXPECT_EQ(stats->mp, 10 + kBudget) << "a frame handles its budget";
    EXPECT_TRUE(m_log.Contains("dropped " + std::to_string(5000 - kBudget - kWaiting) +
                               " messages from connection 1 over its budget of 512 a frame"));

    // A burst is not a flood: what went over the budget waits, in order, and
    // the next frames handle it, and then what came behind it.
    client.SendCommand(NetStats::kCmdAddMP, id, 1);
    Frames(kWaiting / kBudget + 1);
    EXPECT_EQ(stats->mp, 10 + kBudget + kWaiting + 1);
    ASSERT_TRUE(client.connected());

    // Over frame after frame (in a second of its own): disconnected, and its objects go with it.
    Frames(61);
    int frames = 0;
    for (; frames < 2 * NetworkBudget::kFloodFrames && client.connected(); ++frames) {
        for (int i = 0; i < kBudget + 100; ++i)
            client.SendCommand(NetStats::kCmdAddMP, id, 1);
        Frames(1);
    }
    EXPECT_EQ(frames, NetworkBudget::kFloodFrames);
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(net().FindConnection(1), nullptr);
    EXPECT_TRUE(m_log.Contains("connection 1 went over its budget in 10 frames of one second; disconnected"));
    Frames(1);
    EXPECT_EQ(PlayerOf(1), nullptr);
}

TEST_F(PeerBudget, AHostMakesABoundedNumberOfObjectsOnAClientAndAFloodingHostIsLeft)
{
    ScriptedPeer& host = ClientWithHost();
    std::vector<NetworkError> errors;
    net().clientError().Add([&](NetworkError e) { errors.push_back(e); });
    for (std::uint32_t i = 0; i < 500; ++i)
        host.SendSpawn(NetworkAssetId(kHeroTemplate), 10 + i, 0, {0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(net().spawnedObjects().size(), static_cast<std::size_t>(NetworkReplicator::kMaxSpawnedObjects));
    EXPECT_TRUE(m_log.Contains("the host has 64 objects here already"));
    // One gone makes room for one more.
    host.SendDestroy(10);
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 900, 0, {0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_NE(net().FindIdentity(900), nullptr);

    for (int frame = 0; frame < 2 * NetworkBudget::kFloodFrames && net().mode() == NetworkMode::Client;
         ++frame) {
        for (int i = 0; i < NetworkBudget::kMessagesPerFrame + 1; ++i)
            host.SendClientRpc(NetStats::kRpcAddMP, 11, 1);
        Frames(1);
    }
    EXPECT_EQ(net().mode(), NetworkMode::Inactive);
    EXPECT_EQ(errors, std::vector<NetworkError>{NetworkError::BadMessage});
    EXPECT_FALSE(host.connected());
    EXPECT_TRUE(m_log.Contains("the host went over its budget in 10 frames of one second; disconnected"));
}

TEST_F(PeerBudget, ASpawnFarOffOrWithARotationThatIsNotOneIsDropped)
{
    ScriptedPeer& host = ClientWithHost();
    const std::uint32_t hero = NetworkAssetId(kHeroTemplate);
    struct Case
    {
        const char* what;
        glm::vec3 position;
        glm::quat rotation;
        bool made;
    };
    const Case cases[] = {
        {"an extreme rotation", {0, 0, 0}, glm::quat(1e15f, 0.0f, 0.0f, 1e15f), false},
        {"no rotation at all", {0, 0, 0}, glm::quat(0.0f, 0.0f, 0.0f, 0.0f), false},
        {"far off", {3e30f, 0, 0}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false},
        {"deep", {0, 0, -2e5f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false},
        {"a rotation rounded off", {5, -1, 0}, glm::quat(1.002f, 0.0f, 0.0f, 0.0f), true},
    };
    std::uint32_t netId = 20;
    for (const Case& c : cases) {
        host.SendSpawn(hero, netId, 0, c.position, {}, c.rotation);
        Frames(1);
        NetworkIdentity* made = net().FindIdentity(netId);
        EXPECT_EQ(made != nullptr, c.made) << c.what;
        if (made) {
            EXPECT_NEAR(glm::length(made->transform().rotation()), 1.0f, 1e-5f) << c.what;
        }
        ++netId;
    }
    EXPECT_TRUE(m_log.Contains("its place or its rotation is out of range"));
}

TEST_F(PeerBudget, ACommandTheHostAloneSendsIsRefusedFromEveryClient)
{
    ScriptedPeer& client = HostWithClient();
    // The second map takes commands from anyone, but not this one.
    GameObject* shared = GameObject::Find("SceneMap");
    auto* clock = shared->AddComponent<NetClock>();
    const std::uint32_t id = shared->GetComponent<NetworkIdentity>()->netId();
    client.SendCommand(NetClock::kCmdTick, id);
    Frames(1);
    EXPECT_EQ(clock->ticks, 0);
    EXPECT_TRUE(m_log.Contains("refused command CmdTick from connection 1: only the host sends it"));
    clock->Tick();
    EXPECT_EQ(clock->ticks, 1) << "the host's own runs";
}

} // namespace

TEST(NetworkBudgetTest, WhatWaitsIsHandledInTheOrderItCameAndNewMessagesQueueBehindIt)
{
    NetworkBudget budget;
    std::vector<int> handled;
    const auto message = [](int n) { return std::vector<std::uint8_t>{static_cast<std::uint8_t>(n)}; };
    int n = 0;
    for (; n < NetworkBudget::kMessagesPerFrame; ++n)
        ASSERT_TRUE(budget.Admit(message(n % 256)));
    EXPECT_FALSE(budget.Admit(message(1)));
    EXPECT_FALSE(budget.Admit(message(2)));
    EXPECT_FALSE(budget.EndFrame(0.0)) << "one frame over is no flood";
    // The next frame: a new message arrives before what waits is let go.
    EXPECT_FALSE(budget.Admit(message(3))) << "it queues behind the waiting ones";
    budget.Release([&](std::span<const std::uint8_t> m) {
        handled.push_back(m[0]);
        return true;
    });
    EXPECT_EQ(handled, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(budget.waiting(), 0u);
    EXPECT_TRUE(budget.Admit(message(4)));
}
