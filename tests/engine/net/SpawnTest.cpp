// Spawning: scene objects and templates on every device, one player object
// per connection with its roles, destruction, leaving clients, objects each
// device makes itself, and a scene change.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace nettest;

namespace {

// Follows networked objects from spawn to removal, with the engine as host and a scripted client,
// or as client and a scripted host. Host tests read the spawn, destroy and call messages that
// reach the peer; client tests send such messages and look at the copies they make. Network ids
// tie the two sides together: scene objects take 1 and 2, the host's hero 3 and the first client's
// hero 4. Receive hands over what has arrived since the last call, so its place between steps
// decides which messages a check sees.
class Spawning : public NetTest
{
};

TEST_F(Spawning, HostSendsTheWorldToAReadyClientAndMakesItsPlayer)
{
    // Set up by hand, not through HostWithClient, so that the steps between connecting and being
    // ready can be checked. The peer must connect first, because StartHost takes the transport
    // over and leaves this pointer empty.
    auto transport = std::make_unique<MemoryTransport>();
    ScriptedPeer client(transport->Connect());
    net().StartHost(std::move(transport));
    Frames(1);
    EXPECT_TRUE(client.Receive().empty()) << "nothing before the client is ready";
    client.SendReady();
    Frames(1);

    const auto world = client.Receive();
    // Two scene objects and the host's hero. The client's own hero is missing because being ready
    // does not ask for a player; SendAddPlayer does.
    ASSERT_EQ(world.size(), 3u);
    const auto s1 = world[0].spawn(), s2 = world[1].spawn(), s3 = world[2].spawn();
    ASSERT_TRUE(s1 && s2 && s3);
    EXPECT_EQ(s1->sceneId, 1u);
    EXPECT_EQ(s1->netId, 1u);
    EXPECT_EQ(s2->sceneId, 2u);
    EXPECT_EQ(s2->netId, 2u);
    EXPECT_EQ(s3->assetId, NetworkAssetId(kHeroTemplate));
    EXPECT_EQ(s3->netId, 3u);
    // The host's hero reaches this client without authority or the local player role.
    EXPECT_EQ(s3->flags, 0);

    client.SendAddPlayer();
    Frames(1);
    const auto mine = client.Receive();
    ASSERT_EQ(mine.size(), 1u);
    const auto s4 = mine[0].spawn();
    ASSERT_TRUE(s4);
    EXPECT_EQ(s4->netId, 4u);
    // The same kind of spawn carries both roles when it goes to the connection that owns the hero.
    EXPECT_EQ(s4->flags, NetworkSpawnFlags::Authority | NetworkSpawnFlags::LocalPlayer);

    // The host's view of both heroes.
    auto* hostHero = PlayerOf(0)->GetComponent<NetworkIdentity>();
    auto* clientHero = PlayerOf(1)->GetComponent<NetworkIdentity>();
    EXPECT_TRUE(hostHero->isServer() && hostHero->isClient() && hostHero->isLocalPlayer() &&
                hostHero->hasAuthority());
    EXPECT_EQ(hostHero->ownerConnectionId(), 0);
    EXPECT_TRUE(clientHero->isServer() && clientHero->isClient());
    // The host runs server and client at once, so both heroes have those two roles, but local
    // player and authority stay with the hero's owner.
    EXPECT_FALSE(clientHero->isLocalPlayer() || clientHero->hasAuthority());
    ASSERT_TRUE(clientHero->connectionToClient());
    EXPECT_EQ(clientHero->connectionToClient()->connectionId(), 1);
    const auto* h = PlayerOf(0)->GetComponent<NetHero>();
    EXPECT_EQ(h->startServer, 1);
    EXPECT_EQ(h->startClient, 1);
    EXPECT_EQ(h->startLocalPlayer, 1);
    EXPECT_EQ(PlayerOf(1)->GetComponent<NetHero>()->startLocalPlayer, 0);

    // A second request from the same connection is logged and makes nothing, so one connection
    // cannot collect heroes.
    client.SendAddPlayer();
    Frames(1);
    EXPECT_TRUE(client.Receive().empty());
    EXPECT_TRUE(m_log.Contains("asked for a second player object"));
}

TEST_F(Spawning, ClientMakesCopiesFromTheHostsSpawnsWithTheirRoles)
{
    ScriptedPeer& host = ClientWithHost();
    NetworkWriter ready;
    ready.WriteBool(true);
    // Record 2 addresses the third networked behaviour on the hero, NetHero, after NetActor and
    // NetStats. Its state arrives inside the spawn, so it is in place when the copy is first
    // looked at.
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, {1.0f, 2.0f, 0.0f},
                   {ScriptedPeer::Record::Of(2, ready)});
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 8, 0, {5.0f, 2.0f, 0.0f});
    Frames(1);

    NetworkIdentity* mine = net().FindIdentity(7);
    NetworkIdentity* theirs = net().FindIdentity(8);
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->transform().position(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(mine->isClient() && mine->isLocalPlayer() && mine->hasAuthority());
    EXPECT_FALSE(mine->isServer());
    EXPECT_FALSE(theirs->isLocalPlayer() || theirs->hasAuthority() || theirs->isServer());
    const auto* hero = mine->GetComponent<NetHero>();
    EXPECT_TRUE(hero->isRoundReady);
    EXPECT_TRUE(hero->readyHooks.empty()) << "the initial state is stored without the hook";
    EXPECT_EQ(hero->startClient, 1);
    EXPECT_EQ(hero->startLocalPlayer, 1);
    EXPECT_EQ(hero->startServer, 0);
    EXPECT_EQ(theirs->GetComponent<NetHero>()->startLocalPlayer, 0);

    host.SendDestroy(8);
    Frames(1);
    EXPECT_FALSE(net().FindIdentity(8));
    // Hero 7 is the one left; destroying 8 removed the object itself and not just its id.
    EXPECT_EQ(FindObjectsOfType<NetHero>().size(), 1u);
}

