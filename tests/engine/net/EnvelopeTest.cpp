// The game's commands and client calls, byte for byte as they leave the
// device.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace nettest;

namespace {

using Bytes = std::vector<std::uint8_t>;

class Envelope : public NetTest
{
protected:
    // This process as client, owning hero 7, as the scripted host made it.
    GameObject* ClientHero7()
    {
        // The peer plays the host and picks the net id itself, so the 7 in the expected bytes is
        // certain. Returns null if the spawn did not arrive, which the tests assert.
        ScriptedPeer& host = ClientWithHost();
        host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
        Frames(1);
        NetworkIdentity* id = net().FindIdentity(7);
        return id ? &id->gameObject() : nullptr;
    }
};

TEST_F(Envelope, CommandSetDerictionLeftForNetworkId7)
{
    GameObject* hero = ClientHero7();
    ASSERT_TRUE(hero);
    hero->GetComponent<NetActor>()->SetDriction(-1);

    // Packed numbers go out seven bits at a time, lowest first, with the top bit set while more
    // follow. The 32 one bits of -1 become four bytes of 0xFF and a last 0x0F for the four bits
    // left over.
    const auto sent = m_peer->Receive();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channel, 0);
    // length 0 | type 5 | 0x9FBC56F2 packed | net id 7 | -1 as 4294967295 packed
    EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x00, 0x05, 0x00, 0xF2, 0xAD, 0xF1, 0xFD, 0x09, 0x07, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0x0F}));
    const auto call = sent[0].call();
    ASSERT_TRUE(call);
    // The reader starts behind the method id and the net id, at the first argument.
    NetworkReader payload = call->reader();
    EXPECT_EQ(payload.ReadInt(), -1);
    EXPECT_EQ(hero->GetComponent<NetActor>()->dir, 1)
        << "a client turns only when the host's call comes back";
}

TEST_F(Envelope, CommandTakeDamageCarriesAnIntAndAVector2)
{
    GameObject* hero = ClientHero7();
    ASSERT_TRUE(hero);
    // The int is packed, so 12 takes the single byte 0x0C. The floats are not: each is four raw
    // bytes, lowest first, and 1.5f (0x3FC00000) leaves as 00 00 C0 3F.
    hero->GetComponent<NetHero>()->TakeDamage(12, glm::vec2(1.5f, -2.25f));

    const auto sent = m_peer->Receive();
    ASSERT_EQ(sent.size(), 1u);
    // type 5 | 0xEA3E20C2 | id 7 | 12 | x 1.5f | y -2.25f
    EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x00, 0x05, 0x00, 0xC2, 0xC1, 0xF8, 0xD1, 0x0E, 0x07, 0x0C, 0x00,
                                    0x00, 0xC0, 0x3F, 0x00, 0x00, 0x10, 0xC0}));
}

TEST_F(Envelope, ClientRpcAddMPFromTheHost)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* hostHero = PlayerOf(0);
    ASSERT_TRUE(hostHero);
    ASSERT_EQ(hostHero->GetComponent<NetworkIdentity>()->netId(), 3u) << "scene objects 1 and 2 come first";

    hostHero->GetComponent<NetStats>()->AddMP(5);

    const auto sent = client.Receive();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channel, 0);
    // type 2 | 0x2E48B5FE | id 3 | 5
    EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x00, 0x02, 0x00, 0xFE, 0xEB, 0xA2, 0xF2, 0x02, 0x03, 0x05}));
}

TEST_F(Envelope, TheLobbyKickIsAnEmptyMessageOfType48)
{
    ScriptedPeer& client = HostWithClient(false);
    // An empty writer adds no body, so only the four header bytes leave, with type 48 as 0x30
    // 0x00.
    EXPECT_TRUE(net().SendToClient(1, 48, NetworkWriter()));
    const auto sent = client.Receive();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x00, 0x30, 0x00}));
}

} // namespace
