/*
 * Runs UDP broadcast discovery from the frame loop over one non-blocking IPv4 socket. A start
 * checks the settings, prepares a local socket and only then fills the members, so a failed start
 * changes none of them. As server it builds the datagram once, and Update resends those same bytes
 * through Announce. As client, Update drains the socket in ReadBroadcasts, which filters through
 * CheckDatagram, skips known hosts and calls OnReceivedBroadcast for new ones. m_mode decides
 * which half runs, and StopBroadcast must come between two starts.
 */
#include "engine/net/NetworkDiscovery.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace engine {
namespace {

// Seconds between two notes about ignored datagrams: a neighbour's stray
// traffic on our port must not fill the log.
constexpr double kIgnoredNoteSeconds = 5.0;
// Frames of 1/60 s stored as floats must add up to a whole interval.
constexpr double kIntervalEpsilon = 1e-6;

std::string Dotted(std::uint32_t hostOrderAddress)
{
    in_addr a{};
    a.s_addr = htonl(hostOrderAddress);
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &a, text, sizeof text))
        return "?";
    return text;
}

// Reads the global errno, so call it right after the call that failed, before another one can
// overwrite it.
std::string ErrnoText() { return std::strerror(errno); }

// Non-blocking, because a recvfrom in Update with nothing waiting would otherwise hang the frame;
// close-on-exec, so that a program started from this process does not inherit the socket and hold
// the port. The old flags are read first and added to, as F_SETFL and F_SETFD replace the whole
// set.
bool PrepareSocket(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    const int fdFlags = ::fcntl(fd, F_GETFD, 0);
    return fdFlags >= 0 && ::fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC) >= 0;
}

