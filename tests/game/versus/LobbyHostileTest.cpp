// A hostile device in the versus lobby is refused without harm. Against a
// hosting lobby it is a raw ENet client that builds its messages byte by
// byte; against a joined lobby it is a scripted host. Every bad message is
// followed by a good one, so the test knows the bad one has been handled
// when the good one shows.

#include "engine/core/SceneManager.h"
#include "engine/net/NetworkDropLog.h"
#include "engine/net/NetworkIdentity.h"
#include "game/flow/GameSetting.h"
#include "tests/game/versus/LobbyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace lobbytest;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The body goes straight after the header with no length and no check, so a caller can cut it
// short or add bytes that do not belong there. With no body the result is a bare header, as the
// fixture sends for Ready and AddPlayer.
Bytes Message(std::uint16_t type, const Bytes& body = {})
{
    NetworkWriter w;
    WriteMessageHeader(w, type);
    w.WriteBytes(body);
    return Bytes(w.data().begin(), w.data().end());
}

// Lays out a call as the packed method id, the target's network id and the arguments. The type is
// the caller's choice, so the same helper builds a client's command and a call that only a host
// should send. The payload is not matched to the method, which is what lets a case send a broken
// argument.
Bytes Call(std::uint16_t type, std::uint32_t methodId, std::uint32_t netId, const Bytes& payload)
{
    NetworkWriter w;
    w.WritePackedUInt32(methodId);
    w.WriteNetworkId(netId);
    w.WriteBytes(payload);
    return Message(type, Bytes(w.data().begin(), w.data().end()));
}

// Makes a well-formed string. A case that needs a length that does not fit its text writes the
// bytes by hand instead.
Bytes Text(const std::string& s)
{
    NetworkWriter w;
    w.WriteString(s);
    return Bytes(w.data().begin(), w.data().end());
}

Bytes Int(int v)
{
    NetworkWriter w;
    w.WriteInt(v);
    return Bytes(w.data().begin(), w.data().end());
}

Bytes Packed(std::uint32_t v)
{
    NetworkWriter w;
    w.WritePackedUInt32(v);
    return Bytes(w.data().begin(), w.data().end());
}

// ---------------------------------------------------------------- a hostile client

class HostileClient : public LobbyTest
{
protected:
    // Leaves a hosting lobby with two entries: the host's at 0 and the raw client's at 1. The
    // order matters: the lobby has to be listening before the client connects, and the client asks
    // for an entry only once it is connected and has said Ready. GoogleTest's ASSERT macros cannot
    // be used in a constructor, so each test asserts the entries again before using them.
    HostileClient()
    {
        UseEnetTransport();
        Press("btn_host");
        attacker.transport = EnetTransport::Connect("127.0.0.1", m_listenPort, QuickEnet());
        EXPECT_TRUE(attacker.transport);
        EXPECT_TRUE(Until([&] { return attacker.Has(TransportEvent::Type::Connected); }, 3s, Pump()));
        Send(Message(NetworkMessageType::Ready));
        Send(Message(NetworkMessageType::AddPlayer));
        EXPECT_TRUE(Until([&] { return Entry(1) != nullptr; }, 3s, Pump()));
    }

    // The closure is handed to Until so that the client's end keeps running while the host is
    // waited for. It captures the fixture, so it must not outlive the test. The Connected event
    // has to survive the erasing, because the constructor looks for it.
    std::function<void()> Pump()
    {
        return [this] {
            attacker.Pump();
            // What the host sends is not looked at; the connection's own reports are.
            std::erase_if(attacker.events,
                          [](const TransportEvent& e) { return e.type == TransportEvent::Type::Data; });
        };
    }
    void Send(const Bytes& bytes) { attacker.transport->Send(1, 0, bytes); }
    // Reads the network id at the moment of the call, so Entry(1) must exist by then.
    Bytes NameMine(const std::string& name)
    {
        return Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, Entry(1)->netId(), Text(name));
    }
    // Sends a good name for the attacker's own entry and waits until the host has it.
    bool Probe(int n, std::chrono::milliseconds limit = 3s)
    {
        // The number makes each name new. When Probe(2) waits for "probe2", the entry still reads
        // "probe1", so an earlier success cannot end the wait too soon.
        const std::string name = "probe" + std::to_string(n);
        Send(NameMine(name));
        return Until([&] { return Entry(1) && Entry(1)->playerName() == name; }, limit, Pump());
    }

    RawEnd attacker;
};

