// The ENet transport between transports of this process on loopback:
// connecting, packets whole and in order, a close told apart from silence,
// what it refuses to send, ids and the peer limit, listen errors, and the
// network layer on top of it.

#include "engine/net/EnetTransport.h"
#include "tests/support/QuickEnet.h"

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;
using Type = TransportEvent::Type;

namespace {

// Used for both ends in nearly all tests here. AHostThatNeverAnswersTimesOut and the others that
// wait for a Timeout give it at most 3000 ms, so these settings have to give up on a silent peer
// sooner than that.
EnetSettings Quick() { return sftest::QuickEnetSettings(); }

// One transport and everything it reported.
struct End
{
    // May be null: tests reset it or move it to another thread. Drain and Until check for that,
    // and the events gathered so far stay readable.
    std::unique_ptr<EnetTransport> transport;
    // In the order Poll returned them. Drain only appends, so counts and indexes run from the last
    // time a test cleared the list.
    std::vector<TransportEvent> events;

    // Polls until nothing is waiting. The event is copied into the list, because the next Poll
    // writes into the same variable.
    void Drain()
    {
        TransportEvent e;
        while (transport && transport->Poll(e))
            events.push_back(e);
    }
    // Returns copies in arrival order, so index 0 is the first event of that type and not the
    // first event overall.
    std::vector<TransportEvent> Of(Type type) const
    {
        std::vector<TransportEvent> out;
        for (const auto& e : events)
            if (e.type == type)
                out.push_back(e);
        return out;
    }
    std::size_t Count(Type type) const { return Of(type).size(); }
};

// Polls every end (and Flushes it) until done() holds or the time is up.
bool Until(std::initializer_list<End*> ends, const std::function<bool()>& done,
           std::chrono::milliseconds limit = 2000ms)
{
    // The steady clock keeps the limit right when the system time is changed during a run. A test
    // that passes a condition that is always false uses this function to keep the ends running for
    // a fixed time and ignores the result.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (End* e : ends) {
            e->Drain();
            // Flushing in each round lets packets and answers leave even when the test itself
            // sends nothing more. An end without a transport is skipped, so a test may leave a
            // closed one in the list.
            if (e->transport)
                e->transport->Flush();
        }
        // Asked after all the ends were drained and before the clock is read. What arrived in the
        // last round therefore still counts, and the condition is tested at least once however
        // short the limit is.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
}

// Test bytes whose value depends on their place, so lost or swapped pieces show up. The i >> 8
// term keeps one 256-byte block from looking like the next: with seed 1, index 0 gives 1, while
// index 256 gives 1 + 1792 + 1 = 1794, which is 2 in a byte. Size 0 gives an empty packet.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> p(size);
    for (std::size_t i = 0; i < size; ++i)
        p[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
    return p;
}

class EnetTransportTest : public ::testing::Test
{
protected:
    // A host on a free loopback port with one client connected to it.
    void ConnectPair(const EnetSettings& settings = Quick())
    {
        // Port 0 lets the system pick a free one, so test runs side by side do not collide. The
        // client then has to ask the host's port() for the number chosen.
        host.transport = EnetTransport::Listen("127.0.0.1", 0, settings);
        ASSERT_TRUE(host.transport);
        ASSERT_NE(host.transport->port(), 0);
        client.transport = EnetTransport::Connect("127.0.0.1", host.transport->port(), settings);
        ASSERT_TRUE(client.transport);
        // Both ends must report it, since one side of a handshake finishes before the other and a
        // Send from the slower side would still be refused.
        ASSERT_TRUE(Until({&host, &client}, [&] {
            return host.Count(Type::Connected) == 1 && client.Count(Type::Connected) == 1;
        }));
        // Each transport numbers its own connections from 1. In a pair, Send(1, ...) therefore
        // means "the other end" on either side.
        ASSERT_EQ(host.events[0].connectionId, 1);
        ASSERT_EQ(client.events[0].connectionId, 1);
        // Tests start with empty lists, so events[0] is the first thing that happens after the
        // connection is made.
        host.events.clear();
        client.events.clear();
    }

