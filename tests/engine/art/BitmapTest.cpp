// Bitmaps: blending, blits, crops, flips, blur; paints and colour helpers.

#include "content/art/paint/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace content::art;

namespace {

// Lets each channel be off by one, so a blend that rounds a half the other way still passes. The
// text names the failing row.
void ExpectNear(const Rgba8& got, const Rgba8& want, const std::string& what)
{
    EXPECT_NEAR(got.r, want.r, 1) << what;
    EXPECT_NEAR(got.g, want.g, 1) << what;
    EXPECT_NEAR(got.b, want.b, 1) << what;
    EXPECT_NEAR(got.a, want.a, 1) << what;
}

TEST(BitmapTest, BlendModesGiveTheirResults)
{
    struct Case
    {
        std::string what;
        Rgba8 below;
        Rgba8 drawn;
        BlendMode mode;
        Rgba8 result;
    };
    // Colours are stored straight, not multiplied by alpha, and 128 stands for 128/255, about
    // 0.502. In "add brightens and clamps" green is 128 + 64 * 0.502 = 160, while red would pass
    // 255 and stops there. In "half multiply" the product is black, so about half of 200 is left:
    // 100.
    const std::vector<Case> cases{
        {"half red over opaque blue",
         {0, 0, 255, 255},
         {255, 0, 0, 128},
         BlendMode::Normal,
         {128, 0, 127, 255}},
        {"half red over nothing keeps its colour",
         {0, 0, 0, 0},
         {255, 0, 0, 128},
         BlendMode::Normal,
         {255, 0, 0, 128}},
        // Alpha 0.75; colour (0.5 red + 0.25 blue) / 0.75.
        {"half red over half blue", {0, 0, 255, 128}, {255, 0, 0, 128}, BlendMode::Normal, {170, 0, 85, 191}},
        {"opaque replaces", {10, 20, 30, 255}, {200, 100, 50, 255}, BlendMode::Normal, {200, 100, 50, 255}},
        {"transparent changes nothing",
         {10, 20, 30, 255},
         {200, 100, 50, 0},
         BlendMode::Normal,
         {10, 20, 30, 255}},
        {"add brightens and clamps",
         {128, 128, 128, 255},
         {255, 64, 255, 128},
         BlendMode::Add,
         {255, 160, 255, 255}},
        {"add over nothing", {0, 0, 0, 0}, {255, 0, 0, 128}, BlendMode::Add, {255, 0, 0, 128}},
        {"add sums alpha", {255, 0, 0, 128}, {0, 0, 255, 128}, BlendMode::Add, {128, 0, 128, 255}},
        {"multiply darkens",
         {200, 100, 50, 255},
         {128, 128, 255, 255},
         BlendMode::Multiply,
         {100, 50, 50, 255}},
        {"half multiply", {200, 100, 50, 255}, {0, 0, 0, 128}, BlendMode::Multiply, {100, 50, 25, 255}},
        {"multiply over nothing is plain over",
         {0, 0, 0, 0},
         {128, 64, 32, 255},
         BlendMode::Multiply,
         {128, 64, 32, 255}},
    };
    for (const Case& c : cases) {
        // One pixel on each side leaves position and clipping out of it, so a failure points to
        // the blend alone.
        Bitmap below(1, 1, c.below);
        below.Blit(Bitmap(1, 1, c.drawn), 0, 0, c.mode);
        ExpectNear(below.At(0, 0), c.result, c.what);
    }
    // Opacity scales what is drawn.
    Bitmap below(1, 1, {0, 0, 255, 255});
    // Opaque red at opacity 0.5 has to match the table's first row, where the pixel's own alpha
    // was the half.
    below.Blit(Bitmap(1, 1, {255, 0, 0, 255}), 0, 0, BlendMode::Normal, 0.5f);
    ExpectNear(below.At(0, 0), {128, 0, 127, 255}, "opacity");
}

// A bitmap whose pixel (x, y) reads (x, y, 0, 255), to see where pixels went.
Bitmap Numbered(int w, int h)
{
    // Coordinates are kept in bytes, so both sides must stay within 256. Alpha 255 makes a plain
    // blit replace what is below, and tells moved pixels from the blank ones of a new bitmap.
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};
    return b;
}

