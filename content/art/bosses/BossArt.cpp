/*
 * Paints the bosses' effect pictures in code and hands them out as shared sprites. Each public
 * function keeps its result in a function-local static, so the painting runs on the first call and
 * later calls return the same sprites. A Draw function fills a Bitmap through a Canvas, then Make
 * turns it into a sprite at the common scale. Random shapes come from fixed seeds, so a picture
 * doesn't change from run to run. Pixel rows count downward from the top, while the bolt's pivot
 * is worked out as a fraction of the height from the bottom.
 */
#include "content/art/bosses/BossArt.h"

#include "content/Math.h"

#include "content/art/ArtSprites.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Color.h"
#include "content/art/paint/Path.h"

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace content::art {
namespace {

using glm::vec2;

// Make applies this to each sprite here and the bolt's pivot is computed from it, so changing it
// resizes all the effects: 130 x 260 pixels are 1.3 x 2.6 units.
constexpr float kPixelsPerUnit = 100.0f;

const Color kBoltGlow = Hex(0x3D7BFFFF);
const Color kBoltEdge = Hex(0x9CC8FFFF);
const Color kBoltCore = Hex(0xF4FAFFFF);

// A jagged bolt from the top of the picture down to `bottom`, `kinks` turns
// swaying up to `sway` pixels aside, the same every run for one seed.
std::vector<vec2> BoltLine(unsigned seed, float width, float top, float bottom, int kinks, float swayPx)
{
    // The standard fixes mt19937's number sequence but not how uniform_real_distribution maps it,
    // so another standard library may bend the same seed differently.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> sway(-1.0f, 1.0f);
    std::vector<vec2> line;
    const float mid = width * 0.5f;
    for (int i = 0; i <= kinks; ++i) {
        // Runs from 0 at the top to 1 at the ground; `kinks` must be at least 1, as zero would
        // divide 0 by 0.
        const float t = static_cast<float>(i) / static_cast<float>(kinks);
        // Narrow at the strike, wild in the sky.
        const float reach = (0.45f + 0.55f * (1.0f - t)) * swayPx;
        // Both ends stay on the centre line, so the bolt always lands in the middle of the splash.
        // With a sway of 36 pixels and 9 kinks, the first turn may stray about 34 pixels and the
        // last about 18.
        const float x = i == 0 || i == kinks ? mid : mid + sway(rng) * reach;
        line.push_back({x, top + (bottom - top) * t});
    }
    return line;
}

// One frame of the bolt: `strength` 1 at the strike, falling as it fades;
// `reach` how far down the channel still glows (1 the whole way).
Bitmap DrawBoltFrame(unsigned seed, float strength, float reach, float splash, int sparks)
{
    // Wide enough that the glow fades out inside the picture.
    const int w = 130, h = 260;
    Bitmap b(w, h);
    Canvas c(b);
    c.SetBlendMode(BlendMode::Add);
    // Ten pixels above the bottom of the 260-pixel picture. MysticBoltFrames repeats that 10 in
    // its pivot, so the two must change together.
    const float ground = 250.0f;
    const vec2 strike{w * 0.5f, ground};

    if (splash > 0.0f) {
        // Three nested ellipses, wide blue to small near-white; under Add blending they sum to a
        // hot centre.
        c.Glow(Path::Ellipse(strike, {30 * splash, 8 * splash}), WithAlpha(kBoltGlow, 0.9f * strength), 6,
               1.0f);
        c.Fill(Path::Ellipse(strike, {20 * splash, 5 * splash}), WithAlpha(kBoltEdge, 0.8f * strength));
        c.Fill(Path::Ellipse(strike, {10 * splash, 2.5f * splash}), WithAlpha(kBoltCore, strength));
    }
    if (reach > 0.0f) {
        const std::vector<vec2> line = BoltLine(seed, static_cast<float>(w), 4.0f, ground, 9, 36.0f);
        // Only the upper part of the channel is left once the light starts to go.
        std::vector<vec2> lit;
        // At a reach of 0.55 the cut is row 139.3. Points lie 27.3 rows apart from row 4, so the
        // five down to row 113.3 stay lit and the sixth, at 140.7, is dropped.
        const float cut = 4.0f + (ground - 4.0f) * reach;
        for (const vec2& p : line) {
            // BoltLine's points only go downward, so the first one below the cut ends the search.
            if (p.y > cut)
                break;
            lit.push_back(p);
        }
        // A stroke needs two points; a very small reach leaves only the first.
        if (lit.size() >= 2) {
            // The widths shrink with strength but keep a fixed minimum: the three layers are 9,
            // 6.5 and 3.3 pixels wide at strength 1, and 5.5, 4 and 2.05 at 0.5.
            const Path channel = Path::Stroke(lit, 7.0f * strength + 2.0f);
            c.Glow(channel, WithAlpha(kBoltGlow, strength), 7, 1.0f);
            c.Fill(Path::Stroke(lit, 5.0f * strength + 1.5f), WithAlpha(kBoltEdge, 0.9f * strength));
            c.Fill(Path::Stroke(lit, 2.5f * strength + 0.8f), WithAlpha(kBoltCore, strength));
            // A side branch near the top flickers with the seed.
            if (lit.size() > 4) {
                const vec2 from = lit[2];
                // Odd seeds branch to the left and even ones to the right, so the side switches
                // between the first three frames.
                const float side = (seed % 2 == 0) ? 1.0f : -1.0f;
                const std::array<vec2, 3> branch = {from, from + vec2{side * 14, 18},
                                                    from + vec2{side * 10, 38}};
                c.Fill(Path::Stroke(branch, 2.5f * strength), WithAlpha(kBoltEdge, 0.8f * strength));
            }
        }
    }
    // A seed of its own keeps the sparks independent of the channel: they stay put even when the
    // channel isn't drawn. Two frames with the same seed share their first sparks, and the higher
    // count only adds more.
    std::mt19937 rng(seed * 7u + 3u);
    std::uniform_real_distribution<float> dx(-28.0f, 28.0f);
    std::uniform_real_distribution<float> dy(-40.0f, -4.0f);
    for (int i = 0; i < sparks; ++i) {
        // The braces matter: they guarantee that dx draws before dy, which plain function
        // arguments would not.
        const vec2 p = strike + vec2{dx(rng), dy(rng)};
        c.Glow(Path::Circle(p, 2.0f), WithAlpha(kBoltGlow, 0.8f), 2, 1.0f);
        c.Fill(Path::Circle(p, 1.6f), WithAlpha(kBoltCore, 0.9f));
    }
    return b;
}

Bitmap DrawCastGlow()
{
    const int s = 90;
    Bitmap b(s, s);
    Canvas c(b);
    c.SetBlendMode(BlendMode::Add);
    const vec2 m{s * 0.5f, s * 0.5f};
    // The gradient's radius equals the circle's, so its last stop falls exactly on the rim, 1
    // pixel inside the picture.
    c.Fill(Path::Circle(m, 44.0f), Paint::Radial(m, {44.0f, 44.0f},
                                                 {{0.0f, Hex(0xF6F2FFFF)},
                                                  {0.25f, Hex(0x9FB8FFE0)},
                                                  {0.6f, Hex(0x7A4DFF70)},
                                                  {1.0f, Hex(0x5A2DD000)}}));
    // Four thin rays make it read as light, not a ball.
    for (int i = 0; i < 4; ++i) {
        // Starts at 45 degrees and steps by 90, so the rays lie on the diagonals.
        const float a = kPi * 0.25f + static_cast<float>(i) * kPi * 0.5f;
        const vec2 d{std::cos(a), std::sin(a)};
        c.Fill(Path::TaperedStroke(std::array<vec2, 2>{m + d * 6.0f, m + d * 40.0f}, 4.0f, 0.5f),
               Hex(0xDDE6FFB0));
    }
    return b;
}

Bitmap DrawImpactRing(ImpactKind kind)
{
    const int w = 180, h = 60;
    Bitmap b(w, h);
    Canvas c(b);
    const vec2 m{w * 0.5f, h * 0.5f};
    const bool gold = kind == ImpactKind::Gold;
    const Color rim = gold ? Hex(0xFFD75AFF) : Hex(0xD9C29CFF);
    const Color dark = gold ? Hex(0xB87A12FF) : Hex(0x6E5A44FF);
    const Color glow = gold ? Hex(0xFFB21EFF) : Hex(0xE8D7B8FF);
    // A ring seen from the side: a circle squashed onto the street.
    const auto flat = [&m](const Path& p) { return p.Scaled({1.0f, 0.29f}, m); };
    // Squashing about the centre turns the 84-pixel outer radius into 24.4 pixels of height, which
    // fits the 30 available.
    c.Glow(flat(Path::Ring(m, 82, 58)), WithAlpha(glow, 0.8f), 5, gold ? 1.0f : 0.5f);
    // The dark ring must go down first: it is 4 pixels wider outside and 6 inside than the bright
    // one, and what shows past it becomes the outline.
    c.Fill(flat(Path::Ring(m, 84, 56)), WithAlpha(dark, 0.85f));
    c.Fill(flat(Path::Ring(m, 80, 62)), WithAlpha(rim, 0.95f));
    // Chips thrown up round the ring.
    std::mt19937 rng(gold ? 11u : 5u);
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * kPi);
    for (int i = 0; i < 9; ++i) {
        const float a = angle(rng);
        // 72 x 21 follows the middle of the squashed ring (72 x 0.29 is 20.9); the 4 pixels off y
        // lift the chips above it.
        const vec2 p = m + vec2{std::cos(a) * 72.0f, std::sin(a) * 21.0f - 4.0f};
        c.FillOutlined(Path::Polygon(std::array<vec2, 3>{p + vec2{-4, 2}, p + vec2{0, -7}, p + vec2{4, 2}}),
                       rim, dark, 1.0f);
    }
    return b;
}

Bitmap DrawSlashArc()
{
    const int w = 150, h = 100;
    Bitmap b(w, h);
    Canvas c(b);
    // A crescent: the outer arc from low behind to high in front, the inner one thinner.
    const vec2 centre{40.0f, 62.0f};
    Path crescent;
    // From -111.6 to 28.8 degrees, which takes the outer edge from about (3, 10) to (128, 89).
    const float start = -kPi * 0.62f, sweep = kPi * 0.78f;
    crescent.MoveTo(centre + vec2{std::cos(start) * 100.0f, std::sin(start) * 56.0f});
    crescent.ArcTo(centre, {100.0f, 56.0f}, start, sweep);
    // Runs the same angles backward, so the two arcs join into one closed outline. The shifted
    // centre and smaller radii give the thickness: at angle 0 the outer edge is at x 140 and the
    // inner at 122, 18 pixels.
    crescent.ArcTo(centre + vec2{-14.0f, 8.0f}, {96.0f, 40.0f}, start + sweep, -sweep);
    crescent.Close();
    c.SetBlendMode(BlendMode::Add);
    c.Glow(crescent, Hex(0x52B4FFFF), 6, 1.0f);
    c.Fill(crescent, Paint::Linear({10, 90}, {140, 20}, Hex(0x8FD0FF20), Hex(0xF4FBFFFF)));
    return b;
}

Bitmap DrawSpeedLines()
{
    const int w = 130, h = 80;
    Bitmap b(w, h);
    Canvas c(b);
    // Each pair is a row and the share of the 118-pixel span its streak covers: 1.0 ends at x 6,
    // 0.5 at x 65.
    const std::array<std::pair<float, float>, 6> lines = {
        {{12, 0.9f}, {24, 0.6f}, {36, 1.0f}, {48, 0.7f}, {60, 0.85f}, {70, 0.5f}}};
    for (const auto& [y, length] : lines) {
        // The thick, bright end is on the right, by the pivot at the right edge, so the streaks
        // trail off to the left.
        const float from = w - 6.0f;
        const float to = from - (w - 12.0f) * length;
        c.Fill(Path::TaperedStroke(std::array<vec2, 2>{vec2{from, y}, vec2{to, y}}, 5.0f, 0.5f),
               Paint::Linear({from, y}, {to, y}, Hex(0xFFFFFFE0), Hex(0xC8D2E000)));
    }
    return b;
}

std::shared_ptr<engine::Sprite> Make(const Bitmap& b, const char* name, vec2 pivot)
{
    return MakeSprite(b, name, pivot, kPixelsPerUnit);
}

} // namespace

