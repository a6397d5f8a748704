// The spark where a blow lands: five frames, a flash that bursts into spikes,
// opens into a ring and scatters. White-yellow for the hero, red-orange for
// the bosses. Meant to play at about 15 frames a second.

#include "content/Math.h"
#include "content/art/ArtSprites.h"
#include "content/art/FightArt.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Noise.h"

#include <array>
#include <cmath>
#include <string>

namespace content::art {
namespace {

using glm::vec2;

// Must match DrawFrame's switch: frames 0 to 3 have their own case, and any higher number is drawn
// as embers.
constexpr int kFrames = 5;
constexpr int kSize = 128;
constexpr float kPixelsPerUnit = 160.0f; // 128 pixels: 0.8 world units across

// The only thing that differs between the hero's sparks and the bosses'; the shapes use the same
// fixed seeds for both.
struct SparkColors
{
    // `glow` is for the soft halos, `body` for stars and spikes, and `tips` for the outer rings,
    // arcs and embers that remain last.
    Color glow, body, tips;
};

// Spikes round the centre: `count` of them, from `inner` to `outer` pixels out.
void Spikes(Canvas& c, vec2 m, int count, float inner, float outer, float width, float turn,
            const Color& color, std::uint32_t seed)
{
    const Noise n(seed);
    for (int i = 0; i < count; ++i) {
        // Evenly spaced spikes, each nudged by up to 0.3 of a step when Cell gives 1. With 10
        // spikes a step is 36 degrees, so the nudge is 10.8 and neighbours keep their order.
        const float a = turn + 2.0f * kPi * (static_cast<float>(i) + 0.3f * n.Cell(i, 0)) / count;
        // Every second spike is cut to 0.72 of its length, and below to 0.7 of its width, for an
        // uneven burst. With `outer` at 60, a Cell of 1 gives 60 pixels for an even spike and 43.2
        // for an odd one.
        const float reach = outer * (0.7f + 0.3f * n.Cell(i, 1)) * (i % 2 == 0 ? 1.0f : 0.72f);
        const vec2 d{std::cos(a), std::sin(a)};
        const std::array<vec2, 2> spike{m + d * inner, m + d * reach};
        c.Fill(Path::TaperedStroke(spike, width * (i % 2 == 0 ? 1.0f : 0.7f), 0.0f), color);
    }
}

Bitmap DrawFrame(int frame, const SparkColors& k)
{
    Bitmap b(kSize, kSize);
    Canvas c(b);
    const vec2 m{0.5f * kSize, 0.5f * kSize};
    const Color white = Hex(0xFFFFFFFF);
    // 64 - 4 = 60 pixels. The shapes below are sized as fractions of this, so the 4-pixel margin
    // keeps their edges off the picture's border.
    const float r = 0.5f * kSize - 4.0f; // the most a frame reaches
    switch (frame) {
    case 0: // the flash
        c.Glow(Path::Circle(m, 0.28f * r), WithAlpha(k.glow, 0.9f), 7, 1.0f);
        c.Fill(Path::Star(m, 4, 0.72f * r, 0.12f * r, 0.4f), Mix(k.body, white, 0.55f));
        c.Fill(Path::Circle(m, 0.24f * r), white);
        break;
    case 1: // the burst at its biggest
        c.Glow(Path::Circle(m, 0.42f * r), WithAlpha(k.glow, 0.8f), 8, 1.0f);
        // The layers go from back to front: halo, large star, spikes, small pale star, white
        // centre. Reordering them would bury the bright middle.
        c.Fill(Path::Star(m, 8, 0.95f * r, 0.3f * r, 0.2f),
               Paint::Radial(m, glm::vec2{r}, {{0.0f, white}, {0.45f, k.body}, {1.0f, k.tips}}));
        Spikes(c, m, 10, 0.35f * r, r, 7.0f, 0.05f, Mix(k.body, white, 0.4f), 3);
        c.Fill(Path::Star(m, 6, 0.55f * r, 0.2f * r, 0.7f), Mix(k.body, white, 0.75f));
        c.Fill(Path::Circle(m, 0.24f * r), white);
        break;
    case 2: // opening out: the star thins, a shock ring
        c.Glow(Path::Circle(m, 0.3f * r), WithAlpha(k.glow, 0.5f), 8, 0.8f);
        c.Fill(Path::Star(m, 8, 0.78f * r, 0.18f * r, 0.55f), WithAlpha(k.body, 0.85f));
        Spikes(c, m, 10, 0.5f * r, 0.98f * r, 4.5f, 0.3f, WithAlpha(Mix(k.body, white, 0.3f), 0.9f), 5);
        // The ring, 43.2 pixels out, leads into the next frame, whose broken arcs sit at 51.6.
        c.Fill(Path::Ring(m, 0.72f * r, 0.66f * r), WithAlpha(Mix(k.tips, white, 0.4f), 0.8f));
        c.Fill(Path::Circle(m, 0.14f * r), WithAlpha(white, 0.9f));
        break;
    case 3: { // the ring breaks up, streaks fly off
        for (int i = 0; i < 6; ++i) {
            // Six arcs a sixth of a turn apart, turned by 0.3 radians.
            const float a = 0.3f + 2.0f * kPi * static_cast<float>(i) / 6.0f;
            c.Fill(Path::ArcStroke(m, 0.86f * r, a, 0.7f, 3.0f), WithAlpha(k.tips, 0.75f));
        }
        Spikes(c, m, 8, 0.7f * r, r, 3.0f, 0.6f, WithAlpha(k.body, 0.8f), 7);
        c.Glow(Path::Circle(m, 0.1f * r), WithAlpha(k.glow, 0.35f), 5, 0.6f);
        break;
    }
    default: { // embers
        const Noise n(11);
        for (int i = 0; i < 9; ++i) {
            // One ember to each ninth of the circle, placed at random within its share, so they
            // scatter without bunching on one side.
            const float a = 2.0f * kPi * (static_cast<float>(i) + n.Cell(i, 0)) / 9.0f;
            // Between 45 and 58.2 pixels out as Cell goes from 0 to 1, leaving the middle empty.
            const float d = r * (0.75f + 0.22f * n.Cell(i, 1));
            c.Fill(Path::Circle(m + vec2{std::cos(a), std::sin(a)} * d, 1.5f + 2.0f * n.Cell(i, 2)),
                   WithAlpha(k.tips, 0.6f));
        }
        for (int i = 0; i < 3; ++i)
            c.Fill(Path::ArcStroke(m, 0.96f * r, 1.0f + 2.1f * static_cast<float>(i), 0.4f, 2.0f),
                   WithAlpha(k.tips, 0.3f));
        break;
    }
    }
    return b;
}

std::vector<std::shared_ptr<engine::Sprite>> MakeFrames(bool hero)
{
    const SparkColors k = hero ? SparkColors{Hex(0xFFE27AFF), Hex(0xFFE45AFF), Hex(0xFFC21EFF)}
                               : SparkColors{Hex(0xFF6A2AFF), Hex(0xFF7A34FF), Hex(0xE8301CFF)};
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    // Frames are added in playing order, and the number in each name is its place in the vector.
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(MakeSprite(DrawFrame(i, k),
                                    std::string(hero ? "spark_hero_" : "spark_boss_") + std::to_string(i),
                                    {0.5f, 0.5f}, kPixelsPerUnit));
    return frames;
}

} // namespace

// Returns a reference to a kept set, valid for the rest of the run. The first call paints both
// sets, ten pictures in all, so later hits cost no drawing.
const std::vector<std::shared_ptr<engine::Sprite>>& HitSparkFrames(bool herosBlow)
{
    static const std::vector<std::shared_ptr<engine::Sprite>> hero = MakeFrames(true);
    static const std::vector<std::shared_ptr<engine::Sprite>> boss = MakeFrames(false);
    return herosBlow ? hero : boss;
}

} // namespace content::art