    // Declared before the ends and so destroyed after them: the capture is still there while their
    // transports close.
    sftest::LogCapture log;
    End host, client;
};

TEST_F(EnetTransportTest, CarriesPacketsWholeAndInOrderBothWays)
{
    ConnectPair();
    // The counters already hold the handshake's traffic, so the checks below compare differences
    // and not totals.
    const TransportStats hostBefore = host.transport->stats();
    const TransportStats clientBefore = client.transport->stats();
    // Empty, one datagram, fragmented, the largest message, and after it a small one.
    const std::vector<std::size_t> sizes = {0, 1, 100, 1400, 5000, 60000, kMaxNetworkMessageBytes, 3, 0};
    std::size_t payload = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The seeds are 0 to 8 from the client and 100 to 108 from the host. A packet that came
        // back to its own sender, or in the wrong place, would not match.
        EXPECT_TRUE(client.transport->Send(1, 0, Pattern(sizes[i], static_cast<std::uint8_t>(i))))
            << sizes[i];
        EXPECT_TRUE(host.transport->Send(1, 0, Pattern(sizes[i], static_cast<std::uint8_t>(100 + i))))
            << sizes[i];
        payload += sizes[i];
    }
    ASSERT_TRUE(Until({&host, &client}, [&] {
        return host.Count(Type::Data) == sizes.size() && client.Count(Type::Data) == sizes.size();
    }));
    // Indexing the raw event list also checks the order, as ConnectPair cleared it and a stray
    // event of another type would shift the packets.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const TransportEvent& atHost = host.events[i];
        const TransportEvent& atClient = client.events[i];
        EXPECT_EQ(atHost.connectionId, 1);
        EXPECT_EQ(atHost.channel, 0);
        EXPECT_EQ(atHost.data, Pattern(sizes[i], static_cast<std::uint8_t>(i))) << "packet " << i;
        EXPECT_EQ(atClient.connectionId, 1);
        EXPECT_EQ(atClient.data, Pattern(sizes[i], static_cast<std::uint8_t>(100 + i))) << "packet " << i;
    }

    // What went on the wire: at least the payload, in at least one datagram per MTU.
    const TransportStats h = host.transport->stats();
    const TransportStats c = client.transport->stats();
    EXPECT_GE(c.bytesSent - clientBefore.bytesSent, payload);
    EXPECT_GE(h.bytesReceived - hostBefore.bytesReceived, payload);
    EXPECT_GE(h.bytesSent - hostBefore.bytesSent, payload);
    EXPECT_GE(c.bytesReceived - clientBefore.bytesReceived, payload);
    // The division rounds down, which keeps this a lower bound. Without the largest message the
    // sizes add up to 66504 bytes, and those alone ask for 47 datagrams.
    EXPECT_GE(c.packetsSent - clientBefore.packetsSent, payload / 1400);
    EXPECT_GE(h.packetsReceived - hostBefore.packetsReceived, payload / 1400);
    EXPECT_GE(h.packetsSent - hostBefore.packetsSent, payload / 1400);
    EXPECT_GE(c.packetsReceived - clientBefore.packetsReceived, payload / 1400);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(EnetTransportTest, RefusesWhatItCannotCarry)
{
    host.transport = EnetTransport::Listen("127.0.0.1", 0, Quick());
    ASSERT_TRUE(host.transport);
    client.transport = EnetTransport::Connect("127.0.0.1", host.transport->port(), Quick());
    ASSERT_TRUE(client.transport);
    const std::vector<std::uint8_t> small(10, 1);
    // Connect returns before the handshake is done, and nothing has been polled since. The id 1
    // exists for the caller only once Connected has been reported.
    EXPECT_FALSE(client.transport->Send(1, 0, small)) << "not connected yet";

    ASSERT_TRUE(Until({&host, &client}, [&] { return client.Count(Type::Connected) == 1; }));
    // Passes at once if the host already reported the client during the wait above, because events
    // stay in the list.
    ASSERT_TRUE(Until({&host, &client}, [&] { return host.Count(Type::Connected) == 1; }));
    EXPECT_FALSE(client.transport->Send(1, 1, small)) << "channel 1";
    EXPECT_FALSE(client.transport->Send(1, -1, small)) << "channel -1";
    // One byte over the limit. CarriesPacketsWholeAndInOrderBothWays sends exactly the limit and
    // expects it to arrive, so the two tests together fix the boundary.
    EXPECT_FALSE(client.transport->Send(1, 0, std::vector<std::uint8_t>(kMaxNetworkMessageBytes + 1)));
    EXPECT_FALSE(client.transport->Send(2, 0, small)) << "unknown connection";
    EXPECT_FALSE(client.transport->Send(0, 0, small)) << "the host's own client is not ours";
    EXPECT_FALSE(host.transport->Send(7, 0, small)) << "unknown connection";

    // Nothing of it arrives: the next packet is the first.
    ASSERT_TRUE(client.transport->Send(1, 0, small));
    ASSERT_TRUE(Until({&host, &client}, [&] { return host.Count(Type::Data) == 1; }));
    EXPECT_EQ(host.Of(Type::Data)[0].data, small);
}

