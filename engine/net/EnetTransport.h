#pragma once
// The transport between two devices: reliable UDP through ENet, one channel
// (0, reliable and in order), whole packets (empty ones too) up to
// kMaxNetworkMessageBytes.
//
// A host Listen()s; each device that connects becomes a connection with the
// next id (1, 2, ...; never reused while the transport lives). A client
// Connect()s; its one connection, to the host, is id 1 from the start and is
// reported Connected when the host answers, or Disconnected with Timeout when
// it never does.
//
// Disconnected says why: Ok when the far end closed on purpose (its
// Disconnect or its destructor), Timeout when it stopped answering. A
// connection this side closes is not reported back to this side. Packets
// sent before a Disconnect still arrive, then the close.
//
// Poll never blocks: it services the socket and hands out one event at a
// time. Send queues; Flush (or the next Poll) puts the queue on the wire.
// The destructor closes every connection so that the far ends hear Ok: it
// waits up to closeLingerMs for them to acknowledge, then tells the rest
// once more without waiting.
//
// What the far end sends is checked: a packet on another channel or longer
// than the limit is dropped with a log line, never handed up.

#include "engine/net/Transport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

struct EnetSettings
{
    // Connections a host answers at once. One device plays against the host;
    // the rest is head-room, so that a stray third device is answered and the
    // lobby can refuse it in words instead of leaving it to time out. Beyond
    // this ENet ignores the request and the device times out. A client always
    // has one (the host), so nobody else can connect to it.
    std::size_t peerLimit = 4;

    // Bytes per second each way, 0 for no limit. A lobby and a match send a
    // few kB/s; ENet's own throttle (by round-trip time) is enough.
    std::uint32_t incomingBandwidth = 0;
    std::uint32_t outgoingBandwidth = 0;

    // When a far end that stopped answering is given up (enet_peer_timeout):
    // when a resent packet's wait has doubled past timeoutLimit round trips
    // and nothing came back for timeoutMinimumMs, or in any case after
    // timeoutMaximumMs. A phone whose Wi-Fi stalls for a second or two stays
    // connected; a dead host is noticed within some seconds, not ENet's 30.
    // 0 takes ENet's own value.
    std::uint32_t timeoutLimit = 32;
    std::uint32_t timeoutMinimumMs = 4000;
    std::uint32_t timeoutMaximumMs = 10000;

    // How long a connection may be silent before ENet pings it (ENet's own
    // 500 ms): the pings keep the round-trip time fresh, and without them a
    // far end that vanished while nothing was being sent would never time out.
    // 0 takes ENet's own value.
    std::uint32_t pingIntervalMs = 500;

    // The longest the destructor waits for the far ends to acknowledge the
    // close (a round trip on a local network, a few ms), so that what was
    // sent last still arrives and the close is not lost on the way. A far end
    // that does not answer in time is told once more without waiting.
    std::uint32_t closeLingerMs = 200;
};

class EnetTransport final : public Transport
{
public:
    // A host on bindAddress ("0.0.0.0" for players, so that a phone on the
    // same Wi-Fi reaches it; tests use "127.0.0.1") and port (0: a free one,
    // see port()). Null when it cannot listen, with error NoResources (the
    // port is taken, or no socket) or DNSFailure (the address is not a
    // numeric IPv4 address or "localhost").
    static std::unique_ptr<EnetTransport> Listen(const std::string& bindAddress, std::uint16_t port,
                                                 const EnetSettings& settings = {},
                                                 NetworkError* error = nullptr);
    // Starts connecting to a host; address as for Listen (no name lookups:
    // they can stall a frame for seconds). Null with DNSFailure when the
    // address does not parse, NoResources when no socket opens.
    static std::unique_ptr<EnetTransport> Connect(const std::string& address, std::uint16_t port,
                                                  const EnetSettings& settings = {},
                                                  NetworkError* error = nullptr);

    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    bool Send(int connectionId, int channel, std::span<const std::uint8_t> packet) override;
    bool Poll(TransportEvent& event) override;
    void Disconnect(int connectionId) override;
    void Flush() override;
    TransportStats stats() const override;

    // The port a host listens on; 0 for a client.
    std::uint16_t port() const;

    // For tests and tools: drops every connection and the socket without a
    // word to the far ends, as a killed process would. The transport is dead
    // afterwards (Send false, Poll nothing).
    void Vanish();

private:
    struct State;
    explicit EnetTransport(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

} // namespace engine
