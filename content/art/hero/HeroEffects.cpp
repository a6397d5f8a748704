// The hero's skill effects: light adds up (glows drawn additively), fire is
// three tongues of colour over a glow, dark energy is deep violet with a
// bright rim so that it reads against the darkened stage.

#include "content/art/hero/HeroEffects.h"

#include "content/Math.h"

#include "content/art/ArtSprites.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Color.h"
#include "content/art/paint/Path.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::art {
namespace {

using glm::vec2;

// A tiny seeded source, so every run draws the same picture.
class Dice
{
public:
    // The multiplication spreads small seeds over all 32 bits. Adding 1 gives seed 0 a usable
    // state: an xorshift that holds 0 stays at 0 for good.
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    // One xorshift step, then the low 24 bits scaled to 0 to 1 with both ends possible. A float
    // holds 24 bits exactly, so the conversion loses nothing.
    float Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    // Each call advances the shared state, so an added or removed call changes the values of those
    // after it and with them the rest of the picture.
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t m_state;
};

Bitmap DrawRing()
{
    const int n = 256;
    Bitmap b(n, n);
    Canvas c(b);
    const vec2 m{n * 0.5f, n * 0.5f};
    c.SetBlendMode(BlendMode::Add);
    // Three rings of 12, 8 and 3 px lie inside each other, from amber to near white. Drawn
    // additively, they build up to a hot core line.
    c.Glow(Path::Ring(m, 104, 92), Hex(0xFFB43CFF), 10, 0.9f);
    c.Fill(Path::Ring(m, 102, 94), Hex(0xFFE27ACC));
    c.Fill(Path::Ring(m, 99, 96), Hex(0xFFFFF0FF));
    // Sparkles riding the ring.
    Dice dice(11);
    for (int i = 0; i < 10; ++i) {
        // Each sparkle has a slot of 36 degrees and strays at most a fifth of it, 7.2 degrees.
        // Neighbours therefore stay at least 21.6 degrees apart.
        const float a = 2.0f * kPi * (static_cast<float>(i) + dice.Range(-0.2f, 0.2f)) / 10.0f;
        // 98 is the middle of the ring, halfway between 92 and 104.
        const vec2 p = m + vec2{std::cos(a), std::sin(a)} * 98.0f;
        const float r = dice.Range(7.0f, 12.0f);
        c.Glow(Path::Circle(p, r * 0.4f), Hex(0xFFD060FF), 4, 0.8f);
        c.Fill(Path::Star(p, 4, r, r * 0.25f, a), Hex(0xFFFFF4FF));
    }
    c.SetBlendMode(BlendMode::Normal);
    return b;
}

Bitmap DrawBomb()
{
    const int n = 256;
    Bitmap b(n, n);
    Canvas c(b);
    const vec2 m{n * 0.5f, n * 0.5f};
    // The halo's alpha falls to 0 at 120 px, inside the picture's half width of 128, so no hard
    // edge shows.
    c.Fill(Path::Circle(m, 120), Paint::Radial(m, 120, Hex(0xFF7A2A90), Hex(0xFF3A1A00)));
    c.Glow(Path::Star(m, 12, 92, 48, 0.1f), Hex(0xFF6A1AFF), 8, 0.9f);
    c.FillOutlined(Path::Star(m, 12, 96, 52, 0.1f), Hex(0xFF5A1EFF), Hex(0x3A0E08FF), 3.0f);
    // Twelve points are about 0.52 radians apart. Turning this star to 0.36 against 0.1 is half a
    // step, so its points fall between those of the red star.
    c.Fill(Path::Star(m, 12, 78, 44, 0.36f), Hex(0xFFA22EFF));
    c.Fill(Path::Star(m, 9, 58, 34, 0.0f), Hex(0xFFE05AFF));
    c.SetBlendMode(BlendMode::Add);
    c.Glow(Path::Circle(m, 30), Hex(0xFFF0B0FF), 10, 1.0f);
    c.Fill(Path::Circle(m, 26), Hex(0xFFFFF2FF));
    // Back to normal blending before the debris, because a dark outline would hardly show if its
    // colour were added to the light.
    c.SetBlendMode(BlendMode::Normal);
    // Debris flying out.
    Dice dice(23);
    for (int i = 0; i < 9; ++i) {
        const float a = dice.Range(0.0f, 2.0f * kPi);
        // A piece at 112 px with a radius of 7 and its 1.5 px outline ends near 120, still inside
        // the picture.
        const float d = dice.Range(88.0f, 112.0f);
        const vec2 p = m + vec2{std::cos(a), std::sin(a)} * d;
        c.FillOutlined(Path::Circle(p, dice.Range(4.0f, 7.0f)), Hex(0xFFC24AFF), Hex(0x3A0E08FF), 1.5f);
    }
    return b;
}

Bitmap DrawOrb()
{
    const int n = 128;
    Bitmap b(n, n);
    Canvas c(b);
    const vec2 m{n * 0.5f, n * 0.5f};
    // Bright enough to read on the blackened stage: a violet halo and rim
    // round a dark heart.
    c.SetBlendMode(BlendMode::Add);
    c.Fill(Path::Circle(m, 63), Paint::Radial(m, 63, Hex(0xA050FFE0), Hex(0x5020A000)));
    c.Glow(Path::Circle(m, 30), Hex(0xB46CFFFF), 10, 1.0f);
    // Adding colour can only brighten, so the dark heart needs normal blending to cover the glow
    // beneath it.
    c.SetBlendMode(BlendMode::Normal);
    c.Fill(Path::Circle(m, 32), Paint::Radial(m, 32, Hex(0x1A0630FF), Hex(0x9A4CF0FF)));
    // The 4 px stroke spans radii 29 to 33 and so hides the edge of the disc at 32.
    c.Stroke(Path::Circle(m, 31), 4.0f, Hex(0xEBD2FFFF));
    // Wisps curling round it.
    Dice dice(5);
    for (int i = 0; i < 5; ++i) {
        // The wisps start 72 degrees apart, each shifted by up to 0.3 radians so that the spacing
        // looks uneven.
        const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f + dice.Range(-0.3f, 0.3f);
        const vec2 from = m + vec2{std::cos(a), std::sin(a)} * 28.0f;
        // The tip lies 0.9 radians further round than the root and at radius 54 instead of 28,
        // which gives each wisp its outward curl.
        const vec2 to = m + vec2{std::cos(a + 0.9f), std::sin(a + 0.9f)} * 54.0f;
        const vec2 bend = m + vec2{std::cos(a + 0.4f), std::sin(a + 0.4f)} * 50.0f;
        c.Fill(Path::QuadStroke(from, bend, to, 4.0f), Hex(0xE0B8FFF0));
    }
    c.SetBlendMode(BlendMode::Add);
    c.Fill(Path::Circle(m + vec2{-9, -10}, 7), Hex(0xC8A0FFA0));
    c.SetBlendMode(BlendMode::Normal);
    return b;
}

// Points of an ellipse arc from angle a0 to a1 (radians, y down).
std::vector<vec2> Arc(vec2 centre, vec2 radii, float a0, float a1, int steps)
{
    std::vector<vec2> out;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, so the result has steps + 1 points, and steps must be at least 1
        // because it is the divisor. With a0 above a1 the arc is walked backwards.
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(centre + vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return out;
}

Bitmap DrawWave()
{
    const int w = 320;
    const int h = 360;
    Bitmap b(w, h);
    Canvas c(b);
    const vec2 m{w * 0.55f, h * 0.5f};
    // The crescent: the outer arc bulges forward (right), the inner one less.
    std::vector<vec2> shape = Arc(m + vec2{-40, 0}, {150, 160}, -kPi * 0.46f, kPi * 0.46f, 32);
    // The inner arc runs from bottom to top, against the outer one, so the joined points go once
    // round the crescent instead of crossing it. At mid height the outer arc reaches m.x + 110 and
    // the inner m.x + 24, a thickness of 86 px.
    const std::vector<vec2> inner = Arc(m + vec2{-96, 0}, {120, 118}, kPi * 0.4f, -kPi * 0.4f, 32);
    shape.insert(shape.end(), inner.begin(), inner.end());
    const Path crescent = Path::Blob(shape);
    // A halo that reads on the blackened stage.
    c.SetBlendMode(BlendMode::Add);
    c.Fill(
        Path::Ellipse(m + vec2{10, 0}, {150, 175}),
        Paint::Radial(m + vec2{10, 0}, vec2{150, 175}, {{0.0f, Hex(0x6A2AD080)}, {1.0f, Hex(0x3010A000)}}));
    // A wide violet glow and then a narrow paler one make the light strongest close to the
    // crescent.
    c.Glow(crescent, Hex(0xA050FFFF), 16, 1.0f);
    c.Glow(crescent, Hex(0xC890FFFF), 6, 0.7f);
    c.SetBlendMode(BlendMode::Normal);
    // The gradient ends at m.x + 110, exactly at the front of the outer arc, so the body goes from
    // near black behind to violet in front.
    c.FillOutlined(crescent,
                   Paint::Linear(m + vec2{-120, 0}, m + vec2{110, 0}, Hex(0x0C0216FF), Hex(0x7A2CD8FF)),
                   Hex(0x06010CFF), 3.0f);
    // The bright leading edge, and a second band inside it.
    const std::vector<vec2> edge = Arc(m + vec2{-40, 0}, {142, 152}, -kPi * 0.4f, kPi * 0.4f, 28);
    c.Fill(Path::TaperedStroke(edge, 9.0f, 9.0f), Hex(0xF2E2FFFF));
    const std::vector<vec2> band = Arc(m + vec2{-52, 0}, {126, 134}, -kPi * 0.36f, kPi * 0.36f, 24);
    c.Fill(Path::TaperedStroke(band, 4.0f, 4.0f), Hex(0xB878FFD0));
    // Wisps trailing behind it.
    Dice dice(41);
    for (int i = 0; i < 7; ++i) {
        const float y = m.y + dice.Range(-120.0f, 120.0f);
        const float x0 = m.x - dice.Range(40.0f, 90.0f);
        // The second point lies 50 to 90 px behind the first and the third 100 to 150 px, so a
        // wisp never doubles back. Long ones run off the left edge.
        const std::array<vec2, 3> line{vec2{x0, y}, vec2{x0 - dice.Range(50, 90), y + dice.Range(-12, 12)},
                                       vec2{x0 - dice.Range(100, 150), y + dice.Range(-20, 20)}};
        c.Fill(Path::TaperedStroke(line, dice.Range(7, 12), 1.0f), Hex(0x7A3AD0C0));
    }
    return b;
}

// One frame of fire: tongues of red, orange and yellow over an orange glow.
Bitmap DrawFlame(std::uint32_t seed)
{
    const int w = 160;
    const int h = 360;
    Bitmap b(w, h);
    Canvas c(b);
    Dice dice(seed);
    const float baseY = h - 8.0f;
    // Builds one tongue from seven points round its outline. The tip shifts by the full lean, the
    // points at 55 % height by half of it and the lower ones not at all, so the flame bends while
    // its foot stays put.
    const auto tongue = [&](float cx, float width, float height, float lean) {
        const std::array<vec2, 7> p{
            vec2{cx + lean, baseY - height},
            vec2{cx + width * 0.35f + lean * 0.5f, baseY - height * 0.55f},
            vec2{cx + width * 0.5f, baseY - height * 0.2f},
            vec2{cx + width * 0.3f, baseY},
            vec2{cx - width * 0.3f, baseY},
            vec2{cx - width * 0.5f, baseY - height * 0.2f},
            vec2{cx - width * 0.35f + lean * 0.5f, baseY - height * 0.55f},
        };
        return Path::Blob(p);
    };
    // The four red tongues share one path, so the glow and the outline are drawn for the group in
    // one go.
    Path outer;
    for (int i = 0; i < 4; ++i) {
        const float cx = w * 0.5f + dice.Range(-34.0f, 34.0f);
        // The limits fit the picture: a shift of 34 plus half of 90 is 79 of the 80 px on each
        // side, and a height of 340 puts the tip at y = 12.
        outer.Append(tongue(cx, dice.Range(60, 90), dice.Range(220, 340), dice.Range(-20, 20)));
    }
    c.SetBlendMode(BlendMode::Add);
    c.Glow(outer, Hex(0xFF5A1AFF), 12, 0.9f);
    c.SetBlendMode(BlendMode::Normal);
    c.FillOutlined(outer, Hex(0xE2362ADD), Hex(0x4A0E08C0), 2.5f);
    // Each inner colour is narrower, lower and closer to the middle than the last, which leaves
    // red showing round orange and orange round yellow.
    for (int i = 0; i < 3; ++i) {
        const float cx = w * 0.5f + dice.Range(-20.0f, 20.0f);
        c.Fill(tongue(cx, dice.Range(44, 62), dice.Range(170, 250), dice.Range(-14, 14)), Hex(0xFF8A1EEE));
    }
    for (int i = 0; i < 2; ++i) {
        const float cx = w * 0.5f + dice.Range(-12.0f, 12.0f);
        c.Fill(tongue(cx, dice.Range(26, 38), dice.Range(110, 170), dice.Range(-8, 8)), Hex(0xFFE15AF0));
    }
    // Embers above the fire.
    for (int i = 0; i < 6; ++i) {
        // With y pointing down, 14 to 144 is the upper part of the picture.
        const vec2 p{w * 0.5f + dice.Range(-50.0f, 50.0f), dice.Range(14.0f, h * 0.4f)};
        c.Fill(Path::Circle(p, dice.Range(2.5f, 4.5f)), Hex(0xFFC04AFF));
    }
    return b;
}

} // namespace

std::shared_ptr<engine::Sprite> SkillRing()
{
    // Drawn on the first call and shared by later ones. 256 px at 128 px a unit make the ring 2
    // units wide.
    static const std::shared_ptr<engine::Sprite> s =
        MakeSprite(DrawRing(), "skill1_ring", {0.5f, 0.5f}, 128.0f);
    return s;
}

std::shared_ptr<engine::Sprite> SkillBomb()
{
    static const std::shared_ptr<engine::Sprite> s =
        MakeSprite(DrawBomb(), "skill1_bomb", {0.5f, 0.5f}, 160.0f);
    return s;
}

std::shared_ptr<engine::Sprite> DarkOrb()
{
    // 128 px at 200 px a unit give 0.64 units, glow included.
    static const std::shared_ptr<engine::Sprite> s =
        MakeSprite(DrawOrb(), "skill2_orb", {0.5f, 0.5f}, 200.0f);
    return s;
}

std::shared_ptr<engine::Sprite> DarkWave()
{
    static const std::shared_ptr<engine::Sprite> s =
        MakeSprite(DrawWave(), "skill2_wave", {0.5f, 0.5f}, 200.0f);
    return s;
}

std::vector<std::shared_ptr<engine::Sprite>> FlameColumnFrames()
{
    // Two seeds give two differently shaped flames of the same size, 160 by 360 px at 150 px a
    // unit, so about 1.07 by 2.4 units.
    static const std::vector<std::shared_ptr<engine::Sprite>> frames = {
        MakeSprite(DrawFlame(7), "skill3_flame", {0.5f, 0.0f}, 150.0f),
        MakeSprite(DrawFlame(19), "skill3_flame", {0.5f, 0.0f}, 150.0f),
    };
    // The caller gets its own copy of the list, but the sprites in it are shared.
    return frames;
}

} // namespace content::art