// Shifts instead of copying memory, so the byte order is the same on every CPU: 7777 (0x1E61) goes
// out as 61 1E.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, which makes all four bytes little-endian.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Reads byte by byte, so p needs no alignment; the caller must have checked that two bytes are
// there.
std::uint16_t GetU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(GetU16(p)) | (static_cast<std::uint32_t>(GetU16(p + 2)) << 16);
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points past U+10FFFF.
bool IsUtf8(const std::uint8_t* p, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // len is the whole sequence in bytes, cp the code point built so far, and least the
        // smallest code point that needs this length, which is how overlong forms are found.
        std::size_t len = 0;
        std::uint32_t cp = 0;
        std::uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1Fu;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07u;
            least = 0x10000;
        } else {
            // Lands here for a continuation byte with no lead byte (0x80..0xBF) and for 0xF8 and
            // up, which start no sequence.
            return false;
        }
        // The loop condition keeps i below n, so the subtraction cannot wrap; a sequence cut off
        // by the end of the payload is refused before its bytes are read.
        if (n - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        // C0 80 decodes to 0, below its least of 0x80, and is refused here.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// The twelve header bytes as decoded values. It is filled field by field and never laid over the
// buffer, so padding and CPU byte order do not matter.
struct Header
{
    std::uint32_t key = 0;
    std::uint16_t version = 0;
    std::uint16_t subVersion = 0;
    std::uint16_t gamePort = 0;
    std::uint16_t dataBytes = 0;
};

// Why a datagram is not a broadcast of ours, or null when it is one.
const char* CheckDatagram(const std::uint8_t* p, std::size_t n, std::uint32_t key, std::uint16_t version,
                          Header& h)
{
    // Must come first: the reads below use fixed offsets up to byte 11.
    if (n < NetworkDiscovery::kHeaderBytes)
        return "shorter than a broadcast header";
    // h is filled before it is judged, so its fields count only when the result is null.
    h.key = GetU32(p);
    h.version = GetU16(p + 4);
    h.subVersion = GetU16(p + 6);
    h.gamePort = GetU16(p + 8);
    h.dataBytes = GetU16(p + 10);
    if (h.key != key)
        return "another game's key";
    if (h.version != version)
        return "another version";
    if (h.gamePort == 0)
        return "no game port";
    if (h.dataBytes > NetworkDiscovery::kMaxDataBytes)
        return "payload longer than a broadcast may carry";
    // The length must match exactly: a 5-byte payload makes 17 bytes, and 16 or 18 are both
    // refused.
    const std::size_t expected = NetworkDiscovery::kHeaderBytes + h.dataBytes;
    if (n < expected)
        return "shorter than its payload length";
    if (n > expected)
        return "longer than its payload length";
    if (!IsUtf8(p + NetworkDiscovery::kHeaderBytes, h.dataBytes))
        return "payload is not UTF-8";
    return nullptr;
}

// Takes the first source that has a value. localNetwork is called only when the other two are
// empty, so an explicit address also works where no interface would qualify.
std::string Resolve(const std::string& setting, const std::function<std::string()>& localNetwork)
{
    if (!setting.empty())
        return setting;
    if (const char* env = std::getenv(NetworkDiscovery::kAddressVariable); env && *env)
        return env;
    return localNetwork();
}

// The settings are plain ints that are later cast to 16 bits, so they are checked first; 65536
// would otherwise wrap to 0.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

// ---------------------------------------------------------------- socket

NetworkDiscovery::Socket& NetworkDiscovery::Socket::operator=(Socket&& other) noexcept
{
    // Without this test a self-move would close the descriptor and lose it.
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void NetworkDiscovery::Socket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Cleared so that a second Close, or the destructor after it, does not close a number the
    // system may have given to another file since.
    m_fd = -1;
}

// ---------------------------------------------------------------- address

std::string NetworkDiscovery::ResolveBroadcastAddress(const std::string& setting)
{
    // Static, so it goes straight to the interface scan and not through the virtual
    // FindLocalNetworkBroadcast that StartAsServer uses.
    return Resolve(setting, &NetworkDiscovery::LocalNetworkBroadcastAddress);
}

std::string NetworkDiscovery::LocalNetworkBroadcastAddress()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    // Frees the list on each way out of the loop below, including the return from its middle.
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> guard(list, &::freeifaddrs);
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        const unsigned flags = i->ifa_flags;
        // The broadcast flag has to be tested before ifa_broadaddr is used: on a point-to-point
        // link the same field holds the peer's address.
        if (!(flags & IFF_UP) || (flags & IFF_LOOPBACK) || !(flags & IFF_BROADCAST))
            continue;
        if (!i->ifa_broadaddr || i->ifa_broadaddr->sa_family != AF_INET)
            continue;
        // Copied into a sockaddr_in of our own, which avoids reading the list's generic sockaddr
        // through a pointer of another type.
        sockaddr_in broadcast{};
        std::memcpy(&broadcast, i->ifa_broadaddr, sizeof broadcast);
        const std::uint32_t a = ntohl(broadcast.sin_addr.s_addr);
        // Some drivers report no address or the all-ones one: never a
        // network's own broadcast, and we do not flood every network.
        if (a == INADDR_ANY || a == INADDR_BROADCAST)
            continue;
        return Dotted(a);
    }
    return {};
}

// ---------------------------------------------------------------- starting and stopping

NetworkDiscovery::~NetworkDiscovery() = default;

// Covers only the settings both kinds of start use. gamePort, broadcastInterval and broadcastData
// are checked in StartAsServer, so bad values there do not keep a device from listening.
bool NetworkDiscovery::Initialize()
{
    if (!InRange(broadcastPort, 1, 65535)) {
        Debug::LogError("Discovery: broadcastPort " + std::to_string(broadcastPort) +
                        " is not a port (1..65535)");
        return false;
    }
    if (!InRange(broadcastVersion, 0, 65535) || !InRange(broadcastSubVersion, 0, 65535)) {
        Debug::LogError("Discovery: broadcastVersion and broadcastSubVersion must be 0..65535 (they are " +
                        std::to_string(broadcastVersion) + " and " + std::to_string(broadcastSubVersion) +
                        ")");
        return false;
    }
    return true;
}

// True means the start must give up. The running mode and its socket are left as they are.
bool NetworkDiscovery::RefuseSecondStart(const char* what) const
{
    if (m_mode == Mode::Stopped)
        return false;
    Debug::LogWarning(std::string("Discovery: ") + what + " ignored: already " +
                      (isServer() ? "announcing this host" : "listening for hosts") +
                      "; call StopBroadcast first");
    return true;
}