TEST_F(Spawning, HostTellsClientsWhenASpawnedObjectGoes)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* map = Instantiate(*Resources::LoadTemplate(kMapTemplate));
    ASSERT_TRUE(net().Spawn(*map));
    // The id is kept now because the object is gone by the time the destroy message is compared
    // with it.
    const std::uint32_t id = map->GetComponent<NetworkIdentity>()->netId();
    // Spawn sends at once, so no frame is needed before reading. The destroy message below is read
    // after a frame.
    const auto spawned = client.Receive();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].spawn()->netId, id);

    Destroy(map);
    Frames(1);
    const auto gone = ReceiveOfType(client, NetworkMessageType::ObjectDestroy);
    ASSERT_EQ(gone.size(), 1u);
    NetworkReader r = gone[0].body();
    EXPECT_EQ(r.ReadNetworkId(), id);
    EXPECT_FALSE(net().FindIdentity(id));
}

TEST_F(Spawning, OnlyObjectsOfRegisteredTemplatesCanBeSpawned)
{
    HostWithClient(false);
    GameObject* loose = GameObject::New("loose");
    // An identity component alone is not enough. Clients build their copy from a registered
    // template, and this object comes from none, so Spawn refuses it and its id stays 0.
    loose->AddComponent<NetworkIdentity>();
    EXPECT_FALSE(net().Spawn(*loose));
    EXPECT_EQ(loose->GetComponent<NetworkIdentity>()->netId(), 0u);
    EXPECT_TRUE(m_log.Contains("it is not made from a template registered with RegisterSpawnable"));
}

TEST_F(Spawning, ALeavingClientTakesItsObjectsWithIt)
{
    ScriptedPeer& client = HostWithClient();
    std::vector<int> left;
    net().serverDisconnected().Add([&](int id) { left.push_back(id); });
    // The reference turns false once its object is destroyed, so it can be tested after the frame,
    // where a plain pointer would dangle.
    Ref<GameObject> clientHero(PlayerOf(1));
    client.Disconnect();
    Frames(1);
    EXPECT_EQ(left, std::vector<int>{1});
    EXPECT_FALSE(clientHero);
    EXPECT_TRUE(PlayerOf(0));
    // The connection left is the host's own, number 0, which still has its player.
    EXPECT_EQ(net().connections().size(), 1u);
}

TEST_F(Spawning, ClientStopsWhenTheHostGoesAndKeepsItsObjects)
{
    ScriptedPeer& host = ClientWithHost();
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
    Frames(1);
    int lost = 0;
    net().clientDisconnected().Add([&] { ++lost; });
    host.Disconnect();
    Frames(1);
    // Losing the host is reported once, and the layer goes back to inactive by itself, with no
    // call to Stop.
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(net().mode(), NetworkMode::Inactive);
    auto heroes = FindObjectsOfType<NetHero>();
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_TRUE(heroes[0]->isLocalPlayer()) << "the fight scene stays as it was";
    // The hero keeps its roles, but with the layer inactive the command is dropped with a logged
    // error.
    heroes[0]->GetComponent<NetStats>()->AddMP(3);
    EXPECT_TRUE(m_log.Contains("Command CmdAddMP called without an active client"));
}

