// Local discovery on one machine: hosts broadcast to 127.255.255.255 and
// listeners bound to 0.0.0.0 hear them. Each test runs on a free port of its
// own, and datagrams the test sends itself are built here byte by byte, so
// that the layout is pinned from outside.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkDiscovery.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr const char* kLoopbackBroadcast = "127.255.255.255";
// Make leaves the component's own key alone, so this has to equal the default key of
// NetworkDiscovery. If the two drift apart, listeners drop every datagram built here.
constexpr std::uint32_t kKey = 0x5F1A7E2D;
// Wall-clock bound for one wait. Passing waits end far sooner, so raising it mainly slows down
// failures.
constexpr auto kDeadline = std::chrono::seconds(2);

// A broadcast as the layout describes it; `declaredBytes` overrides the
// payload length field.
Bytes Datagram(std::uint32_t key, std::uint16_t version, std::uint16_t subVersion, std::uint16_t gamePort,
               const std::string& data, int declaredBytes = -1)
{
    // Writes 16 bits low byte first, whatever the byte order of the machine: 7001 is 0x1B59 and
    // goes out as 59 1B.
    const auto u16 = [](Bytes& b, unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    Bytes b;
    // The 32-bit key goes out as two halves, low half first, which makes it little-endian as a
    // whole. With the four 16-bit fields after it the header is 4 + 4 * 2 = 12 bytes.
    u16(b, key & 0xFFFF);
    u16(b, key >> 16);
    u16(b, version);
    u16(b, subVersion);
    u16(b, gamePort);
    // Any negative value means the true payload size. Otherwise the field can disagree with the
    // bytes that follow, as with 0xFFFF declared for the five bytes of "HELLO".
    u16(b, declaredBytes < 0 ? static_cast<unsigned>(data.size()) : static_cast<unsigned>(declaredBytes));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Version 1, sub-version 1 and "HELLO" mirror the defaults of the component. Tests therefore use
// this both as a datagram a listener must accept and as what a host is expected to send.
Bytes Ours(std::uint16_t gamePort, const std::string& data = "HELLO")
{
    return Datagram(kKey, 1, 1, gamePort, data);
}

// A UDP socket of the test's own.
class TestSocket
{
public:
    TestSocket() : m_fd(::socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~TestSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would hold the same descriptor and close it a second time, by when the number may
    // belong to another socket.
    TestSocket(const TestSocket&) = delete;
    TestSocket& operator=(const TestSocket&) = delete;
    int fd() const { return m_fd; }

    // With `shared`, SO_REUSEADDR is set before bind, and on Linux several UDP sockets can then
    // hold one port if each of them sets it. That lets a test listen in beside the component.
    // Without it the port is held exclusively, and a later bind fails even if the newcomer asks to
    // share.
    bool Bind(int port, bool shared)
    {
        const int on = 1;
        if (shared && ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
            return false;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        return ::bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    // Needed after binding to port 0, where the kernel picks the port and getsockname is how to
    // learn which.
    int LocalPort() const
    {
        sockaddr_in a{};
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        return ntohs(a.sin_port);
    }
    // Returns void because the ASSERT macros leave the function with a plain return. A failure
    // here ends only this call, not the test that made it.
    void SendTo(const Bytes& b, const char* address, int port)
    {
        // Without SO_BROADCAST the kernel refuses to send to a broadcast address. For a unicast
        // address the option makes no difference.
        const int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        ASSERT_EQ(::inet_pton(AF_INET, address, &to.sin_addr), 1);
        ASSERT_EQ(::sendto(m_fd, b.data(), b.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(b.size()));
    }
    // The next datagram, waiting up to the deadline.
    std::optional<Bytes> Receive()
    {
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        // Larger than the longest datagram a test reads through this class, 12 + 1024 = 1036
        // bytes, so nothing arrives truncated and comparisons see the whole datagram.
        Bytes b(4096);
        do {
            const ssize_t n = ::recv(m_fd, b.data(), b.size(), MSG_DONTWAIT);
            // Zero counts as success, since an empty datagram is a valid one. A negative result,
            // usually just nothing waiting yet, is tried again until the deadline.
            if (n >= 0) {
                b.resize(static_cast<std::size_t>(n));
                return b;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < until);
        return std::nullopt;
    }

private:
    int m_fd = -1;
};

// Binds to port 0 and gives the port back when the socket closes on return, so the test can then
// bind it itself. EXPECT is used because ASSERT cannot return from a function with a result.
int FreeUdpPort()
{
    TestSocket s;
    EXPECT_TRUE(s.Bind(0, false));
    return s.LocalPort();
}

// The iterator's own descriptor on the directory is in the listing too, so the number means
// something only when compared with another call's. The tests take one count before and one after.
int OpenDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// Sets or clears an environment variable for its lifetime.
class ScopedEnv
{
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object. The old
    // value is copied into a string, because setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An unset variable is put back as unset, not as empty. Nested objects on one name unwind
        // correctly because they are destroyed in reverse order.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct Heard
{
    std::string from;
    std::string data;
    DiscoveryBroadcast last;
};

// Writes down what it is told, where the test reads it even after the object is gone.
class RecordingDiscovery : public NetworkDiscovery
{
public:
    // Has to point at a list before the first broadcast arrives; Make sets it to the fixture's.
    std::vector<Heard>* sink = nullptr;
    std::function<void(RecordingDiscovery&)> onHeard;

    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) override
    {
        // Recorded before onHeard runs, since that handler may stop or destroy this very object.
        // lastBroadcast() is copied here, while it still describes the broadcast being reported.
        sink->push_back({fromAddress, data, lastBroadcast()});
        if (onHeard)
            onHeard(*this);
    }
};

// A machine with no network to broadcast on.
class OfflineDiscovery : public RecordingDiscovery
{
protected:
    // Takes effect only when both the address setting and the environment variable are empty,
    // because those come first. An empty result stands for no network found.
    std::string FindLocalNetworkBroadcast() const override { return {}; }
};

// Every component from Make reports into the one list m_heard, so a test with several rounds must
// clear it between them. Engine time moves only by the frames a test steps, 60 to a second, while
// the waits for the sockets run on the wall clock.
class Discovery : public sftest::EngineTest
{
protected:
    // Sets everything up but starts nothing, so a test can still change settings before
    // StartAsServer or StartAsClient. Key, version, payload and interval stay at the component's
    // defaults.
    template <class T = RecordingDiscovery>
    T* Make(const std::string& name, int gamePort = 7777)
    {
        T* d = GameObject::New(name)->AddComponent<T>();
        d->broadcastPort = m_port;
        d->broadcastAddress = kLoopbackBroadcast;
        d->gamePort = gamePort;
        d->sink = &m_heard;
        return d;
    }

    // Steps frames, with a short sleep between, until `done` or the deadline.
    bool StepUntil(const std::function<bool()>& done)
    {
        // Steps a frame before the first check, so at least one always runs. The number of frames
        // is not fixed, so code that counts broadcasts or intervals must use Frames instead. A
        // false result means the deadline passed.
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Unicast by default, which on a shared port reaches just one of the sockets. When a test's
    // own socket and a listener must both get the datagram, pass kLoopbackBroadcast.
    void Send(const Bytes& b, const char* to = "127.0.0.1") { m_sender.SendTo(b, to, m_port); }

    // Counts log entries that contain the fragment, not occurrences: an entry with it twice counts
    // once.
    int CountLines(const std::string& fragment) const
    {
        int n = 0;
        for (const auto& e : m_log.entries())
            n += e.message.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // Null clears the variable for the whole test, so a value set in the developer's shell cannot
    // redirect a host whose address is empty.
    ScopedEnv m_env{NetworkDiscovery::kAddressVariable, nullptr};
    sftest::LogCapture m_log;
    const int m_port = FreeUdpPort();
    // Open from the fixture's construction on, so it is already part of every descriptor count a
    // test takes as its starting point.
    TestSocket m_sender;
    std::vector<Heard> m_heard;
};

TEST_F(Discovery, TheHostAnnouncesAtOnceThenEveryIntervalOfRealTime)
{
    TestSocket wire;
    // Bound before the host starts; a datagram sent to a port nobody holds is lost, and the first
    // broadcast goes out within StartAsServer.
    ASSERT_TRUE(wire.Bind(m_port, true));
    auto* host = Make("host", 7001);
    Time::SetTimeScale(0.0f); // a paused fight does not silence the host

    ASSERT_TRUE(host->StartAsServer());
    const Bytes expected = {0x2D, 0x7E, 0x1A, 0x5F, 0x01, 0x00, 0x01, 0x00, 0x59,
                            0x1B, 0x05, 0x00, 'H',  'E',  'L',  'L',  'O'};
    EXPECT_EQ(wire.Receive(), expected) << "the first broadcast goes out at the start";

    // One frame short of the second: 59 of 60. The single frame stepped further down completes it.
    Frames(59);
    // Sent after those frames, so it arrives after anything they sent.
    const Bytes marker = {'m', 'a', 'r', 'k'};
    Send(marker);
    // Datagrams queue in order, so an early broadcast would come out here in place of the marker.
    // This proves silence without waiting out a deadline.
    EXPECT_EQ(wire.Receive(), marker) << "a broadcast before a second of real time had passed";

    Frames(1);
    EXPECT_EQ(wire.Receive(), expected) << "no broadcast once a second of real time had passed";
}

TEST_F(Discovery, AListenerReportsAHostOnceThoughItHearsItAgain)
{
    TestSocket wire;
    ASSERT_TRUE(wire.Bind(m_port, true));
    auto* client = Make("client");
    ASSERT_TRUE(client->StartAsClient());
    auto* host = Make("host", 7001);
    // In milliseconds: 50 is three frames at 60 a second, so the 30 frames below bring ten
    // broadcasts.
    host->broadcastInterval = 50;
    ASSERT_TRUE(host->StartAsServer());

    ASSERT_TRUE(StepUntil([&] { return !m_heard.empty(); }));
    Frames(30); // half a second: ten more broadcasts
    // A host of the test's own, broadcast after those: once it is reported,
    // the listener has read everything before it.
    Send(Ours(7999, "LAST"), kLoopbackBroadcast);
    // Waits for two or more, not exactly two, so that repeated reports of the first host also end
    // the wait and are then caught by the exact count below.
    ASSERT_TRUE(StepUntil([&] { return m_heard.size() >= 2; }));

    int fromHost = 0;
    // The wire shares the listener's port and so holds the same broadcasts. Copies of the host's
    // datagram are counted until the first different one, "LAST", or until Receive gives up with
    // nothing.
    while (auto d = wire.Receive())
        if (*d == Ours(7001))
            ++fromHost;
        else
            break;
    // Roughly eleven are expected, the one at the start and ten after it. Five leaves a margin and
    // still shows that repeats did arrive.
    EXPECT_GE(fromHost, 5) << "the listener heard the host several times";

    ASSERT_EQ(m_heard.size(), 2u);
    EXPECT_EQ(m_heard[0].from, "127.0.0.1");
    EXPECT_EQ(m_heard[0].data, "HELLO");
    EXPECT_EQ(m_heard[0].last.fromAddress, "127.0.0.1");
    EXPECT_EQ(m_heard[0].last.data, "HELLO");
    EXPECT_EQ(m_heard[0].last.gamePort, 7001);
    EXPECT_EQ(m_heard[0].last.version, 1);
    EXPECT_EQ(m_heard[0].last.subVersion, 1);
    EXPECT_EQ(m_heard[1].last.gamePort, 7999);
    EXPECT_EQ(m_heard[1].data, "LAST");
    ASSERT_EQ(client->broadcastsReceived().size(), 2u);
    EXPECT_EQ(client->broadcastsReceived()[0].gamePort, 7001);
}

TEST_F(Discovery, TwoHostsOnOneMachineAreBothReportedInTheOrderHeard)
{
    auto* client = Make("client");
    ASSERT_TRUE(client->StartAsClient());
    ASSERT_TRUE(Make("first", 7001)->StartAsServer());
    ASSERT_TRUE(Make("second", 7002)->StartAsServer());

    ASSERT_TRUE(StepUntil([&] { return m_heard.size() >= 2; }));
    // A few more frames, so that a surplus report still on its way would spoil the exact count.
    Frames(3);
    ASSERT_EQ(m_heard.size(), 2u);
    EXPECT_EQ(m_heard[0].from, "127.0.0.1");
    EXPECT_EQ(m_heard[0].last.gamePort, 7001);
    EXPECT_EQ(m_heard[1].from, "127.0.0.1");
    EXPECT_EQ(m_heard[1].last.gamePort, 7002);
    ASSERT_EQ(client->broadcastsReceived().size(), 2u);
    EXPECT_EQ(client->broadcastsReceived()[1].gamePort, 7002);
}

TEST_F(Discovery, AHandlerThatStopsOrDestroysEndsTheReadingAtOnce)
{
    // Each action runs inside OnReceivedBroadcast, while the component is in the middle of reading
    // its socket.
    const struct
    {
        const char* what;
        std::function<void(RecordingDiscovery&)> act;
    } cases[] = {
        {"stops listening", [](RecordingDiscovery& d) { d.StopBroadcast(); }},
        {"destroys its object", [](RecordingDiscovery& d) { Destroy(&d.gameObject()); }},
        {"destroys itself", [](RecordingDiscovery& d) { Destroy(&d); }},
    };
    for (const auto& c : cases) {
        m_heard.clear();
        auto* client = Make("client");
        client->onHeard = c.act;
        // The raw pointer may dangle once the handler has run. The Ref turns false when the object
        // is gone, so it alone is used afterwards.
        const Ref<RecordingDiscovery> ref(client);
        ASSERT_TRUE(client->StartAsClient()) << c.what;
        // All three wait before the first frame reads any.
        for (std::uint16_t port : {7001, 7002, 7003})
            Send(Ours(port));

        ASSERT_TRUE(StepUntil([&] { return !m_heard.empty(); })) << c.what;
        // The other two datagrams would be reported in these frames, or already in the first, if
        // reading went on. Closing the socket discards them, so the next round, on the same port,
        // starts with an empty queue.
        Frames(3);
        EXPECT_EQ(m_heard.size(), 1u) << c.what;
        if (ref) {
            EXPECT_FALSE(ref->running()) << c.what;
        }
    }
}

TEST_F(Discovery, StoppingDeactivatingOrDestroyingClosesTheSocket)
{
    const struct
    {
        const char* what;
        std::function<void(NetworkDiscovery&)> act;
    } cases[] = {
        {"StopBroadcast", [](NetworkDiscovery& d) { d.StopBroadcast(); }},
        {"deactivating", [](NetworkDiscovery& d) { d.gameObject().SetActive(false); }},
        {"disabling", [](NetworkDiscovery& d) { d.SetEnabled(false); }},
        {"destroying", [](NetworkDiscovery& d) { Destroy(&d.gameObject()); }},
    };
    for (const bool asServer : {true, false}) {
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (asServer ? " a host" : " a listener");
            const int before = OpenDescriptors();
            auto* d = Make("d");
            const Ref<NetworkDiscovery> ref(d);
            ASSERT_TRUE(asServer ? d->StartAsServer() : d->StartAsClient()) << what;
            Frames(1);
            // A running component owns exactly one descriptor, whether it is a host or a listener.
            EXPECT_EQ(OpenDescriptors(), before + 1) << what;
            c.act(*d);
            // The count comes a frame later, so destruction may finish within the frame and need
            // not happen inside the call.
            Frames(1);
            EXPECT_EQ(OpenDescriptors(), before) << what;
            if (ref) {
                EXPECT_FALSE(ref->running()) << what;
            }
        }
    }
}

TEST_F(Discovery, DatagramsThatAreNotOurBroadcastAreIgnored)
{
    auto* client = Make("client");
    ASSERT_TRUE(client->StartAsClient());

    // Neither helper touches the length field, so both make the declared and the actual size
    // disagree. Cutting one byte from an empty-payload broadcast leaves 11 bytes, one less than a
    // header.
    const auto withTail = [](Bytes b, std::size_t extra) {
        b.insert(b.end(), extra, '!');
        return b;
    };
    const auto cut = [](Bytes b, std::size_t n) {
        b.resize(b.size() - n);
        return b;
    };
    // A distinct game port per case tells which one got through.
    const struct
    {
        const char* what;
        std::uint16_t port;
        // The sizes sit right at the limit of 1024: one byte over must be refused. The case with
        // 2000 extra bytes matters because a receive buffer of just 12 + 1024 bytes would cut the
        // tail off and leave what looks like a valid broadcast.
        Bytes datagram;
    } cases[] = {
        {"an empty datagram", 0, {}},
        {"a header cut short", 5001, cut(Ours(5001, ""), 1)},
        {"another key", 5002, Datagram(kKey ^ 0x100, 1, 1, 5002, "HELLO")},
        {"another version", 5003, Datagram(kKey, 2, 1, 5003, "HELLO")},
        {"a payload one byte short", 5004, cut(Ours(5004), 1)},
        {"a payload one byte over", 5005, withTail(Ours(5005), 1)},
        {"a payload over the limit", 5006, Ours(5006, std::string(1025, 'x'))},
        {"a full payload with more behind it", 5007, withTail(Ours(5007, std::string(1024, 'x')), 2000)},
        {"a length past the datagram's end", 5008, Datagram(kKey, 1, 1, 5008, "HELLO", 0xFFFF)},
        {"game port 0", 0, Ours(0)},
        {"a payload that is not UTF-8", 5010, Ours(5010, "\xC3\x28")},
        {"an overlong UTF-8 form", 5011, Ours(5011, "\xC0\xAF")},
        {"a UTF-8 surrogate", 5012, Ours(5012, "\xED\xA0\x80")},
    };
    for (const auto& c : cases)
        Send(c.datagram);
    // Sent last: once it is heard, all the others have been read.
    Send(Ours(6000));
    ASSERT_TRUE(StepUntil([&] { return !m_heard.empty(); }));

    // Names the offending case before the count below stops the test. The two cases with port 0
    // cannot be recognised this way; the count catches those.
    for (const Heard& h : m_heard)
        for (const auto& c : cases)
            if (c.port != 0 && h.last.gamePort == c.port)
                ADD_FAILURE() << c.what << ": reported as a host";
    ASSERT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(m_heard[0].last.gamePort, 6000);
    EXPECT_LE(CountLines("ignored a datagram"), 1) << "one note for the lot at most";
    EXPECT_EQ(m_log.Count(LogType::Error) + m_log.Count(LogType::Warning), 0);
}

TEST_F(Discovery, BroadcastsAtTheEdgesOfTheLayoutAreHeard)
{
    auto* client = Make("client");
    ASSERT_TRUE(client->StartAsClient());
    const struct
    {
        const char* what;
        std::uint16_t port;
        // Sub-version 9 must be heard and handed on, whereas a different main version is dropped,
        // as the test of ignored datagrams shows.
        std::uint16_t subVersion;
        std::string data;
    } cases[] = {
        {"an empty payload", 6001, 1, ""},
        {"the longest payload", 6002, 1, std::string(1024, 'x')},
        {"another sub-version", 6003, 9, "HELLO"},
        {"text beyond ASCII", 6004, 1, "Ry\xC5\xAB \xE2\x9A\xA1 \xF0\x9F\xA5\x8B"},
        {"the highest game port", 65535, 1, "HELLO"},
    };
    for (const auto& c : cases)
        Send(Datagram(kKey, 1, c.subVersion, c.port, c.data));
    ASSERT_TRUE(StepUntil([&] { return m_heard.size() >= std::size(cases); }));

    ASSERT_EQ(m_heard.size(), std::size(cases));
    // Compared by index, which holds because one socket sends them all over loopback and the
    // listener reports them in the order they arrive.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(m_heard[i].last.gamePort, cases[i].port) << cases[i].what;
        EXPECT_EQ(m_heard[i].last.subVersion, cases[i].subVersion) << cases[i].what;
        EXPECT_EQ(m_heard[i].data, cases[i].data) << cases[i].what;
    }
}

TEST_F(Discovery, ASecondStartWarnsAndChangesNothing)
{
    for (const bool firstAsServer : {true, false}) {
        for (const bool secondAsServer : {true, false}) {
            const std::string what = std::string(firstAsServer ? "host" : "listener") + ", then " +
                                     (secondAsServer ? "StartAsServer" : "StartAsClient");
            TestSocket wire;
            if (firstAsServer) {
                // Bound only when a host goes first. Beside a listener it would compete for the
                // port, and the unicast datagram sent below could end up here instead.
                ASSERT_TRUE(wire.Bind(m_port, true));
            }
            m_heard.clear();
            auto* d = Make("d", 7001);
            ASSERT_TRUE(firstAsServer ? d->StartAsServer() : d->StartAsClient()) << what;
            if (firstAsServer) {
                // Takes the host's first broadcast off the queue, so that the marker is next
                // unless the second start sent something.
                ASSERT_TRUE(wire.Receive()) << what;
            }

            const int warnings = m_log.Count(LogType::Warning);
            EXPECT_FALSE(secondAsServer ? d->StartAsServer() : d->StartAsClient()) << what;
            EXPECT_EQ(m_log.Count(LogType::Warning), warnings + 1) << what;
            EXPECT_EQ(d->isServer(), firstAsServer) << what;
            EXPECT_EQ(d->isClient(), !firstAsServer) << what;

            if (firstAsServer) {
                const Bytes marker = {'m', 'a', 'r', 'k'};
                Send(marker);
                EXPECT_EQ(wire.Receive(), marker) << what << ": the second start broadcast";
            } else {
                Send(Ours(7100));
                EXPECT_TRUE(StepUntil([&] { return !m_heard.empty(); })) << what << ": no longer listening";
            }
            // A host left running would broadcast into the next round's wire, and a listener would
            // keep the port.
            d->StopBroadcast();
        }
    }
}

// The limited broadcast address, which would reach every network this machine is on.
std::string AllOnesAddress()
{
    in_addr a{};
    a.s_addr = htonl(INADDR_BROADCAST);
    char text[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &a, text, sizeof text) ? text : "";
}

TEST_F(Discovery, AStartThatCannotWorkLogsAnErrorAndLeavesNothingOpen)
{
    using Set = std::function<void(NetworkDiscovery&)>;
    const struct
    {
        const char* what;
        bool asServer;
        Set set;
        // Picks OfflineDiscovery for the case. With an empty address an ordinary component would
        // look up this machine's real network and might broadcast there.
        bool offline = false;
    } cases[] = {
        {"an address that is not one", true, [](NetworkDiscovery& d) { d.broadcastAddress = "streetfight"; }},
        {"an address out of range", true, [](NetworkDiscovery& d) { d.broadcastAddress = "256.1.1.1"; }},
        {"an address of five parts", true, [](NetworkDiscovery& d) { d.broadcastAddress = "127.0.0.1.5"; }},
        {"an IPv6 address", true, [](NetworkDiscovery& d) { d.broadcastAddress = "::1"; }},
        // Refused before any socket opens: nothing is sent.
        {"the all-ones address", true, [](NetworkDiscovery& d) { d.broadcastAddress = AllOnesAddress(); }},
        {"no local network", true, [](NetworkDiscovery& d) { d.broadcastAddress = ""; }, true},
        {"a payload over the limit", true,
         [](NetworkDiscovery& d) { d.broadcastData = std::string(1025, 'x'); }},
        {"a payload that is not UTF-8", true,
         [](NetworkDiscovery& d) { d.broadcastData = std::string(1, '\xFF'); }},
        {"no interval", true, [](NetworkDiscovery& d) { d.broadcastInterval = 0; }},
        {"game port 0", true, [](NetworkDiscovery& d) { d.gamePort = 0; }},
        {"a version past 16 bits", true, [](NetworkDiscovery& d) { d.broadcastVersion = 65536; }},
        {"broadcast port 0", true, [](NetworkDiscovery& d) { d.broadcastPort = 0; }},
        {"listening on port 0", false, [](NetworkDiscovery& d) { d.broadcastPort = 0; }},
        {"listening on port 65536", false, [](NetworkDiscovery& d) { d.broadcastPort = 65536; }},
    };
    for (const auto& c : cases) {
        const int before = OpenDescriptors();
        NetworkDiscovery* d = c.offline ? Make<OfflineDiscovery>("d") : Make("d");
        c.set(*d);
        // Taken after the settings are applied and just before the start, so the one error
        // expected is the start's own.
        const int errors = m_log.Count(LogType::Error);
        EXPECT_FALSE(c.asServer ? d->StartAsServer() : d->StartAsClient()) << c.what;
        EXPECT_EQ(m_log.Count(LogType::Error), errors + 1) << c.what;
        EXPECT_FALSE(d->running()) << c.what;
        EXPECT_EQ(OpenDescriptors(), before) << c.what;
        // Steps a frame with the failed component still in the scene, which must get through it
        // without a socket.
        Frames(1);
    }

    // A port another program holds without sharing it.
    {
        TestSocket holder;
        ASSERT_TRUE(holder.Bind(m_port, false));
        // Counted with the holder already open, so only a descriptor left behind by the failed
        // start would show.
        const int before = OpenDescriptors();
        auto* d = Make("d");
        const int errors = m_log.Count(LogType::Error);
        EXPECT_FALSE(d->StartAsClient());
        EXPECT_EQ(m_log.Count(LogType::Error), errors + 1);
        EXPECT_FALSE(d->running());
        EXPECT_EQ(OpenDescriptors(), before);
    }

    // A failed start leaves the component ready for a good one; the longest payload is allowed.
    TestSocket wire;
    // Possible because the holder above closed at the end of its block and released the port.
    ASSERT_TRUE(wire.Bind(m_port, true));
    auto* d = Make("d", 7001);
    d->broadcastAddress = "not an address";
    EXPECT_FALSE(d->StartAsServer());
    d->broadcastAddress = kLoopbackBroadcast;
    d->broadcastData = std::string(1024, 'x');
    ASSERT_TRUE(d->StartAsServer());
    EXPECT_EQ(wire.Receive(), Ours(7001, std::string(1024, 'x')));
}

TEST_F(Discovery, TheBroadcastAddressIsTheSettingThenTheVariableThenTheLocalNetwork)
{
    const char* var = NetworkDiscovery::kAddressVariable;
    // Depends on the machine and may be empty, so the last two cases compare against this result
    // and not a fixed address.
    const std::string local = NetworkDiscovery::LocalNetworkBroadcastAddress();
    const struct
    {
        const char* setting;
        const char* variable; // null: not set
        std::string expected;
    } cases[] = {
        {"127.1.2.255", "127.9.9.255", "127.1.2.255"},
        {"", "127.9.9.255", "127.9.9.255"},
        {"", "", local},
        {"", nullptr, local},
    };
    for (const auto& c : cases) {
        // Lives for one round and puts back the unset state the fixture established. An empty
        // variable must count the same as a missing one.
        const ScopedEnv env(var, c.variable);
        EXPECT_EQ(NetworkDiscovery::ResolveBroadcastAddress(c.setting), c.expected)
            << "setting \"" << c.setting << "\", variable " << (c.variable ? c.variable : "unset");
    }

    // The local network's address belongs to a real interface: never loopback, nobody or everybody.
    if (!local.empty()) {
        in_addr a{};
        ASSERT_EQ(::inet_pton(AF_INET, local.c_str(), &a), 1) << local;
        // Host byte order puts the first octet in the top eight bits, so the shift gives 127 for
        // any loopback address.
        const std::uint32_t host = ntohl(a.s_addr);
        EXPECT_NE(host >> 24, 127u) << local;
        EXPECT_NE(host, INADDR_BROADCAST) << local;
        EXPECT_NE(host, INADDR_ANY) << local;
    }

    // A host with no address set follows the variable.
    const ScopedEnv env(var, kLoopbackBroadcast);
    TestSocket wire;
    ASSERT_TRUE(wire.Bind(m_port, true));
    auto* host = Make("host", 7001);
    // Undoes the loopback address from Make, which would otherwise win over the variable.
    host->broadcastAddress = "";
    ASSERT_TRUE(host->StartAsServer());
    EXPECT_EQ(wire.Receive(), Ours(7001));
}

TEST_F(Discovery, AFloodIsReadAtMostTheCapAFrame)
{
    auto* client = Make("client");
    ASSERT_TRUE(client->StartAsClient());
    // Each a host of its own, so that every datagram read is a report.
    for (int i = 0; i < 1000; ++i)
        Send(Ours(static_cast<std::uint16_t>(10000 + i)));

    std::vector<std::size_t> perFrame;
    std::size_t before = 0;
    for (int f = 0; f < 20; ++f) {
        Frames(1);
        // Each datagram has its own game port, so the growth of the list equals the number read in
        // that frame. The total is not checked, since the kernel may drop what the socket's buffer
        // cannot hold.
        perFrame.push_back(m_heard.size() - before);
        before = m_heard.size();
    }
    const std::size_t cap = NetworkDiscovery::kMaxDatagramsPerFrame;
    // The first two frames must be full, which needs at least twice the cap waiting in the buffer.
    // Later frames may read less as it runs dry.
    EXPECT_EQ(perFrame[0], cap);
    EXPECT_EQ(perFrame[1], cap) << "reading goes on in the next frame";
    for (std::size_t n : perFrame)
        EXPECT_LE(n, cap);
}

TEST_F(Discovery, AListenerRemembersAtMostTheHostCap)
{
    auto* client = Make("client");
    ASSERT_TRUE(client->StartAsClient());
    const std::size_t cap = NetworkDiscovery::kMaxHosts;
    // In batches the socket's buffer holds, each read before the next is sent.
    std::uint16_t port = 10000;
    while (m_heard.size() < cap) {
        for (int i = 0; i < 50; ++i)
            Send(Ours(port++));
        // Hosts sent so far, limited to the cap: after two batches port is 10100, so 100 unless
        // the cap is lower. The last batch is what goes past the cap; if the cap were a multiple
        // of 50, that batch would end exactly on it and send no host too many.
        const std::size_t expected = std::min<std::size_t>(cap, port - 10000);
        ASSERT_TRUE(StepUntil([&] { return m_heard.size() >= expected; }));
    }
    // The list stops growing at the cap, so the log line is the sign that a surplus host was read
    // and turned away, not just still waiting.
    ASSERT_TRUE(StepUntil([&] { return CountLines("too many hosts") > 0; }))
        << "the hosts past the cap were never read";
    EXPECT_EQ(m_heard.size(), cap);
    EXPECT_EQ(client->broadcastsReceived().size(), cap);
}

} // namespace