// Works on locals until nothing can fail any more. Each early return lets the local Socket close
// its descriptor, and the members still describe a stopped component.
bool NetworkDiscovery::StartAsServer()
{
    if (RefuseSecondStart("StartAsServer") || !Initialize())
        return false;
    const auto fail = [](const std::string& why) {
        Debug::LogError("Discovery: cannot announce this host: " + why + ". It plays on undiscoverable.");
        return false;
    };
    if (!InRange(gamePort, 1, 65535))
        return fail("gamePort " + std::to_string(gamePort) + " is not a port (1..65535)");
    if (broadcastInterval < 1)
        return fail("broadcastInterval must be at least 1 ms (it is " + std::to_string(broadcastInterval) +
                    ")");
    // The same limits CheckDatagram applies on the other side; a payload that broke them would be
    // sent but ignored by every listener.
    if (broadcastData.size() > kMaxDataBytes)
        return fail("broadcastData is " + std::to_string(broadcastData.size()) + " bytes, more than " +
                    std::to_string(kMaxDataBytes));
    if (!IsUtf8(reinterpret_cast<const std::uint8_t*>(broadcastData.data()), broadcastData.size()))
        return fail("broadcastData is not UTF-8");

    // Goes through the virtual so that a derived class can supply the network address.
    const std::string address = Resolve(broadcastAddress, [this] { return FindLocalNetworkBroadcast(); });
    if (address.empty())
        return fail(std::string("no local network to broadcast on; set broadcastAddress or ") +
                    kAddressVariable);
    in_addr parsed{};
    // Checked after resolving, so the text of the environment variable is held to the same rule as
    // the setting. Host names are refused, as inet_pton takes only dotted addresses.
    if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return fail("the broadcast address \"" + address + "\" is not an IPv4 address");
    const std::uint32_t destination = ntohl(parsed.s_addr);
    if (destination == INADDR_BROADCAST || destination == INADDR_ANY)
        return fail("the broadcast address " + address + " is not a network's own broadcast address");

    Socket s(::socket(AF_INET, SOCK_DGRAM, 0));
    if (!s.valid())
        return fail("no socket (" + ErrnoText() + ")");
    // Without it the kernel refuses to send to a broadcast address (EACCES).
    const int on = 1;
    if (::setsockopt(s.fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        return fail("the socket may not broadcast (" + ErrnoText() + ")");
    if (!PrepareSocket(s.fd()))
        return fail("the socket cannot be made non-blocking (" + ErrnoText() + ")");

    // Built once per start: a setting changed while announcing has no effect until the next start.
    // The order and widths must stay those CheckDatagram reads, and the four puts must add up to
    // kHeaderBytes.
    m_datagram.clear();
    m_datagram.reserve(kHeaderBytes + broadcastData.size());
    PutU32(m_datagram, broadcastKey);
    PutU16(m_datagram, static_cast<std::uint16_t>(broadcastVersion));
    PutU16(m_datagram, static_cast<std::uint16_t>(broadcastSubVersion));
    PutU16(m_datagram, static_cast<std::uint16_t>(gamePort));
    PutU16(m_datagram, static_cast<std::uint16_t>(broadcastData.size()));
    m_datagram.insert(m_datagram.end(), broadcastData.begin(), broadcastData.end());

    // Nothing below can fail the start. The move leaves s empty, so its destructor does not close
    // the socket now in use.
    m_socket = std::move(s);
    m_mode = Mode::Server;
    m_destination = destination;
    m_destinationPort = static_cast<std::uint16_t>(broadcastPort);
    // Milliseconds to seconds, the unit of the frame time: 1000 becomes 1.0.
    m_interval = broadcastInterval / 1000.0;
    m_sinceAnnounce = 0;
    m_sendFailing = false;
    Debug::Log("Discovery: announcing game port " + std::to_string(gamePort) + " on " + address + ":" +
               std::to_string(broadcastPort) + " every " + std::to_string(broadcastInterval) + " ms");
    // The outcome is not looked at: if this first send fails, the start still succeeds and Update
    // keeps trying.
    Announce();
    return true;
}

bool NetworkDiscovery::StartAsClient()
{
    if (RefuseSecondStart("StartAsClient") || !Initialize())
        return false;
    const auto fail = [this](const std::string& why) {
        Debug::LogError("Discovery: cannot listen for hosts on port " + std::to_string(broadcastPort) + ": " +
                        why);
        return false;
    };
    Socket s(::socket(AF_INET, SOCK_DGRAM, 0));
    if (!s.valid())
        return fail("no socket (" + ErrnoText() + ")");
    // Several listeners on one machine (tests, two copies of the game) all hear a broadcast.
    const int on = 1;
    // Has to be set before bind, which is where the port would be refused as taken.
    if (::setsockopt(s.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return fail("the port cannot be shared (" + ErrnoText() + ")");
    // Bound to any address: a socket bound to one address hears no broadcasts.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(broadcastPort));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(s.fd(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return fail(ErrnoText());
    if (!PrepareSocket(s.fd()))
        return fail("the socket cannot be made non-blocking (" + ErrnoText() + ")");

    m_socket = std::move(s);
    m_mode = Mode::Client;
    // Key and version are copied, so the listener keeps judging by the values it started with even
    // if the settings change.
    m_listenKey = broadcastKey;
    m_listenVersion = static_cast<std::uint16_t>(broadcastVersion);
    // m_heard and m_heardKeys are cleared together: a key left behind would keep its host from
    // ever being reported again.
    m_heard.clear();
    m_heardKeys.clear();
    m_ignoredNoted = false;
    m_ignoredQuietly = 0;
    Debug::Log("Discovery: listening for hosts on port " + std::to_string(broadcastPort));
    return true;
}

void NetworkDiscovery::StopBroadcast()
{
    if (m_mode == Mode::Stopped)
        return;
    // Read before m_mode is reset, since the closing log line depends on it.
    const bool wasServer = isServer();
    m_socket.Close();
    m_mode = Mode::Stopped;
    Debug::Log(wasServer ? "Discovery: stopped announcing this host" : "Discovery: stopped listening");
}

void NetworkDiscovery::OnDisable() { StopBroadcast(); }

// If OnDisable has already stopped it, StopBroadcast finds Mode::Stopped and neither acts nor logs
// again.
void NetworkDiscovery::OnDestroy() { StopBroadcast(); }

// Does nothing by default; the hosts are still collected in broadcastsReceived for code that polls
// instead.
void NetworkDiscovery::OnReceivedBroadcast(const std::string& /*fromAddress*/, const std::string& /*data*/) {}

// ---------------------------------------------------------------- every frame

void NetworkDiscovery::Update()
{
    if (m_mode == Mode::Client) {
        ReadBroadcasts();
        return;
    }
    if (m_mode != Mode::Server)
        return;
    m_sinceAnnounce += Time::unscaledDeltaTime();
    // The small allowance lets sixty frames of 1/60 s count as one second even when their sum
    // falls just short of 1.0.
    if (m_sinceAnnounce + kIntervalEpsilon < m_interval)
        return;
    // Subtracts rather than resets, so the overshoot carries over and the rate does not drift: at
    // 1.01 s with a 1 s interval, 0.01 s counts towards the next. After a 3.5 s stall 2.5 s would
    // be left, and the check below drops that to 0.
    m_sinceAnnounce -= m_interval;
    // After a long stall: one broadcast and back on the beat, not a burst to catch up.
    if (m_sinceAnnounce >= m_interval)
        m_sinceAnnounce = 0;
    Announce();
}

void NetworkDiscovery::Announce()
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_destinationPort);
    to.sin_addr.s_addr = htonl(m_destination);
    const ssize_t sent = ::sendto(m_socket.fd(), m_datagram.data(), m_datagram.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // Only a datagram sent whole counts, as listeners refuse a shortened one. Success after a
    // failure logs once and rearms the warning.
    if (sent == static_cast<ssize_t>(m_datagram.size())) {
        if (m_sendFailing)
            Debug::Log("Discovery: broadcasting again");
        m_sendFailing = false;
        return;
    }
    // Once per run of failures: the network may come back.
    if (!m_sendFailing)
        Debug::LogWarning("Discovery: a broadcast to " + Dotted(m_destination) + ":" +
                          std::to_string(m_destinationPort) + " failed (" +
                          (sent < 0 ? ErrnoText() : std::string("cut short")) + "); trying again");
    m_sendFailing = true;
}

void NetworkDiscovery::ReadBroadcasts()
{
    // The handler may stop us, restart us or destroy our object.
    const std::shared_ptr<bool> alive = LifeToken();
    // Ignored and repeated datagrams and interrupted reads use up passes too, so the bound holds
    // whatever arrives. What is left waits in the socket for the next frame.
    for (int i = 0; i < kMaxDatagramsPerFrame; ++i) {
        sockaddr_in from{};
        socklen_t fromBytes = sizeof from;
        // A datagram longer than the buffer is cut to its 1037 bytes. The longest valid one has
        // 1036, so the cut one still fails the length check.
        const ssize_t n = ::recvfrom(m_socket.fd(), m_buffer.data(), m_buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromBytes);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // These two mean the queue is empty, the normal end of the loop; other errors are
            // noted, and reading is tried again next frame.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                NoteIgnored(0, 0, "reading failed");
            return;
        }
        const std::uint32_t address = ntohl(from.sin_addr.s_addr);
        const std::uint16_t port = ntohs(from.sin_port);
        if (fromBytes < sizeof from || from.sin_family != AF_INET) {
            NoteIgnored(0, 0, "not from an IPv4 sender");
            continue;
        }
        Header h;
        if (const char* why = CheckDatagram(m_buffer.data(), static_cast<std::size_t>(n), m_listenKey,
                                            m_listenVersion, h)) {
            NoteIgnored(address, port, why);
            continue;
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(address) << 16) | h.gamePort;
        // Skipped without a note, since a known host repeats itself every interval. A payload it
        // changes later is therefore not picked up until the next StartAsClient.
        if (std::find(m_heardKeys.begin(), m_heardKeys.end(), key) != m_heardKeys.end())
            continue;
        // Tested after the search, so hosts already known do not fill the log once the list is
        // full.
        if (m_heardKeys.size() >= kMaxHosts) {
            NoteIgnored(address, port, "too many hosts heard already");
            continue;
        }
        DiscoveryBroadcast b;
        b.fromAddress = Dotted(address);
        b.gamePort = h.gamePort;
        // Taken by length, because the buffer has no terminator and may still hold bytes of an
        // earlier, longer datagram.
        b.data.assign(reinterpret_cast<const char*>(m_buffer.data()) + kHeaderBytes, h.dataBytes);
        b.version = h.version;
        b.subVersion = h.subVersion;
        // Recorded before the handler runs, so the handler finds this host in broadcastsReceived
        // and lastBroadcast. b is copied into the list first and moved from only afterwards.
        m_heardKeys.push_back(key);
        m_heard.push_back(b);
        m_last = std::move(b);
        Debug::Log("Discovery: heard a host at " + m_last.fromAddress + ", game port " +
                   std::to_string(m_last.gamePort));

        OnReceivedBroadcast(m_last.fromAddress, m_last.data);
        // alive must be tested first: it is a local that outlives the object, while m_mode and
        // Leaving read members that may be gone. If the handler stopped and restarted listening,
        // the loop goes on with the new socket, as the descriptor is fetched on each pass.
        if (!*alive || m_mode != Mode::Client || Leaving())
            return;
    }
}

// Destruction can be pending while the object still exists, so alive alone does not show it.
// Checks this component, then its own object and each parent up to the root.
bool NetworkDiscovery::Leaving() const
{
    if (IsPendingDestroy())
        return true;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject().IsPendingDestroy())
            return true;
    return false;
}

void NetworkDiscovery::NoteIgnored(std::uint32_t address, std::uint16_t port, const char* why)
{
    const double now = Engine::Current().time().unscaledTime;
    // m_ignoredNoted lets the first note after a start through at once, whatever time
    // m_lastIgnoredNote holds. Of 200 stray datagrams within 3 s, one is logged and 199 are
    // counted; the next one after the 5 s are over reports those 199.
    if (m_ignoredNoted && now - m_lastIgnoredNote < kIgnoredNoteSeconds) {
        ++m_ignoredQuietly;
        return;
    }
    std::string line = "Discovery: ignored a datagram";
    // Address 0 is how callers say that the sender is not known.
    if (address != 0)
        line += " from " + Dotted(address) + ":" + std::to_string(port);
    line += std::string(" (") + why + ")";
    if (m_ignoredQuietly > 0)
        line += "; " + std::to_string(m_ignoredQuietly) + " more ignored since the last note";
    Debug::Log(line);
    m_ignoredNoted = true;
    m_lastIgnoredNote = now;
    m_ignoredQuietly = 0;
}

} // namespace engine