// Pickups: every device makes its own on the host's client call; a reference
// to one names the same pickup everywhere.
TEST_F(Spawning, ObjectsEachDeviceMakesItselfShareTheirIds)
{
    ScriptedPeer& client = HostWithClient(false);
    auto* supplies = Find<NetSupplies>("SupplyManager");
    supplies->SpawnSupplies({1.0f, -2.0f});
    supplies->SpawnSupplies({3.0f, -0.6f});
    ASSERT_EQ(supplies->suppliesList.size(), 2u);
    // The ids count up, 0x80010000 then 0x80010001, and lie far from the small numbers given to
    // spawned objects. Both sides must number pickups in the same order, or a reference would name
    // a different one on the other side.
    EXPECT_EQ(supplies->suppliesList[0]->GetComponent<NetworkIdentity>()->netId(), 0x80010000u);
    EXPECT_EQ(supplies->suppliesList[1]->GetComponent<NetworkIdentity>()->netId(), 0x80010001u);
    // Reading the two spawn calls here also clears them, so the later check finds the removal
    // alone.
    EXPECT_EQ(ReceiveOfType(client, NetworkMessageType::ClientRpc).size(), 2u);

    supplies->RemoveSupplies(supplies->suppliesList[1].Get());
    ASSERT_EQ(supplies->suppliesList.size(), 1u);
    EXPECT_EQ(supplies->suppliesList[0]->GetComponent<NetworkIdentity>()->netId(), 0x80010000u);
    const auto removes = ReceiveOfType(client, NetworkMessageType::ClientRpc);
    ASSERT_EQ(removes.size(), 1u);
    const auto call = removes[0].call();
    EXPECT_EQ(call->methodId, NetSupplies::kRpcRemoveSupplies);
    NetworkReader r = call->reader();
    // The pickup travels as its id. The host has already taken its own copy off the list, and the
    // call still names the right one.
    EXPECT_EQ(r.ReadNetworkId(), 0x80010001u);
}

TEST_F(Spawning, AClientResolvesReferencesToObjectsItMadeItself)
{
    ScriptedPeer& host = ClientWithHost();
    // Gives the supply manager network id 1 on this client. The calls below are addressed to that
    // id and would find no object without it.
    host.SendSpawnScene(1, 1);
    Frames(1);
    auto* supplies = Find<NetSupplies>("SupplyManager");
    host.SendClientRpc(NetSupplies::kRpcSpawn, 1u, glm::vec2(1.0f, -2.0f));
    host.SendClientRpc(NetSupplies::kRpcSpawn, 1u, glm::vec2(3.0f, -0.6f));
    Frames(1);
    ASSERT_EQ(supplies->suppliesList.size(), 2u);
    // Held so that the end of the test can tell which pickup survived, not just how many.
    Ref<GameObject> first = supplies->suppliesList[0];
    EXPECT_EQ(first->transform().position(), glm::vec3(1.0f, -2.0f, 0.0f));

    // Both removals arrive in the same frame. The unknown id must neither remove a pickup nor stop
    // the valid removal behind it, so two pickups become one.
    host.SendClientRpc(NetSupplies::kRpcRemoveSupplies, 1u, 0x80010099u); // no such pickup: reads as none
    host.SendClientRpc(NetSupplies::kRpcRemoveSupplies, 1u, 0x80010001u);
    Frames(1);
    ASSERT_EQ(supplies->suppliesList.size(), 1u);
    EXPECT_EQ(supplies->suppliesList[0], first);
}

TEST_F(Spawning, ASceneChangeWaitsForTheClientToBeReadyAgain)
{
    ScriptedPeer& client = HostWithClient();
    StartScene(3, BuildScene); // the next round's scene
    client.Receive();          // the old scene's objects went
    Frames(1);
    EXPECT_TRUE(client.Receive().empty()) << "the client has not loaded the scene yet";
    ASSERT_TRUE(PlayerOf(0)) << "the host made its player again";
    // Client 1 is still connected, but its hero went with the old scene and is not made again
    // until it asks.
    EXPECT_FALSE(PlayerOf(1));

    // The order matters: ready brings the new scene's objects, and the player request then adds
    // the client's own hero, all within one frame.
    client.SendReady();
    client.SendAddPlayer();
    Frames(1);
    std::vector<std::uint32_t> spawned;
    // Messages that are not spawns give an empty result and are skipped, so the count of four
    // covers spawns alone.
    for (const auto& m : client.Receive())
        if (auto s = m.spawn())
            spawned.push_back(s->netId);
    EXPECT_EQ(spawned.size(), 4u) << "two scene objects and two heroes";
    EXPECT_TRUE(PlayerOf(1));
}

} // namespace
