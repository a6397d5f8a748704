// The loopback relay that end-to-end tests put between two copies of the
// game: what it passes on untouched, the delay, jitter and loss it adds in
// each direction, its seed, one upstream socket per client, its bounds, a
// prompt stop, and ENet carrying a connection through it.

#include "tests/support/UdpRelay.h"

#include "engine/net/EnetTransport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <thread>
#include <vector>

using sftest::UdpRelay;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Checks the relay from outside with loopback sockets: clients send numbered datagrams to its
// port, a host echoes them, and an arrival keeps its bytes, source port and reading time.
// PumpUntil drives both ends on the test's thread and fills the `got` lists, which tests compare
// with what was sent and with the relay's counters. The id that Datagram writes and IdOf reads
// ties an arrival to its sending despite loss or reordering. Echoes happen only while a pump runs.
// The last test puts ENet transports in place of the sockets and drives them with Until.
struct Arrival
{
    std::vector<std::uint8_t> bytes;
    std::uint16_t fromPort = 0;
    Clock::time_point at;
};

// A non-blocking UDP socket on 127.0.0.1 with a free port.
class UdpSocket
{
public:
    // Does not throw on failure: the port then stays 0, which a test can check before it relies on
    // the socket.
    UdpSocket()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        // Asks for 1 MiB, so that a batch sent between two pumps can wait in the socket instead of
        // being lost there.
        const int buffer = 1 << 20;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        // Port 0 lets the system choose a free one; getsockname then writes the choice back into
        // the same struct.
        sockaddr_in a = Address(0);
        socklen_t len = sizeof a;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            m_port = ntohs(a.sin_port);
    }
    ~UdpSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    static sockaddr_in Address(std::uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }

    int fd() const { return m_fd; }
    std::uint16_t port() const { return m_port; }

    // True when the socket took the whole datagram. An empty one counts as sent, since 0 bytes
    // equal a size of 0.
    bool SendTo(std::uint16_t port, std::span<const std::uint8_t> bytes) const
    {
        const sockaddr_in a = Address(port);
        return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a),
                        sizeof a) == static_cast<ssize_t>(bytes.size());
    }

    // One waiting datagram; false when there is none.
    bool Receive(Arrival& out) const
    {
        // Larger than the biggest IPv4 UDP payload, 65507 bytes, so no datagram is cut short.
        out.bytes.resize(65536);
        sockaddr_in from{};
        socklen_t len = sizeof from;
        // The socket itself is a blocking one; this flag is what makes the call return when
        // nothing waits.
        const ssize_t got = ::recvfrom(m_fd, out.bytes.data(), out.bytes.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &len);
        // 0 is a real, empty datagram and has to pass. Only a negative result ends the caller's
        // loop.
        if (got < 0)
            return false;
        out.bytes.resize(static_cast<std::size_t>(got));
        out.fromPort = ntohs(from.sin_port);
        // Stamped when the datagram is read, not when it reached the socket, so measured times
        // include the wait until the next pump.
        out.at = Clock::now();
        return true;
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// A socket and everything it received.
struct Peer
{
    UdpSocket socket;
    std::vector<Arrival> got;
};

// The "host": a socket that sends every datagram straight back to where it came from.
struct EchoHost : Peer
{
    void Echo()
    {
        Arrival a;
        // Answers go to the port each datagram came from, which is the relay's upstream socket and
        // not the client's own port.
        while (socket.Receive(a)) {
            socket.SendTo(a.fromPort, a.bytes);
            got.push_back(a);
        }
    }
};

// Echoes at the host and collects at the clients until done() holds or the
// deadline passes (false then).
bool PumpUntil(EchoHost& host, const std::vector<Peer*>& clients, const std::function<bool()>& done,
               Clock::time_point deadline)
{
    std::vector<pollfd> fds;
    for (;;) {
        // The host is served first, so an answer that passes the relay quickly can be collected in
        // the same round.
        host.Echo();
        for (Peer* c : clients) {
            Arrival a;
            while (c->socket.Receive(a))
                c->got.push_back(a);
        }
        // Tested before the deadline, so work finished in the last round still counts, and even a
        // deadline already past gets one full round.
        if (done())
            return true;
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        fds.clear();
        fds.push_back({host.socket.fd(), POLLIN, 0});
        for (Peer* c : clients)
            fds.push_back({c->socket.fd(), POLLIN, 0});
        // A short wait, since done() may be about the relay's counters, which no socket announces.
        ::poll(fds.data(), fds.size(), 1);
    }
}

// A datagram of `size` bytes that starts with its id (when there is room).
std::vector<std::uint8_t> Datagram(std::uint32_t id, std::size_t size)
{
    std::vector<std::uint8_t> d(size);
    // The shift makes blocks of 256 bytes differ, as i * 7 alone repeats in a byte every 256
    // steps. For id 1, byte 4 is 31 + 28 + 0 = 59 and byte 260 is one more, 60.
    for (std::size_t i = 0; i < size; ++i)
        d[i] = static_cast<std::uint8_t>(id * 31 + i * 7 + (i >> 8));
    // Below 4 bytes there is only the pattern, and such datagrams cannot be told apart by IdOf.
    if (size >= sizeof id)
        std::memcpy(d.data(), &id, sizeof id);
    return d;
}

std::uint32_t IdOf(const Arrival& a)
{
    // Stays 0 for a datagram too short to hold an id, which looks the same as the real id 0.
    std::uint32_t id = 0;
    if (a.bytes.size() >= sizeof id)
        std::memcpy(&id, a.bytes.data(), sizeof id);
    return id;
}

std::vector<std::uint32_t> Ids(const std::vector<Arrival>& arrivals)
{
    std::vector<std::uint32_t> ids;
    for (const Arrival& a : arrivals)
        ids.push_back(IdOf(a));
    return ids;
}

// Nothing the relay took in is still on its way anywhere: it has heard all
// `sent`, held nothing back, and the host and the client have had what it
// passed on (the host echoes everything it gets at once).
bool Settled(const UdpRelay& relay, const EchoHost& host, const Peer& client, std::uint64_t sent)
{
    // One snapshot for the whole test. With 100 sent and 40 lost on the way up, the host must hold
    // 60, the other direction must have received 60, and the client must hold whatever was
    // forwarded of those. The counters run from the relay's start, so `sent` and the `got` lists
    // must cover that whole time too.
    const UdpRelay::Stats s = relay.stats();
    return s.toHost.received == sent && s.toHost.inFlight() == 0 && host.got.size() == s.toHost.forwarded &&
           s.toClient.received == host.got.size() && s.toClient.inFlight() == 0 &&
           client.got.size() == s.toClient.forwarded;
}

// Sends `count` datagrams of `size` bytes from the client, in batches small
// enough for the sockets' buffers, and waits for each batch to settle.
bool SendSettled(UdpRelay& relay, EchoHost& host, Peer& client, std::uint32_t count, std::size_t size = 16,
                 std::uint32_t batch = 100)
{
    // Has no step of its own: the inner loop advances id, so 300 datagrams in batches of 100 take
    // three rounds.
    for (std::uint32_t id = 0; id < count;) {
        for (std::uint32_t n = 0; n < batch && id < count; ++n, ++id)
            if (!client.socket.SendTo(relay.port(), Datagram(id, size)))
                return false;
        // After the inner loop id equals the number sent so far, which is the total Settled
        // expects, not the size of this batch.
        if (!PumpUntil(
                host, {&client}, [&] { return Settled(relay, host, client, id); }, Clock::now() + 2s))
            return false;
    }
    return true;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy because it sorts. With an even count it gives the upper of the two middle values,
// so 1, 2, 3, 4 yields 3; an empty list yields 0.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Pairs of (earlier sent, arrived later) among `ids`: how far from sending order they came.
std::size_t Inversions(const std::vector<std::uint32_t>& ids)
{
    std::size_t n = 0;
    // Compares neighbours only: 2, 0, 1 counts one step down. A result of 0 therefore means that
    // the ids never decrease.
    for (std::size_t i = 1; i < ids.size(); ++i)
        n += ids[i] < ids[i - 1] ? 1 : 0;
    return n;
}

TEST(UdpRelayTest, WithoutFaultsEveryDatagramComesBackWholeAndInOrder)
{
    EchoHost host;
    ASSERT_NE(host.socket.port(), 0);
    // Default faults in both directions, which the checks below hold to mean no loss and unchanged
    // order.
    UdpRelay relay(host.socket.port(), {}, {});
    ASSERT_NE(relay.port(), 0);
    Peer client;

    // Empty, tiny, one MTU, the largest UDP datagram IPv4 carries, and small again.
    const std::vector<std::size_t> sizes = {0, 1, 100, 1400, 65507, 3};
    std::vector<std::vector<std::uint8_t>> sent;
    std::uint64_t bytes = 0;
    for (std::uint32_t round = 0; round < 30; ++round) {
        for (const std::size_t size : sizes) {
            // The id is the index in `sent`, read before the push. Sizes 0, 1 and 3 cannot carry
            // it, so the comparison below goes by position and whole content.
            sent.push_back(Datagram(static_cast<std::uint32_t>(sent.size()), size));
            bytes += size;
            ASSERT_TRUE(client.socket.SendTo(relay.port(), sent.back()));
        }
        // Settling after each round of six keeps the large datagrams from piling up in the socket
        // buffers.
        ASSERT_TRUE(PumpUntil(
            host, {&client}, [&] { return Settled(relay, host, client, sent.size()); }, Clock::now() + 2s));
    }

    ASSERT_EQ(host.got.size(), sent.size());
    ASSERT_EQ(client.got.size(), sent.size());
    std::set<std::uint16_t> upstream;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(host.got[i].bytes, sent[i]) << "at the host, datagram " << i;
        EXPECT_EQ(client.got[i].bytes, sent[i]) << "back at the client, datagram " << i;
        EXPECT_EQ(client.got[i].fromPort, relay.port()) << "answers come from the port the client sent to";
        upstream.insert(host.got[i].fromPort);
    }
    EXPECT_EQ(upstream.size(), 1u) << "one client, one upstream socket";
    EXPECT_NE(*upstream.begin(), relay.port());
    EXPECT_NE(*upstream.begin(), client.socket.port());

    const UdpRelay::Stats s = relay.stats();
    // The host echoes everything whole, so both directions must show the same counts and the same
    // bytes: 180 datagrams and 30 * 67011 = 2010330 bytes.
    for (const UdpRelay::Counters& c : {s.toHost, s.toClient}) {
        EXPECT_EQ(c.received, sent.size());
        EXPECT_EQ(c.forwarded, sent.size());
        EXPECT_EQ(c.forwardedBytes, bytes);
        EXPECT_EQ(c.dropped, 0u);
        EXPECT_EQ(c.droppedBytes, 0u);
    }
    EXPECT_EQ(s.clients, 1u);
}

// One-way times measured at the host, round trips at the client, for
// datagrams sent one a millisecond (so that jitter has something to reorder).
TEST(UdpRelayTest, DelaysJittersAndLosesEachDirectionAsAsked)
{
    struct Case
    {
        const char* name;
        // Filled as delay, jitter and loss: {40, 10, 0.03} is 40 ms, give or take 10, with 3 %
        // lost.
        UdpRelay::Faults toHost, toClient;
        std::uint32_t count;
    };
    const std::vector<Case> cases = {
        {"40 ms each way", {40, 0, 0}, {40, 0, 0}, 40},
        {"30 ms up, 50 ms down", {30, 0, 0}, {50, 0, 0}, 40},
        {"40 +- 10 ms and 3 % each way", {40, 10, 0.03}, {40, 10, 0.03}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EchoHost host;
        // The fixed seed repeats the same draws on each run, which keeps the loss and jitter
        // checks below steady.
        UdpRelay relay(host.socket.port(), c.toHost, c.toClient, 5);
        ASSERT_NE(relay.port(), 0);
        Peer client;

        std::vector<Clock::time_point> sentAt;
        const auto start = Clock::now();
        for (std::uint32_t id = 0; id < c.count; ++id) {
            // Used as a clock: done() is never true, so this pumps until the id's own millisecond
            // and then returns false, which is ignored. Arrivals are still read promptly
            // meanwhile.
            PumpUntil(
                host, {&client}, [] { return false; }, start + id * 1ms);
            // Taken before the send, so a measured time can only come out longer than the real one
            // and the "never early" checks hold. The index is the id.
            sentAt.push_back(Clock::now());
            ASSERT_TRUE(client.socket.SendTo(relay.port(), Datagram(id, 16)));
        }
        ASSERT_TRUE(PumpUntil(
            host, {&client}, [&] { return Settled(relay, host, client, c.count); }, Clock::now() + 3s));

        std::vector<double> up, trip;
        // Looked up by id, since loss and jitter make the position in `got` useless for finding
        // the send time.
        for (const Arrival& a : host.got)
            up.push_back(Ms(a.at - sentAt.at(IdOf(a))));
        for (const Arrival& a : client.got)
            trip.push_back(Ms(a.at - sentAt.at(IdOf(a))));
        // min_element on an empty list could not be dereferenced. A returned datagram also means
        // that the host had one, so `up` is covered as well.
        ASSERT_FALSE(trip.empty());

        // Never early; about the middle of what was asked; never far past the end of it.
        const double upLow = std::max(0.0, c.toHost.delayMs - c.toHost.jitterMs);
        const double downLow = std::max(0.0, c.toClient.delayMs - c.toClient.jitterMs);
        const double upHigh = c.toHost.delayMs + c.toHost.jitterMs;
        // For 40 +- 10 ms each way: one way runs from 30 to 50, the round trip from 60 to 100,
        // with its middle at 80.
        const double tripHigh = upHigh + c.toClient.delayMs + c.toClient.jitterMs;
        const double tripMiddle = c.toHost.delayMs + c.toClient.delayMs;
        EXPECT_GE(*std::min_element(up.begin(), up.end()), upLow);
        EXPECT_GE(*std::min_element(trip.begin(), trip.end()), upLow + downLow);
        // A median of 40 ms may come out between 38 and 50. The room is larger above, because
        // reading and scheduling only add time.
        EXPECT_GE(Median(up), c.toHost.delayMs - 2);
        EXPECT_LE(Median(up), c.toHost.delayMs + 10);
        EXPECT_GE(Median(trip), tripMiddle - 2);
        EXPECT_LE(Median(trip), tripMiddle + 10);
        // The 50 ms on top allow for a busy machine holding up a single datagram.
        EXPECT_LE(*std::max_element(up.begin(), up.end()), upHigh + 50);
        EXPECT_LE(*std::max_element(trip.begin(), trip.end()), tripHigh + 50);

        // Jitter reorders; a fixed delay keeps the order.
        if (c.toHost.jitterMs > 0) {
            EXPECT_GT(Inversions(Ids(host.got)), 0u);
            // Jitter of 10 ms spreads arrivals over a span of up to 20, so a spread above 10 shows
            // that the delay really varies.
            EXPECT_GT(*std::max_element(up.begin(), up.end()) - *std::min_element(up.begin(), up.end()),
                      c.toHost.jitterMs);
        } else {
            EXPECT_EQ(Inversions(Ids(host.got)), 0u);
            EXPECT_EQ(Inversions(Ids(client.got)), 0u);
        }

        const double lostUp = 1.0 - double(host.got.size()) / c.count;
        // Measured against what the host echoed, not against what the client sent; otherwise the
        // losses on the way up would count twice.
        const double lostDown = 1.0 - double(client.got.size()) / double(host.got.size());
        // With 1000 datagrams and 3 % asked, about 5 to 55 may be lost. The cases without loss are
        // held exactly by Settled and the counters.
        EXPECT_NEAR(lostUp, c.toHost.loss, 0.025);
        EXPECT_NEAR(lostDown, c.toClient.loss, 0.025);
        const UdpRelay::Stats s = relay.stats();
        EXPECT_EQ(s.toHost.dropped, c.count - host.got.size());
        EXPECT_EQ(s.toClient.dropped, host.got.size() - client.got.size());
        // Refusals are counted apart from random losses, and any here would distort the measured
        // share.
        EXPECT_EQ(s.toHost.refused + s.toClient.refused, 0u);

        std::printf("[ relay    ] %s: one way up median %.1f ms (%.1f..%.1f); round trip median %.1f ms "
                    "(%.1f..%.1f); lost up %.1f %%, down %.1f %%; reordered up %zu of %zu\n",
                    c.name, Median(up), *std::min_element(up.begin(), up.end()),
                    *std::max_element(up.begin(), up.end()), Median(trip),
                    *std::min_element(trip.begin(), trip.end()), *std::max_element(trip.begin(), trip.end()),
                    100 * lostUp, 100 * lostDown, Inversions(Ids(host.got)), host.got.size());
    }
}

TEST(UdpRelayTest, LosesAboutTheShareAskedInEachDirection)
{
    struct Case
    {
        double up, down;
    };
    // The shares of 1 check that everything is lost in one direction while the other is left
    // alone.
    const std::vector<Case> cases = {{0.5, 0}, {0, 0.5}, {0.2, 0.2}, {1, 0}, {0, 1}};
    constexpr std::uint32_t kCount = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loss up " << c.up << ", down " << c.down);
        EchoHost host;
        UdpRelay relay(host.socket.port(), {0, 0, c.up}, {0, 0, c.down}, 11);
        Peer client;
        ASSERT_TRUE(SendSettled(relay, host, client, kCount));

        const double reachedHost = double(host.got.size()) / kCount;
        // For a loss of 0.5, between 920 and 1080 of the 2000 must arrive.
        EXPECT_NEAR(reachedHost, 1 - c.up, 0.04);
        // With everything lost on the way up the host has nothing, and the share below would
        // divide by zero.
        if (!host.got.empty()) {
            EXPECT_NEAR(double(client.got.size()) / double(host.got.size()), 1 - c.down, 0.04);
        }
        const UdpRelay::Stats s = relay.stats();
        EXPECT_EQ(s.toHost.dropped, kCount - host.got.size());
        // 16 is SendSettled's default size, so this line depends on that default.
        EXPECT_EQ(s.toHost.droppedBytes, 16 * s.toHost.dropped);
        EXPECT_EQ(s.toClient.dropped, host.got.size() - client.got.size());
        EXPECT_EQ(s.toHost.refused + s.toClient.refused, 0u) << "lost by the draw, not refused";
    }
}

TEST(UdpRelayTest, TheSeedDecidesWhichDatagramsAreLost)
{
    // The ids that came back through a relay with this seed.
    const auto survivors = [](std::uint64_t seed) {
        EchoHost host;
        UdpRelay relay(host.socket.port(), {0, 0, 0.5}, {0, 0, 0.3}, seed);
        Peer client;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_TRUE(SendSettled(relay, host, client, 300));
        return Ids(client.got);
    };
    const std::vector<std::uint32_t> first = survivors(7);
    // About 300 * 0.5 * 0.7 = 105 are expected back. The low bound only rules out two runs that
    // are equal because nearly nothing came through.
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(survivors(7), first) << "a run is reproducible";
    EXPECT_NE(survivors(8), first) << "another seed, another run";
}

TEST(UdpRelayTest, EachClientGetsItsOwnUpstreamSocketAndItsOwnAnswers)
{
    EchoHost host;
    UdpRelay relay(host.socket.port(), {5, 0, 0}, {5, 0, 0});
    constexpr std::uint32_t kClients = 3, kEach = 20;
    // Built at its final size: the pointers in `all` must stay valid, and a Peer can be neither
    // copied nor moved.
    std::vector<Peer> clients(kClients);
    std::vector<Peer*> all;
    for (Peer& p : clients)
        all.push_back(&p);
    // Interleaved, so that a relay with one socket for everyone would mix them up.
    for (std::uint32_t n = 0; n < kEach; ++n)
        for (std::uint32_t k = 0; k < kClients; ++k)
            ASSERT_TRUE(clients[k].socket.SendTo(relay.port(), Datagram(k * 1000 + n, 16)));
    ASSERT_TRUE(PumpUntil(
        host, all,
        [&] {
            return std::all_of(clients.begin(), clients.end(),
                               [](const Peer& p) { return p.got.size() >= kEach; });
        },
        Clock::now() + 2s));

    std::vector<std::set<std::uint16_t>> upstreamOf(kClients);
    // The id names the sender: 2003 is datagram 3 of client 2, and 2003 / 1000 gives 2. This holds
    // while a client sends fewer than 1000.
    for (const Arrival& a : host.got)
        upstreamOf.at(IdOf(a) / 1000).insert(a.fromPort);
    std::set<std::uint16_t> upstream;
    for (std::uint32_t k = 0; k < kClients; ++k) {
        SCOPED_TRACE(testing::Message() << "client " << k);
        // Has to be an ASSERT, as the next line reads the first element of the set.
        ASSERT_EQ(upstreamOf[k].size(), 1u) << "one upstream socket a client";
        upstream.insert(*upstreamOf[k].begin());
        EXPECT_NE(*upstreamOf[k].begin(), relay.port());
        std::vector<std::uint32_t> expected;
        for (std::uint32_t n = 0; n < kEach; ++n)
            expected.push_back(k * 1000 + n);
        // The wait above accepts more than kEach answers; this comparison is what catches an extra
        // or a foreign one.
        EXPECT_EQ(Ids(clients[k].got), expected) << "its own answers, all of them, in order";
    }
    EXPECT_EQ(upstream.size(), kClients) << "no two clients share one";
    EXPECT_EQ(relay.stats().clients, kClients);
}

TEST(UdpRelayTest, AClientBeyondTheCapIsRefused)
{
    EchoHost host;
    UdpRelay relay(host.socket.port(), {}, {});
    std::vector<Peer> clients(UdpRelay::kMaxClients + 1);
    std::vector<Peer*> all;
    for (Peer& p : clients)
        all.push_back(&p);
    // In turn, so that the relay hears the last one last.
    for (std::uint32_t n = 0; n < 3; ++n)
        for (std::uint32_t k = 0; k < clients.size(); ++k)
            ASSERT_TRUE(clients[k].socket.SendTo(relay.port(), Datagram(k * 1000 + n, 16)));
    // Includes the refused client's 3 datagrams, since the relay counts them as received before it
    // drops them.
    const std::uint64_t total = 3 * clients.size();
    ASSERT_TRUE(PumpUntil(
        host, all,
        [&] {
            const UdpRelay::Stats s = relay.stats();
            // Waits for the relay's counters as well as the answers. The last client is left out,
            // because it would never reach 3.
            return s.toHost.received == total && s.toClient.forwarded == 3 * UdpRelay::kMaxClients &&
                   std::all_of(clients.begin(), clients.end() - 1,
                               [](const Peer& p) { return p.got.size() == 3; });
        },
        Clock::now() + 2s));
    EXPECT_TRUE(clients.back().got.empty());
    const UdpRelay::Stats s = relay.stats();
    EXPECT_EQ(s.clients, UdpRelay::kMaxClients);
    EXPECT_EQ(s.toHost.dropped, 3u);
    // The same 3 appear under dropped and refused: a refusal is one kind of drop.
    EXPECT_EQ(s.toHost.refused, 3u);
    EXPECT_EQ(host.got.size(), 3 * UdpRelay::kMaxClients);
}

// Held datagrams beyond a bound are refused; the rest stay in flight, and the
// destructor does not wait for them.
TEST(UdpRelayTest, HoldsNoMoreThanItsBoundsInFlight)
{
    struct Case
    {
        const char* name;
        std::uint32_t count;
        std::size_t size;
        std::uint32_t batch;
        // How many datagrams the relay should still hold once the bound is reached.
        std::uint64_t held;
    };
    // The second case reaches the byte bound before the count bound, and the division rounds down
    // because a datagram is held whole or not at all. Its batch of 2 keeps the unread data in the
    // relay's socket small.
    const std::vector<Case> cases = {
        {"by count", UdpRelay::kMaxInFlight + 50, 16, 100, UdpRelay::kMaxInFlight},
        {"by bytes", 600, 65507, 2, UdpRelay::kMaxInFlightBytes / 65507},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EchoHost host;
        // A 10 s delay keeps everything in the relay while the test fills it. It is a pointer so
        // that destruction can be timed on its own.
        auto relay =
            std::make_unique<UdpRelay>(host.socket.port(), UdpRelay::Faults{10000, 0, 0}, UdpRelay::Faults{});
        Peer client;
        for (std::uint32_t id = 0; id < c.count;) {
            for (std::uint32_t n = 0; n < c.batch && id < c.count; ++n, ++id)
                ASSERT_TRUE(client.socket.SendTo(relay->port(), Datagram(id, c.size)));
            // Waits for received alone. Settled could not hold here, since the datagrams stay in
            // flight.
            ASSERT_TRUE(PumpUntil(
                host, {&client}, [&] { return relay->stats().toHost.received == id; }, Clock::now() + 2s));
        }
        const UdpRelay::Counters s = relay->stats().toHost;
        EXPECT_EQ(s.inFlight(), c.held);
        // In the first case that is the 50 sent beyond kMaxInFlight.
        EXPECT_EQ(s.refused, c.count - c.held);
        EXPECT_EQ(s.dropped, s.refused);
        EXPECT_EQ(s.droppedBytes, s.refused * c.size);
        EXPECT_TRUE(host.got.empty());

        const auto before = Clock::now();
        relay.reset();
        // Far below the 10 s still to run, so a destructor that waited for the held datagrams
        // would fail here.
        EXPECT_LT(Ms(Clock::now() - before), 500);
    }
}

TEST(UdpRelayTest, StopsAtOnceWithDatagramsInFlightAndClosesItsSockets)
{
    EchoHost host;
    // Only the way back is delayed, so the upstream socket already exists and the answers are the
    // part caught in flight.
    UdpRelay relay(host.socket.port(), {}, {5000, 0, 0});
    Peer client;
    for (std::uint32_t id = 0; id < 100; ++id)
        ASSERT_TRUE(client.socket.SendTo(relay.port(), Datagram(id, 16)));
    // Through to the host at once; the answers wait in the relay.
    ASSERT_TRUE(PumpUntil(
        host, {&client}, [&] { return relay.stats().toClient.inFlight() == 100; }, Clock::now() + 2s));
    const std::uint16_t listening = relay.port();
    // The upstream port is visible only from the host's side, as the source of what it received.
    // It is read here so that it can be tried after Stop.
    const std::uint16_t upstream = host.got.at(0).fromPort;

    const auto before = Clock::now();
    relay.Stop();
    EXPECT_LT(Ms(Clock::now() - before), 200);
    // Stopping discards the held answers; it does not send them early.
    EXPECT_EQ(relay.stats().toClient.forwarded, 0u);
    EXPECT_TRUE(client.got.empty());

    // Both of its ports are free again.
    for (const std::uint16_t port : {listening, upstream}) {
        SCOPED_TRACE(testing::Message() << "port " << port);
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in a = UdpSocket::Address(port);
        // Binding without address reuse fails while another socket holds the port, so success
        // shows that the relay closed it.
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
    }
    relay.Stop(); // a second time, and the destructor after it, do nothing
}

// ---------------------------------------------------------------- the game's transport through it

struct End
{
    std::unique_ptr<engine::EnetTransport> transport;
    std::vector<engine::TransportEvent> events;

    void Drain()
    {
        engine::TransportEvent e;
        // Tolerates a missing transport, which Until does not: it calls Flush on each one.
        while (transport && transport->Poll(e))
            events.push_back(e);
    }
    std::size_t Count(engine::TransportEvent::Type type) const
    {
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.type == type; }));
    }
};

