#pragma once
// A transport whose connections lead to ends held in the same process.
// MemoryTransport is the side the network layer owns; each Connect() makes a
// new connection and returns its far end, a MemoryLink, which a test or tool
// drives (usually through ScriptedPeer). Packets are delivered whole and in
// order on each connection, with the channel they were sent on, on the next poll or receive: no
// sockets, no delay, no loss.
//
// The same transport serves either role: given to a host, each link is a
// client; given to a client, its one link is the host.

#include "engine/net/Transport.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class MemoryLink
{
public:
    struct Packet
    {
        int channel = 0;
        std::vector<std::uint8_t> bytes;
    };

    // The far end's side of the connection.
    void Send(std::span<const std::uint8_t> packet, int channel = 0);
    // The next packet the transport side sent; false when none is waiting.
    bool Receive(Packet& out);
    // Closes the connection from the far end; the transport reports it.
    void Disconnect();
    bool connected() const { return !m_closed; }
    // Its connection id on the transport side.
    int connectionId() const { return m_connectionId; }

private:
    friend class MemoryTransport;
    int m_connectionId = 0;
    bool m_announced = false;    // the transport has reported it connected
    bool m_closed = false;       // either side closed it
    bool m_closedByPeer = false; // the far end closed it (the transport still has to report it)
    std::deque<Packet> m_toPeer;
    std::deque<Packet> m_toTransport;
};

class MemoryTransport final : public Transport
{
public:
    // A new connection; the transport reports it on its next poll.
    std::shared_ptr<MemoryLink> Connect();

    bool Send(int connectionId, int channel, std::span<const std::uint8_t> packet) override;
    bool Poll(TransportEvent& event) override;
    void Disconnect(int connectionId) override;

private:
    MemoryLink* Find(int connectionId) const;

    std::vector<std::shared_ptr<MemoryLink>> m_links;
    int m_nextId = 1;
};

} // namespace engine
