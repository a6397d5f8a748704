#pragma once
// What the server side, the client side and the replicator share behind
// NetworkManager: the id range of local objects, the names their log lines
// use, and putting one whole message on the transport.

#include "engine/net/NetworkWriter.h"

#include <cstdint>
#include <string>

namespace engine {

class NetworkConnection;
class NetworkIdentity;
class Transport;

namespace detail {

// Ids from here up name objects each device makes itself (RegisterLocalObject):
// 0x80000000 | creator id << 16 | the creator's count. The host never sends them.
constexpr std::uint32_t kLocalIdBit = 0x80000000u;

std::string HexId(std::uint32_t v);
std::string QuotedName(const NetworkIdentity& identity);
std::string ConnectionName(const NetworkConnection& connection);

// Sends a message too long for any receiver to take nowhere, with a line
// saying so; connection ids of 0 and below are not the transport's.
bool SendPacket(Transport* transport, int connectionId, int channel, const NetworkWriter& message);

} // namespace detail
} // namespace engine