std::vector<std::shared_ptr<engine::Sprite>> MysticBoltFrames()
{
    // The pivot 1 unit above the splash, which is 10 px above the picture's bottom.
    static const vec2 pivot{0.5f, (10.0f + kBoltStrikeBelowPivot * kPixelsPerUnit) / 260.0f};
    // The arguments are seed, strength, reach, splash and sparks. Three frames show the whole
    // channel, the fourth only its upper part, and the last two just splash and sparks. The third
    // and fourth share seed 3, so the same bolt shortens instead of jumping to a new shape. The
    // pivot's height is (10 + 100) / 260, about 0.42.
    static const std::vector<std::shared_ptr<engine::Sprite>> frames = {
        Make(DrawBoltFrame(1, 1.0f, 1.0f, 1.0f, 0), "bolt", pivot),
        Make(DrawBoltFrame(2, 0.95f, 1.0f, 1.3f, 4), "bolt", pivot),
        Make(DrawBoltFrame(3, 0.75f, 1.0f, 1.5f, 7), "bolt", pivot),
        Make(DrawBoltFrame(3, 0.5f, 0.55f, 1.6f, 9), "bolt", pivot),
        Make(DrawBoltFrame(4, 0.35f, 0.0f, 1.4f, 7), "bolt", pivot),
        Make(DrawBoltFrame(5, 0.2f, 0.0f, 1.0f, 4), "bolt", pivot),
    };
    return frames;
}

std::shared_ptr<engine::Sprite> CastGlow()
{
    static const auto s = Make(DrawCastGlow(), "cast_glow", {0.5f, 0.5f});
    return s;
}

std::shared_ptr<engine::Sprite> ImpactRing(ImpactKind kind)
{
    // The first call draws both kinds, whichever one is asked for.
    static const auto dust = Make(DrawImpactRing(ImpactKind::Dust), "impact_dust", {0.5f, 0.5f});
    static const auto gold = Make(DrawImpactRing(ImpactKind::Gold), "impact_gold", {0.5f, 0.5f});
    return kind == ImpactKind::Gold ? gold : dust;
}

std::shared_ptr<engine::Sprite> SlashArc()
{
    // The pivot is 45 pixels from the left and 40 from the bottom, close to the centre the outer
    // arc swings round.
    static const auto s = Make(DrawSlashArc(), "slash_arc", {0.3f, 0.4f});
    return s;
}

std::shared_ptr<engine::Sprite> SpeedLines()
{
    static const auto s = Make(DrawSpeedLines(), "speed_lines", {1.0f, 0.5f});
    return s;
}

} // namespace content::art
