// Noise and the textures made from it: the same seed, the same picture.

#include "content/art/paint/Noise.h"
#include "content/art/paint/Patterns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace content::art;

namespace {

TEST(NoiseTest, SameSeedSameValuesOtherSeedOtherValues)
{
    const Noise a(42);
    const Noise b(42);
    const Noise other(43);
    int differing = 0;
    for (int y = -8; y < 8; ++y)
        for (int x = -8; x < 8; ++x) {
            const float fx = static_cast<float>(x) * 0.37f;
            const float fy = static_cast<float>(y) * 0.53f;
            EXPECT_EQ(a.Hash(x, y), b.Hash(x, y));
            EXPECT_EQ(a.Value(fx, fy), b.Value(fx, fy));
            EXPECT_EQ(a.Fbm(fx, fy), b.Fbm(fx, fy));
            differing += a.Hash(x, y) != other.Hash(x, y) ? 1 : 0;
        }
    EXPECT_GT(differing, 250);
    // Integer hashing only: these hold on every machine and build; a change here changes every texture.
    EXPECT_EQ(Noise(7).Hash(3, 4), 1120277722u);
    EXPECT_EQ(Noise(7).Hash(-5, 2), 2189016613u);
}

TEST(NoiseTest, ValueNoiseIsSmoothAndInRange)
{
    const Noise n(5);
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(i) * 0.173f - 30.0f;
        const float y = static_cast<float>(i % 37) * 0.291f - 5.0f;
        const float v = n.Value(x, y);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        EXPECT_LT(std::abs(n.Value(x + 0.01f, y) - v), 0.05f) << "no jumps between neighbours";
        const float f = n.Fbm(x, y, 5);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    // On the lattice it is the cell's own value.
    EXPECT_FLOAT_EQ(n.Value(3.0f, -2.0f), n.Cell(3, -2));
}

TEST(NoiseTest, TexturesRepeatUnderTheirSeed)
{
    const auto draw = [](std::uint32_t seed) {
        Bitmap b(160, 60);
        Canvas canvas(b);
        DrawBrickWall(canvas, {0, 0, 160, 30}, {}, seed);
        DrawAsphalt(canvas, {0, 30, 160, 30}, Hex(0x4B4C52FF), seed);
        return b;
    };
    const Bitmap first = draw(1);
    EXPECT_TRUE(first == draw(1));
    EXPECT_FALSE(first == draw(2));
    EXPECT_EQ(first.TotalAlpha(), 160.0 * 60.0) << "walls and roads are opaque";
}

} // namespace
