#pragma once
// Builds the bytes of one network message. Everything the versus traffic
// carries is written through here, so both devices agree on one layout.
//
// Byte order: every fixed-width field is little-endian (lowest byte first).
//
// Field encodings:
//   byte, bool        one byte; a bool is 1 or 0
//   16-bit values     two bytes, little-endian
//   float             the IEEE-754 single-precision pattern as four bytes, little-endian
//   Vector2 / 3       two / three floats: x, y (, z)
//   quaternion        four floats: x, y, z, w
//   packed uint32     the variable-length form below
//   int               the packed form of the int's 32-bit two's-complement pattern,
//                     so -1 travels as 4294967295 (five bytes) and reads back as -1
//   network id        packed uint32; 0 means no object
//   object reference  the network id of the object's NetworkIdentity, 0 for none
//   string            16-bit byte count, then that many bytes of UTF-8 (no terminator)
//
// Packed unsigned 32-bit: seven bits a byte, least significant group first.
// The top bit (0x80) of a byte is set when another byte follows.
//
//   value range                 bytes  layout (bit 7 first)
//   0 .. 127                    1      0xxxxxxx
//   128 .. 16383                2      1xxxxxxx 0xxxxxxx
//   16384 .. 2097151            3      1xxxxxxx 1xxxxxxx 0xxxxxxx
//   2097152 .. 268435455        4      1xxxxxxx 1xxxxxxx 1xxxxxxx 0xxxxxxx
//   268435456 .. 4294967295     5      1xxxxxxx 1xxxxxxx 1xxxxxxx 1xxxxxxx 0000xxxx
//
//   e.g. 0 -> 00, 127 -> 7F, 128 -> 80 01, 300 -> AC 02, 16384 -> 80 80 01,
//        4294967295 -> FF FF FF FF 0F.
// A reader refuses a fifth byte above 0x0F (more than 32 bits) and a sixth byte.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class NetworkWriter
{
public:
    // The most bytes a string can carry (its count is 16-bit).
    static constexpr std::size_t kMaxStringBytes = 0xFFFF;

    void WriteByte(std::uint8_t v) { m_bytes.push_back(v); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteUInt16(std::uint16_t v);
    void WriteInt16(std::int16_t v) { WriteUInt16(static_cast<std::uint16_t>(v)); }
    void WritePackedUInt32(std::uint32_t v);
    void WriteInt(std::int32_t v) { WritePackedUInt32(static_cast<std::uint32_t>(v)); }
    void WriteFloat(float v);
    void WriteVector2(const glm::vec2& v);
    void WriteVector3(const glm::vec3& v);
    void WriteQuaternion(const glm::quat& q);
    // Longer text is cut at the last whole character that fits, with an error in the log.
    void WriteString(std::string_view text);
    void WriteNetworkId(std::uint32_t netId) { WritePackedUInt32(netId); }
    // The object's network id, or 0 when it has none (not networked, not spawned, or null).
    void WriteGameObject(const GameObject* go);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    std::span<const std::uint8_t> data() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }
    // Empties the writer but keeps its buffer, so a reused writer does not allocate.
    void Clear() { m_bytes.clear(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace engine
