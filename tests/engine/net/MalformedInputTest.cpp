// Hostile or broken input from the other device is dropped with a log line
// and changes nothing; the connection keeps working afterwards.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace engine;
using namespace nettest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a packet: header, then the given bytes.
Bytes Packet(std::uint16_t type, Bytes body = {})
{
    // WriteMessageHeader is given the type and no body size, so more bytes can be joined onto a
    // finished packet, as the seeds of the random test do.
    NetworkWriter w;
    WriteMessageHeader(w, type);
    w.WriteBytes(body);
    return Bytes(w.data().begin(), w.data().end());
}

// Packed forms used below.
const Bytes kCmdAddMP{0x94, 0xC8, 0xAF, 0xEA, 0x03};       // 0x3D4BE414
// Seven bits go into each byte, lowest first, and the top bit is set while more bytes follow: 0xFE
// gives 0x7E, 0xEB gives 0x6B << 7, and so on up to the last byte, 2 << 28.
const Bytes kRpcAddMP{0xFE, 0xEB, 0xA2, 0xF2, 0x02};       // 0x2E48B5FE
const Bytes kCmdTakeDamage{0xC2, 0xC1, 0xF8, 0xD1, 0x0E};  // 0xEA3E20C2
const Bytes kCmdNameChanged{0xB2, 0xF9, 0xF9, 0xFC, 0x0A}; // 0xAF9E7CB2

Bytes Join(std::initializer_list<Bytes> parts)
{
    NetworkWriter w;
    for (const Bytes& p : parts)
        w.WriteBytes(p);
    return Bytes(w.data().begin(), w.data().end());
}

struct Case
{
    const char* what;
    Bytes packet;
};

class MalformedInput : public NetTest
{
protected:
    // Sends the cases one after another over the same connection, a frame for each, so damage done
    // by one case also shows in those after it. The peer must be drained beforehand, or an older
    // message would count as an answer to the first case.
    void ExpectEachDropped(ScriptedPeer& peer, const std::vector<Case>& cases,
                           const std::function<void()>& unchanged)
    {
        for (const Case& c : cases) {
            // The log keeps growing over the test, so only a rise from this count shows that this
            // case wrote a line. More than one line is accepted.
            const int before = m_log.Count(LogType::Error);
            peer.SendRaw(c.packet);
            Frames(1);
            EXPECT_GT(m_log.Count(LogType::Error), before) << c.what << ": dropped without a log line";
            EXPECT_TRUE(peer.Receive().empty()) << c.what << ": something was sent in answer";
            unchanged();
        }
    }
};

