// Fighters in versus play: energy, healing and resets, and the facing, all
// through the host; this process is one device, a scripted peer the other.

#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "game/flow/GameSetting.h"
#include "game/versus/SyncTranform.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <vector>

namespace {

using engine::NetworkMessageType;
using engine::ScriptedPeer;

// Each test begins with no connection and picks its role itself, through a helper below or by
// pairing a MemoryTransport with a ScriptedPeer. The peer has to come from Connect() first,
// because StartHost and StartClient take the transport over by move and leave the local pointer
// empty.
class VersusFighterTest : public sftest::GameTest
{
protected:
    VersusFighterTest()
    {
        // Set ahead of the arena and the fighters, so that code reading the mode while they start
        // up already finds a versus match.
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartArena();
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        // A spawn message names its asset by id. The registration lets the client turn the id sent
        // by ClientWithHostsHero into a fighter.
        net->RegisterSpawnable("Role/Hero");
    }
    // This device hosts, with its hero; the peer is a ready client with its own.
    ScriptedPeer& HostWithClient()
    {
        auto transport = std::make_unique<engine::MemoryTransport>();
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->SetPlayerTemplate("Role/Hero");
        net->StartHost(std::move(transport));
        net->AddLocalPlayer();
        Frames(1);
        // The peer reports ready before it asks for a player. The two frames that follow let the
        // host take in both messages and answer them.
        peer->SendReady();
        peer->SendAddPlayer();
        Frames(2);
        // Receive empties the queue. The spawn traffic is dropped here, so a test's next Receive
        // holds what the test itself caused.
        peer->Receive();
        return *peer;
    }
    // This device joins a scripted host, which sends the host's hero as id 7.
    ScriptedPeer& ClientWithHostsHero()
    {
        // Ends a host that HostWithClient may have started, so one test can check the host's side
        // first and the client's side after it.
        net->Stop();
        auto transport = std::make_unique<engine::MemoryTransport>();
        // Replacing the peer destroys the previous one. A reference returned by HostWithClient
        // dangles from here on.
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->StartClient(std::move(transport));
        Frames(1);
        // The flags are 0, against NetworkSpawnFlags::All in the tests where this client commands
        // the fighter: here it merely receives calls for another player's hero.
        peer->SendSpawn(engine::NetworkAssetId("Role/Hero"), 7, 0, {1.0f, -1.2f, 0.0f});
        Frames(1);
        return *peer;
    }
    engine::NetworkManager* net = nullptr;
    std::unique_ptr<ScriptedPeer> peer;
    sftest::LogCapture log;
};

// A client's AddMP leaves its own copy alone and sends a command; the value moves when the host's
// call comes back. Here 50 stays 50 for two frames, becomes 54 with the call, and is still 54 two
// frames later.
TEST_F(VersusFighterTest, AClientsEnergyGainArrivesOnlyWithTheHostsClientCall)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer host(transport->Connect());
    net->StartClient(std::move(transport));
    Frames(1);
    host.Receive();
    host.SendSpawn(engine::NetworkAssetId("Role/Hero"), 7, engine::NetworkSpawnFlags::All,
                   {0.0f, -1.2f, 0.0f});
    Frames(1);
    auto* d = net->FindIdentity(7)->gameObject().GetComponent<ActorDataBase>();
    d->mp = 50;

    d->AddMP(4);
    Frames(2);
    EXPECT_EQ(d->mp, 50) << "nothing until the host answers";
    // Besides the transform reports of every physics step, one request.
    std::vector<ScriptedPeer::Message> sent;
    for (auto& m : host.Receive()) {
        const auto c = m.call();
        // A message that is no call gives an empty c and so counts as no report. It is kept, and
        // an unexpected message of another kind would break the count of one below.
        const bool report = c && (c->methodId == SyncTranform::kCmdProvideScaleToServer ||
                                  c->methodId == SyncTranform::kCmdProvideVelocityToServer ||
                                  c->methodId == SyncTranform::kCmdProvidePositionToServer);
        if (!report)
            sent.push_back(std::move(m));
    }
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].type(), NetworkMessageType::Command);
    EXPECT_EQ(sent[0].call()->methodId, ActorDataBase::kCmdAddMP);
    EXPECT_EQ(sent[0].call()->reader().ReadInt(), 4);

    // The scripted peer has no game logic, so the test plays the host's answer by hand, with the
    // same net id and the same amount as the request.
    host.SendClientRpc(ActorDataBase::kRpcAddMP, 7, 4);
    Frames(1);
    EXPECT_EQ(d->mp, 54);
    Frames(2);
    EXPECT_EQ(d->mp, 54) << "applied once";
}