bool Until(std::initializer_list<End*> ends, const std::function<bool()>& done,
           std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // Both ends share this thread, so each is polled and flushed in every round; an end left
        // out would neither answer nor resend.
        for (End* e : ends) {
            e->Drain();
            e->transport->Flush();
        }
        if (done())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
}

TEST(UdpRelayTest, EnetConnectsAndCarriesReliablePacketsThroughDelayJitterAndLoss)
{
    using Type = engine::TransportEvent::Type;
    // Declared before the transports, so that it also sees what they log while starting and
    // shutting down.
    sftest::LogCapture log;
    const engine::EnetSettings settings;
    End host, client;
    host.transport = engine::EnetTransport::Listen("127.0.0.1", 0, settings);
    ASSERT_TRUE(host.transport);
    const UdpRelay::Faults faults{40, 10, 0.03};
    // The client is given the relay's port and never the host's, so all its traffic has to pass
    // through the faults.
    UdpRelay relay(host.transport->port(), faults, faults);
    client.transport = engine::EnetTransport::Connect("127.0.0.1", relay.port(), settings);
    ASSERT_TRUE(client.transport);
    const auto start = Clock::now();
    ASSERT_TRUE(Until(
        {&host, &client},
        [&] { return host.Count(Type::Connected) == 1 && client.Count(Type::Connected) == 1; }, 5000ms));
    const double connectMs = Ms(Clock::now() - start);
    // Drops the Connected events, so that from here on event i has to be packet i.
    host.events.clear();
    client.events.clear();

    // Sizes from a few bytes to more than one datagram, so that fragments are lost too.
    constexpr std::uint32_t kPackets = 200;
    const auto packet = [](std::uint32_t i, std::uint32_t salt) {
        // The size grows by 37 a step and wraps: 8 bytes for packet 0, 3005 for packet 81, 42 for
        // packet 82. The salt gives the two directions different content, so a packet that reached
        // the wrong side would be noticed.
        return Datagram(i + salt, 8 + (i * 37) % 3000);
    };
    // Everything is queued without a pump in between, so the transports have to get 200 packets
    // each through on their own pacing.
    for (std::uint32_t i = 0; i < kPackets; ++i) {
        ASSERT_TRUE(client.transport->Send(1, 0, packet(i, 0)));
        ASSERT_TRUE(host.transport->Send(1, 0, packet(i, 5000)));
    }
    const auto sending = Clock::now();
    ASSERT_TRUE(Until(
        {&host, &client},
        [&] { return host.Count(Type::Data) == kPackets && client.Count(Type::Data) == kPackets; }, 10000ms));
    const double carryMs = Ms(Clock::now() - sending);

    // Until counted only Data events; equal totals show that no disconnect or second connection
    // came in between.
    ASSERT_EQ(host.events.size(), kPackets) << "nothing but the packets";
    ASSERT_EQ(client.events.size(), kPackets);
    for (std::uint32_t i = 0; i < kPackets; ++i) {
        // Comparing by index checks order as well as content, so a resent packet must not be
        // handed over late or twice.
        EXPECT_EQ(host.events[i].data, packet(i, 0)) << "at the host, packet " << i;
        EXPECT_EQ(client.events[i].data, packet(i, 5000)) << "at the client, packet " << i;
    }
    const UdpRelay::Stats s = relay.stats();
    // Without at least one loss in each direction the run would prove nothing about resending.
    EXPECT_GT(s.toHost.dropped, 0u) << "ENet had losses to make good";
    EXPECT_GT(s.toClient.dropped, 0u);
    EXPECT_EQ(s.toHost.refused + s.toClient.refused, 0u);
    EXPECT_EQ(s.clients, 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    std::printf("[ relay    ] ENet through 40 +- 10 ms, 3 %% each way: connected in %.0f ms, 2 x %u packets "
                "in %.0f ms; datagrams up %llu (lost %llu), down %llu (lost %llu)\n",
                connectMs, kPackets, carryMs, static_cast<unsigned long long>(s.toHost.received),
                static_cast<unsigned long long>(s.toHost.dropped),
                static_cast<unsigned long long>(s.toClient.received),
                static_cast<unsigned long long>(s.toClient.dropped));
}

} // namespace
