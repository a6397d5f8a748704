// A hostile peer against a live versus fight scene, through the in-memory
// transport: nothing it sends crashes the device, makes more than a round's
// worth of objects, or keeps it busy; a peer that keeps flooding is cut off.

#include "content/scenes/FightTimerSupplies.h"
#include "engine/core/GameObject.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkBudget.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkReplicator.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/stage/SupplyManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using engine::NetworkAssetId;
using engine::ScriptedPeer;

class HostilePeerTest : public sftest::GameTest
{
protected:
    HostilePeerTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartFight();
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        net->RegisterSpawnable("Role/Hero");
        net->SetPlayerTemplate("Role/Hero");
    }
    // This device hosts; the peer is the client, ready, with its hero.
    ScriptedPeer& Host()
    {
        auto transport = std::make_unique<engine::MemoryTransport>();
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->StartHost(std::move(transport));
        net->AddLocalPlayer();
        Frames(1);
        peer->SendReady();
        peer->SendAddPlayer();
        Frames(2);
        peer->Receive();
        return *peer;
    }
    // This device is the client; the peer is the host, which has sent the supply manager.
    ScriptedPeer& Join()
    {
        auto transport = std::make_unique<engine::MemoryTransport>();
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->StartClient(std::move(transport));
        Frames(1);
        peer->SendSpawnScene(content::kSupplyManagerSceneId, kSuppliesId);
        Frames(1);
        peer->Receive();
        return *peer;
    }
    int Heroes() const { return static_cast<int>(engine::FindObjectsOfType<ACTHero>().size()); }

    static constexpr std::uint32_t kSuppliesId = 2;
    engine::NetworkManager* net = nullptr;
    std::unique_ptr<ScriptedPeer> peer;
    sftest::LogCapture log;
};

TEST_F(HostilePeerTest, AClientSpawnsNoSuppliesAndAClientThatFloodsIsCutOff)
{
    // 5,000 pickups asked for in one frame once took the host 13 s to get over.
    ScriptedPeer& client = Host();
    SupplyManager& supplies = *SupplyManager::share;
    for (int i = 0; i < 5000; ++i)
        client.SendCommand(SupplyManager::kCmdSpawn, supplies.netId(), glm::vec2(1.0f, -2.0f));
    Frames(1);
    EXPECT_TRUE(supplies.suppliesList.empty());
    for (const auto& m : client.Receive())
        EXPECT_FALSE(m.call() && m.call()->methodId == SupplyManager::kRpcSpawn);
    EXPECT_TRUE(log.Contains("refused command CmdSpawn from connection 1: only the host sends it"));
    EXPECT_TRUE(client.connected()) << "one burst is not a flood";

    // 20,000 a frame: dropped unread past the budget, then the client is gone.
    for (int frame = 0; frame < 2 * engine::NetworkBudget::kFloodFrames && client.connected(); ++frame) {
        for (int i = 0; i < 20000; ++i)
            client.SendCommand(SupplyManager::kCmdSpawn, supplies.netId(), glm::vec2(1.0f, -2.0f));
        Frames(1);
    }
    EXPECT_FALSE(client.connected());
    EXPECT_TRUE(supplies.suppliesList.empty());
    // The host plays on alone.
    supplies.SpawnSupplies();
    Frames(1);
    EXPECT_EQ(supplies.suppliesList.size(), 1u);
}

TEST_F(HostilePeerTest, ASpawnWithAnExtremeRotationIsDroppedNotACrash)
{
    // Once the client aborted in Box2D's polygon assertion on this one packet.
    ScriptedPeer& host = Join();
    const std::uint32_t hero = NetworkAssetId("Role/Hero");
    host.SendSpawn(hero, 3, 0, {1.0f, -1.2f, 0.0f}, {}, glm::quat(1e15f, 3e14f, 0.0f, 1e15f));
    host.SendSpawn(hero, 4, 0, {1e30f, -1.2f, 0.0f});
    Frames(3);
    EXPECT_EQ(net->FindIdentity(3), nullptr);
    EXPECT_EQ(net->FindIdentity(4), nullptr);
    EXPECT_EQ(Heroes(), 0);

    // A real one still comes, with its colliders in the world.
    host.SendSpawn(hero, 5, 0, {1.0f, -1.2f, 0.0f});
    Frames(3);
    ASSERT_NE(net->FindIdentity(5), nullptr);
    const auto* copy = net->FindIdentity(5)->gameObject().GetComponentInChildren<engine::BoxCollider2D>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->attachedRigidbody());
}