TEST_F(VersusFighterTest, OnTheHostAChangeGoesToEveryCopyAtOnce)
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
    // Connection 0 is the host's own local player and connection 1 the remote peer.
    auto* hostHero = net->FindConnection(0)->playerObject();
    auto* clientHero = net->FindConnection(1)->playerObject();
    ASSERT_TRUE(hostHero && clientHero);
    auto* d = hostHero->gameObject().GetComponent<ActorDataBase>();
    d->mp = 50;
    // No frame runs between the call and the check: 50 - 20 = 30 has to stand as soon as CostMP
    // returns, and so does the 100 after Reset.
    d->CostMP(20);
    EXPECT_EQ(d->mp, 30) << "the host's own copy, at once";
    d->Reset();
    EXPECT_EQ(d->mp, 100);

    // The client asks for its own hero; the host relays the call to both.
    auto* cd = clientHero->gameObject().GetComponent<ActorDataBase>();
    cd->hp = 200;
    client.SendCommand(ActorDataBase::kCmdAddHP, clientHero->netId(), 30);
    Frames(1);
    // 200 + 30 = 230. The host relays the change to both devices but must apply it to its own copy
    // once; twice would give 260.
    EXPECT_EQ(cd->hp, 230);
    int rpcs = 0;
    // The queue can also hold calls from the CostMP and Reset above, which concern the other hero,
    // so the count looks for the one method.
    for (const auto& m : client.Receive())
        if (auto call = m.call(); call && m.type() == NetworkMessageType::ClientRpc)
            rpcs += call->methodId == ActorDataBase::kRpcAddHP ? 1 : 0;
    EXPECT_EQ(rpcs, 1);
}

// The mode says multiplayer but neither StartHost nor StartClient has run. AddMP and Reset are
// both refused, which makes at least two errors, and the energy stays 50 instead of becoming 54 or
// 100. CostHP takes no such route and applies at once.
TEST_F(VersusFighterTest, WithoutTheLayerAVersusChangeIsDroppedWithAnError)
{
    Actor* a = Spawn(5001, {0.0f, -1.2f});
    ActorDataBase& d = Data(*a);
    d.mp = 50;
    d.AddMP(4);
    d.Reset();
    EXPECT_EQ(d.mp, 50);
    EXPECT_GE(log.Count(engine::LogType::Error), 2);
    const int hp = d.hp;
    d.CostHP(10);
    EXPECT_EQ(d.hp, hp - 10) << "hit points are each device's own";
}

TEST_F(VersusFighterTest, AClientsTurnGoesThroughTheHostAndALeftFacingSurvivesTheWire)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer host(transport->Connect());
    net->StartClient(std::move(transport));
    Frames(1);
    host.Receive();
    host.SendSpawn(engine::NetworkAssetId("Role/Hero"), 7, engine::NetworkSpawnFlags::All,
                   {0.0f, -1.2f, 0.0f});
    Frames(1);
    Actor* a = net->FindIdentity(7)->gameObject().GetComponent<Actor>();

    a->SetDriction(ACTDriction::Left);
    EXPECT_EQ(a->m_Driction, ACTDriction::Right) << "not before the host's call";
    // Read before another frame runs: a physics step would add transform reports, and the single
    // message expected here would no longer be alone.
    const auto sent = host.Receive();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].call()->methodId, Actor::kCmdSetDeriction);
    EXPECT_EQ(sent[0].call()->reader().ReadInt(), -1);

    host.SendClientRpc(Actor::kRpcSetDeriction, 7, -1);
    Frames(1);
    EXPECT_EQ(a->m_Driction, ACTDriction::Left);
    // The facing is used as the x scale, so -1 mirrors the fighter. The comparison is exact and
    // includes the z scale of 0.
    EXPECT_EQ(a->transform().localScale(), glm::vec3(-1.0f, 1.0f, 0.0f));
}

TEST_F(VersusFighterTest, TheHostTurnsItsCopyAtOnceAndTellsTheClient)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer client(transport->Connect());
    net->SetPlayerTemplate("Role/Hero");
    net->StartHost(std::move(transport));
    net->AddLocalPlayer();
    Frames(1);
    // This peer becomes ready without asking for a player. It still has to hear of the host's
    // turn, because the call concerns the host's hero.
    client.SendReady();
    Frames(1);
    client.Receive();
    Actor* a = net->FindConnection(0)->playerObject()->gameObject().GetComponent<Actor>();
    a->SetDriction(ACTDriction::Left);
    EXPECT_EQ(a->m_Driction, ACTDriction::Left);
    int calls = 0;
    for (const auto& m : client.Receive())
        if (auto c = m.call(); c && c->methodId == Actor::kRpcSetDeriction)
            calls += c->reader().ReadInt() == -1 ? 1 : 0;
    EXPECT_EQ(calls, 1);
}

