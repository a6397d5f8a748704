/*
 * Appends values to a growing byte buffer in a fixed layout that doesn't depend on the machine's
 * byte order. Vectors and quaternions are built from WriteFloat, and texts carry a length from
 * WriteUInt16. Nothing marks a value's type, so the reader must take values in the order they were
 * written.
 */
#include "engine/net/NetworkWriter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkIdentity.h"

#include <bit>
#include <cstring>
#include <string>

namespace engine {

void NetworkWriter::WriteUInt16(std::uint16_t v)
{
    // Low byte first: 0x1234 becomes 34 12.
    m_bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void NetworkWriter::WritePackedUInt32(std::uint32_t v)
{
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
    // Values below 128 take one byte, the largest five.
    while (v >= 0x80) {
        m_bytes.push_back(static_cast<std::uint8_t>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(v));
}

void NetworkWriter::WriteFloat(float v)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    // Lowest byte first: 1.0 is 0x3F800000 and becomes 00 00 80 3F.
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF));
}

void NetworkWriter::WriteVector2(const glm::vec2& v)
{
    WriteFloat(v.x);
    WriteFloat(v.y);
}

void NetworkWriter::WriteVector3(const glm::vec3& v)
{
    WriteFloat(v.x);
    WriteFloat(v.y);
    WriteFloat(v.z);
}

void NetworkWriter::WriteQuaternion(const glm::quat& q)
{
    WriteFloat(q.x);
    WriteFloat(q.y);
    WriteFloat(q.z);
    WriteFloat(q.w);
}

void NetworkWriter::WriteString(std::string_view text)
{
    if (text.size() > kMaxStringBytes) {
        Debug::LogError("A text of " + std::to_string(text.size()) +
                        " bytes is too long to send; it is cut to " + std::to_string(kMaxStringBytes) +
                        " bytes.");
        std::size_t cut = kMaxStringBytes;
        // Back up to the start of a character so the receiver still gets UTF-8.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut);
    }
    // The length counts bytes, not characters, and goes ahead of the text, which has no
    // terminator.
    WriteUInt16(static_cast<std::uint16_t>(text.size()));
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    m_bytes.insert(m_bytes.end(), p, p + text.size());
}

void NetworkWriter::WriteGameObject(const GameObject* go)
{
    const NetworkIdentity* id = go && go->IsAlive() ? go->GetComponent<NetworkIdentity>() : nullptr;
    // Null, destroyed objects and those without a NetworkIdentity are written as 0; the host's ids
    // start at 1.
    WriteNetworkId(id ? id->netId() : 0);
}

void NetworkWriter::WriteBytes(std::span<const std::uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

} // namespace engine