TEST_F(HostilePeerTest, AHostThatSpawnsHundredsOfHeroesMakesABoundedFew)
{
    ScriptedPeer& host = Join();
    for (std::uint32_t i = 0; i < 500; ++i)
        host.SendSpawn(NetworkAssetId("Role/Hero"), 10 + i, 0,
                       {1.0f + static_cast<float>(i % 8), -1.2f, 0.0f});
    Frames(2);
    EXPECT_EQ(Heroes(), engine::NetworkReplicator::kMaxSpawnedObjects);
    EXPECT_EQ(net->mode(), engine::NetworkMode::Client);
}

TEST_F(HostilePeerTest, TheHostsPickupsAreARoundsWorthOnTheStreet)
{
    ScriptedPeer& host = Join();
    SupplyManager& supplies = *SupplyManager::share;
    const ActorActiveArea& a = GameSetting::RoleActiveArea;
    for (const glm::vec2 off :
         {glm::vec2(a.right + 50.0f, a.up), glm::vec2(a.left, a.up + 3.0f), glm::vec2(1e30f, a.buttom)})
        host.SendClientRpc(SupplyManager::kRpcSpawn, kSuppliesId, off);
    Frames(1);
    EXPECT_TRUE(supplies.suppliesList.empty());
    EXPECT_TRUE(log.Contains("it is off the street"));
    for (int i = 0; i < 5000; ++i)
        host.SendClientRpc(SupplyManager::kRpcSpawn, kSuppliesId, glm::vec2(2.0f, a.up));
    Frames(1);
    EXPECT_EQ(supplies.suppliesList.size(), SupplyManager::kMaxSupplies);
}

TEST_F(HostilePeerTest, ABlowHarderThanAnyIsNotFelt)
{
    ScriptedPeer& host = Join();
    host.SendSpawn(NetworkAssetId("Role/Hero"), 3, 0, {1.0f, -1.2f, 0.0f});
    host.SendSpawn(NetworkAssetId("Role/Hero"), 4, engine::NetworkSpawnFlags::All, {5.0f, -1.2f, 0.0f});
    Frames(3);
    ACTHero* mine = net->FindIdentity(4)->gameObject().GetComponent<ACTHero>();
    ASSERT_NE(mine, nullptr);
    const int hp = mine->actorData()->GetHP();
    host.SendClientRpc(ACTHero::kRpcTakeBigDamage, 4, 10, glm::vec2(3e30f, 3e30f));
    host.SendClientRpc(ACTHero::kRpcTakeDamage, 4, -10, glm::vec2(1.0f, 1.0f));
    Frames(30);
    EXPECT_EQ(mine->actorData()->GetHP(), hp);
    EXPECT_TRUE(std::isfinite(mine->transform().position().x) &&
                std::abs(mine->transform().position().x) < 100);
    EXPECT_TRUE(log.Contains("no blow is that hard"));
}

// Figures for the notes, not a check (wall-clock times vary with the machine):
// --gtest_also_run_disabled_tests --gtest_filter='*PrintsTheHostsFrameTimes*'
TEST_F(HostilePeerTest, DISABLED_PrintsTheHostsFrameTimesUnderAFlood)
{
    for (const int flood : {5000, 20000}) {
        ScriptedPeer& client = Host();
        const std::uint32_t id = SupplyManager::share->netId();
        for (int i = 0; i < flood; ++i)
            client.SendCommand(SupplyManager::kCmdSpawn, id, glm::vec2(1.0f, -2.0f));
        const auto start = std::chrono::steady_clock::now();
        Frames(1);
        const auto first = std::chrono::steady_clock::now();
        Frames(60);
        const auto after = std::chrono::steady_clock::now();
        std::printf("%d CmdSpawn in one frame: that frame %.1f ms, the next 60 frames %.1f ms\n", flood,
                    std::chrono::duration<double, std::milli>(first - start).count(),
                    std::chrono::duration<double, std::milli>(after - first).count());
        net->Stop();
        Frames(1);
    }
}

} // namespace
