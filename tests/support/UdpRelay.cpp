/*
 * One thread does all the relaying: it polls the listening socket, one upstream socket per client
 * and a wake pipe, and holds what it reads in a heap ordered by due time. Datagrams read go
 * through Admit, which draws their fate; ReleaseDue later hands those held to Forward, and its
 * result becomes the next poll timeout. The sockets, clients and heap belong to that thread while
 * it runs, so only the counters need the mutex, and stopping needs just an atomic flag and a byte
 * in the pipe. The constructor must finish the sockets and port before it starts the thread, and
 * Stop must join it before clearing anything.
 */
#include "tests/support/UdpRelay.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace sftest {

namespace {

using Clock = std::chrono::steady_clock;

// A file descriptor that closes itself.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Reset(); }
    // The source is left at -1, so exactly one object closes the descriptor. The client table
    // relies on this when its vector grows and moves its elements.
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    // Descriptor 0 is a valid one, so the test is for negative values, not for zero.
    explicit operator bool() const { return m_fd >= 0; }
    void Reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Forgetting the number makes a second Reset harmless; without it, the destructor after
        // Stop could close a descriptor since reused elsewhere.
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

bool IsLoopback(const sockaddr_in& a)
{
    return a.sin_family == AF_INET && (ntohl(a.sin_addr.s_addr) >> 24) == 127;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b)
{
    // Both sides stay in network byte order, which is enough for equality.
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

bool SetNonBlocking(int fd)
{
    // The existing flags are read first so that adding O_NONBLOCK keeps them. The read loops
    // depend on it: they stop when a receive fails, and a blocking socket would hang the thread
    // there.
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

// A non-blocking UDP socket bound to 127.0.0.1 on `port` (0: a free one).
Fd BindLoopback(std::uint16_t port)
{
    Fd fd(::socket(AF_INET, SOCK_DGRAM, 0));
    if (!fd || !SetNonBlocking(fd.get()))
        return {};
    // Room for a burst (the kernel caps it at its own maximum); a datagram
    // that finds the buffer full is lost before the relay sees it.
    const int buffer = 1 << 20;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    const sockaddr_in a = Loopback(port);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
        return {};
    return fd;
}

// Asks which port the kernel picked after a bind to port 0. A result of 0 means failure, and the
// constructor then starts no thread.
std::uint16_t BoundPort(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return 0;
    return ntohs(a.sin_port);
}

UdpRelay::Faults Sanitised(UdpRelay::Faults f)
{
    // NaN and infinities become 0 too, since they could not be turned into a due time. A delay of
    // -5 gives 0; a loss of 1.5 gives 1, but an infinite loss gives 0.
    const auto nonNegative = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    f.delayMs = nonNegative(f.delayMs);
    f.jitterMs = nonNegative(f.jitterMs);
    f.loss = std::isfinite(f.loss) ? std::clamp(f.loss, 0.0, 1.0) : 0.0;
    return f;
}

// A direction's own random source: its draws depend on its own datagrams
// only, never on how the two directions interleave.
std::mt19937_64 Generator(std::uint64_t seed, std::uint64_t direction)
{
    // seed_seq keeps only 32 bits of each element, so the 64-bit seed goes in as two halves; a
    // single element would lose the upper one.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(direction)};
    return std::mt19937_64(seq);
}

// Datagrams a socket gives up per wake-up, so that one busy socket cannot
// starve the others or the releases.
constexpr int kReadBudget = 256;

} // namespace

struct UdpRelay::State
{
    // The values also index `faults` and `random`, so they must stay 0 and 1 in the order the
    // State constructor fills those arrays.
    enum Direction : std::uint8_t
    {
        ToHost = 0,
        ToClient = 1,
    };

    struct Client
    {
        sockaddr_in address{};
        Fd upstream;
    };

    struct Datagram
    {
        Clock::time_point due;
        std::uint64_t order = 0; // ties on `due` keep the order of arrival
        Direction direction = ToHost;
        // An index, not a pointer: the client vector may reallocate while datagrams are held, but
        // entries are neither removed nor reordered while the thread runs.
        std::size_t client = 0;
        std::vector<std::uint8_t> bytes;
    };

    // Earliest due first, as a heap (std::push_heap keeps the largest on top).
    static bool Later(const Datagram& a, const Datagram& b)
    {
        // The comparison is reversed because the heap keeps its largest on top. With dues of 5 ms
        // and 9 ms, the 9 ms one is "later" and sinks, leaving the 5 ms one in front.
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }

    State(std::uint16_t hostPortIn, Faults toHost, Faults toClient, std::uint64_t seed)
        : hostAddress(Loopback(hostPortIn)), faults{Sanitised(toHost), Sanitised(toClient)},
          random{Generator(seed, ToHost), Generator(seed, ToClient)}
    {
        buffer.resize(kMaxDatagramBytes);
    }

    // ---- set before the thread starts, then read only
    sockaddr_in hostAddress;
    std::array<Faults, 2> faults;
    Fd listening;
    Fd wakeRead, wakeWrite;
    std::uint16_t port = 0;

    // ---- the relay thread's own
    std::array<std::mt19937_64, 2> random;
    std::vector<Client> clients;
    std::vector<Datagram> inFlight; // a heap by Later
    // Sum of the sizes of the datagrams in `inFlight`; it must change with every push and pop,
    // since Admit checks the byte bound against it.
    std::size_t inFlightBytes = 0;
    std::uint64_t nextOrder = 0;
    // Every Receive overwrites this one buffer, so a datagram that is to be held must be copied
    // out first.
    std::vector<std::uint8_t> buffer;
    std::vector<pollfd> polled;

    // ---- shared
    std::atomic<bool> stopping{false};
    mutable std::mutex statsMutex;
    Stats counted;
    std::thread thread;

    void Count(Direction d, std::size_t bytes, bool forwarded, bool refused)
    {
        const std::lock_guard<std::mutex> lock(statsMutex);
        Counters& c = d == ToHost ? counted.toHost : counted.toClient;
        if (forwarded) {
            ++c.forwarded;
            c.forwardedBytes += bytes;
        } else {
            ++c.dropped;
            c.droppedBytes += bytes;
            c.refused += refused ? 1 : 0;
        }
    }

    // Comes before the matching Count, so that a snapshot taken between the two shows the datagram
    // as in flight. The other order could make the unsigned inFlight() wrap below zero.
    void CountReceived(Direction d)
    {
        const std::lock_guard<std::mutex> lock(statsMutex);
        ++(d == ToHost ? counted.toHost : counted.toClient).received;
    }

    // The client remembered for `from`, added when there is room; -1 when the
    // address is not loopback or the table is full.
    int ClientFor(const sockaddr_in& from)
    {
        // A known address is looked up before the bounds are checked, so a full table still serves
        // the clients already in it.
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (SameAddress(clients[i].address, from))
                return static_cast<int>(i);
        if (!IsLoopback(from) || clients.size() >= kMaxClients)
            return -1;
        Fd upstream = BindLoopback(0);
        if (!upstream)
            return -1;
        clients.push_back({from, std::move(upstream)});
        {
            const std::lock_guard<std::mutex> lock(statsMutex);
            counted.clients = clients.size();
        }
        return static_cast<int>(clients.size() - 1);
    }

    // The loss draw and the hold, for one datagram just received.
    void Admit(Direction d, std::size_t client, std::size_t size)
    {
        CountReceived(d);
        const Faults& f = faults[d];
        std::mt19937_64& gen = random[d];
        // The draw lies in [0, 1), so a loss of 1 drops everything. With a loss of 0 no number is
        // drawn at all.
        if (f.loss > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(gen) < f.loss) {
            Count(d, size, false, false);
            return;
        }
        double holdMs = f.delayMs;
        if (f.jitterMs > 0)
            holdMs += std::uniform_real_distribution<double>(-f.jitterMs, f.jitterMs)(gen);
        // With a delay of 20 and a jitter of 30 the sum runs from -10 to 50 ms; anything negative
        // is released at once.
        holdMs = std::max(holdMs, 0.0);
        // The bounds are checked after the draws, so a refusal, which depends on timing, does not
        // shift the random numbers that later datagrams get.
        if (inFlight.size() >= kMaxInFlight || inFlightBytes + size > kMaxInFlightBytes) {
            Count(d, size, false, true);
            return;
        }
        Datagram g;
        g.due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double, std::milli>(holdMs));
        g.order = nextOrder++;
        g.direction = d;
        g.client = client;
        g.bytes.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
        inFlightBytes += size;
        inFlight.push_back(std::move(g));
        std::push_heap(inFlight.begin(), inFlight.end(), Later);
    }

    // One datagram from `fd`, with its length and sender; false when there is
    // none. A datagram longer than the buffer reads as truncated.
    bool Receive(int fd, std::size_t& size, sockaddr_in& from, bool& truncated)
    {
        iovec io{buffer.data(), buffer.size()};
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        const ssize_t got = ::recvmsg(fd, &msg, 0);
        if (got < 0)
            return false;
        size = static_cast<std::size_t>(got);
        // A sender address of another size than an IPv4 one is treated like a truncated datagram,
        // so it is refused too.
        truncated = (msg.msg_flags & MSG_TRUNC) != 0 || msg.msg_namelen != sizeof from;
        // An empty datagram is valid in UDP: a size of 0 still returns true and is relayed.
        return true;
    }

    void ReadFromClients()
    {
        // What is left after the budget stays in the socket, and the next poll reports it again at
        // once.
        for (int n = 0; n < kReadBudget; ++n) {
            std::size_t size = 0;
            sockaddr_in from{};
            bool truncated = false;
            if (!Receive(listening.get(), size, from, truncated))
                return;
            // A truncated datagram does not reach ClientFor, so it cannot take up a place in the
            // table.
            const int client = truncated ? -1 : ClientFor(from);
            if (client < 0) {
                CountReceived(ToHost);
                Count(ToHost, size, false, true);
                continue;
            }
            Admit(ToHost, static_cast<std::size_t>(client), size);
        }
    }

    void ReadFromHost(std::size_t client)
    {
        for (int n = 0; n < kReadBudget; ++n) {
            std::size_t size = 0;
            sockaddr_in from{};
            bool truncated = false;
            if (!Receive(clients[client].upstream.get(), size, from, truncated))
                return;
            // Only the host's answers go back; anything else that found this
            // port is not part of the connection.
            if (!SameAddress(from, hostAddress))
                continue;
            if (truncated) {
                CountReceived(ToClient);
                Count(ToClient, size, false, true);
                continue;
            }
            Admit(ToClient, client, size);
        }
    }

    void Forward(const Datagram& g)
    {
        const Client& c = clients[g.client];
        // Answers leave through the listening socket, so the client sees them come from the port
        // it joined. Towards the host, each client's own socket keeps its source address distinct.
        const int fd = g.direction == ToHost ? c.upstream.get() : listening.get();
        const sockaddr_in& to = g.direction == ToHost ? hostAddress : c.address;
        assert(IsLoopback(to));
        bool sent = false;
        if (IsLoopback(to))
            sent = ::sendto(fd, g.bytes.data(), g.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                            sizeof to) == static_cast<ssize_t>(g.bytes.size());
        // A send that fails, for instance because the non-blocking socket's buffer is full, is not
        // retried; it counts as dropped and refused.
        Count(g.direction, g.bytes.size(), sent, !sent);
    }

    // Passes on every datagram that is due; returns how long until the next
    // one is, in whole milliseconds rounded up (-1 when none is held).
    int ReleaseDue()
    {
        while (!inFlight.empty()) {
            const auto now = Clock::now();
            if (inFlight.front().due > now) {
                // Rounding down would turn a wait of 0.4 ms into a timeout of 0 and keep the loop
                // spinning; rounded up it sleeps 1 ms.
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(inFlight.front().due - now);
                // The cap keeps the value within an int. A wait of 5000 ms just wakes the loop
                // each second, finds nothing due and sleeps again.
                return static_cast<int>(std::min<std::int64_t>(wait.count(), 1000));
            }
            // pop_heap moves the earliest datagram to the back, where it can be moved out before
            // the vector shrinks.
            std::pop_heap(inFlight.begin(), inFlight.end(), Later);
            Datagram g = std::move(inFlight.back());
            inFlight.pop_back();
            inFlightBytes -= g.bytes.size();
            Forward(g);
        }
        return -1;
    }

    void Run()
    {
        // Nothing is held yet, so the first poll waits without limit for a datagram or the wake
        // byte.
        int timeoutMs = -1;
        while (!stopping.load()) {
            polled.clear();
            // The order is fixed: entry 0 is the wake pipe, entry 1 the listening socket, and
            // entry i + 2 the upstream of client i.
            polled.push_back({wakeRead.get(), POLLIN, 0});
            polled.push_back({listening.get(), POLLIN, 0});
            for (const Client& c : clients)
                polled.push_back({c.upstream.get(), POLLIN, 0});
            const int ready = ::poll(polled.data(), static_cast<nfds_t>(polled.size()), timeoutMs);
            // An interrupted poll is no failure: `revents` are still the zeros set above, so the
            // round only releases what is due.
            if (ready < 0 && errno != EINTR)
                break;
            if (stopping.load() || (polled[0].revents & POLLIN) != 0)
                break;
            if (ready > 0) {
                // Clients added while reading are polled from the next round on.
                const std::size_t known = polled.size() - 2;
                if (polled[1].revents != 0)
                    ReadFromClients();
                for (std::size_t i = 0; i < known; ++i)
                    if (polled[i + 2].revents != 0)
                        ReadFromHost(i);
            }
            // Runs after the reads, so a datagram without delay goes out in the same round and the
            // new timeout takes fresh arrivals into account.
            timeoutMs = ReleaseDue();
        }
    }
};

// Each early return leaves `port` at 0 and no thread running, which callers can tell from port();
// the descriptors opened so far are closed by their Fd members.
UdpRelay::UdpRelay(std::uint16_t hostPort, Faults toHost, Faults toClient, std::uint64_t seed)
    : m_state(std::make_unique<State>(hostPort, toHost, toClient, seed))
{
    State& s = *m_state;
    if (hostPort == 0)
        return;
    int wake[2];
    if (::pipe(wake) != 0)
        return;
    // Both ends get an owner before the next step that can fail, so an early return does not leak
    // them.
    s.wakeRead = Fd(wake[0]);
    s.wakeWrite = Fd(wake[1]);
    if (!SetNonBlocking(wake[0]) || !SetNonBlocking(wake[1]))
        return;
    s.listening = BindLoopback(0);
    if (!s.listening)
        return;
    s.port = BoundPort(s.listening.get());
    if (s.port == 0)
        return;
    // The reference stays valid because State lives on the heap behind `m_state` and is destroyed
    // only after the destructor has joined the thread.
    s.thread = std::thread([&s] { s.Run(); });
}

UdpRelay::~UdpRelay() { Stop(); }

// Needs no lock: the port is written before the thread starts, and Stop leaves it alone.
std::uint16_t UdpRelay::port() const { return m_state->port; }

UdpRelay::Stats UdpRelay::stats() const
{
    const std::lock_guard<std::mutex> lock(m_state->statsMutex);
    return m_state->counted;
}

void UdpRelay::Stop()
{
    State& s = *m_state;
    if (s.thread.joinable()) {
        // The flag is set before the byte is written, so a thread woken by the byte finds it set.
        // The byte is what ends a poll that has no timeout.
        s.stopping.store(true);
        const char byte = 1;
        [[maybe_unused]] const ssize_t wrote = ::write(s.wakeWrite.get(), &byte, 1);
        s.thread.join();
    }
    // Only after the join may these be touched from here, as they are the thread's own and
    // unlocked. The counters stay, so stats() still works, and a second Stop finds nothing left to
    // do.
    s.clients.clear();
    s.inFlight.clear();
    s.inFlightBytes = 0;
    s.listening.Reset();
    s.wakeRead.Reset();
    s.wakeWrite.Reset();
}

} // namespace sftest
