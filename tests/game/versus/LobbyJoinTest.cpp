// The versus lobby on the joining device: finding a host by its broadcast on
// loopback (or not finding one, and cancelling), joining a typed address, two
// hosts at once, and the ways a joined host can end the visit: a kick, a host
// that vanishes, a clean close.

#include "engine/net/NetworkDiscovery.h"
#include "engine/net/NetworkIdentity.h"
#include "game/versus/VersusSettings.h"
#include "tests/game/versus/LobbyFixture.h"
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;
using namespace lobbytest;
using namespace std::chrono_literals;

namespace {

using LobbyJoin = LobbyTest;

std::string ButtonCaption(LobbyInfoPanel& info) { return info.buttonText->text(); }

TEST_F(LobbyJoin, AnEmptyAddressListensUntilCancelled)
{
    Press("btn_join");
    EXPECT_TRUE(discovery().isClient());
    EXPECT_TRUE(Shows(lobby().lobbyPanel));
    EXPECT_EQ(info().shownText(), "Connecting...");
    EXPECT_EQ(ButtonCaption(info()), "Cancel");
    EXPECT_EQ(Status(), "Connecting...");

    // Nobody hosts: it keeps waiting.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1, kFrame);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(discovery().isClient());
    EXPECT_EQ(info().shownText(), "Connecting...");

    info().singleButton->Click();
    Frames(1);
    EXPECT_TRUE(Shows(lobby().mainMenuPanel));
    EXPECT_FALSE(Shows(lobby().lobbyPanel));
    EXPECT_EQ(info().shownText(), "");
    EXPECT_FALSE(discovery().running());
    EXPECT_FALSE(lobby().isNetworkActive());
    EXPECT_EQ(Status(), "Offline");
    EXPECT_TRUE(m_requests.empty());
}

TEST_F(LobbyJoin, ATypedAddressIsJoinedAsItStands)
{
    ScriptedPeer& host = JoinScriptedHost();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_FALSE(m_requests[0].host);
    EXPECT_EQ(m_requests[0].address, "127.0.0.1");
    EXPECT_FALSE(discovery().running()) << "a typed address needs no broadcast";

    // The host answered: the lobby says Ready, asks for its entry and shows the lobby panel.
    std::vector<std::uint16_t> types;
    for (const auto& m : host.Receive())
        types.push_back(m.type());
    EXPECT_EQ(types, (std::vector<std::uint16_t>{NetworkMessageType::Ready, NetworkMessageType::AddPlayer}));
    EXPECT_TRUE(Shows(lobby().lobbyPanel));
    EXPECT_EQ(Status(), "Client");
    EXPECT_EQ(info().shownText(), "");

    // The host's entry, then this device's own: the second in the list names itself Player1.
    const auto record = [](std::uint8_t slot, const std::string& name) {
        NetworkWriter w;
        w.WriteByte(slot);
        w.WriteBool(false);
        w.WriteString(name);
        return std::vector<ScriptedPeer::Record>{ScriptedPeer::Record::Of(0, w)};
    };
    const std::uint32_t entryAsset = NetworkAssetId("Lobby/LobbyPlayer");
    host.SendSpawn(entryAsset, 1, 0, glm::vec3(0.0f), record(0, "Player0"));
    host.SendSpawn(entryAsset, 2, NetworkSpawnFlags::All, glm::vec3(0.0f), record(1, ""));
    Frames(1);
    LobbyPlayer* hosts = Entry(0);
    LobbyPlayer* mine = Entry(1);
    ASSERT_TRUE(hosts && mine);
    EXPECT_TRUE(mine->isLocalPlayer());
    EXPECT_FLOAT_EQ(hosts->playerIconObj->transform().localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(mine->playerIconObj->transform().localScale().x, 1.0f);
    EXPECT_EQ(mine->playerIconBg->sprite, list().PlayerIconBgSprites[1]);
    std::vector<std::string> names;
    for (const auto& m : host.Receive())
        if (const auto call = m.call(); call && call->methodId == LobbyPlayer::kCmdNameChanged) {
            EXPECT_EQ(call->netId, 2u);
            NetworkReader r = call->reader();
            names.push_back(r.ReadString());
        }
    EXPECT_EQ(names, std::vector<std::string>{"Player1"});
}

TEST_F(LobbyJoin, OfTwoHostsOnTheNetworkTheFirstHeardIsJoined)
{
    const std::uint16_t portA = static_cast<std::uint16_t>(sftest::FreePort());
    const std::uint16_t portB = static_cast<std::uint16_t>(portA == 65535 ? portA - 1 : portA + 1);
    auto announce = [](const char* name, std::uint16_t gamePort) {
        auto* d = GameObject::New(name)->AddComponent<NetworkDiscovery>();
        d->broadcastAddress = kLoopbackBroadcast;
        d->broadcastPort = VersusSettings::discoveryPort;
        d->gamePort = gamePort;
        EXPECT_TRUE(d->StartAsServer());
        return d;
    };
    // A announces first; both go on announcing every second while the joiner listens.
    announce("HostA", portA);
    Frames(10, kFrame);
    announce("HostB", portB);
    Frames(10, kFrame);
    Press("btn_join");
    ASSERT_TRUE(Until([&] { return !m_requests.empty(); }));
    EXPECT_FALSE(m_requests[0].host);
    EXPECT_EQ(m_requests[0].address, "127.0.0.1");
    EXPECT_EQ(m_requests[0].port, portA);
    EXPECT_FALSE(discovery().running()) << "the joiner stops listening once it has a host";
    EXPECT_EQ(discovery().GetAdrdress(), "127.0.0.1");
}

// A host of the test's own on ENet that the lobby joins at its typed address.
class LobbyJoinedHost : public LobbyTest
{
protected:
    void JoinRawHost()
    {
        UseEnetTransport();
        host.transport = EnetTransport::Listen("127.0.0.1", 0, QuickEnet());
        ASSERT_TRUE(host.transport);
        lobby().networkPort = host.transport->port();
        menu().ipInput->SetText("127.0.0.1");
        Press("btn_join");
        ASSERT_TRUE(Until([&] { return Status() == "Client"; }, 3s, [&] { host.Pump(); }));
        ASSERT_TRUE(Until([&] { return host.Has(TransportEvent::Type::Data); }, 3s, [&] { host.Pump(); }));
    }
    RawEnd host;
};

TEST_F(LobbyJoinedHost, AKickAVanishedHostAndACleanCloseEachLeadBackToTheMainPanel)
{
    struct Case
    {
        const char* what;
        std::function<void(RawEnd&)> act;
        std::string message; // "" for none
    };
    const Case cases[] = {
        {"a kick",
         [](RawEnd& h) {
             NetworkWriter kick;
             WriteMessageHeader(kick, static_cast<std::uint16_t>(LobbyManager::MsgKicked));
             h.Send(kick);
         },
         "Kicked by Server"},
        {"a host that vanishes", [](RawEnd& h) { h.transport->Vanish(); }, "Cient error : timeout"},
        {"a clean close", [](RawEnd& h) { h.transport->Disconnect(1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JoinRawHost();
        ASSERT_TRUE(lobby().isNetworkActive());
        c.act(host);
        EXPECT_TRUE(Until([&] { return !lobby().isNetworkActive() && Shows(lobby().mainMenuPanel); }, 4s,
                          [&] { host.Pump(); }));
        EXPECT_FALSE(Shows(lobby().lobbyPanel));
        EXPECT_EQ(info().shownText(), c.message);
        if (!c.message.empty()) {
            EXPECT_EQ(ButtonCaption(info()), "Close");
        }
        EXPECT_EQ(Status(), "Offline");
        // The message goes with its button; the next visit starts afresh.
        if (!c.message.empty())
            info().singleButton->Click();
        host = RawEnd();
        m_requests.clear();
        Frames(1);
    }
}

} // namespace
