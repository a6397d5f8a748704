#pragma once
// A UDP relay on loopback that gives two copies of the game the faults of a
// real network: a chosen delay, jitter and loss in each direction.
//
// The host listens on 127.0.0.1:hostPort; the relay listens on
// 127.0.0.1:port() and the client is told to join that instead. Every client
// address the relay hears from gets an upstream socket of its own (bound to
// 127.0.0.1:0): what the client sends goes to the host through it, and what
// the host sends back to it goes to that client. So the host sees one address
// per client, as ENet needs.
//
// Each datagram is either dropped (with probability `loss`) or held for
// delay + a uniform draw in [-jitter, +jitter] ms (never below zero), then
// passed on. Datagrams may be reordered, as on a real network: a later one
// with a smaller draw overtakes an earlier one. Without jitter they keep their
// order. Each direction draws from its own random source, seeded from `seed`,
// so the fate of the n-th datagram of a direction is the same in every run.
//
// The relay runs on its own thread from construction until Stop() or the
// destructor, which wake it at once, join it and close every socket; what is
// still in flight then is discarded. It only ever binds and sends on
// 127.0.0.1 (client addresses outside 127.0.0.0/8 are refused), and it is
// bounded: kMaxInFlight datagrams and kMaxInFlightBytes held at once,
// kMaxClients clients remembered (never forgotten while it runs), datagrams
// up to 64 KiB. What goes beyond a bound is dropped and counted as refused.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sftest {

class UdpRelay
{
public:
    // The faults of one direction. Negative values count as 0; loss is
    // clamped to 0..1.
    struct Faults
    {
        double delayMs = 0;
        double jitterMs = 0;
        double loss = 0;
    };

    // What one direction saw since construction. A datagram received is, at
    // any moment, either forwarded, dropped or still in flight.
    struct Counters
    {
        std::uint64_t received = 0;
        std::uint64_t forwarded = 0;
        std::uint64_t forwardedBytes = 0;
        std::uint64_t dropped = 0; // by the loss draw, or refused
        std::uint64_t droppedBytes = 0;
        std::uint64_t refused = 0; // of dropped: beyond a bound, or the socket would not send it

        std::uint64_t inFlight() const { return received - forwarded - dropped; }
    };

    struct Stats
    {
        Counters toHost;
        Counters toClient;
        std::size_t clients = 0; // client addresses remembered
    };

    static constexpr std::size_t kMaxInFlight = 10000;
    static constexpr std::size_t kMaxInFlightBytes = 32u << 20;
    static constexpr std::size_t kMaxClients = 16;
    static constexpr std::size_t kMaxDatagramBytes = 64u << 10;

    // Starts relaying to 127.0.0.1:hostPort. When no socket can be opened (or
    // hostPort is 0) port() is 0 and nothing is relayed.
    UdpRelay(std::uint16_t hostPort, Faults toHost, Faults toClient, std::uint64_t seed = 1);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // The port clients send to, on 127.0.0.1 (still the number after Stop()).
    std::uint16_t port() const;
    // A consistent snapshot of the counters; safe from any thread.
    Stats stats() const;
    // Stops the thread and closes every socket; the destructor does it too.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace sftest
