// Who runs a command or a client call, where, and when: the inactive layer,
// the host's shortcut, the host's own client, ownership.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace nettest;

namespace {

// Checks both ends of a call: what the engine under test does with a command or client call it
// makes, and what it does with one that a scripted peer sends. Most tests start as host or client,
// act through a hero component, step frames, then compare the component's state, the messages the
// peer received and the log. A peer's messages take effect when a frame is stepped, so checks
// placed before Frames show the state is still untouched. Heroes start with 10 mp, which is why an
// applied call of 4 reads as 14.
class SendingRules : public NetTest
{
};

// A hero made from its template but never spawned, as in single play.
GameObject* OfflineHero() { return Instantiate(*Resources::LoadTemplate(kHeroTemplate)); }

// Takes the log as a parameter so that two fixtures, one with an idle network layer and one with
// no layer, are held to the same messages and the same error count.
void ExpectInactiveDrops(const sftest::LogCapture& log)
{
    GameObject* hero = OfflineHero();
    auto* stats = hero->GetComponent<NetStats>();
    stats->AddMP(4);
    stats->Reset();
    EXPECT_EQ(stats->mp, 10);
    EXPECT_EQ(stats->resets, 0);
    EXPECT_TRUE(log.Contains("Command CmdAddMP called without an active client; nothing is sent."));
    EXPECT_TRUE(log.Contains("Command CmdReset called without an active client; nothing is sent."));

    // Calling the handler directly skips the command check, so the error now comes from the client
    // call it makes in turn.
    stats->CmdAddMP(4); // the host handler, reached where there is no server
    EXPECT_EQ(stats->mp, 10);
    EXPECT_TRUE(log.Contains("Client call RpcAddMP called without an active server; nothing is sent."));
    // Two commands and one client call give three errors. The count is exact, so an error logged
    // earlier into the same capture would fail it.
    EXPECT_EQ(log.Count(LogType::Error), 3);

    // Synchronised variables are plain fields: stored, no hook.
    auto* hero2 = hero->GetComponent<NetHero>();
    hero2->CmdSetMyRoundReady(true);
    EXPECT_TRUE(hero2->isRoundReady);
    EXPECT_TRUE(hero2->readyHooks.empty());
}

TEST_F(SendingRules, InactiveLayerDropsEveryCallWithALoggedError)
{
    ASSERT_EQ(net().mode(), NetworkMode::Inactive);
    ExpectInactiveDrops(m_log);
}

class NoNetworkLayer : public sftest::EngineTest
{
};

TEST_F(NoNetworkLayer, AnEngineWithoutTheLayerDropsCallsTheSameWay)
{
    // This fixture does not build on NetTest, so the test makes its own capture and registers the
    // templates before a hero is loaded from one.
    sftest::LogCapture log;
    RegisterTemplates();
    ExpectInactiveDrops(log);
}

TEST_F(SendingRules, OnTheHostACommandRunsAtOnceAndItsClientCallReachesEveryCopy)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* hostHero = PlayerOf(0);
    GameObject* clientHero = PlayerOf(1);
    ASSERT_TRUE(hostHero && clientHero);

    // The host takes the command path even for the client's hero: no message, no ownership test.
    clientHero->GetComponent<NetHero>()->TakeDamage(7, {2.0f, 3.0f});
    // No frame is stepped between the call and this check, so a command that was queued instead of
    // run would leave the list empty.
    const auto& damage = clientHero->GetComponent<NetHero>()->damage;
    ASSERT_EQ(damage.size(), 1u)
        << "the command ran at once and its client call reached the host's own client";
    EXPECT_EQ(damage[0].first, 7);
    EXPECT_EQ(damage[0].second, glm::vec2(2.0f, 3.0f));

    // A command message would show up here as a second entry.
    const auto sent = client.Receive();
    ASSERT_EQ(sent.size(), 1u) << "one hop: only the client call goes out";
    EXPECT_EQ(sent[0].type(), NetworkMessageType::ClientRpc);
    EXPECT_EQ(sent[0].call()->methodId, NetHero::kRpcTakeDamage);
    EXPECT_EQ(sent[0].call()->netId, clientHero->GetComponent<NetworkIdentity>()->netId());
}

