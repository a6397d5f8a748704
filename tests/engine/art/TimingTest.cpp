// How long drawing takes; a measurement, not a check, so it is disabled. Run it in a Release build:
//   build/bin/test_engine_art --gtest_also_run_disabled_tests --gtest_filter='*Timing*'

#include "content/art/paint/AtlasPacker.h"
#include "content/art/paint/Patterns.h"
#include "content/art/paint/ProofSheet.h"
#include "content/art/paint/StrokeFont.h"
#include "content/art/paint/ToonStyle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace content::art;
using glm::vec2;

namespace {

// Milliseconds per run, the best of five batches (the least disturbed by the machine).
double Measure(const char* what, int runs, const std::function<void()>& draw)
{
    // Starts far above any real timing, so the first batch always replaces it.
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i)
            draw();
        // Read once after the whole batch, so the clock's own cost is spread over all runs. runs
        // must be above zero, because the next line divides by it.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / runs);
    }
    std::printf("%-44s %9.3f ms\n", what, best);
    return best;
}

// Paints back to front over whatever the bitmap already holds. The coordinates are fixed for a
// 1280 x 720 layer.
void StageLayer(Bitmap& layer)
{
    Canvas c(layer);
    c.Fill(Path::Rect({0, 0}, {1280, 720}),
           Paint::Linear({0, 0}, {0, 300}, Hex(0x10183AFF), Hex(0x3A3A6AFF)));
    // Blocks 52 wide every 56 px leave 4 px gaps and overhang both side edges. Tops cycle through
    // 200, 140, 80 and 20, so bottoms fall between 440 and 260, where the brick wall (160 to 460)
    // covers them.
    for (int i = 0; i < 24; ++i)
        c.Fill(Path::Rect({-20.0f + 56.0f * i, 200.0f - 60.0f * static_cast<float>(i % 4)}, {52, 240}),
               Hex(0x23264AFF));
    DrawBrickWall(c, {0, 160, 1280, 300}, {.brick = Hex(0x4A3640FF), .mortarColor = Hex(0x2A2630FF)}, 3);
    // The glow goes first so that the pane and its outline stay crisp on top. The gradient is
    // anchored at p, which gives each window the same shading wherever it stands.
    for (int i = 0; i < 20; ++i) {
        const vec2 p{40.0f + 62.0f * i, 200.0f};
        c.Glow(Path::Rect(p, {40, 50}), Hex(0xFFC46AFF), 5, 0.4f);
        c.Fill(Path::Rect(p, {40, 50}), Paint::Linear(p, p + vec2{0, 50}, Hex(0xFFE7A8FF), Hex(0xF0A244FF)));
        c.Stroke(Path::Rect(p, {40, 50}), 4.0f, Hex(0x17141FFF));
    }
    DrawNeon(c, StrokeTextPath("NOODLES", {420, 330}, 56), 6.0f, Hex(0xFF3FA4FF));
    DrawAsphalt(c, {0, 460, 1280, 260}, Hex(0x3B3C42FF), 4);
    for (int i = 0; i < 12; ++i)
        c.Fill(Path::RoundedRect({20.0f + 110.0f * i, 600}, {70, 10}, 2), Hex(0xE9E6DAFF));
}

TEST(ArtTimingTest, DISABLED_PrintsDrawingTimes)
{
    // Shared by the four measurements below and not cleared between runs, so all but the first
    // draw over earlier pictures. Making the Canvas is part of each timed run.
    Bitmap part(256, 256);
    Measure("toon capsule limb, 256 x 256", 200, [&] {
        Canvas c(part);
        DrawToon(c, Shape::Capsule({48, 48}, {208, 208}, 36, 30), {.base = Hex(0xF3EFE6FF)});
    });
    Measure("toon head ellipse, 256 x 256", 200, [&] {
        Canvas c(part);
        DrawToon(c, Shape::Ellipse({128, 128}, {100, 116}), {.base = Hex(0xE9B38CFF)});
    });
    Measure("toon polygon (blob) outline, 256 x 256", 200, [&] {
        Canvas c(part);
        const std::array<vec2, 7> pts{vec2{128, 20}, {220, 90}, {230, 180}, {150, 236},
                                      {70, 230},     {24, 150}, {50, 60}};
        DrawToon(c, Shape::FromPath(Path::Blob(pts)), {.base = Hex(0x2B2220FF)});
    });
    Measure("whole figure part set (limb, head, fist)", 100, [&] {
        Canvas c(part);
        DrawToon(c, Shape::Capsule({48, 48}, {208, 208}, 36, 30), {.base = Hex(0xF3EFE6FF)});
        DrawToon(c, Shape::Ellipse({128, 128}, {100, 116}), {.base = Hex(0xE9B38CFF)});
        DrawToon(c, Shape::RoundedRect({40, 60}, {180, 140}, 40), {.base = Hex(0xE9B38CFF)});
    });

    // Allocated outside the timed code and reused by the measurements up to the blur, which
    // therefore starts from the painted night stage.
    Bitmap layer(1280, 720);
    Measure("gradient fill, 1280 x 720", 20, [&] {
        Canvas(layer).Fill(Path::Rect({0, 0}, {1280, 720}),
                           Paint::Linear({0, 0}, {0, 720}, Hex(0x4F9BE3FF), Hex(0xC3E2F6FF)));
    });
    Measure("brick wall, 1280 x 720", 5, [&] {
        Canvas c(layer);
        DrawBrickWall(c, layer.bounds(), {}, 1);
    });
    Measure("asphalt, 1280 x 720", 5, [&] {
        Canvas c(layer);
        DrawAsphalt(c, layer.bounds(), Hex(0x4B4C52FF), 1);
    });
    Measure("neon sign (7 letters, 56 px)", 20, [&] {
        Canvas c(layer);
        DrawNeon(c, StrokeTextPath("NOODLES", {420, 330}, 56), 6.0f, Hex(0xFF3FA4FF));
    });
    Measure("full night stage layer, 1280 x 720", 5, [&] { StageLayer(layer); });
    Measure("soft shadow blur 1280 x 720 bitmap, r 4", 5, [&] { layer.BoxBlur(4); });
    Measure("proof sheet, 1280 x 768", 3, [] { (void)DrawProofSheet(); });

    std::vector<Bitmap> pictures;
    // Varied but repeatable sizes, 8 to 127 wide and 8 to 107 high: i = 4 gives 148 % 120 + 8 = 36
    // by 212 % 100 + 8 = 20.
    for (int i = 0; i < 300; ++i)
        pictures.emplace_back(8 + (i * 37) % 120, 8 + (i * 53) % 100);
    // Addresses are taken only once pictures is complete, since a growing vector moves its
    // elements and would leave earlier pointers dangling.
    std::vector<const Bitmap*> pointers;
    for (const Bitmap& b : pictures)
        pointers.push_back(&b);
    Measure("pack 300 pictures into 1024 pages", 5,
            [&] { (void)PackAtlas(pointers, {.pageWidth = 1024, .pageHeight = 1024}); });
}

} // namespace
