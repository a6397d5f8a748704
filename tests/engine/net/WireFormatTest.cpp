// The writer's and reader's byte layouts, and what the reader refuses.

#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkWriter.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts values through NetworkWriter and NetworkReader and holds the writer to exact bytes, so a
// change made alike on both sides still fails here. The helper copies a writer's buffer into a
// plain vector to compare with the expected bytes, while readers are built straight on the buffer.
// Malformed input goes to a reader as raw bytes, with no writer involved. Trouble shows in the
// reader's own state, so the tests look at ok() after the reads.
Bytes Of(const NetworkWriter& w) { return Bytes(w.data().begin(), w.data().end()); }

// Seven bits go in a byte, lowest group first, and a set high bit says that another byte follows.
// 300 is 2 x 128 + 44, so it is written as 44 | 0x80 = 0xAC, then 0x02. The cases sit on both
// sides of each change of length, such as 127 and 128.
TEST(WireFormat, PackedUInt32RoundTripsAtTheEdgesOfEachLength)
{
    struct Case
    {
        std::uint32_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2097151, {0xFF, 0xFF, 0x7F}},
        {2097152, {0x80, 0x80, 0x80, 0x01}},
        {268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
        {268435456, {0x80, 0x80, 0x80, 0x80, 0x01}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        NetworkWriter w;
        w.WritePackedUInt32(c.value);
        EXPECT_EQ(Of(w), c.bytes) << c.value;
        NetworkReader r(w.data());
        EXPECT_EQ(r.ReadPackedUInt32(), c.value);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.remaining(), 0u);
    }
}

// The sign is not folded into the low bits, so a negative number has its top bits set and takes
// the full five bytes, however small it is.
TEST(WireFormat, IntsTravelAsTheirBitPattern)
{
    for (const std::int32_t v : {0, 1, -1, 63, -64, 1000, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()}) {
        NetworkWriter w;
        w.WriteInt(v);
        NetworkReader r(w.data());
        EXPECT_EQ(r.ReadInt(), v);
        EXPECT_TRUE(r.ok());
    }
    NetworkWriter w;
    w.WriteInt(-1); // a facing of Left
    EXPECT_EQ(Of(w), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    NetworkReader asUnsigned(w.data());
    EXPECT_EQ(asUnsigned.ReadPackedUInt32(), 4294967295u);
}

TEST(WireFormat, FixedFieldsAreLittleEndian)
{
    NetworkWriter w;
    w.WriteUInt16(0x1234);
    w.WriteBool(true);
    w.WriteBool(false);
    w.WriteFloat(1.5f);
    w.WriteVector2({-2.25f, 0.0f});
    w.WriteString("hé");
    // Low byte first, 1.5f is 0x3FC00000 and -2.25f is 0xC0100000. The string starts with a 16-bit
    // count of bytes, not characters: h takes one and é two, which makes 3.
    EXPECT_EQ(Of(w), (Bytes{0x34, 0x12, 0x01, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x10,
                            0xC0, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 'h',  0xC3, 0xA9}));

    NetworkReader r(w.data());
    EXPECT_EQ(r.ReadUInt16(), 0x1234);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadFloat(), 1.5f);
    EXPECT_EQ(r.ReadVector2(), glm::vec2(-2.25f, 0.0f));
    EXPECT_EQ(r.ReadString(), "hé");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(WireFormat, ReaderRefusesWhatIsNotInItsForm)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        void (*read)(NetworkReader&);
    };
    // Four packed bytes carry 28 bits, so a fifth may add only 4: 0x0F is its limit, 0x10 would be
    // bit 32, and 0x8F asks for a sixth byte. 0xC0 0xAF spells '/' in two bytes where UTF-8 allows
    // only one.
    const Case cases[] = {
        {"empty packed", {}, [](NetworkReader& r) { r.ReadPackedUInt32(); }},
        {"packed cut short", {0x80, 0x80}, [](NetworkReader& r) { r.ReadPackedUInt32(); }},
        {"packed over 32 bits",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x10},
         [](NetworkReader& r) { r.ReadPackedUInt32(); }},
        {"packed with a sixth byte",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x01},
         [](NetworkReader& r) { r.ReadInt(); }},
        {"bool 2", {0x02}, [](NetworkReader& r) { r.ReadBool(); }},
        {"half a uint16", {0x01}, [](NetworkReader& r) { r.ReadUInt16(); }},
        {"three bytes of a float", {0x00, 0x00, 0xC0}, [](NetworkReader& r) { r.ReadFloat(); }},
        {"NaN", {0x00, 0x00, 0xC0, 0x7F}, [](NetworkReader& r) { r.ReadFloat(); }},
        {"infinity", {0x00, 0x00, 0x80, 0x7F}, [](NetworkReader& r) { r.ReadFloat(); }},
        {"Vector2 cut short", {0, 0, 0, 0, 0, 0}, [](NetworkReader& r) { r.ReadVector2(); }},
        {"string past the end", {0x05, 0x00, 'a', 'b'}, [](NetworkReader& r) { r.ReadString(); }},
        {"huge string count", {0xFF, 0xFF, 'a'}, [](NetworkReader& r) { r.ReadString(); }},
        {"string not UTF-8", {0x02, 0x00, 0xC3, 0x28}, [](NetworkReader& r) { r.ReadString(); }},
        {"overlong UTF-8", {0x02, 0x00, 0xC0, 0xAF}, [](NetworkReader& r) { r.ReadString(); }},
        {"bytes past the end", {0x01}, [](NetworkReader& r) { r.ReadBytes(2); }},
    };
    for (const Case& c : cases) {
        NetworkReader r(c.bytes);
        c.read(r);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_STRNE(r.error(), "") << c.what;
        // A failed reader stays failed and reads zeros.
        EXPECT_EQ(r.ReadByte(), 0) << c.what;
        EXPECT_EQ(r.ReadString(), "") << c.what;
        // Nothing is left even where bytes lay unread, as after the huge string count.
        EXPECT_EQ(r.remaining(), 0u) << c.what;
    }
}

TEST(WireFormat, TooLongTextIsCutAtACharacterBoundary)
{
    sftest::LogCapture log;
    // 0xFFFF bytes would split the last two-byte character.
    std::string text(NetworkWriter::kMaxStringBytes - 1, 'a');
    // The text is now three bytes over the limit. A cut right at the limit would keep only the
    // first byte of an é, so the writer stops one byte earlier.
    text += "éé";
    NetworkWriter w;
    w.WriteString(text);
    NetworkReader r(w.data());
    const std::string back = r.ReadString();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(back.size(), NetworkWriter::kMaxStringBytes - 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(WireFormat, SubReaderStopsAtItsEnd)
{
    NetworkWriter w;
    w.WriteByte(2);
    w.WriteByte(7);
    w.WriteByte(9);
    NetworkReader r(w.data());
    // This takes the two bytes out of r, which goes on at the 9. The failed third read below marks
    // only sub.
    NetworkReader sub = r.ReadSubReader(2);
    EXPECT_EQ(sub.ReadByte(), 2);
    EXPECT_EQ(sub.ReadByte(), 7);
    sub.ReadByte();
    EXPECT_FALSE(sub.ok());
    EXPECT_EQ(r.ReadByte(), 9);
    EXPECT_TRUE(r.ok());
}

} // namespace
