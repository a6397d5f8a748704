#pragma once
// The whole game, headless, in the versus lobby scene, with the lobby's
// transports chosen by the test: an in-memory one whose far end a scripted
// peer plays, or a real ENet one on loopback. Discovery broadcasts go to
// 127.255.255.255 on a free port of the test's own.

#include "engine/core/GameObject.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/versus/LobbyCountdownPanel.h"
#include "game/versus/LobbyInfoPanel.h"
#include "game/versus/LobbyMainMenu.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/LobbyPlayer.h"
#include "game/versus/LobbyPlayerList.h"
#include "game/versus/MyDiscovery.h"
#include "tests/support/GameFixture.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lobbytest {

inline constexpr const char* kLoopbackBroadcast = "127.255.255.255";
inline constexpr float kFrame = 1.0f / 60.0f;

// Short time-outs, so that a silent far end is given up within a second or so.
engine::EnetSettings QuickEnet();

// One raw ENet end played by the test, and every event it reported.
struct RawEnd
{
    std::unique_ptr<engine::EnetTransport> transport;
    std::vector<engine::TransportEvent> events;

    void Pump();
    // Packets of one message type it received, drained from events.
    std::vector<std::vector<std::uint8_t>> TakeOfType(std::uint16_t type);
    bool Has(engine::TransportEvent::Type type) const;
    void Send(const engine::NetworkWriter& message) const;
};

// What a transport start asked for.
struct TransportRequest
{
    bool host = false;
    std::string address;
    std::uint16_t port = 0;
};

class LobbyTest : public sftest::GameTest
{
protected:
    LobbyTest();

    LobbyManager& lobby() { return *m_lobby; }
    LobbyMainMenu& menu() { return *lobby().mainMenuPanel->GetComponent<LobbyMainMenu>(); }
    LobbyInfoPanel& info() { return *lobby().infoPanel; }
    LobbyPlayerList& list() { return *lobby().lobbyPanel->GetComponent<LobbyPlayerList>(); }
    MyDiscovery& discovery() { return *lobby().gameObject().GetComponent<MyDiscovery>(); }
    engine::NetworkManager& net() { return *engine::NetworkManager::Get(); }

    // The lobby's transports: in memory (the peer plays the other device),
    // or ENet on loopback; every request is recorded either way.
    void UseMemoryTransport();
    void UseEnetTransport();

    // Clicks a button found by name in the lobby's screens.
    void Press(const std::string& buttonName);
    LobbyPlayer* Entry(int slot) const;
    std::string Status() const;
    bool Shows(const engine::Ref<engine::GameObject>& panel) const;

    // Steps frames (sleeping a millisecond after each, for sockets) until
    // done() holds; false when the deadline passes first.
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3),
               const std::function<void()>& eachFrame = nullptr);

    // Hosts through the Host button with a scripted peer that is ready and has its entry.
    engine::ScriptedPeer& HostWithPeer();
    // Joins a scripted host (at a typed address) and lets it answer.
    engine::ScriptedPeer& JoinScriptedHost();

    LobbyManager* m_lobby = nullptr;
    std::unique_ptr<engine::ScriptedPeer> m_peer;
    engine::MemoryTransport* m_transport = nullptr; // the last in-memory one made, owned by the layer
    std::vector<TransportRequest> m_requests;
    std::uint16_t m_listenPort = 0; // the ENet host's port
    sftest::LogCapture m_log;
};

// A client call's int argument, as the host sent it.
int IntArgument(const engine::ScriptedPeer::Call& call);

} // namespace lobbytest
