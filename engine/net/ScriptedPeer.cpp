/*
 * Turns packets from the link into messages that are decoded on demand, and builds the packets
 * that go back. Each decoder checks the type and reads the fields in the order the matching send
 * writes them, so the two must change together. Decoding yields nullopt when the reader reports a
 * failure, never a half-filled result.
 */
#include "engine/net/ScriptedPeer.h"

namespace engine {
namespace {

// The loop stops when no further record can be read, and r.ok() then tells a proper end from a
// failed read. Bytes are copied, so a decoded Spawn or Update does not depend on its message.
bool ReadRecords(NetworkReader& r, std::vector<ScriptedPeer::Record>& out)
{
    NetworkStateRecord rec;
    while (ReadStateRecord(r, rec))
        out.push_back({rec.behaviourIndex, std::vector<std::uint8_t>(rec.bytes.begin(), rec.bytes.end())});
    return r.ok();
}

// No count is written in front, so records must come last in a body.
void WriteRecords(NetworkWriter& w, const std::vector<ScriptedPeer::Record>& records)
{
    for (const auto& rec : records)
        WriteStateRecord(w, rec.behaviourIndex, rec.bytes);
}

} // namespace

std::uint16_t ScriptedPeer::Message::type() const
{
    // A header that cannot be read counts as type 0.
    NetworkReader r(bytes);
    std::uint16_t t = 0;
    return ReadMessageHeader(r, t) ? t : 0;
}

NetworkReader ScriptedPeer::Message::body() const&
{
    NetworkReader r(bytes);
    std::uint16_t t = 0;
    // Read only to move past the header; the type is dropped.
    ReadMessageHeader(r, t);
    return r;
}

std::optional<ScriptedPeer::Call> ScriptedPeer::Message::call() const
{
    const std::uint16_t t = type();
    if (t != NetworkMessageType::Command && t != NetworkMessageType::ClientRpc)
        return std::nullopt;
    NetworkReader r = body();
    Call c;
    c.methodId = r.ReadPackedUInt32();
    c.netId = r.ReadNetworkId();
    // The arguments carry no length of their own: with method 300 and object 5, the bytes AC 02 05
    // come first and all that follows is payload.
    c.payload = r.rest();
    if (!r.ok())
        return std::nullopt;
    return c;
}

std::optional<ScriptedPeer::Spawn> ScriptedPeer::Message::spawn() const
{
    const std::uint16_t t = type();
    NetworkReader r = body();
    Spawn s;
    if (t == NetworkMessageType::ObjectSpawn) {
        s.assetId = r.ReadPackedUInt32();
        s.netId = r.ReadNetworkId();
        s.flags = r.ReadByte();
        s.position = r.ReadVector3();
        s.rotation = r.ReadQuaternion();
    } else if (t == NetworkMessageType::ObjectSpawnScene) {
        // A scene spawn carries no position or rotation, so both keep their defaults.
        s.sceneId = r.ReadPackedUInt32();
        s.netId = r.ReadNetworkId();
        s.flags = r.ReadByte();
    } else {
        return std::nullopt;
    }
    // This is also the only check on the fixed fields read above.
    if (!ReadRecords(r, s.records))
        return std::nullopt;
    return s;
}

std::optional<ScriptedPeer::Update> ScriptedPeer::Message::update() const
{
    if (type() != NetworkMessageType::UpdateVars)
        return std::nullopt;
    NetworkReader r = body();
    Update u;
    u.netId = r.ReadNetworkId();
    if (!ReadRecords(r, u.records))
        return std::nullopt;
    return u;
}

std::vector<ScriptedPeer::Message> ScriptedPeer::Receive()
{
    std::vector<Message> out;
    MemoryLink::Packet p;
    // Drains the link; p's bytes are moved out before the next packet fills it.
    while (m_link->Receive(p))
        out.push_back({p.channel, std::move(p.bytes)});
    return out;
}

void ScriptedPeer::SendRaw(std::span<const std::uint8_t> bytes, int channel) { m_link->Send(bytes, channel); }

void ScriptedPeer::SendMessage(std::uint16_t type, const NetworkWriter& body, int channel)
{
    NetworkWriter w;
    WriteMessageHeader(w, type);
    w.WriteBytes(body.data());
    SendRaw(w.data(), channel);
}

void ScriptedPeer::SendReady() { SendMessage(NetworkMessageType::Ready, NetworkWriter()); }

void ScriptedPeer::SendAddPlayer() { SendMessage(NetworkMessageType::AddPlayer, NetworkWriter()); }

void ScriptedPeer::SendSpawn(std::uint32_t assetId, std::uint32_t netId, std::uint8_t flags,
                             const glm::vec3& position, const std::vector<Record>& records,
                             const glm::quat& rotation)
{
    NetworkWriter w;
    w.WritePackedUInt32(assetId);
    w.WriteNetworkId(netId);
    w.WriteByte(flags);
    w.WriteVector3(position);
    w.WriteQuaternion(rotation);
    WriteRecords(w, records);
    SendMessage(NetworkMessageType::ObjectSpawn, w);
}

void ScriptedPeer::SendSpawnScene(std::uint32_t sceneId, std::uint32_t netId,
                                  const std::vector<Record>& records)
{
    NetworkWriter w;
    w.WritePackedUInt32(sceneId);
    w.WriteNetworkId(netId);
    // The flags byte is written even though it is 0, because spawn() reads one before the records.
    w.WriteByte(0);
    WriteRecords(w, records);
    SendMessage(NetworkMessageType::ObjectSpawnScene, w);
}

void ScriptedPeer::SendUpdateVars(std::uint32_t netId, const std::vector<Record>& records)
{
    NetworkWriter w;
    w.WriteNetworkId(netId);
    WriteRecords(w, records);
    SendMessage(NetworkMessageType::UpdateVars, w);
}

void ScriptedPeer::SendDestroy(std::uint32_t netId)
{
    NetworkWriter w;
    w.WriteNetworkId(netId);
    SendMessage(NetworkMessageType::ObjectDestroy, w);
}

} // namespace engine
