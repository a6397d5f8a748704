// Fighter statistics: clamps, the dead fighter's hit points, skills from 1,
// supplies, and the versus path through the host.

#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "game/actors/ACTDummyData.h"
#include "game/actors/ActorAnima.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::NetworkMessageType;
using engine::ScriptedPeer;

// Counts the bar refreshes.
class CountingData : public ACTDummyData
{
public:
    int bars = 0;
    void UpdateBar() override { ++bars; }
};

class ActorDataBaseTest : public sftest::GameTest
{
protected:
    ActorDataBaseTest()
    {
        StartArena();
        fighter = Spawn(5001, {0.0f, -1.2f});
        data = &Data(*fighter);
    }
    Actor* fighter = nullptr;
    ACTDummyData* data = nullptr;
};

TEST_F(ActorDataBaseTest, ChangesStayInsideTheirRanges)
{
    struct Case
    {
        const char* what;
        int hp, mp;
        std::function<void(ActorDataBase&)> change;
        int expectHp, expectMp;
    };
    const Case cases[] = {
        {"hp 5, cost 7", 5, 50, [](ActorDataBase& d) { d.CostHP(7); }, 0, 50},
        {"mp 95, gain 10", 300, 95, [](ActorDataBase& d) { d.AddMP(10); }, 300, 100},
        {"mp 3, loss 5", 300, 3, [](ActorDataBase& d) { d.CostMP(5); }, 300, 0},
        {"hp 90 of 300, heal 30", 90, 50, [](ActorDataBase& d) { d.AddHP(30); }, 120, 50},
        {"hp 290 of 300, heal 30", 290, 50, [](ActorDataBase& d) { d.AddHP(30); }, 300, 50},
        {"reset", 10, 10, [](ActorDataBase& d) { d.Reset(); }, 300, 100},
    };
    for (const Case& c : cases) {
        data->hp = c.hp;
        data->mp = c.mp;
        c.change(*data);
        EXPECT_EQ(data->hp, c.expectHp) << c.what;
        EXPECT_EQ(data->mp, c.expectMp) << c.what;
    }
}

TEST_F(ActorDataBaseTest, ADeadFightersHitPointsNoLongerChangeButItsEnergyDoes)
{
    data->hp = 40;
    fighter->isDeath = true;
    data->CostHP(10);
    EXPECT_EQ(data->hp, 40);
    data->mp = 20;
    data->AddMP(5);
    EXPECT_EQ(data->mp, 25);
}

TEST_F(ActorDataBaseTest, EveryChangeRefreshesTheBarsOnce)
{
    engine::GameObject* go = engine::GameObject::New("stats");
    auto* d = go->AddComponent<CountingData>();
    d->hp = d->startHP = 100;
    d->mp = d->startMP = 100;
    d->Reset();
    EXPECT_EQ(d->bars, 1);
    d->CostHP(1);
    d->CostMP(1);
    d->AddHP(1);
    d->AddMP(1);
    EXPECT_EQ(d->bars, 5);
}

TEST_F(ActorDataBaseTest, SkillsAreNumberedFromOne)
{
    data->skillAtk = {80, 110, 140};
    data->skillCostMP = {20, 30, 40};
    data->skillCT = {3, 5, 8};
    EXPECT_EQ(data->GetSkillCT(1), 3);
    EXPECT_EQ(data->GetSkillAtk(3), 140);
    EXPECT_EQ(data->GetSkillCostMP(2), 30);
    EXPECT_EQ(data->ID(), 5001);
}

TEST_F(ActorDataBaseTest, SuppliesNeedTheGroundAndNoKnockDown)
{
    Frames(1);
    EXPECT_TRUE(data->canTakeSupplies());
    fighter->isGround = false;
    EXPECT_FALSE(data->canTakeSupplies());
    fighter->isGround = true;
    // The get-up carries the tag "bigDamage".
    Anima(*fighter).PlayGetUp();
    Frames(1);
    ASSERT_TRUE(Anima(*fighter).IsStateWithTag("bigDamage"));
    EXPECT_FALSE(data->canTakeSupplies());
}

class VersusStatsTest : public sftest::GameTest
{
protected:
    VersusStatsTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartArena();
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        net->RegisterSpawnable("Role/Hero");
    }
    engine::NetworkManager* net = nullptr;
    sftest::LogCapture log;
};

TEST_F(VersusStatsTest, AClientsEnergyGainArrivesOnlyWithTheHostsClientCall)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer host(transport->Connect());
    net->StartClient(std::move(transport));
    Frames(1);
    host.Receive();
    host.SendSpawn(engine::NetworkAssetId("Role/Hero"), 7, engine::NetworkSpawnFlags::All,
                   {0.0f, -1.2f, 0.0f});
    Frames(1);
    auto* d = net->FindIdentity(7)->gameObject().GetComponent<ACTDummyData>();
    d->mp = 50;

    d->AddMP(4);
    Frames(2);
    EXPECT_EQ(d->mp, 50) << "nothing until the host answers";
    const auto sent = host.Receive();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].type(), NetworkMessageType::Command);
    EXPECT_EQ(sent[0].call()->methodId, ActorDataBase::kCmdAddMP);
    EXPECT_EQ(sent[0].call()->reader().ReadInt(), 4);

    host.SendClientRpc(ActorDataBase::kRpcAddMP, 7, 4);
    Frames(1);
    EXPECT_EQ(d->mp, 54);
    Frames(2);
    EXPECT_EQ(d->mp, 54) << "applied once";
}

TEST_F(VersusStatsTest, OnTheHostAChangeGoesToEveryCopyAtOnce)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer client(transport->Connect());
    net->SetPlayerTemplate("Role/Hero");
    net->StartHost(std::move(transport));
    net->AddLocalPlayer();
    Frames(1);
    client.SendReady();
    client.SendAddPlayer();
    Frames(1);
    client.Receive();
    auto* hostHero = net->FindConnection(0)->playerObject();
    auto* clientHero = net->FindConnection(1)->playerObject();
    ASSERT_TRUE(hostHero && clientHero);
    auto* d = hostHero->gameObject().GetComponent<ACTDummyData>();
    d->mp = 50;
    d->CostMP(20);
    EXPECT_EQ(d->mp, 30) << "the host's own copy, at once";
    d->Reset();
    EXPECT_EQ(d->mp, 100);

    // The client asks for its own hero; the host relays the call to both.
    auto* cd = clientHero->gameObject().GetComponent<ACTDummyData>();
    cd->hp = 200;
    client.SendCommand(ActorDataBase::kCmdAddHP, clientHero->netId(), 30);
    Frames(1);
    EXPECT_EQ(cd->hp, 230);
    int rpcs = 0;
    for (const auto& m : client.Receive())
        if (auto call = m.call(); call && m.type() == NetworkMessageType::ClientRpc)
            rpcs += call->methodId == ActorDataBase::kRpcAddHP ? 1 : 0;
    EXPECT_EQ(rpcs, 1);
}

TEST_F(VersusStatsTest, WithoutTheLayerAVersusChangeIsDroppedWithAnError)
{
    Actor* a = Spawn(5001, {0.0f, -1.2f});
    ACTDummyData& d = Data(*a);
    d.mp = 50;
    d.AddMP(4);
    d.Reset();
    EXPECT_EQ(d.mp, 50);
    EXPECT_GE(log.Count(engine::LogType::Error), 2);
    d.CostHP(10);
    EXPECT_EQ(d.hp, 290) << "hit points are each device's own";
}

} // namespace