TEST_F(SendingRules, OnTheHostRoundReadyReachesTheHookBeforeAnyMessage)
{
    ScriptedPeer& client = HostWithClient();
    auto* hero = PlayerOf(0)->GetComponent<NetHero>();

    hero->SetMyRoundReady(true);
    // The hook has run inside the call itself, and the peer has nothing yet. The new value leaves
    // with the next frame as a variable update, not as a call.
    EXPECT_EQ(hero->readyHooks, std::vector<bool>{true});
    EXPECT_TRUE(hero->isRoundReady);
    EXPECT_TRUE(client.Receive().empty());

    Frames(1);
    const auto updates = ReceiveOfType(client, NetworkMessageType::UpdateVars);
    ASSERT_EQ(updates.size(), 1u);
    const auto u = updates[0].update();
    ASSERT_TRUE(u);
    ASSERT_EQ(u->records.size(), 1u);
    EXPECT_EQ(u->records[0].behaviourIndex, 2u); // NetActor, NetStats, then NetHero
    EXPECT_EQ(u->records[0].bytes, (std::vector<std::uint8_t>{0x01, 0x01}));
}

TEST_F(SendingRules, AClientCallFromTheHostChangesItsOwnCopyOnceAndGoesToTheClient)
{
    ScriptedPeer& client = HostWithClient();
    auto* stats = PlayerOf(0)->GetComponent<NetStats>();
    stats->AddMP(4);
    EXPECT_EQ(stats->mp, 14);
    // Two more frames give a looped-back copy of the call time to arrive. If the host applied it
    // again, mp would be 18.
    Frames(2);
    EXPECT_EQ(stats->mp, 14);
    const auto calls = ReceiveOfType(client, NetworkMessageType::ClientRpc);
    ASSERT_EQ(calls.size(), 1u);
    const auto call = calls[0].call();
    EXPECT_EQ(call->methodId, NetStats::kRpcAddMP);
    NetworkReader r = call->reader();
    EXPECT_EQ(r.ReadInt(), 4);
}

TEST_F(SendingRules, AClientsCommandRunsOnTheHostAndComesBackAsOneClientCall)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* clientHero = PlayerOf(1);
    const std::uint32_t id = clientHero->GetComponent<NetworkIdentity>()->netId();

    client.SendCommand(NetStats::kCmdAddMP, id, 4);
    // The command has been sent but no frame has handled it, so mp is still 10.
    EXPECT_EQ(clientHero->GetComponent<NetStats>()->mp, 10);
    Frames(1);
    // The handler makes a client call, and that call does the adding: 10 + 4 = 14. A handler that
    // also added for itself would give 18.
    EXPECT_EQ(clientHero->GetComponent<NetStats>()->mp, 14) << "the host's copy, through its own client";
    const auto calls = ReceiveOfType(client, NetworkMessageType::ClientRpc);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].call()->methodId, NetStats::kRpcAddMP);
    EXPECT_EQ(calls[0].call()->netId, id);
}

TEST_F(SendingRules, OnAClientAChangeTakesEffectOnlyWhenTheHostsCallArrives)
{
    ScriptedPeer& host = ClientWithHost();
    // The flags give this device authority over the hero. Without it AddMP would be stopped before
    // anything was sent, as a later test shows.
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
    Frames(1);
    auto* stats = net().FindIdentity(7)->GetComponent<NetStats>();

    stats->AddMP(4);
    // The scripted host does not answer by itself, so these frames show that the client does not
    // apply its own change ahead of the reply.
    Frames(3);
    EXPECT_EQ(stats->mp, 10);
    const auto sent = host.Receive();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].type(), NetworkMessageType::Command);
    EXPECT_EQ(sent[0].call()->methodId, NetStats::kCmdAddMP);

    host.SendClientRpc(NetStats::kRpcAddMP, 7, 4);
    EXPECT_EQ(stats->mp, 10) << "messages are handled in the frame's network phase";
    Frames(1);
    EXPECT_EQ(stats->mp, 14);
    // Further frames must not apply the same call again.
    Frames(2);
    EXPECT_EQ(stats->mp, 14);
}

