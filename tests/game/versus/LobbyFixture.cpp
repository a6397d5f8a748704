/*
 * Drives the real lobby scene without a window and stands in for the second device. The
 * constructor points discovery and game ports at loopback, loads the scene and installs a
 * transport factory on the lobby; a later press of Host or Join calls that factory, which records
 * the request and creates the far end. Tests then alternate between sending as the peer and
 * stepping frames, since the lobby handles messages only as frames run.
 */
#include "tests/game/versus/LobbyFixture.h"

#include "tests/support/QuickEnet.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSetting.h"
#include "game/versus/VersusSettings.h"
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace lobbytest {

EnetSettings QuickEnet() { return sftest::QuickEnetSettings(); }

void RawEnd::Pump()
{
    if (!transport)
        return;
    TransportEvent e;
    while (transport->Poll(e))
        events.push_back(e);
    transport->Flush();
}

// Moves matching packets out of events in arrival order. Other events, including packets whose
// header cannot be read, stay for later calls, so a second call for the same type returns only
// what has arrived since.
std::vector<std::vector<std::uint8_t>> RawEnd::TakeOfType(std::uint16_t type)
{
    std::vector<std::vector<std::uint8_t>> out;
    std::erase_if(events, [&](const TransportEvent& e) {
        if (e.type != TransportEvent::Type::Data)
            return false;
        NetworkReader r(e.data);
        std::uint16_t t = 0;
        if (!ReadMessageHeader(r, t) || t != type)
            return false;
        out.push_back(e.data);
        return true;
    });
    return out;
}

bool RawEnd::Has(TransportEvent::Type type) const
{
    for (const auto& e : events)
        if (e.type == type)
            return true;
    return false;
}

void RawEnd::Send(const NetworkWriter& message) const
{
    if (transport)
        transport->Send(1, 0, message.data());
}

LobbyTest::LobbyTest()
{
    GameSetting::gameMode = GameMode::MULTIPLAYER;
    VersusSettings::discoveryAddress = kLoopbackBroadcast;
    VersusSettings::discoveryPort = sftest::FreePort();
    VersusSettings::gamePort = sftest::FreePort();
    SceneManager::LoadScene(GameSetting::level_lobby);
    // LoadScene only queues the change; it has to be applied here before the lobby singleton is
    // looked up.
    engine().ApplyPendingSceneChange();
    m_lobby = LobbyManager::s_Singleton.Get();
    EXPECT_TRUE(m_lobby);
    UseMemoryTransport();
    Frames(1); // the lobby's first frame: its screens and its message handlers
}

void LobbyTest::UseMemoryTransport()
{
    lobby().makeTransport = [this](bool host, NetworkError*) -> std::unique_ptr<Transport> {
        m_requests.push_back({host, lobby().networkAddress, lobby().networkPort});
        auto transport = std::make_unique<MemoryTransport>();
        m_transport = transport.get();
        // Connects the peer before the transport is handed over, while it is still owned here.
        // Each new start replaces m_peer, which ends any reference to the earlier one.
        m_peer = std::make_unique<ScriptedPeer>(transport->Connect());
        return transport;
    };
}

void LobbyTest::UseEnetTransport()
{
    lobby().makeTransport = [this](bool host, NetworkError* error) -> std::unique_ptr<Transport> {
        m_requests.push_back({host, lobby().networkAddress, lobby().networkPort});
        if (!host)
            return EnetTransport::Connect(lobby().networkAddress, lobby().networkPort, QuickEnet(), error);
        // Port 0 lets the system pick a free port, so the lobby's own port is not used for
        // listening; m_listenPort holds the real one, or 0 if listening failed.
        auto transport = EnetTransport::Listen("127.0.0.1", 0, QuickEnet(), error);
        m_listenPort = transport ? transport->port() : 0;
        return transport;
    };
}

void LobbyTest::Press(const std::string& buttonName)
{
    GameObject* go = GameObject::Find(buttonName);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    ASSERT_TRUE(button) << "no button " << buttonName << " on screen";
    button->Click();
}

LobbyPlayer* LobbyTest::Entry(int slot) const
{
    return dynamic_cast<LobbyPlayer*>(m_lobby->slotPlayer(slot));
}

std::string LobbyTest::Status() const
{
    const Text* t = m_lobby->statusInfo.Get();
    return t ? t->text() : std::string();
}

bool LobbyTest::Shows(const Ref<GameObject>& panel) const
{
    const GameObject* go = panel.Get();
    return go && go->activeInHierarchy();
}

// Checks done() before the deadline, so even a zero limit tests it once. The limit is wall-clock
// time while each pass advances the game by 1/60 s: 60 passes are one game second, however long
// they really take.
bool LobbyTest::Until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      const std::function<void()>& eachFrame)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (eachFrame)
            eachFrame();
        Frames(1, kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ScriptedPeer& LobbyTest::HostWithPeer()
{
    Press("btn_host");
    EXPECT_TRUE(m_peer);
    Frames(1); // the host hears of the peer
    m_peer->SendReady();
    m_peer->SendAddPlayer();
    Frames(1);
    return *m_peer;
}

ScriptedPeer& LobbyTest::JoinScriptedHost()
{
    menu().ipInput->SetText("127.0.0.1");
    Press("btn_join");
    EXPECT_TRUE(m_peer);
    Frames(1); // connected: the lobby says Ready and asks for its entry
    return *m_peer;
}

int IntArgument(const ScriptedPeer::Call& call)
{
    NetworkReader r = call.reader();
    const int v = r.ReadInt();
    // A short read or leftover bytes give -1000, which cannot be mistaken for a countdown value
    // such as 4 or 0.
    return r.ok() && r.remaining() == 0 ? v : -1000;
}

} // namespace lobbytest