TEST(BitmapTest, BlitsCropsAndFlipsMovePixelsWhereTheyBelong)
{
    const Bitmap src = Numbered(4, 4);
    // Partly off the top-left: only the source's bottom-right 2 x 2 lands.
    Bitmap dst(8, 8);
    // Target (x, y) reads source (x + 2, y + 2), so (0, 0) shows (2, 2). Target (2, 2) would need
    // (4, 4), past the 4 x 4 source, and stays blank.
    dst.Blit(src, -2, -2);
    EXPECT_EQ(dst.At(0, 0), (Rgba8{2, 2, 0, 255}));
    EXPECT_EQ(dst.At(1, 1), (Rgba8{3, 3, 0, 255}));
    EXPECT_EQ(dst.At(2, 2).a, 0);
    // A source rectangle reaching outside the source lands where its inside part belongs.
    Bitmap dst2(8, 8);
    // The rectangle starts at source column -1, which maps to target column 5 and has nothing to
    // give. Column 0 therefore lands at 6; sliding the clipped part back to 5 would shift the
    // picture.
    dst2.Blit(src, {-1, 1, 3, 2}, 5, 5);
    EXPECT_EQ(dst2.At(5, 5).a, 0);
    EXPECT_EQ(dst2.At(6, 5), (Rgba8{0, 1, 0, 255}));
    EXPECT_EQ(dst2.At(7, 6), (Rgba8{1, 2, 0, 255}));
    // Off the bottom-right.
    Bitmap dst3(8, 8);
    // Only row 7 and columns 6 and 7 are inside, so (7, 7) shows source (1, 0).
    dst3.Blit(src, 6, 7);
    EXPECT_EQ(dst3.At(7, 7), (Rgba8{1, 0, 0, 255}));

    // Copy replaces alpha too; blit would have blended.
    Bitmap over(2, 1, {9, 9, 9, 255});
    over.Copy(Bitmap(1, 1, {1, 2, 3, 0}), {0, 0, 1, 1}, 1, 0);
    EXPECT_EQ(over.At(1, 0), (Rgba8{1, 2, 3, 0}));
    EXPECT_EQ(over.At(0, 0), (Rgba8{9, 9, 9, 255}));

    // Rows 1 to 9 are asked for but the bitmap ends at row 4, which leaves 4 rows.
    const Bitmap crop = Numbered(6, 5).Crop({2, 1, 3, 9});
    ASSERT_EQ(crop.width(), 3);
    ASSERT_EQ(crop.height(), 4) << "clipped to the bitmap";
    EXPECT_EQ(crop.At(0, 0), (Rgba8{2, 1, 0, 255}));

    Bitmap flip = Numbered(3, 2);
    flip.FlipHorizontal();
    EXPECT_EQ(flip.At(0, 1), (Rgba8{2, 1, 0, 255}));
    // Done on top of the horizontal flip, this makes a half turn: (0, 0) and (2, 1) have swapped.
    flip.FlipVertical();
    EXPECT_EQ(flip.At(0, 0), (Rgba8{2, 1, 0, 255}));
    EXPECT_EQ(flip.At(2, 1), (Rgba8{0, 0, 0, 255}));

    // 4 x 4 pixels of 4 bytes make 64. Byte 20 starts pixel 5, which is row 1, column 1, so red
    // and green both read 1.
    ASSERT_EQ(src.bytes().size(), 64u);
    EXPECT_EQ(src.bytes()[4 * 5 + 0], 1) << "bytes run r, g, b, a, row by row";
    EXPECT_EQ(src.bytes()[4 * 5 + 1], 1);
}

TEST(BitmapTest, BlurSoftensEdgesAndKeepsWhatIsDrawn)
{
    Bitmap b(100, 100);
    Canvas canvas(b);
    // The square covers columns and rows 40 to 59, 400 opaque pixels that count 1 each in the
    // total. Column 38 is thus two pixels outside it and column 40 is its first one inside.
    canvas.Fill(Path::Rect({40, 40}, {20, 20}), Hex(0xFFFFFFFF));
    b.BoxBlur(3);
    EXPECT_NEAR(b.TotalAlpha(), 400.0, 4.0) << "blurring moves alpha, it does not make or lose it";
    EXPECT_GT(b.At(38, 50).a, 0) << "the edge spread outward";
    EXPECT_LT(b.At(40, 50).a, 200) << "and softened";
    EXPECT_EQ(b.At(50, 50).a, 255) << "the middle is untouched";
    // Blurred premultiplied: a white square on nothing stays white at its soft edge.
    EXPECT_GE(b.At(38, 50).r, 250);

    // The colour hidden in fully transparent pixels never bleeds in.
    Bitmap half(20, 1, {0, 255, 0, 0});
    for (int x = 0; x < 10; ++x)
        half.At(x, 0) = {255, 0, 0, 255};
    // The right half is green with alpha 0. Averaging plain colours would mix that green into
    // pixel 10, the first one past the red; weighting by alpha gives it no share.
    half.BoxBlur(2);
    EXPECT_EQ(half.At(10, 0).g, 0);
    EXPECT_EQ(half.At(10, 0).r, 255);

    // A mask blur grows its bounds so nothing is lost.
    Mask m = canvas.MaskOf(Path::Circle({50, 50}, 10));
    const double before = m.Total();
    const IRect sharp = m.bounds();
    m.Blur(4);
    // The total holds only if the bounds grow with the blur; with the old bounds the soft tails
    // would be cut off.
    EXPECT_NEAR(m.Total(), before, 0.001 * before);
    EXPECT_EQ(m.bounds(), sharp.Grown(3 * 4)) << "three passes of radius 4";
}