TEST_F(MalformedInput, TheHostDropsBrokenMessagesFromAClient)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* mine = PlayerOf(1);
    const std::uint8_t id = static_cast<std::uint8_t>(mine->GetComponent<NetworkIdentity>()->netId());
    // The id goes into the packets as one raw byte, which is its packed form only below 128. The
    // random test writes this same 4 into its command seeds.
    ASSERT_EQ(id, 4);
    // A good command body is the packed method id, the network id and then the fields. The
    // six-byte id still has the top bit set in its fifth byte, where a 32-bit value has to end.
    // The NaN case spells x as 0, 0, 0xC0, 0x7F, which is 0x7FC00000 with the low byte first, and
    // the cut Vector2 stops after x = 1.0. The string claims 9 letters and brings one.
    const std::vector<Case> cases = {
        {"empty packet", {}},
        {"three bytes", {0x00, 0x00, 0x05}},
        {"command without ids", Packet(NetworkMessageType::Command)},
        {"command without network id", Packet(NetworkMessageType::Command, kCmdAddMP)},
        {"packed id of six bytes",
         Packet(NetworkMessageType::Command, {0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x01, id, 4})},
        {"unknown method id", Packet(NetworkMessageType::Command, {0x01, id, 4})},
        {"client call id sent as a command", Packet(NetworkMessageType::Command, Join({kRpcAddMP, {id, 4}}))},
        {"unknown network id", Packet(NetworkMessageType::Command, Join({kCmdAddMP, {0x63, 4}}))},
        {"payload shorter than its int", Packet(NetworkMessageType::Command, Join({kCmdAddMP, {id}}))},
        {"payload longer than its fields",
         Packet(NetworkMessageType::Command, Join({kCmdAddMP, {id, 4, 0}}))},
        {"Vector2 cut short",
         Packet(NetworkMessageType::Command, Join({kCmdTakeDamage, {id, 4, 0, 0, 0x80, 0x3F}}))},
        {"NaN in a Vector2",
         Packet(NetworkMessageType::Command, Join({kCmdTakeDamage, {id, 4, 0, 0, 0xC0, 0x7F, 0, 0, 0, 0}}))},
        {"string past the end",
         Packet(NetworkMessageType::Command, Join({kCmdNameChanged, {id, 0x09, 0x00, 'a'}}))},
        {"huge string count", Packet(NetworkMessageType::Command, Join({kCmdNameChanged, {id, 0xFF, 0xFF}}))},
        {"client call from a client", Packet(NetworkMessageType::ClientRpc, Join({kRpcAddMP, {id, 4}}))},
        {"state update from a client", Packet(NetworkMessageType::UpdateVars, {id, 0x02, 0x02, 0x01, 0x01})},
        {"spawn from a client", Packet(NetworkMessageType::ObjectSpawn, {0x01, 0x09, 0x00})},
        {"destroy from a client", Packet(NetworkMessageType::ObjectDestroy, {id})},
        {"Ready with a body", Packet(NetworkMessageType::Ready, {0x01})},
        {"unknown layer type", Packet(47)},
        {"unknown game type", Packet(999, {0x01, 0x02})},
    };
    auto* stats = mine->GetComponent<NetStats>();
    auto* hero = mine->GetComponent<NetHero>();
    const auto unchanged = [&] {
        EXPECT_EQ(stats->mp, 10);
        EXPECT_TRUE(hero->damage.empty());
        EXPECT_EQ(mine->GetComponent<NetLobby>()->playerName, "");
        EXPECT_TRUE(mine->IsAlive());
    };
    ExpectEachDropped(client, cases, unchanged);

    // CmdAddMP changes nothing itself: it sends the client call, and RpcAddMP then adds the value
    // on the host's own copy too, so mp goes from 10 to 14. CmdNameChanged stores the name
    // directly.
    client.SendCommand(NetStats::kCmdAddMP, id, 4);
    client.SendCommand(NetLobby::kCmdNameChanged, id, std::string("Kai"));
    Frames(1);
    EXPECT_EQ(stats->mp, 14) << "the connection still works";
    EXPECT_EQ(mine->GetComponent<NetLobby>()->playerName, "Kai");
}