TEST_F(EnetTransportTest, DisconnectIsToldToTheFarEndAfterWhatWasSentBefore)
{
    ConnectPair();
    // At 2000 bytes each message is larger than the 1400 the first test counts per datagram, so
    // the close has to wait for packets that take several.
    for (std::uint8_t i = 0; i < 3; ++i)
        ASSERT_TRUE(host.transport->Send(1, 0, Pattern(2000, i)));
    // Works at two speeds: for the caller the connection is gone at once, and the next Send fails,
    // while the three packets already queued are still delivered before the far end hears of the
    // close.
    host.transport->Disconnect(1);
    EXPECT_FALSE(host.transport->Send(1, 0, Pattern(10, 9))) << "closed";

    ASSERT_TRUE(Until({&host, &client}, [&] { return client.Count(Type::Disconnected) == 1; }));
    // Three data events and one close. A packet dropped by the close, or a second Disconnected,
    // would change the number.
    ASSERT_EQ(client.events.size(), 4u);
    for (std::uint8_t i = 0; i < 3; ++i)
        EXPECT_EQ(client.events[i].data, Pattern(2000, i));
    EXPECT_EQ(client.events[3].type, Type::Disconnected);
    EXPECT_EQ(client.events[3].connectionId, 1);
    EXPECT_EQ(client.events[3].error, NetworkError::Ok);
    EXPECT_FALSE(client.transport->Send(1, 0, Pattern(10, 9))) << "closed";

    // The side that closed hears nothing of it, now or when ENet finishes the close.
    Until(
        {&host, &client}, [] { return false; }, 200ms);
    // The list was empty after ConnectPair and the client sent nothing, so an entry here could
    // only be a report of the host's own Disconnect.
    EXPECT_TRUE(host.events.empty());
}