// A facing that is not 1 or -1 would scale the fighter and its colliders to
// nothing (Box2D aborts on such a shape): the host and the client refuse it.
TEST_F(VersusFighterTest, AFacingOtherThanLeftOrRightIsRefusedOnBothSides)
{
    ScriptedPeer& client = HostWithClient();
    Actor* theirs = net->FindConnection(1)->playerObject()->gameObject().GetComponent<Actor>();
    const std::uint32_t id = theirs->netId();
    // Zero, a wrong size with either sign, and a huge value: none may reach the scale.
    for (const int dir : {0, 2, -7, 1000000}) {
        client.SendCommand(Actor::kCmdSetDeriction, id, dir);
        Frames(2);
        // The scale is compared with the stored facing, so a refusal that stopped one of them but
        // let the other change would show.
        EXPECT_EQ(theirs->transform().localScale().x, static_cast<float>(theirs->m_Driction)) << dir;
        for (const auto& m : client.Receive())
            EXPECT_FALSE(m.call() && m.call()->methodId == Actor::kRpcSetDeriction) << dir << ": passed on";
    }
    EXPECT_TRUE(log.Contains("a fighter faces 1 or -1"));

    // The client's side: a host's call with such a facing does nothing either.
    ScriptedPeer& host = ClientWithHostsHero();
    Actor* copy = net->FindIdentity(7)->gameObject().GetComponent<Actor>();
    host.SendClientRpc(Actor::kRpcSetDeriction, 7, 0);
    Frames(2);
    EXPECT_NE(copy->transform().localScale().x, 0.0f);
}

TEST_F(VersusFighterTest, ReceivedChangesOfHitPointsAndEnergyAreRangeCheckedOnBothSides)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    ScriptedPeer& client = HostWithClient();
    auto* theirs = net->FindConnection(1)->playerObject()->gameObject().GetComponent<ActorDataBase>();
    const std::uint32_t id = theirs->netId();
    theirs->mp = 50;
    // The extremes would overflow if they reached the sum: 50 + kIntMax and 50 - kIntMin both lie
    // outside int. The negative amounts would turn a gain into a cost or a cost into a gain, and
    // kMaxChange + 1 is the first value beyond the limit.
    for (const auto& [method, val] :
         std::vector<std::pair<std::uint32_t, int>>{{ActorDataBase::kCmdAddMP, kIntMax},
                                                    {ActorDataBase::kCmdAddMP, -40},
                                                    {ActorDataBase::kCmdCostMP, kIntMin},
                                                    {ActorDataBase::kCmdAddHP, ActorDataBase::kMaxChange + 1},
                                                    {ActorDataBase::kCmdCostHP, -1}}) {
        client.SendCommand(method, id, val);
        Frames(1);
        EXPECT_EQ(theirs->mp, 50) << val;
        for (const auto& m : client.Receive())
            EXPECT_NE(m.type(), NetworkMessageType::ClientRpc) << val << ": passed on";
    }
    EXPECT_TRUE(log.Contains("no change of hit points or energy is that large"));
    // The control for the loop above: the same peer, fighter and method with a small amount gives
    // 50 + 4 = 54, so the refusals came from the values and not from a broken route.
    client.SendCommand(ActorDataBase::kCmdAddMP, id, 4);
    Frames(1);
    EXPECT_EQ(theirs->mp, 54) << "a change in range still goes through";

    // A client's copies take no such change from the host either.
    ScriptedPeer& host = ClientWithHostsHero();
    auto* copy = net->FindIdentity(7)->gameObject().GetComponent<ActorDataBase>();
    const int hp = copy->hp;
    for (const auto& [method, val] :
         std::vector<std::pair<std::uint32_t, int>>{{ActorDataBase::kRpcCostHP, kIntMin},
                                                    {ActorDataBase::kRpcAddHP, -500},
                                                    {ActorDataBase::kRpcCostMP, kIntMin},
                                                    {ActorDataBase::kRpcAddMP, kIntMax}}) {
        host.SendClientRpc(method, 7, val);
        Frames(1);
        EXPECT_EQ(copy->hp, hp) << val;
    }
    host.SendClientRpc(ActorDataBase::kRpcCostHP, 7, 10);
    Frames(1);
    EXPECT_EQ(copy->hp, hp - 10);
}

} // namespace
