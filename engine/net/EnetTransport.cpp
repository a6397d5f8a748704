/*
 * Carries reliable packets over ENet, either as a listening host with many peers or as a client
 * with one. Listen and Connect build a State, which owns the ENet host and the table of links, and
 * hand it to the transport; a refusal returns null and logs the reason. Poll does the running
 * work: it services the host, gathers the traffic counters and lets Take turn an ENet event into a
 * Connected, Data or Disconnected event. An id accepts Send from its Connected event until its
 * link is removed. Destroying the transport closes the host and may wait for peers to acknowledge.
 */
#include "engine/net/EnetTransport.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkMessages.h"

#include <enet/enet.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

// What our ends send when they close on purpose. ENet reports 0 when it gave
// up on a far end, so any other value is a close on purpose.
constexpr enet_uint32 kClosedOnPurpose = 0x53464331; // "SFC1"

// What one connection may make us hold of packets not yet polled (ENet's own
// is 32 MiB): a match sends a few kB/s, and a flooding peer is held to this.
// Past it ENet stops acknowledging, and the sender resends later.
constexpr std::size_t kMaxWaitingBytes = 1 << 20;

// Events Poll consumes without handing them up (dropped packets, a late
// close), before it leaves the rest to the next frame.
constexpr int kMaxEventsSkippedPerPoll = 256;

// enet_initialize and enet_deinitialize, counted across the transports of a process.
std::mutex s_libraryMutex;
// Guarded by s_libraryMutex. Counts the EnetLibrary objects whose ok is true.
int s_libraryUsers = 0;

// One reference on the ENet library. With a host and a client in one process the count goes 0, 1,
// 2, 1, 0: the first step up initializes, the last step down deinitializes.
struct EnetLibrary
{
    bool ok = false;
    EnetLibrary()
    {
        std::lock_guard lock(s_libraryMutex);
        // On failure the count stays 0 and ok stays false, so the destructor gives nothing back
        // and the next object tries again.
        if (s_libraryUsers == 0 && enet_initialize() != 0)
            return;
        ++s_libraryUsers;
        ok = true;
    }
    ~EnetLibrary()
    {
        if (!ok)
            return;
        std::lock_guard lock(s_libraryMutex);
        if (--s_libraryUsers == 0)
            enet_deinitialize();
    }
    // A copy would lower the count a second time for a single raise.
    EnetLibrary(const EnetLibrary&) = delete;
    EnetLibrary& operator=(const EnetLibrary&) = delete;
};

// Numeric IPv4 or "localhost", nothing that needs a name lookup: one can
// stall a frame for seconds on a phone without a name server.
bool ParseAddress(const std::string& text, std::uint16_t port, ENetAddress& out)
{
    const std::string host = text == "localhost" ? "127.0.0.1" : text;
    // inet_pton stops at the first null character, so without this test text with anything after
    // an embedded null would pass as the address before it.
    if (host.find('\0') != std::string::npos)
        return false;
    in_addr parsed{};
    if (inet_pton(AF_INET, host.c_str(), &parsed) != 1)
        return false;
    // Both sides hold the address in network byte order, so it is copied as is; ENet takes the
    // port in host order.
    out.host = parsed.s_addr;
    out.port = port;
    return true;
}

std::string Endpoint(const std::string& address, std::uint16_t port)
{
    return address + ":" + std::to_string(port);
}

// Why Listen or Connect gives no transport: in the log, and to the caller.
std::nullptr_t Refuse(NetworkError* error, NetworkError why, const std::string& message)
{
    Debug::LogError(message);
    // Callers may pass a null error pointer; the log line is written either way.
    if (error)
        *error = why;
    return nullptr;
}