// The destructor closes on purpose: every far end hears Ok, after the
// packets sent before it, when the far end keeps polling meanwhile (as
// another device does).
TEST_F(EnetTransportTest, TheDestructorClosesEveryConnectionWithOk)
{
    ConnectPair();
    End second;
    // ConnectPair joins one client only, so the second is connected by hand. For the host it is
    // connection 2, and it stays to hear the host's own end later.
    second.transport = EnetTransport::Connect("127.0.0.1", host.transport->port(), Quick());
    ASSERT_TRUE(Until({&host, &second}, [&] { return second.Count(Type::Connected) == 1; }));
    ASSERT_TRUE(Until({&host, &second}, [&] { return host.Count(Type::Connected) == 1; }));
    // Drops the second client's Connected, so that the five packets sit at indexes 0 to 4 and the
    // close at 5.
    host.events.clear();

    // The client leaves on its own thread while the host polls.
    for (std::uint8_t i = 0; i < 5; ++i)
        ASSERT_TRUE(client.transport->Send(1, 0, Pattern(3000, i)));
    // The destructor needs a far end that polls, and this thread has to do that polling, so the
    // transport moves into the lambda and dies on the other thread. The lambda is mutable because
    // reset() changes what it captured. client.transport is null from here on.
    std::thread leaving([t = std::move(client.transport)]() mutable { t.reset(); });
    // Kept in a variable and asserted only after join(): a failed ASSERT returns from the test,
    // and destroying a std::thread that was not joined ends the whole process.
    const bool heard = Until({&host}, [&] { return host.Count(Type::Disconnected) == 1; });
    leaving.join();
    ASSERT_TRUE(heard);
    ASSERT_EQ(host.events.size(), 6u);
    for (std::uint8_t i = 0; i < 5; ++i)
        EXPECT_EQ(host.events[i].data, Pattern(3000, i)) << "packet " << int(i);
    EXPECT_EQ(host.events[5].connectionId, 1);
    EXPECT_EQ(host.events[5].error, NetworkError::Ok);

    // The host goes while nobody polls: its close still reaches the others.
    host.transport.reset();
    // Only the second end is polled, since the host is gone. Its close was sent while this thread
    // sat in the destructor and is read from the socket now.
    ASSERT_TRUE(Until({&second}, [&] { return second.Count(Type::Disconnected) == 1; }));
    EXPECT_EQ(second.Of(Type::Disconnected)[0].error, NetworkError::Ok);
}

// A socket that takes datagrams and never answers: a host that is not there.
class SilentSocket
{
public:
    // Binds to loopback with port 0 and asks getsockname which port the system gave. If any step
    // fails, the later ones are skipped and port() stays 0, which the test checks before it uses
    // the socket.
    SilentSocket()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            m_port = ntohs(a.sin_port);
    }
    ~SilentSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // In host byte order, ready for Connect; 0 when the constructor could not set the socket up.
    std::uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

TEST_F(EnetTransportTest, AHostThatNeverAnswersTimesOut)
{
    // A bound socket matters here: datagrams to a port nobody holds can be answered by the system
    // with an ICMP error, while this one swallows them without a word.
    SilentSocket nobody;
    ASSERT_NE(nobody.port(), 0);
    client.transport = EnetTransport::Connect("127.0.0.1", nobody.port(), Quick());
    ASSERT_TRUE(client.transport);
    // Waits longer than the default 2000 ms, since ENet repeats its connection request for a while
    // before it gives up.
    ASSERT_TRUE(Until(
        {&client}, [&] { return client.Count(Type::Disconnected) == 1; }, 3000ms));
    ASSERT_EQ(client.events.size(), 1u) << "never connected";
    EXPECT_EQ(client.events[0].connectionId, 1);
    EXPECT_EQ(client.events[0].error, NetworkError::Timeout);
}

// A far end that vanishes without a word (a killed process, a pulled cable).
TEST_F(EnetTransportTest, AFarEndThatVanishesTimesOut)
{
    // Runs both ways round, since the accepting and the connecting side each have to notice the
    // silence themselves.
    for (const bool hostVanishes : {false, true}) {
        SCOPED_TRACE(hostVanishes ? "the host vanishes" : "the client vanishes");
        // Fresh ends for each pass. The second pass would otherwise start with the old events, and
        // ConnectPair expects exactly one Connected on each side.
        host = {};
        client = {};
        ConnectPair();
        End& gone = hostVanishes ? host : client;
        End& left = hostVanishes ? client : host;
        // Unlike Disconnect or the destructor, this tells the far end nothing, so the far end
        // reports Timeout where a proper close gives Ok.
        gone.transport->Vanish();
        EXPECT_FALSE(gone.transport->Send(1, 0, Pattern(10, 0)));
        // The vanished end is polled as well, so the last check of the loop shows that it reports
        // nothing about itself.
        ASSERT_TRUE(Until(
            {&host, &client}, [&] { return left.Count(Type::Disconnected) == 1; }, 3000ms));
        EXPECT_EQ(left.Of(Type::Disconnected)[0].connectionId, 1);
        EXPECT_EQ(left.Of(Type::Disconnected)[0].error, NetworkError::Timeout);
        EXPECT_TRUE(gone.events.empty());
    }
}

