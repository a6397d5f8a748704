// The paint core's short cuts (copying pixels a blend would leave as they
// are, reusing the last pixel's blend, skipping empty stretches of a mask)
// give exactly what blending every pixel one by one gives.

#include "content/art/paint/Blend.h"
#include "content/art/paint/Canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace content::art;

namespace {

// Pixels drawn from a few values of each byte, so that runs of equal pixels
// (what the short cuts look for) and the extremes 0 and 255 are common.
Bitmap Speckled(int w, int h, std::uint32_t seed)
{
    static constexpr std::uint8_t kBytes[] = {0, 0, 1, 90, 128, 200, 254, 255, 255};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kBytes)) - 1);
    std::uniform_int_distribution<int> run(1, 6);
    Bitmap b(w, h);
    Rgba8 p;
    int left = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (left-- <= 0) {
                p = {kBytes[pick(rng)], kBytes[pick(rng)], kBytes[pick(rng)], kBytes[pick(rng)]};
                left = run(rng);
            }
            b.At(x, y) = p;
        }
    return b;
}

std::string Where(const std::string& what, int x, int y)
{
    return what + " at " + std::to_string(x) + ", " + std::to_string(y);
}

TEST(FastPathTest, BlitsGiveWhatBlendingEachPixelGives)
{
    const Bitmap below = Speckled(48, 40, 1);
    const Bitmap drawn = Speckled(48, 40, 2);
    for (const BlendMode mode : {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply})
        for (const float opacity : {1.0f, 0.6f, 1.5f}) {
            Bitmap got = below;
            got.Blit(drawn, 0, 0, mode, opacity);
            for (int y = 0; y < below.height(); ++y)
                for (int x = 0; x < below.width(); ++x) {
                    Rgba8 want = below.At(x, y);
                    const Rgba8 p = drawn.At(x, y);
                    if (p.a != 0)
                        detail::BlendPixel(want, detail::ByteToUnit(p.r), detail::ByteToUnit(p.g),
                                           detail::ByteToUnit(p.b), detail::ByteToUnit(p.a) * opacity, mode);
                    ASSERT_EQ(got.At(x, y), want) << Where("mode " + std::to_string(static_cast<int>(mode)) +
                                                               " opacity " + std::to_string(opacity),
                                                           x, y);
                }
        }
}

TEST(FastPathTest, FillsGiveWhatBlendingEachCoveredPixelGives)
{
    // A ring (empty inside), a blurred shadow (long faint tails) and a plain
    // disc, in each mode, plain and shaded, over a backdrop with runs of equal pixels.
    const Path ring = Path::Ring({40, 30}, 26, 14);
    const Paint shaded =
        Paint::Linear({0, 4}, {0, 56}, Color{1, 0.8f, 0.2f, 0.7f}, Color{0.1f, 0.2f, 0.9f, 0.3f});
    const Paint across = Paint::Linear({10, 0}, {70, 0}, Color{1, 1, 1, 1}, Color{0.3f, 0, 0, 0.5f});
    const std::vector<Paint> paints{shaded, across, Color{0.2f, 0.6f, 0.4f, 0.55f},
                                    Color{0.9f, 0.1f, 0.3f, 1.0f}};
    const IRect bounds{0, 0, 80, 60};
    Mask soft = Rasterize(Path::Circle({36, 28}, 12), FillRule::NonZero, bounds.Grown(12));
    soft.Blur(3);
    const std::vector<Mask> masks{Rasterize(ring, FillRule::NonZero, bounds), soft};
    for (const BlendMode mode : {BlendMode::Normal, BlendMode::Add, BlendMode::Multiply})
        for (std::size_t k = 0; k < paints.size(); ++k)
            for (const Mask& mask : masks) {
                const Paint& p = paints[k];
                Bitmap got = Speckled(80, 60, 3);
                Bitmap want = got;
                Canvas c(got);
                c.SetBlendMode(mode);
                c.FillMask(mask, p);
                for (int y = 0; y < 60; ++y)
                    for (int x = 0; x < 80; ++x) {
                        const float m = mask.At(x, y);
                        const Color s = p.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                        if (p.solid() && mode == BlendMode::Normal && s.a >= 1.0f && m == 1.0f)
                            want.At(x, y) = ToRgba8(s);
                        else if (m >= 0.5f / 255.0f)
                            detail::BlendPixel(want.At(x, y), s.r, s.g, s.b, s.a * m, mode);
                        ASSERT_EQ(got.At(x, y), want.At(x, y)) << Where(
                            "mode " + std::to_string(static_cast<int>(mode)) + " paint " + std::to_string(k),
                            x, y);
                    }
            }
}

} // namespace