TEST_F(HostileClient, EachBadMessageIsDroppedAndTheConnectionStaysUsable)
{
    // The pointers, ids and object count are taken before the first bad message. Comparing
    // pointers later also catches an entry that was removed and made again with the same contents.
    LobbyPlayer* hosts = Entry(0);
    LobbyPlayer* mine = Entry(1);
    ASSERT_TRUE(hosts && mine);
    ASSERT_EQ(hosts->playerName(), "Player0");
    const std::uint32_t hostsId = hosts->netId();
    const std::uint32_t mineId = mine->netId();
    const std::size_t objects = net().spawnedObjects().size();

    // The first two bytes are the string's length, 65535, and only four bytes follow. A reader
    // that believed the length would run past the end of the message.
    const Bytes hugeString = {0xFF, 0xFF, 'a', 'b', 'c', 'd'};
    // The client owns slot 1 and the host slot 0, so most rows differ from a valid message in one
    // respect: the target, the direction, the length or a value. For example {1, 2} names the
    // right slot and fails on its flag alone, while {0, 1} has a good flag for a slot that is not
    // the sender's.
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a name for the host's entry",
         Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, hostsId, Text("Hacked"))},
        {"a lobby type with no handler", Message(47, {1, 2})},
        {"an unknown game type", Message(999)},
        {"the host's kick sent to the host", Message(static_cast<std::uint16_t>(LobbyManager::MsgKicked))},
        {"a scene order from a client",
         Message(NetworkMessageType::Scene, Packed(static_cast<std::uint32_t>(GameSetting::level_play)))},
        {"an unknown command id", Call(NetworkMessageType::Command, 0xDEADBEEFu, mineId, Text("x"))},
        {"a client call from a client",
         Call(NetworkMessageType::ClientRpc, LobbyPlayer::kRpcUpdateCountdown, mineId, Int(0))},
        {"a command for no object",
         Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, 999, Text("Ghost"))},
        {"a header cut short", {0x00, 0x00, 0x05}},
        {"a command without its ids", Message(NetworkMessageType::Command, {0x80})},
        {"a name cut short",
         Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, mineId, {0x0A, 0x00, 'a', 'b'})},
        {"a string that claims 65535 bytes",
         Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, mineId, hugeString)},
        {"a name of 33 bytes",
         Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, mineId, Text(std::string(33, 'A')))},
        {"a name with a line break",
         Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, mineId, Text("two\nlines"))},
        {"a ready message for slot 7", Message(NetworkMessageType::LobbyReadyToBegin, {7, 1})},
        {"a ready message for the host's slot", Message(NetworkMessageType::LobbyReadyToBegin, {0, 1})},
        {"a ready message cut short", Message(NetworkMessageType::LobbyReadyToBegin, {1})},
        {"a ready flag of 2", Message(NetworkMessageType::LobbyReadyToBegin, {1, 2})},
        {"a remove message for the host's slot", Message(NetworkMessageType::RemovePlayer, {0})},
        {"a second entry", Message(NetworkMessageType::AddPlayer)},
        {"a Ready with a body", Message(NetworkMessageType::Ready, {1})},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Send(c.bytes);
        // This has to stop the test on failure: without the probe's name there is no proof that
        // the bad message was handled, and the checks below could pass merely because they ran too
        // early.
        ASSERT_TRUE(Probe(++n)) << "the good name after it did not arrive";
        EXPECT_EQ(Entry(0), hosts);
        EXPECT_EQ(Entry(1), mine);
        EXPECT_EQ(hosts->playerName(), "Player0");
        EXPECT_FALSE(hosts->readyToBegin());
        EXPECT_FALSE(mine->readyToBegin());
        EXPECT_EQ(lobby().occupiedSlots(), 2);
        // An accepted second AddPlayer would show here as an extra object, even if the slots
        // looked unchanged.
        EXPECT_EQ(net().spawnedObjects().size(), objects);
        EXPECT_EQ(net().mode(), NetworkMode::Host);
        EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_lobby);
        EXPECT_FALSE(lobby().countdownPanel->gameObject().activeSelf());
    }
}

