/*
 * Frames messages and state records, each read function taking fields in the order its write
 * function put them. Failure is kept in the reader, so several fields are read before ok() is
 * tested once.
 */
#include "engine/net/NetworkMessages.h"

namespace engine {

void WriteMessageHeader(NetworkWriter& w, std::uint16_t type)
{
    w.WriteUInt16(0);
    w.WriteUInt16(type);
}

bool ReadMessageHeader(NetworkReader& r, std::uint16_t& type)
{
    // The value is unused, but its two bytes must be consumed or they would be taken for the type.
    r.ReadUInt16(); // length placeholder
    type = r.ReadUInt16();
    return r.ok();
}

void WriteStateRecord(NetworkWriter& w, std::uint32_t behaviourIndex, std::span<const std::uint8_t> record)
{
    // A 3-byte record of behaviour 1 is written as 1, 3, then the bytes.
    w.WritePackedUInt32(behaviourIndex);
    w.WritePackedUInt32(static_cast<std::uint32_t>(record.size()));
    w.WriteBytes(record);
}

bool ReadStateRecord(NetworkReader& r, NetworkStateRecord& out)
{
    // At the end of a block this returns false with the reader still ok; a malformed record
    // returns false with it failed.
    if (!r.ok() || r.remaining() == 0)
        return false;
    out.behaviourIndex = r.ReadPackedUInt32();
    const std::uint32_t n = r.ReadPackedUInt32();
    out.bytes = r.ReadBytes(n);
    return r.ok();
}

// Takes the reader by value, so the caller's position does not move. An empty block counts as well
// framed.
bool IsWellFramedStateBlock(NetworkReader r)
{
    NetworkStateRecord rec;
    while (ReadStateRecord(r, rec)) {
    }
    return r.ok();
}

std::string NetworkMessageTypeName(std::uint16_t type)
{
    switch (type) {
    case NetworkMessageType::ClientRpc:
        return "ClientRpc";
    case NetworkMessageType::ObjectSpawn:
        return "ObjectSpawn";
    case NetworkMessageType::ObjectDestroy:
        return "ObjectDestroy";
    case NetworkMessageType::Command:
        return "Command";
    case NetworkMessageType::UpdateVars:
        return "UpdateVars";
    case NetworkMessageType::ObjectSpawnScene:
        return "ObjectSpawnScene";
    case NetworkMessageType::Ready:
        return "Ready";
    case NetworkMessageType::AddPlayer:
        return "AddPlayer";
    default:
        return "type " + std::to_string(type);
    }
}

} // namespace engine