void ApplyPeerSettings(ENetPeer* peer, const EnetSettings& s)
{
    // ENet keeps these per peer, so Connect sets them on its one peer and Take on each peer it
    // accepts.
    enet_peer_timeout(peer, s.timeoutLimit, s.timeoutMinimumMs, s.timeoutMaximumMs);
    enet_peer_ping_interval(peer, s.pingIntervalMs);
}

} // namespace

struct EnetTransport::State
{
    // Ties our id to an ENet peer. ENet reuses its peer slots for later connections, so the
    // pointer identifies a connection only while its link is in the table.
    struct Link
    {
        int id = 0;
        ENetPeer* peer = nullptr;
        bool announced = false; // reported Connected
    };

    explicit State(const EnetSettings& s) : settings(s) {}
    ~State() { Close(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    EnetLibrary library; // first in, last out: the host goes before the library
    EnetSettings settings;
    ENetHost* host = nullptr;
    bool listening = false;
    // Stays 0 on a client; on a listening transport it is the port really bound.
    std::uint16_t port = 0;
    std::vector<Link> links;
    // Only counts up, so a late call with a closed id cannot reach a newer peer.
    int nextId = 1;
    TransportStats totals;
    // True while servicing keeps failing, so that Poll logs a run of failures once.
    bool socketFailed = false;

    // The host's counters are 32-bit: move them into ours after each service.
    void Collect()
    {
        // Needs a live host. Adding and then zeroing keeps each byte in one place, either here or
        // in the host, which stats() relies on when it sums both.
        totals.bytesSent += host->totalSentData;
        totals.bytesReceived += host->totalReceivedData;
        totals.packetsSent += host->totalSentPackets;
        totals.packetsReceived += host->totalReceivedPackets;
        host->totalSentData = host->totalReceivedData = 0;
        host->totalSentPackets = host->totalReceivedPackets = 0;
    }

    // Runs right after the host is created and before it is first serviced, so the limits hold
    // from the first packet.
    void ConfigureHost()
    {
        // ENet refuses longer packets itself, before it gathers their fragments.
        host->maximumPacketSize = kMaxNetworkMessageBytes;
        host->maximumWaitingData = kMaxWaitingBytes;
    }

    Link* FindByPeer(const ENetPeer* peer)
    {
        // The returned pointer goes stale as soon as links grows or loses an entry.
        for (Link& l : links)
            if (l.peer == peer)
                return &l;
        return nullptr;
    }

    Link* FindById(int id)
    {
        for (Link& l : links)
            if (l.id == id)
                return &l;
        return nullptr;
    }

    // Turns an ENet event into ours; false when it is not to be handed up.
    bool Take(ENetEvent& ev, TransportEvent& out);
    void Close();
};

// Writes to out only when it returns true, so a swallowed event leaves the caller's event
// untouched.
bool EnetTransport::State::Take(ENetEvent& ev, TransportEvent& out)
{
    switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        // A client finds the link that Connect stored; on a listening host a new peer has none yet
        // and gets one here.
        Link* link = FindByPeer(ev.peer);
        if (!link) {
            if (!listening) // a client has only its peer to the host
                return false;
            ApplyPeerSettings(ev.peer, settings);
            links.push_back({nextId++, ev.peer, false});
            // Taken after push_back, which may move the whole vector.
            link = &links.back();
        }
        if (link->announced)
            return false;
        link->announced = true;
        out.type = TransportEvent::Type::Connected;
        out.connectionId = link->id;
        out.channel = 0;
        out.data.clear();
        out.error = NetworkError::Ok;
        return true;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        // The link is missing when Disconnect has already erased it while the peer's packets were
        // still arriving.
        const Link* link = FindByPeer(ev.peer);
        const std::size_t size = ev.packet->dataLength;
        bool use = link && link->announced; // otherwise from a connection this side closed
        if (use && ev.channelID != 0) {
            Debug::LogError("Network: dropped a packet of " + std::to_string(size) +
                            " bytes from connection " + std::to_string(link->id) + " on channel " +
                            std::to_string(ev.channelID) + ": only channel 0 carries messages.");
            use = false;
        } else if (use && size > kMaxNetworkMessageBytes) {
            Debug::LogError("Network: dropped a packet of " + std::to_string(size) +
                            " bytes from connection " + std::to_string(link->id) +
                            ": the longest a message may be is " + std::to_string(kMaxNetworkMessageBytes) +
                            " bytes.");
            use = false;
        }
        if (use) {
            out.type = TransportEvent::Type::Data;
            out.connectionId = link->id;
            out.channel = 0;
            // Copies the bytes, since the packet is destroyed just below.
            out.data.assign(ev.packet->data, ev.packet->data + size);
            out.error = NetworkError::Ok;
        }
        // A receive event hands the packet over to us, so dropped packets must reach this line
        // too; an early return above would leak them.
        enet_packet_destroy(ev.packet);
        return use;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        auto it = std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.peer == ev.peer; });
        // Links not yet announced are in the table as well, so a join that gets no answer ends as
        // Disconnected with Timeout, with no Connected before it.
        if (it == links.end()) // closed by this side, or never connected
            return false;
        out.type = TransportEvent::Type::Disconnected;
        out.connectionId = it->id;
        out.channel = 0;
        out.data.clear();
        out.error = ev.data == 0 ? NetworkError::Timeout : NetworkError::Ok;
        // Comes last because the id is read through the iterator above.
        links.erase(it);
        return true;
    }
    case ENET_EVENT_TYPE_NONE:
        break;
    }
    return false;
}