TEST(BitmapTest, GradientsRunBetweenTheirStops)
{
    // Only the position along the axis counts, so the y of 7 in the samples makes no difference.
    const Paint linear = Paint::Linear({0, 0}, {100, 0}, Hex(0xFF0000FF), Hex(0x0000FFFF));
    EXPECT_EQ(linear.At({-50, 7}), Hex(0xFF0000FF)) << "clamped before the start";
    EXPECT_EQ(linear.At({150, 7}), Hex(0x0000FFFF)) << "clamped past the end";
    const Color mid = linear.At({50, 0});
    EXPECT_NEAR(mid.r, 0.5f, 0.01f);
    EXPECT_NEAR(mid.b, 0.5f, 0.01f);

    // Fading to transparent keeps the colour: no grey halo.
    const Paint fade = Paint::Radial({0, 0}, 10.0f, Hex(0xFFFFFFFF), Hex(0x00000000));
    // Halfway out, white meets transparent black. Mixing the plain colours would give red 0.5;
    // weighted by alpha it is 0.5 / 0.5 = 1.
    const Color half = fade.At({5, 0});
    EXPECT_NEAR(half.a, 0.5f, 0.01f);
    EXPECT_NEAR(half.r, 1.0f, 0.01f);

    const Paint three = Paint::Linear(
        {0, 0}, {0, 100}, {{0.0f, Hex(0x000000FF)}, {0.8f, Hex(0xFFFFFFFF)}, {1.0f, Hex(0xFF0000FF)}});
    // y = 40 is 0.4, halfway from black at 0 to white at 0.8. y = 90 is 0.9, halfway from white to
    // red, where green falls from 1 to 0.
    EXPECT_NEAR(three.At({0, 40}).g, 0.5f, 0.01f);
    EXPECT_NEAR(three.At({0, 90}).g, 0.5f, 0.01f);

    // Filled through a canvas, the paint is sampled at pixel centres.
    Bitmap b(100, 1);
    Canvas canvas(b);
    canvas.Fill(Path::Rect({0, 0}, {100, 1}), linear);
    // Pixel 0 is sampled at x = 0.5, so red is 255 * 0.995, about 254 and not 255. Pixel 99
    // mirrors this in blue.
    EXPECT_NEAR(b.At(0, 0).r, 254, 1);
    EXPECT_NEAR(b.At(99, 0).b, 254, 1);
}

TEST(BitmapTest, ColourHelpersMakeShadowAndHighlightTones)
{
    const Color red = Hex(0xD4232EFF);
    const Hsv hsv = ToHsv(red);
    const Color back = FromHsv(hsv);
    EXPECT_NEAR(back.r, red.r, 1e-4f);
    EXPECT_NEAR(back.g, red.g, 1e-4f);
    EXPECT_NEAR(back.b, red.b, 1e-4f);
    // The grey has no saturation and so no hue of its own, which the conversions must cope with.
    for (const Color c : {red, Hex(0xF3EFE6FF), Hex(0x2FCB55FF), Hex(0x808080FF)}) {
        EXPECT_LT(Luminance(Darken(c, 0.3f)), Luminance(c));
        EXPECT_GT(Luminance(Lighten(c, 0.5f)), Luminance(c));
        EXPECT_LT(ToHsv(Desaturate(c, 1.0f)).s, 0.01f);
    }
    EXPECT_EQ(Darken(red, 1.0f).r, 0.0f);
    // Hex reads red, green, blue, alpha from the high byte down, and each byte must survive the
    // trip through floats.
    EXPECT_EQ(ToRgba8(Hex(0x12345678)), (Rgba8{0x12, 0x34, 0x56, 0x78}));
}

} // namespace