// Ids count up and are never reused; past the peer limit ENet does not
// answer, and the device that asked times out.
TEST_F(EnetTransportTest, IdsAreNeverReusedAndThePeerLimitHolds)
{
    EnetSettings settings = Quick();
    settings.peerLimit = 2;
    host.transport = EnetTransport::Listen("127.0.0.1", 0, settings);
    ASSERT_TRUE(host.transport);
    const std::uint16_t port = host.transport->port();
    End a, b, c, d;
    a.transport = EnetTransport::Connect("localhost", port, settings);
    // Waiting for each client before the next one connects fixes the ids: a is 1 and b is 2.
    ASSERT_TRUE(Until({&host, &a}, [&] { return host.Count(Type::Connected) == 1; }));
    b.transport = EnetTransport::Connect("127.0.0.1", port, settings);
    ASSERT_TRUE(Until({&host, &a, &b}, [&] { return host.Count(Type::Connected) == 2; }));
    // The host already has its two peers. The wait polls a and b too, or they would fall silent
    // and time out themselves.
    c.transport = EnetTransport::Connect("127.0.0.1", port, settings);
    ASSERT_TRUE(Until(
        {&host, &a, &b, &c}, [&] { return c.Count(Type::Disconnected) == 1; }, 3000ms));
    EXPECT_EQ(c.Of(Type::Disconnected)[0].error, NetworkError::Timeout);
    EXPECT_EQ(c.Count(Type::Connected), 0u);

    a.transport.reset();
    // The host must have seen a leave before d asks, as until then both places are taken.
    ASSERT_TRUE(Until({&host, &b}, [&] { return host.Count(Type::Disconnected) == 1; }));
    d.transport = EnetTransport::Connect("127.0.0.1", port, settings);
    // Three counts all the Connected events since the start, because the host's list is never
    // cleared here: a, b and now d.
    ASSERT_TRUE(Until({&host, &b, &d}, [&] { return host.Count(Type::Connected) == 3; }));

    // The whole history in order. The refused c left no entry and used up no id, and d gets 3
    // although a's 1 is free.
    std::vector<std::pair<Type, int>> seen;
    for (const auto& e : host.events)
        seen.emplace_back(e.type, e.connectionId);
    const std::vector<std::pair<Type, int>> expected = {
        {Type::Connected, 1}, {Type::Connected, 2}, {Type::Disconnected, 1}, {Type::Connected, 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(b.Count(Type::Disconnected), 0u) << "the others stay connected";
    EXPECT_EQ(d.Count(Type::Connected), 1u);
}

TEST_F(EnetTransportTest, ListenAndConnectSayWhyTheyCannot)
{
    // Stays alive to the end of the test, so that the first case finds its port occupied.
    auto taken = EnetTransport::Listen("127.0.0.1", 0, Quick());
    ASSERT_TRUE(taken);

    struct Case
    {
        bool listen;
        std::string address;
        std::uint16_t port;
        NetworkError error;
        const char* logged;
    };
    // Listen accepts port 0 and Connect does not, so in the Listen cases with port 0 only the
    // address can be at fault. Names such as example.com are refused and not looked up;
    // "localhost" is accepted, as the end of this test and IdsAreNeverReusedAndThePeerLimitHolds
    // show.
    const std::vector<Case> cases = {
        {true, "127.0.0.1", taken->port(), NetworkError::NoResources, "the port is already in use"},
        {true, "not an address", 0, NetworkError::DNSFailure, "give this device's address in numbers"},
        {true, "256.1.1.1", 0, NetworkError::DNSFailure, "give this device's address in numbers"},
        {true, "", 0, NetworkError::DNSFailure, "give this device's address in numbers"},
        {false, "example.com", 7777, NetworkError::DNSFailure, "give the host's address in numbers"},
        {false, "127.0.0.1.5", 7777, NetworkError::DNSFailure, "give the host's address in numbers"},
        {false, "127.0.0.1", 0, NetworkError::DNSFailure, "a port above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.listen ? "Listen " : "Connect ") + c.address + ":" + std::to_string(c.port));
        // A new capture for each case, so the single error counted below belongs to this call.
        sftest::LogCapture caught;
        NetworkError error = NetworkError::Ok;
        const auto t = c.listen ? EnetTransport::Listen(c.address, c.port, Quick(), &error)
                                : EnetTransport::Connect(c.address, c.port, Quick(), &error);
        EXPECT_FALSE(t);
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(caught.Contains(c.logged));
        EXPECT_EQ(caught.Count(LogType::Error), 1);
    }

    // Starts with a wrong value on purpose: Ok afterwards proves that a successful Listen writes
    // the result too.
    NetworkError error = NetworkError::Timeout;
    EXPECT_TRUE(EnetTransport::Listen("localhost", 0, Quick(), &error));
    EXPECT_EQ(error, NetworkError::Ok);
}

// Not run by default (it takes seconds of wall clock): what two idle
// connected transports send each way, ENet's pings and their answers.
//   build/bin/test_engine_net --gtest_also_run_disabled_tests --gtest_filter='*PrintsIdleTraffic*'
TEST_F(EnetTransportTest, DISABLED_PrintsIdleTraffic)
{
    // Takes the default settings and not Quick(), so the printed rates are those of a transport
    // nobody tuned for tests.
    ConnectPair(EnetSettings{});
    Until(
        {&host, &client}, [] { return false; }, 1000ms); // past the handshake
    const TransportStats h0 = host.transport->stats(), c0 = client.transport->stats();
    const auto start = std::chrono::steady_clock::now();
    Until(
        {&host, &client}, [] { return false; }, 5000ms); // one poll a millisecond, as a busy frame loop
    // Divides by the time measured, as the wait runs slightly past its limit. With 1000 bytes in
    // 5.00 s the line shows 200.0 B/s.
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const TransportStats h1 = host.transport->stats(), c1 = client.transport->stats();
    std::printf("idle over %.2f s: host to client %.1f B/s (%.2f datagrams/s), client to host %.1f B/s "
                "(%.2f datagrams/s)\n",
                s, (h1.bytesSent - h0.bytesSent) / s, (h1.packetsSent - h0.packetsSent) / s,
                (c1.bytesSent - c0.bytesSent) / s, (c1.packetsSent - c0.packetsSent) / s);
    EXPECT_TRUE(host.events.empty() && client.events.empty());
}

} // namespace

// ---------------------------------------------------------------- the network layer on top

namespace nettest {
namespace {

// Here the network layer owns the host's transport and Frames() drives it, so Until, which polls
// transports directly, would take events away from the layer.
class EnetNetworkLayer : public NetTest
{
protected:
    // Runs host frames and polls the raw client until done() holds or the time is up.
    bool FramesUntil(End& client, const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 2000ms;
        for (;;) {
            Frames(1);
            client.Drain();
            // The client's transport must exist here; unlike Until, this helper does not check for
            // null.
            client.transport->Flush();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(1ms);
        }
    }

    static std::vector<ScriptedPeer::Message> Messages(const End& end)
    {
        std::vector<ScriptedPeer::Message> out;
        for (const auto& e : end.events)
            if (e.type == Type::Data)
                out.push_back({e.channel, e.data});
        return out;
    }
};

// The host's network layer over ENet, with a raw transport as the other device.
TEST_F(EnetNetworkLayer, AHostServesAClientOverEnet)
{
    auto listening = EnetTransport::Listen("127.0.0.1", 0, Quick());
    ASSERT_TRUE(listening);
    // Read before the transport is moved into StartHost, after which this pointer is null.
    const std::uint16_t port = listening->port();
    net().StartHost(std::move(listening));
    std::vector<int> left;
    net().serverDisconnected().Add([&](int id) { left.push_back(id); });

    End client;
    client.transport = EnetTransport::Connect("127.0.0.1", port, Quick());
    ASSERT_TRUE(client.transport);
    // Two connections: the host's own client, which is always there in this mode, and the one that
    // came over ENet.
    ASSERT_TRUE(FramesUntil(client, [&] { return net().connections().size() == 2; }));
    ASSERT_EQ(client.Count(Type::Connected), 1u);

    NetworkWriter w;
    WriteMessageHeader(w, NetworkMessageType::Ready);
    ASSERT_TRUE(client.transport->Send(1, 0, w.data()));
    // Waits for at least three messages, and the block below then requires exactly three, so an
    // extra one that came along fails the test.
    ASSERT_TRUE(FramesUntil(client, [&] { return Messages(client).size() >= 3; }));
    {
        // The two scene objects and the host's hero.
        const auto world = Messages(client);
        ASSERT_EQ(world.size(), 3u);
        const auto s1 = world[0].spawn(), s2 = world[1].spawn(), s3 = world[2].spawn();
        ASSERT_TRUE(s1 && s2 && s3);
        EXPECT_EQ(world[0].type(), NetworkMessageType::ObjectSpawnScene);
        EXPECT_EQ(s1->sceneId, 1u);
        EXPECT_EQ(s2->sceneId, 2u);
        EXPECT_EQ(world[2].type(), NetworkMessageType::ObjectSpawn);
        EXPECT_EQ(s3->assetId, NetworkAssetId(kHeroTemplate));
        EXPECT_EQ(s3->netId, 3u);
    }
    client.events.clear();

    // The writer is used again for each message; without Clear the bytes of the last one would go
    // out in front.
    w.Clear();
    WriteMessageHeader(w, NetworkMessageType::AddPlayer);
    ASSERT_TRUE(client.transport->Send(1, 0, w.data()));
    ASSERT_TRUE(FramesUntil(client, [&] { return !Messages(client).empty(); }));
    const auto mine = Messages(client)[0].spawn();
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->flags, NetworkSpawnFlags::Authority | NetworkSpawnFlags::LocalPlayer);
    client.events.clear();

    // A command for its own hero comes back as the host's client call.
    w.Clear();
    WriteMessageHeader(w, NetworkMessageType::Command);
    // A command's body is the method id, the target's net id and then the arguments, in that
    // order.
    w.WritePackedUInt32(NetActor::kCmdSetDeriction);
    w.WriteNetworkId(mine->netId);
    w.WriteInt(-1);
    ASSERT_TRUE(client.transport->Send(1, 0, w.data()));
    ASSERT_TRUE(FramesUntil(client, [&] { return !Messages(client).empty(); }));
    const auto answer = Messages(client); // the call's payload lives in it
    const auto call = answer[0].call();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->methodId, NetActor::kRpcSetDeriction);
    EXPECT_EQ(call->netId, mine->netId);
    NetworkReader r = call->reader();
    EXPECT_EQ(r.ReadInt(), -1);
    ASSERT_TRUE(PlayerOf(1));
    // The host ran the command on its own copy as well as sending the call back.
    EXPECT_EQ(PlayerOf(1)->GetComponent<NetActor>()->dir, -1);

    // The other device leaves; its hero goes with it.
    client.transport.reset();
    // A loop by hand, because FramesUntil would use the client's transport, which was just
    // destroyed.
    const auto deadline = std::chrono::steady_clock::now() + 2000ms;
    while (left.empty() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(left, std::vector<int>{1});
    EXPECT_FALSE(PlayerOf(1));
    EXPECT_EQ(net().connections().size(), 1u);
}

} // namespace
} // namespace nettest