void EnetTransport::State::Close()
{
    // The host is null after Vanish, after an earlier Close, or when Listen or Connect gave up
    // before creating it.
    if (!host)
        return;
    // The loops below walk ENet's own peer array instead, which still holds peers that Disconnect
    // took out of links but that have not finished closing.
    links.clear();
    // True for a peer slot still in use, in whatever stage of connecting or closing.
    const auto closing = [](const ENetPeer& p) {
        return p.state != ENET_PEER_STATE_DISCONNECTED && p.state != ENET_PEER_STATE_ZOMBIE;
    };
    // Connected peers close once what they were sent is acknowledged; peers
    // still shaking hands are told at once.
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer& p = host->peers[i];
        if (p.state == ENET_PEER_STATE_CONNECTED)
            enet_peer_disconnect_later(&p, kClosedOnPurpose);
        else if (closing(p) && p.state < ENET_PEER_STATE_CONNECTED)
            enet_peer_disconnect_now(&p, kClosedOnPurpose);
    }
    // One deadline shared by all peers, so the wait does not grow with their number.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(settings.closeLingerMs);
    for (;;) {
        bool waiting = false;
        for (std::size_t i = 0; i < host->peerCount && !waiting; ++i)
            waiting = closing(host->peers[i]);
        const auto now = std::chrono::steady_clock::now();
        // With a linger of 0 the loop ends here on its first pass, and the peers left over are
        // dealt with below.
        if (!waiting || now >= deadline)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        ENetEvent ev{};
        // Waits at most 5 ms before the peers are looked at again: with 12 ms left it waits up to
        // 5, with 3 ms left up to 3.
        const int got = enet_host_service(host, &ev, static_cast<enet_uint32>(std::min<long long>(left, 5)));
        if (got < 0)
            break;
        // Late packets are discarded but still have to be freed. A peer that completes its
        // handshake during the wait is closed as well, or it would hold the loop until the
        // deadline.
        if (got > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(ev.packet);
        else if (got > 0 && ev.type == ENET_EVENT_TYPE_CONNECT)
            enet_peer_disconnect_later(ev.peer, kClosedOnPurpose);
    }
    // Peers that outlasted the wait are sent a notice and dropped without waiting for an answer.
    for (std::size_t i = 0; i < host->peerCount; ++i)
        if (closing(host->peers[i]))
            enet_peer_disconnect_now(&host->peers[i], kClosedOnPurpose);
    enet_host_flush(host);
    // Must precede the destroy, which takes the last counters with it.
    Collect();
    enet_host_destroy(host);
    host = nullptr;
}

