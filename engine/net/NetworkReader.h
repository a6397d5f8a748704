#pragma once
// Reads the fields of a received message (layout in NetworkWriter.h).
//
// The reader never reads past its end. The first field that does not fit, or
// that is not in its form (a bool other than 0 or 1, a packed value of more
// than 32 bits, a float that is not finite, text that is not UTF-8), fails the
// reader: that read and every later one return a zero value, and ok() stays
// false. Callers read every field first and act only when ok() is true.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class GameObject;

// Turns a network id back into the receiver's object.
class NetworkObjectResolver
{
public:
    virtual GameObject* FindNetworkObject(std::uint32_t netId) const = 0;

protected:
    ~NetworkObjectResolver() = default;
};

class NetworkReader
{
public:
    NetworkReader() = default;
    explicit NetworkReader(std::span<const std::uint8_t> bytes,
                           const NetworkObjectResolver* resolver = nullptr)
        : m_bytes(bytes), m_resolver(resolver)
    {
    }

    bool ok() const { return m_error == nullptr; }
    // Why the first failed read failed ("" while ok).
    const char* error() const { return m_error ? m_error : ""; }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return ok() ? m_bytes.size() - m_pos : 0; }
    std::span<const std::uint8_t> rest() const
    {
        return ok() ? m_bytes.subspan(m_pos) : std::span<const std::uint8_t>();
    }

    std::uint8_t ReadByte();
    bool ReadBool();
    std::uint16_t ReadUInt16();
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }
    std::uint32_t ReadPackedUInt32();
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadPackedUInt32()); }
    float ReadFloat();
    glm::vec2 ReadVector2();
    glm::vec3 ReadVector3();
    glm::quat ReadQuaternion();
    std::string ReadString();
    std::uint32_t ReadNetworkId() { return ReadPackedUInt32(); }
    // The live object with that id on this device, or empty (id 0, unknown, gone).
    Ref<GameObject> ReadGameObject();
    // The next n bytes, which stay owned by the message.
    std::span<const std::uint8_t> ReadBytes(std::size_t n);

    // A reader over the next n bytes that resolves objects the same way.
    NetworkReader ReadSubReader(std::size_t n);

    const NetworkObjectResolver* resolver() const { return m_resolver; }
    // Marks the reader failed from outside (a value the caller cannot accept).
    void Fail(const char* why);

private:
    bool Take(std::size_t n);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    const NetworkObjectResolver* m_resolver = nullptr;
    const char* m_error = nullptr;
};

} // namespace engine