TEST_F(MalformedInput, AClientDropsBrokenMessagesFromTheHost)
{
    ScriptedPeer& host = ClientWithHost();
    // The cases below address this hero as 0x07. New objects get the id 9 where the id is not what
    // is being tested, so that a spawn is not refused merely because its id is taken.
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
    Frames(1);
    GameObject* mine = &net().FindIdentity(7)->gameObject();
    auto* stats = mine->GetComponent<NetStats>();
    auto* hero = mine->GetComponent<NetHero>();

    // The asset id is computed from the template name, so its packed bytes are written at run
    // time.
    const Bytes asset = [] {
        NetworkWriter w;
        w.WritePackedUInt32(NetworkAssetId(kHeroTemplate));
        return Bytes(w.data().begin(), w.data().end());
    }();
    const Bytes place(28, 0x00); // position zero, then a zero quaternion
    // A spawn body is the asset id, network id, flags byte, place and then records; an update body
    // is the network id and records. A record is a component index, a length and that many bytes:
    // 0x02, 0x02, 0x01, 0x01 is component 2 (NetHero, counting behaviours from 0), two bytes,
    // variable bit 1, value true. Length 1 leaves the value out, and length 3 leaves a byte over.
    // The huge length is 0xFFFFFFFF, which would wrap if added to a 32-bit position.
    const std::vector<Case> cases = {
        {"spawn of an unknown template",
         Packet(NetworkMessageType::ObjectSpawn, Join({{0x05, 0x09, 0x00}, place}))},
        {"spawn of network id 0",
         Packet(NetworkMessageType::ObjectSpawn, Join({asset, {0x00, 0x00}, place}))},
        {"spawn in the local id range",
         Packet(NetworkMessageType::ObjectSpawn, Join({asset, {0x80, 0x80, 0x84, 0x80, 0x08, 0x00}, place}))},
        {"spawn with unknown flags",
         Packet(NetworkMessageType::ObjectSpawn, Join({asset, {0x09, 0xF0}, place}))},
        {"spawn of an id that exists",
         Packet(NetworkMessageType::ObjectSpawn, Join({asset, {0x07, 0x00}, place}))},
        {"spawn cut short", Packet(NetworkMessageType::ObjectSpawn, Join({asset, {0x09, 0x00, 0x00}}))},
        {"spawn whose record runs past the end",
         Packet(NetworkMessageType::ObjectSpawn, Join({asset, {0x09, 0x00}, place, {0x02, 0x7F, 0x01}}))},
        {"spawn with a huge record length",
         Packet(NetworkMessageType::ObjectSpawn,
                Join({asset, {0x09, 0x00}, place, {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}))},
        {"scene spawn of an unknown scene id",
         Packet(NetworkMessageType::ObjectSpawnScene, {0x33, 0x09, 0x00})},
        {"scene spawn of scene id 0", Packet(NetworkMessageType::ObjectSpawnScene, {0x00, 0x09, 0x00})},
        {"update for an unknown id", Packet(NetworkMessageType::UpdateVars, {0x63, 0x02, 0x02, 0x01, 0x01})},
        {"update for a component that is not there",
         Packet(NetworkMessageType::UpdateVars, {0x07, 0x09, 0x02, 0x01, 0x01})},
        {"update record without its field", Packet(NetworkMessageType::UpdateVars, {0x07, 0x02, 0x01, 0x01})},
        {"update record with bytes left over",
         Packet(NetworkMessageType::UpdateVars, {0x07, 0x02, 0x03, 0x01, 0x01, 0x01})},
        {"update record of a bool 2", Packet(NetworkMessageType::UpdateVars, {0x07, 0x02, 0x02, 0x01, 0x02})},
        {"destroy with a trailing byte", Packet(NetworkMessageType::ObjectDestroy, {0x07, 0x00})},
        {"client call for an unknown id",
         Packet(NetworkMessageType::ClientRpc, Join({kRpcAddMP, {0x63, 4}}))},
        {"client call payload cut short", Packet(NetworkMessageType::ClientRpc, Join({kRpcAddMP, {0x07}}))},
        {"command sent to a client", Packet(NetworkMessageType::Command, Join({kCmdAddMP, {0x07, 4}}))},
        {"AddPlayer sent to a client", Packet(NetworkMessageType::AddPlayer)},
        {"game message with no handler", Packet(48)},
    };
    // A hero count of one shows that a spawn refused late, after its template was built, leaves no
    // half-made hero behind. The empty readyHooks shows that no record reached OnMyRoundReady.
    const auto unchanged = [&] {
        EXPECT_EQ(stats->mp, 10);
        EXPECT_FALSE(hero->isRoundReady);
        EXPECT_TRUE(hero->readyHooks.empty());
        EXPECT_TRUE(mine->IsAlive());
        EXPECT_EQ(FindObjectsOfType<NetHero>().size(), 1u);
    };
    ExpectEachDropped(host, cases, unchanged);

    host.SendClientRpc(NetStats::kRpcAddMP, 7u, 4);
    Frames(1);
    EXPECT_EQ(stats->mp, 14) << "the connection still works";
}

// Seeded random bytes and mutated real messages, both ways; under the
// sanitizers a stray read or write fails the run.
TEST_F(MalformedInput, RandomBytesNeverCrashTheDecoder)
{
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::uint16_t types[] = {2, 3, 4, 5, 8, 10, 35, 37, 48, 0, 1, 6, 9, 255};
    std::vector<Bytes> seeds;
    {
        // The seeds name objects that exist in one of the two runs: 4 is the client's hero on the
        // host, and 7 is the hero spawned on the client. A mutated packet can then get past the
        // lookup and into the field decoding.
        seeds.push_back(Join({Packet(5, kCmdAddMP), {0x04, 0x04}}));
        seeds.push_back(Join({Packet(5, kCmdTakeDamage), {0x04, 0x0C, 0, 0, 0xC0, 0x3F, 0, 0, 0x10, 0xC0}}));
        seeds.push_back(Join({Packet(5, kCmdNameChanged), {0x04, 0x03, 0x00, 'K', 'a', 'i'}}));
        seeds.push_back(Join({Packet(2, kRpcAddMP), {0x07, 0x04}}));
        seeds.push_back(Packet(8, {0x07, 0x02, 0x02, 0x01, 0x01, 0x03, 0x05, 0x05}));
        seeds.push_back(Packet(10, {0x02, 0x05, 0x00, 0x00, 0x01, 0x03}));
        NetworkWriter spawn;
        spawn.WritePackedUInt32(NetworkAssetId(kHeroTemplate));
        spawn.WriteNetworkId(9);
        spawn.WriteByte(0);
        spawn.WriteVector3({1, 2, 0});
        spawn.WriteQuaternion({1, 0, 0, 0});
        spawn.WriteBytes(Bytes{0x02, 0x01, 0x01, 0x03, 0x01, 0x00});
        seeds.push_back(Packet(3, Bytes(spawn.data().begin(), spawn.data().end())));
    }
    const auto randomPacket = [&](int i) {
        Bytes p;
        if (i % 2 == 0) {
            p = seeds[static_cast<std::size_t>(i / 2) % seeds.size()];
            const int flips = 1 + byte(rng) % 4;
            for (int k = 0; k < flips && !p.empty(); ++k)
                p[static_cast<std::size_t>(byte(rng)) % p.size()] = static_cast<std::uint8_t>(byte(rng));
            // A quarter of the mutated packets (64 of 256 values) are also cut. The modulus is
            // size + 1, so the new length runs from 0 to the full length and the packet never
            // grows.
            if (byte(rng) < 64)
                p.resize(static_cast<std::size_t>(byte(rng)) % (p.size() + 1));
        } else {
            p = Packet(types[static_cast<std::size_t>(byte(rng)) % std::size(types)]);
            const int n = byte(rng) % 40;
            for (int k = 0; k < n; ++k)
                p.push_back(static_cast<std::uint8_t>(byte(rng)));
        }
        return p;
    };

    {
        ScriptedPeer& client = HostWithClient();
        for (int i = 0; i < 3000; ++i) {
            client.SendRaw(randomPacket(i));
            // Up to 50 packets gather between frames. The loop's last frame comes at i = 2950, and
            // the one after the loop handles the 49 packets still waiting.
            if (i % 50 == 0)
                Frames(1);
        }
        Frames(1);
        client.Receive();
        ASSERT_TRUE(PlayerOf(1));
        auto* stats = PlayerOf(1)->GetComponent<NetStats>();
        // A mutated AddMP may have stayed valid and changed mp, so the check compares with the
        // value found here and not with 10.
        const int mp = stats->mp;
        client.SendCommand(NetStats::kCmdAddMP, 4u, 1);
        Frames(1);
        EXPECT_EQ(stats->mp, mp + 1);
    }
    // The host run has to end before the same manager starts as a client. ClientWithHost also
    // replaces the peer, so the client reference must not be used past its block.
    net().Stop();
    {
        ScriptedPeer& host = ClientWithHost();
        host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
        host.SendSpawnScene(2, 5);
        Frames(1);
        for (int i = 0; i < 3000; ++i) {
            host.SendRaw(randomPacket(i));
            if (i % 50 == 0)
                Frames(1);
        }
        Frames(1);
        NetworkIdentity* mine = net().FindIdentity(7);
        ASSERT_TRUE(mine);
        auto* stats = mine->GetComponent<NetStats>();
        const int mp = stats->mp;
        host.SendClientRpc(NetStats::kRpcAddMP, 7u, 1);
        Frames(1);
        EXPECT_EQ(stats->mp, mp + 1);
    }
    // Counted over both runs, 6000 packets in all. Without this the test would also pass if broken
    // packets were ignored in silence.
    EXPECT_GT(m_log.Count(LogType::Error), 1000);
}

} // namespace