// ---------------------------------------------------------------- making one

EnetTransport::EnetTransport(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Defined where State is complete, as unique_ptr needs to delete it. This runs State::Close, so it
// can block for up to about closeLingerMs.
EnetTransport::~EnetTransport() = default;

std::unique_ptr<EnetTransport> EnetTransport::Listen(const std::string& bindAddress, std::uint16_t port,
                                                     const EnetSettings& settings, NetworkError* error)
{
    ENetAddress address{};
    if (!ParseAddress(bindAddress, port, address))
        return Refuse(error, NetworkError::DNSFailure,
                      "Network: cannot host a match on \"" + bindAddress +
                          "\": give this device's address in numbers, such as 0.0.0.0.");
    auto state = std::make_unique<State>(settings);
    if (!state->library.ok)
        return Refuse(error, NetworkError::NoResources,
                      "Network: cannot host a match: the network library did not start.");
    // A limit of 0 becomes 1, and one above ENet's maximum is lowered to it, as enet_host_create
    // refuses more.
    const std::size_t peers = std::clamp<std::size_t>(settings.peerLimit, 1, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    // Cleared so that an older error is not reported as the reason for this failure.
    errno = 0;
    state->host =
        enet_host_create(&address, peers, 1, settings.incomingBandwidth, settings.outgoingBandwidth);
    if (!state->host) {
        // Saved at once, since building the message may change errno.
        const int why = errno;
        return Refuse(error, NetworkError::NoResources,
                      "Network: cannot host a match on " + Endpoint(bindAddress, port) + ": " +
                          (why == EADDRINUSE ? std::string("the port is already in use")
                                             : "no socket could be opened there (" +
                                                   std::string(std::strerror(why)) + ")") +
                          ".");
    }
    state->ConfigureHost();
    state->listening = true;
    // Read back from the host: when port 0 was asked for, the system picks a free one and this is
    // where it shows.
    state->port = state->host->address.port;
    Debug::Log("Network: hosting on " + Endpoint(bindAddress, state->port) + ".");
    if (error)
        *error = NetworkError::Ok;
    return std::unique_ptr<EnetTransport>(new EnetTransport(std::move(state)));
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(const std::string& address, std::uint16_t port,
                                                      const EnetSettings& settings, NetworkError* error)
{
    ENetAddress to{};
    // Port 0 is refused here though Listen accepts it: it can ask for any free port to bind but
    // names none to join.
    if (!ParseAddress(address, port, to) || port == 0)
        return Refuse(error, NetworkError::DNSFailure,
                      "Network: cannot join \"" + Endpoint(address, port) +
                          "\": give the host's address in numbers, such as "
                          "192.168.1.20, and a port above 0.");
    auto state = std::make_unique<State>(settings);
    if (!state->library.ok)
        return Refuse(error, NetworkError::NoResources,
                      "Network: cannot join a match: the network library did not start.");
    // With no address to bind, the host only connects outward; it has room for one peer and one
    // channel.
    state->host = enet_host_create(nullptr, 1, 1, settings.incomingBandwidth, settings.outgoingBandwidth);
    if (!state->host)
        return Refuse(error, NetworkError::NoResources,
                      "Network: cannot join a match: no socket could be opened (" +
                          std::string(std::strerror(errno)) + ").");
    state->ConfigureHost();
    // Only starts the handshake. The outcome arrives later through Poll, as Connected or
    // Disconnected.
    ENetPeer* peer = enet_host_connect(state->host, &to, 1, 0);
    if (!peer)
        return Refuse(error, NetworkError::NoResources,
                      "Network: cannot join " + Endpoint(address, port) + ": no room for the connection.");
    ApplyPeerSettings(peer, settings);
    // Stored before any answer, so Take can match the peer's events, and unannounced, so Send
    // refuses it until Connected is polled.
    state->links.push_back({state->nextId++, peer, false});
    if (error)
        *error = NetworkError::Ok;
    return std::unique_ptr<EnetTransport>(new EnetTransport(std::move(state)));
}

// ---------------------------------------------------------------- the transport

bool EnetTransport::Send(int connectionId, int channel, std::span<const std::uint8_t> packet)
{
    State& s = *m_state;
    // The same limits Take applies on arrival, so a packet the far end would drop is refused here.
    if (!s.host || channel != 0 || packet.size() > kMaxNetworkMessageBytes)
        return false;
    const State::Link* link = s.FindById(connectionId);
    if (!link || !link->announced)
        return false;
    // ENet copies the bytes with these flags, so the caller may reuse its buffer at once.
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!p)
        return false;
    // ENet takes over the packet only when this succeeds; on failure it is still ours to destroy.
    if (enet_peer_send(link->peer, 0, p) != 0) {
        enet_packet_destroy(p);
        return false;
    }
    // True means queued, not delivered: the packet leaves with a later Poll or Flush.
    return true;
}

bool EnetTransport::Poll(TransportEvent& event)
{
    State& s = *m_state;
    if (!s.host)
        return false;
    // Hands up at most one event per call, so a caller repeats until false to drain them.
    for (int skipped = 0; skipped < kMaxEventsSkippedPerPoll; ++skipped) {
        ENetEvent ev{};
        // A timeout of 0 never waits; the call also sends what is queued.
        const int got = enet_host_service(s.host, &ev, 0);
        s.Collect();
        if (got < 0) {
            if (!s.socketFailed)
                Debug::LogError("Network: the connection's socket failed (" +
                                std::string(std::strerror(errno)) + "); trying again.");
            s.socketFailed = true;
            return false;
        }
        s.socketFailed = false;
        if (got == 0)
            return false;
        if (s.Take(ev, event))
            return true;
    }
    return false;
}

void EnetTransport::Disconnect(int connectionId)
{
    State& s = *m_state;
    auto it = std::find_if(s.links.begin(), s.links.end(),
                           [&](const State::Link& l) { return l.id == connectionId; });
    // An unknown or already closed id does nothing. Links are also cleared whenever the host goes,
    // so no dead peer is followed.
    if (it == s.links.end())
        return;
    // Later: what was sent before still goes out, then the close.
    enet_peer_disconnect_later(it->peer, kClosedOnPurpose);
    // Erased at once, so the id stops working now and Take reports no Disconnected for a close
    // made by this side.
    s.links.erase(it);
}

void EnetTransport::Flush()
{
    State& s = *m_state;
    if (!s.host)
        return;
    enet_host_flush(s.host);
    s.Collect();
}

TransportStats EnetTransport::stats() const
{
    // Being const, it cannot call Collect, so it adds what the host still holds: totals of 1000
    // and 40 uncollected read 1040, and still 1040 once collected.
    TransportStats out = m_state->totals;
    if (const ENetHost* h = m_state->host) {
        out.bytesSent += h->totalSentData;
        out.bytesReceived += h->totalReceivedData;
        out.packetsSent += h->totalSentPackets;
        out.packetsReceived += h->totalReceivedPackets;
    }
    return out;
}

std::uint16_t EnetTransport::port() const { return m_state->port; }

void EnetTransport::Vanish()
{
    State& s = *m_state;
    if (!s.host)
        return;
    // Saves the counters while the host exists; stats() keeps working afterwards.
    s.Collect();
    s.links.clear();
    enet_host_destroy(s.host); // resets its peers without sending a word
    // Makes Send, Poll and Flush return early and the destructor's Close do nothing, so the far
    // ends notice only by timing out.
    s.host = nullptr;
}

} // namespace engine
