/*
 * Moves packets between two in-process ends through a pair of queues on each link: the far end
 * fills one, which Poll drains, and the transport fills the other, which Receive drains. Both
 * sides hold the link by shared pointer, so a link dropped from the transport's list lives on
 * while the far end keeps it. Nothing here locks, so both ends belong on one thread.
 */
#include "engine/net/MemoryTransport.h"

#include <algorithm>

namespace engine {

void MemoryLink::Send(std::span<const std::uint8_t> packet, int channel)
{
    if (m_closed)
        return;
    m_toTransport.push_back({channel, std::vector<std::uint8_t>(packet.begin(), packet.end())});
}

bool MemoryLink::Receive(Packet& out)
{
    if (m_toPeer.empty())
        return false;
    out = std::move(m_toPeer.front());
    m_toPeer.pop_front();
    return true;
}

void MemoryLink::Disconnect()
{
    if (m_closed)
        return;
    // m_toTransport keeps its packets, so Poll can hand them out before it reports the close.
    m_closed = true;
    m_closedByPeer = true;
}

std::shared_ptr<MemoryLink> MemoryTransport::Connect()
{
    auto link = std::make_shared<MemoryLink>();
    link->m_connectionId = m_nextId++;
    m_links.push_back(link);
    return link;
}

MemoryLink* MemoryTransport::Find(int connectionId) const
{
    for (const auto& l : m_links)
        if (l->m_connectionId == connectionId)
            return l.get();
    return nullptr;
}

bool MemoryTransport::Send(int connectionId, int channel, std::span<const std::uint8_t> packet)
{
    MemoryLink* link = Find(connectionId);
    // A link takes packets only after Poll has reported it Connected; until then, as for an
    // unknown id, the result is false.
    if (!link || link->m_closed || !link->m_announced)
        return false;
    link->m_toPeer.push_back({channel, std::vector<std::uint8_t>(packet.begin(), packet.end())});
    return true;
}

bool MemoryTransport::Poll(TransportEvent& event)
{
    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        MemoryLink& link = **it;
        if (!link.m_announced) {
            link.m_announced = true;
            event.type = TransportEvent::Type::Connected;
            event.connectionId = link.m_connectionId;
            event.channel = 0;
            event.data.clear();
            return true;
        }
        // Packets sent before a disconnect still arrive, then the disconnect.
        if (!link.m_toTransport.empty()) {
            MemoryLink::Packet& p = link.m_toTransport.front();
            event.type = TransportEvent::Type::Data;
            event.connectionId = link.m_connectionId;
            event.channel = p.channel;
            event.data.assign(p.bytes.begin(), p.bytes.end());
            link.m_toTransport.pop_front();
            return true;
        }
        if (link.m_closedByPeer) {
            event.type = TransportEvent::Type::Disconnected;
            event.connectionId = link.m_connectionId;
            event.channel = 0;
            event.data.clear();
            event.error = NetworkError::Ok;
            // The event is filled first, because erasing may destroy the link that `link` refers
            // to.
            m_links.erase(it);
            return true;
        }
    }
    return false;
}

void MemoryTransport::Disconnect(int connectionId)
{
    auto it = std::find_if(m_links.begin(), m_links.end(), [&](const std::shared_ptr<MemoryLink>& l) {
        return l->m_connectionId == connectionId;
    });
    if (it == m_links.end())
        return;
    (*it)->m_closed = true;
    (*it)->m_toTransport.clear();
    // Unread packets from the far end are gone, but what was sent to it stays in m_toPeer for
    // Receive.
    m_links.erase(it);
}

} // namespace engine