TEST_F(SendingRules, TheHostRefusesCommandsForObjectsTheSenderDoesNotOwn)
{
    ScriptedPeer& client = HostWithClient();
    auto* hostStats = PlayerOf(0)->GetComponent<NetStats>();
    // The scene's two objects take ids 1 and 2, so the host's hero gets 3, the id the log line
    // below names.
    const std::uint32_t hostHeroId = PlayerOf(0)->GetComponent<NetworkIdentity>()->netId();

    client.SendCommand(NetStats::kCmdAddMP, hostHeroId, 50);
    client.SendCommand(NetSupplies::kCmdSpawn, 1u, glm::vec2(0.0f)); // the supply manager: the host's only
    Frames(1);
    EXPECT_EQ(hostStats->mp, 10);
    EXPECT_TRUE(Find<NetSupplies>("SupplyManager")->suppliesList.empty());
    // A refused command stops before its handler, so no client call comes out of it either.
    EXPECT_TRUE(client.Receive().empty());
    EXPECT_TRUE(m_log.Contains("refused command CmdAddMP for 'Hero' (network id 3) from connection 1"));
    EXPECT_TRUE(m_log.Contains("refused command CmdSpawn"));

    // An object that takes commands from any client.
    client.SendCommand(NetMap::kCmdSendMapIndex, 2u, 4);
    Frames(1);
    // Id 2 is the scene map. The same connection that was refused twice above gets through here
    // without owning the object.
    EXPECT_EQ(Find<NetMap>("SceneMap")->mapIndex, 4);
}

TEST_F(SendingRules, AClientSendsNoCommandForAnObjectItHasNoAuthorityOver)
{
    ScriptedPeer& host = ClientWithHost();
    // Flags of 0 make a copy without authority, so AddMP is stopped on this device and the host
    // gets no message to refuse.
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 8, 0, glm::vec3(0.0f));
    Frames(1);
    net().FindIdentity(8)->GetComponent<NetStats>()->AddMP(4);
    EXPECT_TRUE(host.Receive().empty());
    EXPECT_TRUE(
        m_log.Contains("Command CmdAddMP for 'Hero' is not sent: this device has no authority over it."));
}

TEST_F(SendingRules, ArrivalsOnTheWrongSideAreDropped)
{
    {
        // The inner block ends the use of this peer before the layer is stopped and started again
        // in the other role.
        ScriptedPeer& client = HostWithClient();
        auto* hostStats = PlayerOf(0)->GetComponent<NetStats>();
        client.SendClientRpc(NetStats::kRpcAddMP, 3u, 50);
        Frames(1);
        EXPECT_EQ(hostStats->mp, 10);
        EXPECT_TRUE(
            m_log.Contains("dropped a ClientRpc message from connection 1: only the host sends those"));
    }
    net().Stop();
    ScriptedPeer& host = ClientWithHost();
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
    Frames(1);
    // The client has authority over hero 7, yet the command is still dropped: authority lets a
    // device send commands, while running them takes an active server.
    host.SendCommand(NetStats::kCmdAddMP, 7u, 50);
    Frames(1);
    EXPECT_EQ(net().FindIdentity(7)->GetComponent<NetStats>()->mp, 10);
    EXPECT_TRUE(m_log.Contains("command CmdAddMP arrived on a device without an active server; dropped."));
}

TEST_F(SendingRules, AHandlerThatReadsForItselfGetsThePayloadReader)
{
    ScriptedPeer& client = HostWithClient();
    auto* lobby = PlayerOf(1)->GetComponent<NetLobby>();
    lobby->UpdateCountdown(3);
    // The host's own copy has the countdown without a frame being stepped, as with other client
    // calls made on the host.
    EXPECT_EQ(lobby->countdowns, std::vector<int>{3});
    const auto calls = ReceiveOfType(client, NetworkMessageType::ClientRpc);
    ASSERT_EQ(calls.size(), 1u);
    const auto call = calls[0].call();
    EXPECT_EQ(call->methodId, NetLobby::kRpcUpdateCountdown);
    NetworkReader r = call->reader();
    EXPECT_EQ(r.ReadInt(), 3);

    net().Stop();
    ScriptedPeer& host = ClientWithHost();
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, 0, glm::vec3(0.0f));
    // Spawn and call go out together. Messages are handled in order, so hero 7 exists by the time
    // the call is looked up, and the drop is due to the payload alone.
    host.SendClientRpc(NetLobby::kRpcUpdateCountdown, 7u); // no countdown
    Frames(1);
    // A failed read must not reach the list as a made-up countdown such as 0.
    EXPECT_TRUE(net().FindIdentity(7)->GetComponent<NetLobby>()->countdowns.empty());
    EXPECT_TRUE(
        m_log.Contains("dropped client call RpcUpdateCountdown from the host: its payload does not match"));
}

} // namespace