TEST_F(HostileClient, AFloodIsDroppedWithABoundedLogAndTheNextGoodNameStillLands)
{
    LobbyPlayer* hosts = Entry(0);
    ASSERT_TRUE(hosts && Entry(1));
    const std::uint32_t hostsId = hosts->netId();
    const std::uint32_t mineId = Entry(1)->netId();
    // Eight different kinds of refusal are sent in rotation, 1,250 of each over the flood, so the
    // log limit is tested against mixed causes and not one repeated line.
    const std::vector<Bytes> bad = {
        Message(999),
        Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, hostsId, Text("Hacked")),
        Call(NetworkMessageType::Command, 0xDEADBEEFu, mineId, {}),
        Call(NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged, mineId, Text(std::string(40, 'A'))),
        Message(NetworkMessageType::LobbyReadyToBegin, {0, 1}),
        Message(NetworkMessageType::LobbyReadyToBegin, {9, 1}),
        Message(NetworkMessageType::RemovePlayer, {0}),
        {0x00},
    };
    // Lines logged during setup are left out by counting from here. The time below is the engine's
    // own clock, which the frames advance.
    const std::size_t before = m_log.entries().size();
    const double start = engine().time().unscaledTime;

    // 10,000 packets within a second of frames.
    constexpr int kFlood = 10000;
    constexpr int kFrames = 60;
    int sent = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The target is cumulative and multiplies before it divides: 166 after the first frame,
        // 333 after the second, 500 after the third and exactly 10,000 after the last. A fixed
        // 10,000 / 60 a frame would round down to 166 and end at 9,960.
        for (; sent < kFlood * (frame + 1) / kFrames; ++sent)
            Send(bad[static_cast<std::size_t>(sent) % bad.size()]);
        attacker.Pump();
        Frames(1, kFrame);
    }
    ASSERT_EQ(sent, kFlood);
    const double flooded = engine().time().unscaledTime;
    // The limit here is wide on purpose; the stricter demand is the five seconds of engine time
    // checked below, counted from the end of the flood.
    ASSERT_TRUE(Probe(1, 15s)) << "the good name after the flood did not arrive";
    const double seconds = engine().time().unscaledTime - start;
    EXPECT_LE(engine().time().unscaledTime - flooded, 5.0) << "five seconds of frames at most";

    EXPECT_EQ(hosts->playerName(), "Player0");
    EXPECT_FALSE(hosts->readyToBegin());
    EXPECT_EQ(lobby().occupiedSlots(), 2);
    EXPECT_EQ(net().mode(), NetworkMode::Host);
    // Each second begun writes its lines and one that counts the rest.
    const std::size_t lines = m_log.entries().size() - before;
    // The extra second allows for a span that starts partway through one. A run of 1.3 s from 0.9
    // to 2.2 touches three seconds, and ceil(1.3) + 1 is 3. The + 1 on the lines is the one that
    // counts the rest.
    const double bound = (std::ceil(seconds) + 1.0) * (NetworkDropLog::kLinesPerSecond + 1);
    EXPECT_LE(static_cast<double>(lines), bound)
        << lines << " log lines for " << kFlood << " bad packets in " << seconds << " s";
}

// ---------------------------------------------------------------- a hostile host

using HostileHost = LobbyTest;

