/*
 * Formats the names used in log lines and guards the way to the transport: SendPacket checks the
 * size, then the transport and the id, and only then hands the bytes over.
 */
#include "engine/net/NetworkDetail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkConnection.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/Transport.h"

#include <cstdio>

namespace engine::detail {

std::string HexId(std::uint32_t v)
{
    char buf[16];
    // Always ten characters and a terminator, so 16 bytes suffice: 42 gives 0x0000002A.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
    return buf;
}

std::string QuotedName(const NetworkIdentity& identity) { return "'" + identity.gameObject().name() + "'"; }

std::string ConnectionName(const NetworkConnection& connection)
{
    return "connection " + std::to_string(connection.connectionId());
}

bool SendPacket(Transport* transport, int connectionId, int channel, const NetworkWriter& message)
{
    // Checked before the transport, so an over-long message is logged even when there is nothing
    // to send it on.
    if (message.size() > kMaxNetworkMessageBytes) {
        Debug::LogError("Network: a message of " + std::to_string(message.size()) +
                        " bytes is too long to send; dropped.");
        return false;
    }
    // No log line here; the false result is the only sign.
    if (!transport || connectionId <= 0)
        return false;
    return transport->Send(connectionId, channel, message.data());
}

} // namespace engine::detail
