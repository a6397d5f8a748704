// Filling paths: edge coverage, fill rules, pie wedges and strokes.

#include "content/Math.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace content::art;
using content::kPi;
using glm::vec2;

namespace {

const IRect kClip{0, 0, 200, 200};

TEST(RasterTest, EdgePixelsGetTheirCoveredShare)
{
    struct Case
    {
        std::string what;
        Path path;
        int x, y;
        float coverage;
    };
    const std::vector<Case> cases{
        {"vertical edge through the middle", Path::Rect({10.5f, 0}, {20, 20}), 10, 5, 0.5f},
        {"horizontal edge through the middle", Path::Rect({0, 10.5f}, {20, 20}), 5, 10, 0.5f},
        {"a quarter of a pixel", Path::Rect({10.5f, 10.5f}, {20, 20}), 10, 10, 0.25f},
        {"edge at a quarter", Path::Rect({10.75f, 0}, {20, 20}), 10, 5, 0.25f},
        {"inside", Path::Rect({10.5f, 0}, {20, 20}), 11, 5, 1.0f},
        {"outside", Path::Rect({10.5f, 0}, {20, 20}), 9, 5, 0.0f},
        // x + y = 40 runs corner to corner through pixel (10, 29).
        {"diagonal through the corners", Path::Polygon(std::array<vec2, 3>{vec2{0, 0}, {40, 0}, {0, 40}}), 10,
         29, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Rasterize(c.path, FillRule::NonZero, kClip).At(c.x, c.y), c.coverage, 0.02f) << c.what;

    // Areas add up: a circle covers pi r^2 pixels in all, to a fraction of a percent.
    const float r = 40.3f;
    EXPECT_NEAR(Rasterize(Path::Circle({100.2f, 99.7f}, r), FillRule::NonZero, kClip).Total(), kPi * r * r,
                0.003 * kPi * r * r);
}

TEST(RasterTest, HalfCoveredPixelsStoreHalfAlphaAndKeepTheirColour)
{
    Bitmap b(40, 20);
    Canvas canvas(b);
    canvas.Fill(Path::Rect({10.5f, 0}, {20, 20}), Hex(0xFF8000FF));
    EXPECT_NEAR(b.At(10, 5).a, 128, 1);
    EXPECT_EQ(b.At(10, 5).r, 255) << "stored straight: an edge pixel keeps the shape's colour";
    EXPECT_EQ(b.At(10, 5).g, 128);
    EXPECT_EQ(b.At(12, 5), (Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(b.At(9, 5).a, 0);
}

TEST(RasterTest, FillRulesDecideOverlapsAndSelfCrossings)
{
    // A pentagram drawn in one stroke crosses itself: its middle is wound twice.
    std::vector<vec2> pentagram;
    for (int i = 0; i < 5; ++i) {
        const float a = -0.5f * kPi + static_cast<float>(i) * 4.0f * kPi / 5.0f;
        pentagram.push_back(vec2{100, 100} + 80.0f * vec2{std::cos(a), std::sin(a)});
    }
    Path twoSquares = Path::Rect({20, 20}, {80, 80});
    twoSquares.Append(Path::Rect({60, 60}, {80, 80}));
    // A concave U: its notch is outside under both rules.
    const std::array<vec2, 8> u{vec2{20, 20}, {60, 20},  {60, 150},  {140, 150},
                                {140, 20},    {180, 20}, {180, 190}, {20, 190}};

    struct Case
    {
        std::string what;
        Path path;
        vec2 at;
        bool nonZero;
        bool evenOdd;
    };
    const std::vector<Case> cases{
        {"pentagram middle", Path::Polygon(pentagram), {100, 105}, true, false},
        {"pentagram tip", Path::Polygon(pentagram), {100, 32}, true, true},
        {"pentagram outside", Path::Polygon(pentagram), {30, 30}, false, false},
        {"overlap of two squares", twoSquares, {80, 80}, true, false},
        {"one square only", twoSquares, {30, 30}, true, true},
        {"U notch", Path::Polygon(u), {100, 80}, false, false},
        {"U arm", Path::Polygon(u), {40, 80}, true, true},
        {"U base", Path::Polygon(u), {100, 170}, true, true},
        {"ring hole", Path::Ring({100, 100}, 60, 30), {100, 100}, false, false},
        {"ring band", Path::Ring({100, 100}, 60, 30), {100, 55}, true, true},
    };
    for (const Case& c : cases) {
        const int x = static_cast<int>(c.at.x);
        const int y = static_cast<int>(c.at.y);
        EXPECT_EQ(Rasterize(c.path, FillRule::NonZero, kClip).At(x, y), c.nonZero ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(Rasterize(c.path, FillRule::EvenOdd, kClip).At(x, y), c.evenOdd ? 1.0f : 0.0f) << c.what;
    }
}

TEST(RasterTest, PieWedgeCoversItsFractionClockwiseFromTwelve)
{
    const vec2 centre{100, 100};
    const float r = 80.0f;
    const double disc = kPi * r * r;
    for (const float fraction : {0.0f, 0.25f, 0.3f, 0.5f, 1.0f}) {
        const Mask m =
            Rasterize(Path::Pie(centre, r, -0.5f * kPi, 2.0f * kPi * fraction), FillRule::NonZero, kClip);
        EXPECT_NEAR(m.Total() / disc, fraction, 0.003) << fraction;
    }
    // A quarter turn from twelve o'clock is the top-right quarter.
    const Mask quarter = Rasterize(Path::Pie(centre, r, -0.5f * kPi, 0.5f * kPi), FillRule::NonZero, kClip);
    EXPECT_EQ(quarter.At(140, 60), 1.0f);
    EXPECT_EQ(quarter.At(60, 60), 0.0f);
    EXPECT_EQ(quarter.At(140, 140), 0.0f);
    // 30 % reaches past three o'clock, a little way down.
    const Mask thirty = Rasterize(Path::Pie(centre, r, -0.5f * kPi, 0.6f * kPi), FillRule::NonZero, kClip);
    EXPECT_EQ(thirty.At(160, 110), 1.0f);
    EXPECT_EQ(thirty.At(140, 160), 0.0f);
}

TEST(RasterTest, StrokesHaveRoundCapsAndStayWholeWhereTheyCross)
{
    // A line of width 10 from (50, 50) to (150, 50): the cap reaches 5 pixels past each end.
    const Mask line = Rasterize(Path::Line({50, 50}, {150, 50}, 10), FillRule::NonZero, kClip);
    EXPECT_EQ(line.At(46, 49), 1.0f);
    EXPECT_EQ(line.At(43, 49), 0.0f);
    EXPECT_EQ(line.At(47, 44), 0.0f) << "round, not square: the cap's corner is empty";
    EXPECT_NEAR(line.Total(), 100.0 * 10.0 + kPi * 25.0, 3.0);

    // A polyline crossing itself and doubling back: no holes at the crossings.
    const std::array<vec2, 4> zigzag{vec2{20, 20}, {180, 180}, {180, 20}, {20, 180}};
    const Mask z = Rasterize(Path::Stroke(zigzag, 12), FillRule::NonZero, kClip);
    EXPECT_EQ(z.At(100, 100), 1.0f);
    EXPECT_EQ(z.At(180, 100), 1.0f);
    EXPECT_EQ(z.At(100, 60), 0.0f);

    // A curve's stroke passes through the curve's middle (a quadratic's midpoint is (p0 + 2c + p1) / 4).
    const Mask curve =
        Rasterize(Path::QuadStroke({20, 180}, {100, 20}, {180, 180}, 6), FillRule::NonZero, kClip);
    EXPECT_EQ(curve.At(100, 100), 1.0f);
    EXPECT_EQ(curve.At(100, 120), 0.0f);

    // A tapered stroke is wide at its start and narrow at its end.
    const std::array<vec2, 2> taper{vec2{20, 100}, {180, 100}};
    const Mask t = Rasterize(Path::TaperedStroke(taper, 20, 2), FillRule::NonZero, kClip);
    EXPECT_EQ(t.At(30, 93), 1.0f);
    EXPECT_EQ(t.At(170, 93), 0.0f);
}

TEST(RasterTest, ShapesCutByTheClipKeepExactlyTheirInsidePart)
{
    // Edges left of the clip still wind the pixels to their right; edges right of it touch nothing.
    struct Case
    {
        std::string what;
        Path path;
        double area;
    };
    const std::vector<Case> cases{
        {"circle on the left side", Path::Circle({0, 100}, 40), 0.5 * kPi * 1600.0},
        {"circle on the right side", Path::Circle({200, 100}, 40), 0.5 * kPi * 1600.0},
        {"bar through both sides", Path::Rect({-50, 10}, {300, 10}), 200.0 * 10.0},
        // Height 100 at x = -100 narrowing to nothing at x = 100: 2500 of it lies inside x >= 0.
        {"sloped edges across the left side",
         Path::Polygon(std::array<vec2, 3>{vec2{-100, 0}, {100, 50}, {-100, 100}}), 2500.0},
        // A slanted band 50 tall whose edges cross both sides, one each way.
        {"slanted band across both sides",
         Path::Polygon(std::array<vec2, 4>{vec2{-100, 0}, {300, 100}, {300, 150}, {-100, 50}}), 200.0 * 50.0},
        {"wholly left", Path::Rect({-80, 10}, {50, 50}), 0.0},
        {"wholly right", Path::Rect({230, 10}, {50, 50}), 0.0},
        {"wholly above", Path::Rect({10, -80}, {50, 50}), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Rasterize(c.path, FillRule::NonZero, kClip).Total(), c.area, 0.002 * c.area + 0.01)
            << c.what;
        EXPECT_NEAR(Rasterize(c.path, FillRule::EvenOdd, kClip).Total(), c.area, 0.002 * c.area + 0.01)
            << c.what;
    }
    // Right area is not enough: pixel by pixel, the band is where it should be.
    const Mask band = Rasterize(cases[4].path, FillRule::NonZero, kClip);
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float upper = 0.25f * (px + 100.0f);
            const float lower = upper + 50.0f;
            const bool clearOfEdges = std::abs(py - upper) > 1.0f && std::abs(py - lower) > 1.0f;
            const float inside = py > upper && py < lower ? 1.0f : 0.0f;
            ASSERT_TRUE(!clearOfEdges || band.At(x, y) == inside) << x << ", " << y;
        }
}

TEST(RasterTest, RandomPolygonsAcrossTheClipStayInRange)
{
    // Edges cut at the clip land exactly on its sides, where rounding must not step outside
    // (the sanitizer build catches any stray write).
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-60.0f, 260.0f);
    std::uniform_int_distribution<int> corners(3, 12);
    for (int shape = 0; shape < 300; ++shape) {
        std::vector<vec2> points(static_cast<std::size_t>(corners(rng)));
        for (vec2& p : points)
            p = {coord(rng), coord(rng)};
        for (const FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
            const Mask m = Rasterize(Path::Polygon(points), rule, kClip);
            for (int y = m.bounds().y; y < m.bounds().bottom(); ++y)
                for (int x = m.bounds().x; x < m.bounds().right(); ++x)
                    ASSERT_TRUE(m.At(x, y) >= 0.0f && m.At(x, y) <= 1.0f) << shape;
        }
    }
}

TEST(RasterTest, ClipKeepsFillsInsideAndMasksCombine)
{
    Bitmap b(100, 100);
    Canvas canvas(b);
    canvas.SetClip({0, 0, 50, 100});
    canvas.Fill(Path::Circle({50, 50}, 30), Hex(0xFFFFFFFF));
    EXPECT_EQ(b.At(40, 50).a, 255);
    EXPECT_EQ(b.At(60, 50).a, 0);

    // Intersect, subtract and unite, on two overlapping squares.
    const Mask a = Rasterize(Path::Rect({10, 10}, {40, 40}), FillRule::NonZero, kClip);
    const Mask c = Rasterize(Path::Rect({30, 30}, {40, 40}), FillRule::NonZero, kClip);
    Mask both = a;
    both.Intersect(c);
    EXPECT_NEAR(both.Total(), 400.0, 0.01);
    Mask cut = a;
    cut.Subtract(c);
    EXPECT_NEAR(cut.Total(), 1200.0, 0.01);
    Mask all = a;
    all.Unite(c);
    EXPECT_NEAR(all.Total(), 2800.0, 0.01);
    EXPECT_EQ(all.bounds(), (IRect{10, 10, 60, 60}));
}

} // namespace