TEST_F(HostileHost, OutOfRangeEntriesCountdownsAndScenesAreDropped)
{
    ScriptedPeer& host = JoinScriptedHost();
    // Drains what the lobby sent while joining.
    host.Receive();
    const std::uint32_t entryAsset = NetworkAssetId("Lobby/LobbyPlayer");
    // Builds an entry's initial state: slot, a false flag and name, in that order, as the single
    // record with index 0. Only the slot and the name vary between spawns.
    const auto record = [](std::uint8_t slot, const std::string& name) {
        NetworkWriter w;
        w.WriteByte(slot);
        w.WriteBool(false);
        w.WriteString(name);
        return std::vector<ScriptedPeer::Record>{ScriptedPeer::Record::Of(0, w)};
    };

    // The host's entry and this device's own, then entries outside the lobby's two slots.
    host.SendSpawn(entryAsset, 7, 0, glm::vec3(0.0f), record(0, "Host"));
    host.SendSpawn(entryAsset, 8, NetworkSpawnFlags::All, glm::vec3(0.0f), record(1, "Me"));
    Frames(1);
    LobbyPlayer* mine = Entry(1);
    ASSERT_TRUE(Entry(0) && mine);
    // These spawns carry the same flags as this device's own entry, so accepting one could
    // displace the real local player. Slot 2 is the first past the end; 200 is far past it and
    // would be negative in a signed byte.
    host.SendSpawn(entryAsset, 5, NetworkSpawnFlags::All, glm::vec3(0.0f), record(2, "Outside"));
    host.SendSpawn(entryAsset, 6, NetworkSpawnFlags::All, glm::vec3(0.0f), record(200, "Far outside"));
    Frames(2);
    EXPECT_EQ(Entry(0)->playerName(), "Host");
    EXPECT_EQ(Entry(1), mine);
    EXPECT_TRUE(mine->isLocalPlayer()) << "a dropped spawn takes nothing from this device's player";
    EXPECT_EQ(lobby().occupiedSlots(), 2);
    EXPECT_EQ(list()._players.size(), 2u);
    EXPECT_EQ(lobby().playerNumber(), 2);
    EXPECT_FALSE(net().FindIdentity(5));
    EXPECT_FALSE(net().FindIdentity(6));
    // Looks through the objects themselves, since a refused entry could be missing from the list
    // and the network's table and still be left in the scene.
    for (const LobbyPlayer* p : FindObjectsOfType<LobbyPlayer>(true))
        EXPECT_TRUE(p == Entry(0) || p == mine) << p->playerName() << " stayed";

    // The call goes to object 7, the host's entry, which exists. Only the payload can be the
    // reason for a refusal.
    const auto countdown = [](const Bytes& payload) {
        return Call(NetworkMessageType::ClientRpc, LobbyPlayer::kRpcUpdateCountdown, 7, payload);
    };
    const auto scene = [](std::uint32_t index) { return Message(NetworkMessageType::Scene, Packed(index)); };
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a countdown of 1000", countdown(Int(1000))},
        {"a countdown of -5", countdown(Int(-5))},
        {"a countdown cut short", countdown({0x80})},
        {"an order for scene 10", scene(10)},
        {"an order for the main menu", scene(static_cast<std::uint32_t>(GameSetting::level_mianMenu))},
        {"an order for scene 2^32-1", scene(0xFFFFFFFFu)},
        {"a scene order cut short", Message(NetworkMessageType::Scene, {0x83})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.SendRaw(c.bytes);
        Frames(2);
        EXPECT_FALSE(lobby().countdownPanel->gameObject().activeSelf());
        // Still -1 means no countdown was taken, not even one altered to fit the range.
        EXPECT_EQ(lobby().lastCountdown(), -1);
        EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_lobby);
        EXPECT_TRUE(lobby().isNetworkActive());
        EXPECT_TRUE(Shows(lobby().lobbyPanel));
    }

    // The connection still works: a countdown in range is shown.
    host.SendClientRpc(LobbyPlayer::kRpcUpdateCountdown, 7, 3);
    Frames(1);
    EXPECT_TRUE(lobby().countdownPanel->gameObject().activeSelf());
    EXPECT_EQ(lobby().lastCountdown(), 3);
}

} // namespace
