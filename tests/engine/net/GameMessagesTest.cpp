// The game's own message types (48 and up), and a connection closed from
// inside a message handler.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace nettest;

namespace {

class GameMessages : public NetTest
{
};

TEST_F(GameMessages, AKickedClientStopsAndHandlesNothingAfterIt)
{
    ScriptedPeer& host = ClientWithHost();
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
    Frames(1);
    int kicked = 0;
    // Stop runs while the layer is still handing out this frame's messages, which is the case
    // under test.
    net().SetClientHandler(48, [&](NetworkReader&) {
        ++kicked;
        net().Stop(); // as the lobby does on "Kicked by Server"
    });
    host.SendMessage(48, NetworkWriter());
    // Sent before the frame runs, so it waits right behind the kick. Had it been handled, mp would
    // be 14 and not 10.
    host.SendClientRpc(NetStats::kRpcAddMP, 7u, 4);
    Frames(1);
    EXPECT_EQ(kicked, 1);
    EXPECT_EQ(net().mode(), NetworkMode::Inactive);
    EXPECT_FALSE(host.connected());
    EXPECT_EQ(FindObjectsOfType<NetStats>()[0]->mp, 10);
}

TEST_F(GameMessages, TheHostHearsAClientsMessageAndCanDropItsConnection)
{
    ScriptedPeer& client = HostWithClient();
    std::vector<std::string> heard;
    net().SetServerHandler(50, [&](NetworkConnection& from, NetworkReader& body) {
        const std::string text = body.ReadString();
        // A body too short for its string leaves the reader not ok, and such a message is neither
        // recorded nor answered with a disconnect.
        if (!body.ok())
            return;
        heard.push_back(std::to_string(from.connectionId()) + ":" + text);
        net().Disconnect(from.connectionId());
    });
    // A Ref turns false once its object is destroyed, so the hero can be checked after the
    // connection that owned it is gone.
    Ref<GameObject> clientHero(PlayerOf(1));
    NetworkWriter body;
    body.WriteString("bye");
    client.SendMessage(50, body);
    client.SendMessage(50, body); // after the first, the connection is gone
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"1:bye"});
    EXPECT_FALSE(client.connected());
    EXPECT_FALSE(clientHero);
    EXPECT_EQ(net().connections().size(), 1u);
}

TEST_F(GameMessages, TheHostsOwnClientGetsMessagesAtOnce)
{
    HostWithClient(false);
    int local = 0;
    net().SetClientHandler(49, [&](NetworkReader& body) { local += body.ReadInt(); });
    NetworkWriter body;
    body.WriteInt(3);
    // For the host's own client the handler runs inside this call, so local is 3 before any frame
    // has passed. The peer gets the same message over the transport, once.
    net().SendToAllClients(49, body);
    EXPECT_EQ(local, 3);
    const auto sent = m_peer->Receive();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type(), 49);
}

} // namespace
