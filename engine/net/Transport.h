#pragma once
// What the network layer needs from whatever carries its bytes: numbered
// connections, whole packets on numbered channels (channel 0 reliable and
// in order), and connect and disconnect reports. Two transports exist: the
// ENet transport (EnetTransport.h) between two devices, and the in-memory one
// (MemoryTransport.h) for tests and tools, a ScriptedPeer at its far end.
//
// On the host the connections are its clients; on a client there is one, to
// the host. Connection ids are positive (0 is the host's own client, which the
// layer reaches in memory itself: it never goes through a transport).

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Why a connection ended or could not be made; the numbers are what the lobby
// shows a player ("Cient error : timeout" for Timeout).
enum class NetworkError : int
{
    Ok = 0,          // the far end closed it, or this end did
    NoResources = 4, // no socket, or no room for another connection
    BadMessage = 5,  // the far end sent what could not be used
    Timeout = 6,     // the far end stopped answering, or never answered
    DNSFailure = 11, // the address does not name a host
};

struct TransportEvent
{
    enum class Type
    {
        Connected,
        Data,
        Disconnected,
    };
    Type type = Type::Data;
    int connectionId = 0;
    int channel = 0;
    std::vector<std::uint8_t> data;        // a whole packet, for Data; reused between polls
    NetworkError error = NetworkError::Ok; // for Disconnected
};

// What went through the transport since it was made, as the network sees it
// (protocol overhead included where the transport has any).
struct TransportStats
{
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t packetsSent = 0;
    std::uint64_t packetsReceived = 0;
};

class Transport
{
public:
    virtual ~Transport() = default;

    // Queues one packet; false when the connection is unknown or closed.
    virtual bool Send(int connectionId, int channel, std::span<const std::uint8_t> packet) = 0;
    // The next event, in the order things happened; false when there is none.
    virtual bool Poll(TransportEvent& event) = 0;
    // Closes a connection; the other end hears of it. This end reports nothing.
    virtual void Disconnect(int connectionId) = 0;
    // Sends what Send queued, for transports that hold packets back; the
    // layer calls it at the end of each of its updates.
    virtual void Flush() {}
    virtual TransportStats stats() const { return {}; }
};

} // namespace engine
