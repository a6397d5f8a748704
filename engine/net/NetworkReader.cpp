/*
 * Decodes a received byte message field by field from a single cursor. Fixed-size reads and
 * ReadBytes go through Take, which checks the length before the cursor moves, and the larger
 * fields are built from those smaller reads. A failure sets m_error, which makes Take refuse from
 * then on, so composite reads can run all their parts and test ok() once at the end.
 */
#include "engine/net/NetworkReader.h"

#include "engine/core/GameObject.h"

#include <bit>
#include <cmath>

namespace engine {
namespace {

// Checks that bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::span<const std::uint8_t> s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const std::uint8_t c = s[i];
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte needs n more bytes after it. With 3 bytes in all, i = 1 and n = 2, only 2
        // are left, so the sequence is cut short.
        if (s.size() - i <= n)
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const std::uint8_t cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by the number of continuation bytes. C0 80 decodes to 0, which is below kMin[1]
        // = 0x80, so it is rejected as overlong.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace

void NetworkReader::Fail(const char* why)
{
    if (!m_error)
        m_error = why;
}

bool NetworkReader::Take(std::size_t n)
{
    if (m_error)
        return false;
    // m_pos never passes the size, so this subtraction cannot wrap, while m_pos + n could for a
    // huge n.
    if (m_bytes.size() - m_pos < n) {
        m_error = "the message ends before its fields do";
        return false;
    }
    return true;
}

std::uint8_t NetworkReader::ReadByte()
{
    if (!Take(1))
        return 0;
    return m_bytes[m_pos++];
}

bool NetworkReader::ReadBool()
{
    const std::uint8_t b = ReadByte();
    if (b > 1) {
        Fail("a bool that is neither 0 nor 1");
        return false;
    }
    return b == 1;
}

std::uint16_t NetworkReader::ReadUInt16()
{
    if (!Take(2))
        return 0;
    // Low byte first: 34 12 reads as 0x1234.
    const std::uint16_t v = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

std::uint32_t NetworkReader::ReadPackedUInt32()
{
    std::uint32_t v = 0;
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t b = ReadByte();
        if (!ok())
            return 0;
        // Four bytes have given 28 bits, so the fifth may add only 4. The test against 0x0F also
        // rejects a continuation bit here.
        if (i == 4) {
            if (b > 0x0F) {
                Fail("a packed number longer than 32 bits");
                return 0;
            }
            return v | (static_cast<std::uint32_t>(b) << 28);
        }
        // Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300.
        v |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0)
            return v;
    }
    return v; // not reached
}

float NetworkReader::ReadFloat()
{
    if (!Take(4))
        return 0.0f;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(m_bytes[m_pos + i]) << (8 * i);
    m_pos += 4;
    const float v = std::bit_cast<float>(bits);
    if (!std::isfinite(v)) {
        Fail("a number that is not finite");
        return 0.0f;
    }
    return v;
}

glm::vec2 NetworkReader::ReadVector2()
{
    // Separate statements fix the read order; C++ leaves the order of function arguments open.
    const float x = ReadFloat();
    const float y = ReadFloat();
    return ok() ? glm::vec2(x, y) : glm::vec2(0.0f);
}

glm::vec3 NetworkReader::ReadVector3()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return ok() ? glm::vec3(x, y, z) : glm::vec3(0.0f);
}

glm::quat NetworkReader::ReadQuaternion()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    const float w = ReadFloat();
    // The message holds x, y, z, w, but this constructor takes w first. A failed read gives the
    // identity rotation, not four zeros.
    return ok() ? glm::quat(w, x, y, z) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

std::string NetworkReader::ReadString()
{
    const std::uint16_t n = ReadUInt16();
    const std::span<const std::uint8_t> bytes = ReadBytes(n);
    if (!ok())
        return {};
    if (!IsUtf8(bytes)) {
        Fail("text that is not UTF-8");
        return {};
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Ref<GameObject> NetworkReader::ReadGameObject()
{
    const std::uint32_t id = ReadNetworkId();
    if (!ok() || id == 0 || !m_resolver)
        return {};
    return Ref<GameObject>(m_resolver->FindNetworkObject(id));
}

std::span<const std::uint8_t> NetworkReader::ReadBytes(std::size_t n)
{
    if (!Take(n))
        return {};
    const auto out = m_bytes.subspan(m_pos, n);
    m_pos += n;
    return out;
}

NetworkReader NetworkReader::ReadSubReader(std::size_t n)
{
    const auto bytes = ReadBytes(n);
    NetworkReader sub(bytes, m_resolver);
    // Without this, the empty reader made after a failed ReadBytes would report ok(). A later
    // failure in the sub-reader does not reach this one.
    if (!ok())
        sub.Fail(m_error);
    return sub;
}

} // namespace engine
