/*
 * Paints a side-view street fighter, the street behind him and a few interface shapes on the CPU,
 * and returns them as sprites. A picture gets its own Painter for a rectangle around its pivot,
 * shapes are laid into that float buffer from back to front, and ToSprite turns the result into a
 * texture. The shapes are signed distances, so min joins them, max cuts one with another, and
 * adding a length shrinks one; outline, shade and highlight all come from one function this way.
 * Nothing is cached: MakeShowcaseArt runs the drawing functions in turn and paints everything
 * again on each call. It sets the figure's measurements before it draws the limbs and torso that
 * depend on them.
 */
#include "content/art/ShowcaseArt.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace content {
namespace {

using engine::Sprite;
using engine::Texture;
using glm::vec2;
using glm::vec4;

// Pixels per world unit of the showcase's pictures: the showcase camera's
// density on a 1280 x 720 view, so pictures land on the screen one to one.
constexpr float kPpu = 150.0f;
// At 150 pixels a unit this is 1.95 pixels, so an outline is about two pixels wide.
constexpr float kLine = 0.013f; // outline width, world units
// Stands for "no box given" in Fill's default arguments.
constexpr float kInf = std::numeric_limits<float>::infinity();

// ------------------------------------------------------------ painting

// A picture being painted in world units around its pivot, y up. Shapes are
// signed distances (negative inside), which gives anti-aliased edges.
class Painter
{
public:
    // `lo` and `hi` bound the picture in units. The buffer adds kPad pixels on each side, so a
    // shape that touches the bounds still has room for its soft edge.
    Painter(vec2 lo, vec2 hi, float ppu) : m_ppu(ppu)
    {
        // Rounded up, so a fraction of a pixel is not cut off: an upper arm 0.144 wide needs 21.6
        // pixels, gets 22, and is 26 wide with the padding.
        m_w = static_cast<int>(std::ceil((hi.x - lo.x) * ppu)) + 2 * kPad;
        m_h = static_cast<int>(std::ceil((hi.y - lo.y) * ppu)) + 2 * kPad;
        // The origin moves out by the padding, which keeps unit coordinates unchanged for the
        // drawing code; only the way from units to pixels takes the padding into account.
        m_origin = lo - vec2(static_cast<float>(kPad) / ppu);
        // Starts fully transparent, with four floats a pixel.
        m_px.assign(static_cast<std::size_t>(m_w * m_h * 4), 0.0f);
    }

    // The centre of pixel (i, j), j counted from the top, in units.
    vec2 At(int i, int j) const
    {
        // Rows run downwards while y runs up, hence m_h - j: row 0 gives the highest y. The half
        // pixel moves from the pixel's corner to its centre.
        return m_origin + vec2(static_cast<float>(i) + 0.5f, static_cast<float>(m_h - j) - 0.5f) / m_ppu;
    }

    // Paints `c` over the shape, looking only inside the box (units) when one is given.
    template <class Sdf>
    void Fill(const Sdf& sdf, const vec4& c, vec2 lo = vec2(-kInf), vec2 hi = vec2(kInf))
    {
        // Without a box the whole buffer is scanned. The box only saves time and must hold the
        // whole shape, since anything of it further out than the margin is cut off.
        int i0 = 0, i1 = m_w, j0 = 0, j1 = m_h;
        // Only lo.x decides whether a box was given, so `lo` and `hi` have to be passed together;
        // an infinite `hi` could not be turned into a pixel index.
        if (lo.x > -kInf) {
            // Two pixels of margin keep the soft edge of a shape that fills its box exactly, and
            // the clamps let a box hang over the picture's side, as the last houses of a row do.
            i0 = std::max(0, static_cast<int>(std::floor((lo.x - m_origin.x) * m_ppu)) - 2);
            i1 = std::min(m_w, static_cast<int>(std::ceil((hi.x - m_origin.x) * m_ppu)) + 2);
            // The vertical bounds swap: the box's top, hi.y, gives the first row and its bottom,
            // lo.y, the last.
            j0 = std::max(0, m_h - static_cast<int>(std::ceil((hi.y - m_origin.y) * m_ppu)) - 2);
            j1 = std::min(m_h, m_h - static_cast<int>(std::floor((lo.y - m_origin.y) * m_ppu)) + 2);
        }
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) {
                // The distance in pixels becomes coverage: half a pixel inside gives 1, on the
                // edge 0.5, half a pixel outside 0. A function that grows slower than true
                // distance therefore gets a wider, softer edge.
                const float cover = std::clamp(0.5f - sdf(At(i, j)) * m_ppu, 0.0f, 1.0f);
                if (cover > 0.0f)
                    Blend(i, j, c, cover);
            }
    }

    // Paints a colour chosen per pixel (gradients, soft shapes); alpha 0 leaves a pixel alone.
    template <class Fn>
    void Paint(const Fn& colorAt)
    {
        for (int j = 0; j < m_h; ++j)
            for (int i = 0; i < m_w; ++i) {
                // The colour is straight, not premultiplied; Blend multiplies it by its alpha. The
                // padding is visited too, so a function without bounds paints right to the
                // texture's rim.
                const vec4 c = colorAt(At(i, j));
                if (c.a > 0.0f)
                    Blend(i, j, c, 1.0f);
            }
    }

    // Darkens or lightens what is painted by a per-pixel factor (grain, fading).
    template <class Fn>
    void Shade(const Fn& factorAt)
    {
        for (int j = 0; j < m_h; ++j)
            for (int i = 0; i < m_w; ++i) {
                float* p = &m_px[Index(i, j)];
                const float f = factorAt(At(i, j));
                // Alpha stays as it is, so fading here never makes a pixel more transparent. The
                // cap at alpha keeps the premultiplied rule that no colour exceeds it; a factor
                // above 1 can at most bring a channel to full brightness.
                for (int k = 0; k < 3; ++k)
                    p[k] = std::min(p[k] * f, p[3]);
            }
    }

    // `pivot` is in the units the picture was painted in, so the default puts it at the drawing
    // code's (0, 0): a limb's joint, the foot of a wall, the centre of a disc. `opaqueEdges` skips
    // the pass over transparent pixels.
    std::shared_ptr<Sprite> ToSprite(const std::string& name, vec2 pivot = {0, 0},
                                     bool opaqueEdges = false) const
    {
        std::vector<std::uint8_t> rgba(m_px.size());
        for (std::size_t i = 0; i < m_px.size(); i += 4) {
            const float a = m_px[i + 3];
            // Textures hold straight colour, so the premultiplication is divided out here. Alpha 0
            // has no colour to recover and would divide by zero, so it becomes black until
            // BleedEdges runs.
            for (std::size_t k = 0; k < 3; ++k) {
                // Transparent pixels keep the colour of what they border, so filtering never darkens edges.
                const float straight = a > 0.0f ? m_px[i + k] / a : 0.0f;
                rgba[i + k] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            }
            rgba[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
        if (!opaqueEdges)
            BleedEdges(rgba);
        auto texture = std::make_shared<Texture>(m_w, m_h, std::move(rgba), name);
        const vec2 size(static_cast<float>(m_w), static_cast<float>(m_h));
        // The pivot is passed as a fraction of the padded texture. For an upper arm of length 0.29
        // the joint lies 0.35 units above the bounds' bottom: 52.5 pixels plus 2 of padding, over
        // 68 rows, is about 0.80.
        return Sprite::FromTexture(texture, (pivot - m_origin) * m_ppu / size, m_ppu, name);
    }

private:
    // Leaves room outside the bounds for the half pixel of soft edge and for the transparent
    // pixels that BleedEdges colours.
    static constexpr int kPad = 2;

    // Rows are stored from the top, four values a pixel; the result points at red and alpha is
    // three further on.
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>((j * m_w + i) * 4); }

    // Source over destination on a premultiplied buffer: `c` is straight and is multiplied by its
    // alpha here, while what is already stored is only scaled down. Painting order therefore
    // decides what is seen.
    void Blend(int i, int j, const vec4& c, float cover)
    {
        float* p = &m_px[Index(i, j)];
        const float a = c.a * cover;
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }

    // Gives fully transparent pixels next to painted ones the painted colour.
    void BleedEdges(std::vector<std::uint8_t>& rgba) const
    {
        // Neighbours are read from a copy. Read from `rgba` itself, pixels coloured a moment ago
        // could not be told from the original ones if their alpha were ever changed too; with the
        // copy, only painted neighbours count and the colour spreads by one pixel.
        const std::vector<std::uint8_t> src = rgba;
        for (int j = 0; j < m_h; ++j)
            for (int i = 0; i < m_w; ++i) {
                const std::size_t at = Index(i, j);
                // Only fully transparent pixels are touched, and only their colour: alpha stays 0,
                // so the picture's outline does not grow.
                if (src[at + 3] != 0)
                    continue;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) {
                        const int x = i + di, y = j + dj;
                        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
                            continue;
                        const std::size_t n = Index(x, y);
                        if (src[n + 3] > 0) {
                            rgba[at] = src[n];
                            rgba[at + 1] = src[n + 1];
                            rgba[at + 2] = src[n + 2];
                            // Both counters go past their limits, which ends the two loops at once
                            // with the first painted neighbour's colour.
                            di = dj = 2; // found one
                        }
                    }
            }
    }

    float m_ppu;
    int m_w = 0, m_h = 0;
    vec2 m_origin{0.0f};
    std::vector<float> m_px; // premultiplied RGBA
};

// ------------------------------------------------------------ shapes

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// An approximation, exact only for a circle. At the ends of the longer axis it grows too slowly,
// so edges there are softer and an outline made by adding kLine is thicker, by the ratio of the
// radii. Both radii must be above zero.
float Ellipse(vec2 p, vec2 c, vec2 r)
{
    const vec2 q = (p - c) / r;
    return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

// `half` is the full half size, corners included: rounding cuts into the box and does not enlarge
// it, so `round` should not exceed the smaller half.
float Box(vec2 p, vec2 c, vec2 half, float round = 0.0f)
{
    // The box is shrunk by `round` and the distance then reduced by it again. With half (0.25,
    // 0.12) and round 0.06, the point (0.25, 0) from the centre gives q = (0.06, -0.06), so 0.06 -
    // 0.06 = 0, on the edge.
    const vec2 q = glm::abs(p - c) - half + vec2(round);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// A capsule from a (radius ra) to b (radius rb).
float Capsule(vec2 p, vec2 a, vec2 b, float ra, float rb)
{
    // Works relative to `a`. The two centres must be further apart than the radii differ: equal
    // points divide by zero, and one circle inside the other takes the root of a negative number
    // below.
    p -= a;
    b -= a;
    const float h = glm::dot(b, b);
    // q.x is the offset across the axis and q.y the position along it, 0 at `a` and 1 at `b`. The
    // shape is symmetrical about its axis, so abs() leaves one side to solve.
    vec2 q = vec2(glm::dot(p, vec2(b.y, -b.x)), glm::dot(p, b)) / h;
    q.x = std::abs(q.x);
    const float d = ra - rb;
    // The direction square to the slanted side, scaled by the axis length. With equal radii d is 0
    // and the side runs parallel to the axis.
    const vec2 c(std::sqrt(h - d * d), d);
    // Tells which part is nearest: below 0 the round end at `a`, above c.x the round end at `b`,
    // and between them the straight side.
    const float k = c.x * q.y - c.y * q.x;
    const float m = glm::dot(c, q);
    const float n = glm::dot(q, q);
    if (k < 0.0f)
        return std::sqrt(h * n) - ra;
    if (k > c.x)
        return std::sqrt(h * (n + 1.0f - 2.0f * q.y)) - rb;
    return m - ra;
}

// `width` is the full width, and the round ends reach half of it beyond `a` and `b`.
float Line(vec2 p, vec2 a, vec2 b, float width) { return Capsule(p, a, b, width * 0.5f, width * 0.5f); }

// Half planes, negative on the side they name.
float Above(vec2 p, float y) { return y - p.y; }
float Below(vec2 p, float y) { return p.y - y; }
float RightOf(vec2 p, float x) { return x - p.x; }
float LeftOf(vec2 p, float x) { return p.x - x; }

// A value in 0..1 that looks random but is the same every run.
float Grain(vec2 p)
{
    // One pixel at 150 a unit turns the sine's angle by about 8.5 radians across and 20.8 up, more
    // than a full turn, so neighbours look unrelated. Only the fraction is kept. The same point
    // gives the same value, which also serves to pick sizes and colours by index.
    const float s = std::sin(p.x * 1271.3f + p.y * 3117.7f) * 43758.5453f;
    return s - std::floor(s);
}

// The clamp lets gradients pass ratios outside 0..1, which they do in the padding. Alpha is mixed
// as well.
vec4 Mix(const vec4& a, const vec4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// ------------------------------------------------------------ the figure's look

struct Tones
{
    // Toned paints them in the order base, shadow, light, so the highlight wins where its region
    // and the shadow's overlap.
    vec4 base, shadow, light;
};

const vec4 kInk{0.09f, 0.07f, 0.10f, 1.0f};
const Tones kGi{{0.94f, 0.93f, 0.89f, 1}, {0.70f, 0.72f, 0.80f, 1}, {1.0f, 1.0f, 1.0f, 1}};
const Tones kSkin{{0.93f, 0.71f, 0.55f, 1}, {0.76f, 0.52f, 0.40f, 1}, {1.0f, 0.85f, 0.72f, 1}};
const Tones kBelt{{0.82f, 0.10f, 0.11f, 1}, {0.55f, 0.05f, 0.08f, 1}, {1.0f, 0.42f, 0.38f, 1}};
const Tones kHair{{0.15f, 0.11f, 0.11f, 1}, {0.08f, 0.06f, 0.07f, 1}, {0.40f, 0.32f, 0.30f, 1}};

// A shape with a dark outline, its base tone, a shadow side and a highlight:
// `shade` and `light` are regions (negative inside) cut out of the shape.
template <class Sdf, class ShadeSide, class LightSide>
void Toned(Painter& pt, const Sdf& sdf, const Tones& t, const ShadeSide& shade, const LightSide& light)
{
    // The whole silhouette goes down in ink and the tones are then painted on a copy shrunk by
    // kLine, so the outline lies inside the shape and does not widen it.
    pt.Fill(sdf, kInk);
    auto inner = [&](vec2 p) { return sdf(p) + kLine; };
    pt.Fill(inner, t.base);
    pt.Fill([&](vec2 p) { return std::max(inner(p), shade(p)); }, t.shadow);
    // The highlight is inset by a further 0.7 of a line, 0.022 units or some 3.3 pixels in all,
    // which leaves a strip of base tone between it and the ink.
    pt.Fill([&](vec2 p) { return std::max(inner(p) + kLine * 0.7f, light(p)); }, t.light);
}

// A limb hanging from its joint at (0, 0): lit from the left, shadowed on the right.
template <class Sdf>
void Limb(Painter& pt, const Sdf& sdf, const Tones& t, float radius)
{
    // For a radius of 0.072 the shadow starts at x = 0.018 and the highlight is a strip from
    // -0.053 to -0.030. One radius serves the whole limb, so both edges run straight down even
    // where the limb tapers.
    Toned(
        pt, sdf, t, [&](vec2 p) { return 0.25f * radius - p.x; },
        [&](vec2 p) { return std::max(p.x + 0.42f * radius, -0.74f * radius - p.x); });
}

std::shared_ptr<Sprite> DrawUpperArm(float length)
{
    // The radii at the shoulder and the elbow. `length` runs from joint to joint, so the round end
    // reaches rb beyond it and the bounds allow for that.
    const float ra = 0.072f, rb = 0.06f;
    Painter pt({-ra, -length - rb}, {ra, ra}, kPpu);
    Limb(
        pt,
        [&](vec2 p) {
            return Capsule(p, {0, 0}, {0, -length}, ra, rb);
        },
        kGi, ra);
    // A fold of the sleeve.
    pt.Fill(
        [&](vec2 p) {
            return Line(p, {0.01f, -length * 0.45f}, {0.045f, -length * 0.62f}, 0.008f);
        },
        vec4(kGi.shadow.r * 0.8f, kGi.shadow.g * 0.8f, kGi.shadow.b * 0.85f, 1));
    return pt.ToSprite("upperArm");
}

std::shared_ptr<Sprite> DrawLowerArm(float length)
{
    // The sleeve, not the bare arm, is the widest part here: 0.064 at the joint, which is why the
    // bounds are 0.01 wider than ra.
    const float ra = 0.058f, rb = 0.045f;
    Painter pt({-ra - 0.01f, -length - rb}, {ra + 0.01f, ra + 0.01f}, kPpu);
    auto forearm = [&](vec2 p) { return Capsule(p, {0, 0}, {0, -length}, ra * 0.86f, rb); };
    Limb(pt, forearm, kSkin, ra);
    // The sleeve ends above the middle of the forearm, flat, a little wider than the arm.
    const float cuff = -length * 0.42f;
    // The capsule runs 0.05 past the cuff and is then cut at it; without the extra length its
    // round end would show. For a length of 0.26 the cut is at -0.109. Toned insets the cut as
    // well, so the cuff gets an ink line.
    auto sleeve = [&](vec2 p) {
        return std::max(Capsule(p, {0, 0}, {0, cuff - 0.05f}, ra + 0.006f, ra + 0.004f), Above(p, cuff));
    };
    Limb(pt, sleeve, kGi, ra);
    return pt.ToSprite("lowerArm");
}

std::shared_ptr<Sprite> DrawFist()
{
    // The pivot is the wrist: the hand hangs below (0, 0), between about -0.007 and -0.143.
    Painter pt({-0.085f, -0.16f}, {0.085f, 0.02f}, kPpu);
    const vec2 c{0.0f, -0.075f};
    auto fist = [&](vec2 p) {
        // The ellipse bulges out of the box on the right. Joining the two before Toned gives them
        // one outline with no ink line between.
        return std::min(Box(p, c, {0.066f, 0.068f}, 0.045f), Ellipse(p, {0.05f, -0.045f}, {0.03f, 0.04f}));
    };
    Toned(
        pt, fist, kSkin, [&](vec2 p) { return 0.02f - p.x; },
        [&](vec2 p) { return std::max(p.x + 0.03f, Above(p, -0.06f)); });
    // Knuckles and the thumb.
    for (float y : {-0.065f, -0.09f, -0.115f})
        pt.Fill([&](vec2 p) { return Line(p, {0.015f, y}, {0.055f, y + 0.004f}, 0.007f); }, kInk);
    pt.Fill([&](vec2 p) { return Line(p, {-0.03f, -0.035f}, {0.035f, -0.05f}, 0.008f); }, kInk);
    return pt.ToSprite("fist");
}

std::shared_ptr<Sprite> DrawUpperLeg(float length)
{
    // The radii at the hip and the knee; the pivot is the hip.
    const float ra = 0.105f, rb = 0.08f;
    Painter pt({-ra, -length - rb}, {ra, ra}, kPpu);
    Limb(
        pt,
        [&](vec2 p) {
            return Capsule(p, {0, 0}, {0, -length}, ra, rb);
        },
        kGi, ra);
    pt.Fill(
        [&](vec2 p) {
            return Line(p, {-0.02f, -length * 0.3f}, {0.03f, -length * 0.55f}, 0.008f);
        },
        kGi.shadow * vec4(0.85f, 0.85f, 0.9f, 1));
    return pt.ToSprite("upperLeg");
}

std::shared_ptr<Sprite> DrawLowerLeg(float length)
{
    // The trouser leg widens a little towards the hem, so rb, not ra, sets the left bound.
    const float ra = 0.082f, rb = 0.085f;
    Painter pt({-rb - 0.01f, -length - 0.06f}, {ra + 0.01f, ra}, kPpu);
    // The bare ankle under the trouser's hem.
    auto ankle = [&](vec2 p) { return Capsule(p, {0, -length * 0.8f}, {0, -length}, 0.045f, 0.042f); };
    // The ankle is painted first, starting above the hem, so the trouser covers its round upper
    // end. For a length of 0.4 the hem is at -0.344 and the skin shows below it, down to -0.442.
    Limb(pt, ankle, kSkin, 0.045f);
    const float hem = -length * 0.86f;
    auto trouser = [&](vec2 p) {
        // As with the sleeve, the capsule goes past the hem and is cut flat there.
        return std::max(Capsule(p, {0, 0}, {0, hem - 0.05f}, ra, rb), Above(p, hem));
    };
    Limb(pt, trouser, kGi, ra);
    return pt.ToSprite("lowerLeg");
}

std::shared_ptr<Sprite> DrawFoot(float ankle)
{
    // `ankle` is the joint's height over the ground: the pivot is the ankle, the sole lies at
    // -ankle, and the toes point to +x.
    Painter pt({-0.09f, -ankle - 0.01f}, {0.22f, 0.04f}, kPpu);
    auto foot = [&](vec2 p) {
        const float heel = Ellipse(p, {-0.01f, -ankle * 0.55f}, {0.06f, ankle * 0.55f});
        const float toes = Capsule(p, {0.0f, -ankle * 0.5f}, {0.16f, -ankle * 0.72f}, 0.052f, 0.034f);
        // Heel and toes both reach slightly below the sole and are cut there, which makes it flat:
        // with ankle 0.085 the heel's ellipse goes down to -0.0935.
        return std::max(std::min(heel, toes), Above(p, -ankle));
    };
    Toned(
        pt, foot, kSkin, [&](vec2 p) { return Below(p, -ankle * 0.7f); },
        [&](vec2 p) { return std::max(Above(p, -ankle * 0.25f), RightOf(p, 0.05f)); });
    pt.Fill([&](vec2 p) { return Line(p, {0.13f, -ankle * 0.62f}, {0.145f, -ankle * 0.95f}, 0.006f); }, kInk);
    return pt.ToSprite("foot");
}

std::shared_ptr<Sprite> DrawTorso(float shoulder, float neck)
{
    // Here y = 0 is at the hips and `shoulder` and `neck` are heights over it. The lower bound
    // leaves room for the belt's tails, which hang to -0.172, below the jacket's skirt at -0.14.
    Painter pt({-0.26f, -0.2f}, {0.26f, neck + 0.06f}, kPpu);
    auto chest = [&](vec2 p) { return Capsule(p, {0.0f, 0.08f}, {0.0f, shoulder - 0.06f}, 0.17f, 0.205f); };
    auto skirt = [&](vec2 p) { return Box(p, {0.0f, -0.03f}, {0.178f, 0.11f}, 0.035f); };
    // The chest's round top would rise to shoulder + 0.145, or 0.615 for a shoulder of 0.47, so it
    // is cut off at the neck line.
    auto jacket = [&](vec2 p) { return std::max(std::min(chest(p), skirt(p)), Below(p, neck)); };
    Toned(
        pt, jacket, kGi, [&](vec2 p) { return 0.07f - p.x; },
        [&](vec2 p) { return std::max(p.x + 0.1f, -0.16f - p.x); });
    // The open collar: skin in a V, then the crossing lapel.
    auto vee = [&](vec2 p) {
        return std::max({Above(p, neck - 0.2f), Line(p, {0.0f, neck}, {0.04f, neck - 0.19f}, 0.14f),
                         Below(p, neck - 0.005f)});
    };
    pt.Fill(vee, kInk);
    pt.Fill([&](vec2 p) { return vee(p) + kLine; }, kSkin.base);
    pt.Fill([&](vec2 p) { return std::max(vee(p) + kLine, 0.045f - p.x); }, kSkin.shadow);
    auto lapel = [&](vec2 p) { return Line(p, {-0.085f, neck - 0.02f}, {0.1f, 0.14f}, 0.05f); };
    // The lapel is cut by the jacket already shrunk by kLine, so it ends inside the jacket's
    // outline and does not paint over it.
    pt.Fill([&](vec2 p) { return std::max(lapel(p), jacket(p) + kLine); }, kInk);
    pt.Fill([&](vec2 p) { return std::max(lapel(p) + kLine, jacket(p) + kLine); }, kGi.base);
    pt.Fill([&](vec2 p) { return std::max({lapel(p) + kLine, jacket(p) + kLine, 0.07f - p.x}); }, kGi.shadow);
    // The red belt, its knot and its tails.
    auto belt = [&](vec2 p) { return std::max(jacket(p), std::abs(p.y - 0.055f) - 0.045f); };
    // The belt is a slice of the jacket's own shape, from y 0.01 to 0.10, so it follows the waist
    // whatever the chest's size.
    Toned(
        pt, belt, kBelt, [&](vec2 p) { return Above(p, 0.05f); }, [&](vec2 p) { return Below(p, 0.075f); });
    auto knot = [&](vec2 p) { return Box(p, {0.085f, 0.055f}, {0.04f, 0.045f}, 0.02f); };
    Toned(
        pt, knot, kBelt, [&](vec2 p) { return 0.09f - p.x; }, [&](vec2 p) { return Below(p, 0.07f); });
    auto tails = [&](vec2 p) {
        // The tails are one shape and painted after the knot, so their upper ends lie over its
        // lower half.
        return std::min(Capsule(p, {0.08f, 0.03f}, {0.06f, -0.15f}, 0.028f, 0.022f),
                        Capsule(p, {0.1f, 0.03f}, {0.135f, -0.13f}, 0.026f, 0.02f));
    };
    Toned(
        pt, tails, kBelt, [&](vec2 p) { return 0.1f - p.x; }, [&](vec2 p) { return Below(p, -0.06f); });
    return pt.ToSprite("torso");
}

std::shared_ptr<Sprite> DrawHead()
{
    // The pivot is the base of the neck. The bounds reach further left than right because the
    // headband's tails trail behind a face that looks to +x.
    Painter pt({-0.24f, -0.04f}, {0.16f, 0.32f}, kPpu);
    const vec2 c{0.01f, 0.165f};
    // Neck first, under the head.
    Limb(
        pt,
        [&](vec2 p) {
            return Capsule(p, {0.0f, -0.03f}, {0.0f, 0.09f}, 0.052f, 0.05f);
        },
        kSkin, 0.05f);
    auto head = [&](vec2 p) {
        // Skull, jaw and nose are joined before toning, so one ink line runs round the whole
        // profile.
        return std::min({Ellipse(p, c, {0.102f, 0.125f}), Ellipse(p, {0.045f, 0.09f}, {0.068f, 0.055f}),
                         Ellipse(p, {0.108f, 0.16f}, {0.022f, 0.02f})});
    };
    Toned(
        pt, head, kSkin, [&](vec2 p) { return std::max(Below(p, 0.12f), RightOf(p, 0.04f)); },
        [&](vec2 p) { return std::max(LeftOf(p, 0.0f), Above(p, 0.2f)); });
    // The ear.
    auto ear = [&](vec2 p) { return Ellipse(p, {-0.02f, 0.155f}, {0.026f, 0.034f}); };
    pt.Fill(ear, kInk);
    pt.Fill([&](vec2 p) { return ear(p) + kLine * 0.8f; }, kSkin.shadow);
    // Dark hair over the top and the back, with a few points.
    auto hair = [&](vec2 p) {
        // The cap keeps the part of the ellipse that lies over a slanted hairline or behind the
        // ear. The hairline rises towards the face, from y 0.186 at x -0.045 to 0.251 at x 0.1,
        // which leaves the forehead bare.
        const float cap = std::max(Ellipse(p, {0.0f, 0.19f}, {0.112f, 0.125f}),
                                   std::min(Above(p, 0.215f + 0.45f * (p.x - 0.02f)), LeftOf(p, -0.045f)));
        const float spikes = std::min({Circle(p, {-0.07f, 0.29f}, 0.035f), Circle(p, {0.0f, 0.305f}, 0.035f),
                                       Circle(p, {-0.11f, 0.24f}, 0.03f)});
        // The last cut ends the hair at the nape, so the neck below it stays visible.
        return std::max(std::min(cap, spikes), Above(p, 0.085f));
    };
    Toned(
        pt, hair, kHair, [&](vec2 p) { return 0.02f - p.x; },
        [&](vec2 p) { return std::max(Above(p, 0.25f), std::abs(p.x + 0.03f) - 0.025f); });
    // The red headband and its tails.
    auto band = [&](vec2 p) {
        // A tilted strip 0.04 high out of an ellipse slightly larger than the skull's, so it
        // stands out over the forehead. It is painted after the hair and covers it.
        return std::max(Ellipse(p, c, {0.108f, 0.13f}), std::abs(p.y - (0.232f + 0.2f * p.x)) - 0.02f);
    };
    Toned(
        pt, band, kBelt, [&](vec2 p) { return 0.04f - p.x; },
        [&](vec2 p) { return Below(p, 0.232f + 0.2f * p.x); });
    auto tails = [&](vec2 p) {
        return std::min(Capsule(p, {-0.09f, 0.215f}, {-0.21f, 0.17f}, 0.018f, 0.012f),
                        Capsule(p, {-0.09f, 0.205f}, {-0.19f, 0.11f}, 0.017f, 0.011f));
    };
    Toned(
        pt, tails, kBelt, [&](vec2 p) { return Above(p, 0.16f); }, [&](vec2 p) { return Below(p, 0.19f); });
    // The face: a brow, an eye, a mouth.
    pt.Fill([&](vec2 p) { return Line(p, {0.045f, 0.2f}, {0.098f, 0.19f}, 0.013f); }, kInk);
    pt.Fill([&](vec2 p) { return Ellipse(p, {0.072f, 0.165f}, {0.011f, 0.017f}); }, kInk);
    pt.Fill([&](vec2 p) { return Line(p, {0.075f, 0.093f}, {0.1f, 0.097f}, 0.008f); }, kInk);
    return pt.ToSprite("head");
}

// ------------------------------------------------------------ the street

const vec4 kStreetInk{0.16f, 0.14f, 0.16f, 1.0f};

struct Building
{
    // World units, with x0 the left edge and the height counted from the ground. `floors` counts
    // the window rows above the shop and must be at least 1, since DrawBuilding divides by it.
    float x0, width, height;
    vec4 wall;
    vec4 awning;
    vec4 sign;
    int floors;
};

std::shared_ptr<Sprite> DrawSky(float width, float height)
{
    // The sky is soft, so 40 pixels a unit is enough. The sprite carries that density and keeps
    // its size in the world.
    Painter pt({-width * 0.5f, 0.0f}, {width * 0.5f, height}, 40.0f);
    const vec4 top{0.36f, 0.58f, 0.86f, 1}, low{0.74f, 0.84f, 0.93f, 1}, haze{0.93f, 0.90f, 0.84f, 1};
    pt.Paint([&](vec2 p) {
        const float t = p.y / height;
        // The lower 35% goes from haze to pale blue and the rest on to full blue; both halves give
        // `low` at the join, so no seam shows.
        return t < 0.35f ? Mix(haze, low, t / 0.35f) : Mix(low, top, (t - 0.35f) / 0.65f);
    });
    // Soft clouds: stacks of fuzzy ellipses.
    struct Cloud
    {
        vec2 at;
        float size;
    };
    for (const Cloud& cl : {Cloud{{-2.9f, 2.55f}, 0.9f}, Cloud{{1.1f, 2.75f}, 0.75f},
                            Cloud{{3.7f, 2.4f}, 0.6f}, Cloud{{-0.7f, 2.3f}, 0.45f}}) {
        pt.Paint([&](vec2 p) {
            float d = 1e9f;
            for (const vec2 o : {vec2{0, 0}, vec2{0.45f, 0.12f}, vec2{-0.42f, 0.05f}, vec2{0.15f, 0.25f}})
                d = std::min(d, Ellipse(p, cl.at + o * cl.size, vec2(0.42f, 0.2f) * cl.size));
            // The fade lies inside the ellipses, over a depth of 0.12 of the cloud's size. Half of
            // that depth gives a = 0.5 and an opacity of 0.75 * 0.25 = 0.19; a puff's core reaches
            // 0.75.
            const float a = std::clamp(-d / (0.12f * cl.size), 0.0f, 1.0f);
            return vec4(1.0f, 1.0f, 1.0f, 0.75f * a * a);
        });
    }
    return pt.ToSprite("sky", {0, 0}, true);
}

std::shared_ptr<Sprite> DrawSkyline(float width)
{
    const float height = 2.6f;
    Painter pt({-width * 0.5f, 0.0f}, {width * 0.5f, height}, 60.0f);
    const vec4 far{0.60f, 0.68f, 0.78f, 1}, near{0.52f, 0.59f, 0.69f, 1};
    float x = -width * 0.5f;
    int k = 0;
    while (x < width * 0.5f) {
        // The number k picks the sizes, with the second coordinate keeping width and height
        // unrelated: widths from 0.5 to 0.95, heights from 1.3 to 2.5. The skyline is the same on
        // each run.
        const float w = 0.5f + 0.45f * Grain({static_cast<float>(k), 1.0f});
        const float h = 1.3f + 1.2f * Grain({static_cast<float>(k), 2.0f});
        const vec4 tone = (k % 2) ? far : near;
        pt.Fill(
            [&](vec2 p) {
                return Box(p, {x + w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f});
            },
            tone, {x, 0}, {x + w, h});
        // Rows of faint windows.
        for (float wy = 0.25f; wy < h - 0.15f; wy += 0.22f)
            for (float wx = x + 0.1f; wx < x + w - 0.1f; wx += 0.16f)
                pt.Fill(
                    [&](vec2 p) {
                        return Box(p, {wx + 0.03f, wy}, {0.03f, 0.05f});
                    },
                    vec4(0.72f, 0.78f, 0.86f, 0.7f), {wx, wy - 0.06f}, {wx + 0.07f, wy + 0.06f});
        if (k == 3) // a water tower on a roof
            pt.Fill(
                [&](vec2 p) {
                    return Box(p, {x + w * 0.5f, h + 0.2f}, {0.12f, 0.16f}, 0.03f);
                },
                tone, {x, h}, {x + w, h + 0.4f});
        // The step is at least 0.54, so the loop ends. The last block may run past the right edge,
        // where Fill clips it.
        x += w + 0.04f;
        ++k;
    }
    return pt.ToSprite("skyline");
}

void DrawBuilding(Painter& pt, const Building& b)
{
    const float x1 = b.x0 + b.width, cx = b.x0 + b.width * 0.5f;
    // The box for the wall's fills is a little larger than the wall, since the cornice overhangs
    // it by 0.04 on both sides.
    const vec2 lo{b.x0 - 0.05f, 0.0f}, hi{x1 + 0.05f, b.height + 0.12f};
    // Wall and cornice.
    pt.Fill(
        [&](vec2 p) {
            return Box(p, {cx, b.height * 0.5f}, {b.width * 0.5f, b.height * 0.5f});
        },
        kStreetInk, lo, hi);
    pt.Fill(
        [&](vec2 p) {
            return Box(p, {cx, b.height * 0.5f}, {b.width * 0.5f - kLine, b.height * 0.5f - kLine});
        },
        b.wall, lo, hi);
    pt.Fill(
        [&](vec2 p) {
            return Box(p, {x1 - 0.06f, b.height * 0.5f}, {0.06f, b.height * 0.5f - kLine});
        },
        b.wall * vec4(0.82f, 0.82f, 0.84f, 1), lo, hi);
    const vec4 trim = Mix(b.wall, vec4(0.95f, 0.93f, 0.88f, 1), 0.55f);
    pt.Fill(
        [&](vec2 p) {
            return Box(p, {cx, b.height - 0.05f}, {b.width * 0.5f + 0.04f, 0.06f}, 0.01f);
        },
        kStreetInk, lo, hi);
    pt.Fill(
        [&](vec2 p) {
            return Box(p, {cx, b.height - 0.05f}, {b.width * 0.5f + 0.03f, 0.045f});
        },
        trim, lo, hi);
    // Upper floors: rows of windows with sills.
    const float shop = 0.78f;
    // What the shop and the cornice leave is shared among the floors, so the height must exceed
    // 0.94. A height of 1.62 with two floors gives 0.34 each.
    const float floorH = (b.height - shop - 0.16f) / static_cast<float>(b.floors);
    // Columns are about 0.42 wide or wider, and at least two: a wall 1.5 wide gives 3.57, cut to
    // 3, so each is 0.5 wide.
    const int columns = std::max(2, static_cast<int>(b.width / 0.42f));
    const float colW = b.width / static_cast<float>(columns);
    for (int f = 0; f < b.floors; ++f) {
        const float wy = shop + 0.1f + floorH * (static_cast<float>(f) + 0.5f);
        for (int c = 0; c < columns; ++c) {
            const vec2 wc{b.x0 + colW * (static_cast<float>(c) + 0.5f), wy};
            const vec2 half{colW * 0.27f, floorH * 0.3f};
            const vec2 wlo = wc - half - vec2(0.05f), whi = wc + half + vec2(0.05f);
            // The layers of a window go from back to front: ink frame, dark glass, reflection,
            // streak, then the bar and the sill over them. The box is kept to one window because
            // the fills repeat for each of them.
            pt.Fill([&](vec2 p) { return Box(p, wc, half + vec2(0.012f)); }, kStreetInk, wlo, whi);
            pt.Fill([&](vec2 p) { return Box(p, wc, half); }, vec4(0.26f, 0.33f, 0.42f, 1), wlo, whi);
            // The sky reflected in the glass, and a light streak.
            pt.Fill([&](vec2 p) { return std::max(Box(p, wc, half), Below(p, wc.y + 0.3f * (p.x - wc.x))); },
                    vec4(0.40f, 0.50f, 0.62f, 1), wlo, whi);
            pt.Fill(
                [&](vec2 p) {
                    return std::max(Box(p, wc, half), std::abs(p.x - wc.x + 0.5f * (p.y - wc.y)) - 0.01f);
                },
                vec4(0.75f, 0.82f, 0.9f, 0.3f), wlo, whi);
            pt.Fill([&](vec2 p) { return Box(p, {wc.x, wc.y}, {0.008f, half.y}); }, trim, wlo, whi);
            pt.Fill(
                [&](vec2 p) {
                    return Box(p, {wc.x, wc.y - half.y - 0.02f}, {half.x + 0.03f, 0.018f});
                },
                trim, wlo, whi);
        }
    }
    // The shop front: sign board, striped awning, window and door.
    const vec2 slo{b.x0, 0.0f}, shi{x1, shop + 0.2f};
    pt.Fill(
        [&](vec2 p) {
            return Box(p, {cx, shop + 0.04f}, {b.width * 0.5f - 0.06f, 0.09f}, 0.02f);
        },
        kStreetInk, slo, shi);
    pt.Fill(
        [&](vec2 p) {
            return Box(p, {cx, shop + 0.04f}, {b.width * 0.5f - 0.075f, 0.075f}, 0.015f);
        },
        b.sign, slo, shi);
    // Lettering suggested by bars.
    for (int i = 0; i < 5; ++i) {
        // Five bars 0.15 apart, the third on the building's middle.
        const float lx = cx - 0.3f + 0.15f * static_cast<float>(i);
        pt.Fill(
            [&](vec2 p) {
                return Box(p, {lx, shop + 0.04f}, {0.045f, 0.03f}, 0.01f);
            },
            vec4(0.98f, 0.96f, 0.9f, 0.9f), slo, shi);
    }
    const float aTop = shop - 0.08f, aBottom = shop - 0.26f;
    auto awning = [&](vec2 p) {
        const float slant =
            Box(p, {cx, (aTop + aBottom) * 0.5f}, {b.width * 0.5f - 0.03f, (aTop - aBottom) * 0.5f});
        // A scalloped lower edge.
        const float scallop = Circle(p, {std::round((p.x - cx) / 0.12f) * 0.12f + cx, aBottom}, 0.06f);
        return std::min(slant, std::max(scallop, std::abs(p.x - cx) - (b.width * 0.5f - 0.09f)));
    };
    pt.Fill(awning, kStreetInk, slo, shi);
    pt.Fill(
        [&](vec2 p) {
            // fmod keeps the sign of its argument, so 10 is added to keep it positive left of the
            // building's edge too. The result is negative for the middle half of each 0.24, so
            // coloured and pale stripes are both 0.12 wide.
            const float stripe = std::abs(std::fmod(p.x - b.x0 + 10.0f, 0.24f) - 0.12f) - 0.06f;
            return std::max(awning(p) + kLine, stripe);
        },
        b.awning, slo, shi);
    pt.Fill(
        [&](vec2 p) {
            const float stripe = std::abs(std::fmod(p.x - b.x0 + 10.0f, 0.24f) - 0.12f) - 0.06f;
            // The same stripes with the sign turned, which fills exactly the gaps left by the
            // coloured ones.
            return std::max(awning(p) + kLine, -stripe);
        },
        vec4(0.96f, 0.94f, 0.9f, 1), slo, shi);
    pt.Fill([&](vec2 p) { return std::max(awning(p) + kLine, Above(p, aTop - 0.05f)); }, vec4(0, 0, 0, 0.18f),
            slo, shi);
    const float winTop = aBottom - 0.06f;
    const vec2 winC{cx - b.width * 0.12f, (winTop + 0.1f) * 0.5f};
    const vec2 winH{b.width * 0.3f, (winTop - 0.1f) * 0.5f};
    pt.Fill([&](vec2 p) { return Box(p, winC, winH + vec2(0.02f)); }, kStreetInk, slo, shi);
    pt.Fill([&](vec2 p) { return Box(p, winC, winH); }, vec4(0.22f, 0.28f, 0.34f, 1), slo, shi);
    pt.Fill([&](vec2 p) { return std::max(Box(p, winC, winH), Above(p, winC.y + 0.35f * (p.x - winC.x))); },
            vec4(0.32f, 0.40f, 0.48f, 1), slo, shi);
    // Goods on shelves inside.
    for (int i = 0; i < 6; ++i) {
        const vec2 g{winC.x - winH.x + 0.1f + static_cast<float>(i) * (winH.x * 2 - 0.2f) / 5.0f, 0.2f};
        const vec4 goods = Mix(b.awning, vec4(0.95f, 0.85f, 0.4f, 1), Grain({g.x, 7.0f}));
        pt.Fill(
            [&](vec2 p) {
                return Box(p, g, {0.035f, 0.05f}, 0.01f);
            },
            goods * vec4(0.8f, 0.8f, 0.8f, 1), slo, shi);
    }
    // The door has a fixed width while the window grows with the building; their frames stay apart
    // only if the building is wider than about 1.13.
    const vec2 doorC{x1 - b.width * 0.17f, (winTop + 0.02f) * 0.5f};
    const vec2 doorH{0.13f, (winTop - 0.02f) * 0.5f};
    pt.Fill([&](vec2 p) { return Box(p, doorC, doorH + vec2(0.02f)); }, kStreetInk, slo, shi);
    pt.Fill([&](vec2 p) { return Box(p, doorC, doorH); }, b.sign * vec4(0.55f, 0.55f, 0.55f, 1), slo, shi);
    pt.Fill([&](vec2 p) { return Box(p, doorC + vec2(0, 0.08f), doorH * vec2(0.7f, 0.5f)); },
            vec4(0.30f, 0.38f, 0.46f, 1), slo, shi);
    pt.Fill([&](vec2 p) { return Circle(p, doorC + vec2(0.08f, -0.04f), 0.014f); }, vec4(0.9f, 0.8f, 0.4f, 1),
            slo, shi);
}

std::shared_ptr<Sprite> DrawBuildings(float width)
{
    // The houses below are placed by hand for a street from -4.9 to 4.9 and do not follow `width`.
    // The last one runs to 5.05 and is clipped.
    Painter pt({-width * 0.5f, 0.0f}, {width * 0.5f, 2.7f}, kPpu);
    // clang-format off
    const Building row[] = {
        {-4.9f,  1.5f,  1.62f, {0.62f, 0.40f, 0.34f, 1}, {0.16f, 0.50f, 0.34f, 1}, {0.18f, 0.30f, 0.46f, 1}, 2},
        {-3.38f, 1.9f,  1.92f, {0.82f, 0.77f, 0.67f, 1}, {0.78f, 0.20f, 0.18f, 1}, {0.55f, 0.16f, 0.16f, 1}, 2},
        {-1.46f, 1.45f, 1.5f,  {0.50f, 0.58f, 0.59f, 1}, {0.90f, 0.66f, 0.20f, 1}, {0.20f, 0.24f, 0.30f, 1}, 1},
        {0.01f,  2.1f,  1.86f, {0.68f, 0.46f, 0.36f, 1}, {0.22f, 0.40f, 0.68f, 1}, {0.82f, 0.62f, 0.20f, 1}, 2},
        {2.13f,  1.5f,  1.58f, {0.78f, 0.67f, 0.48f, 1}, {0.60f, 0.22f, 0.40f, 1}, {0.16f, 0.40f, 0.36f, 1}, 2},
        {3.65f,  1.4f,  1.95f, {0.58f, 0.39f, 0.37f, 1}, {0.18f, 0.48f, 0.52f, 1}, {0.60f, 0.20f, 0.18f, 1}, 2},
    };
    // clang-format on
    for (const Building& b : row)
        DrawBuilding(pt, b);
    // Grain, and a little grime at the foot of the walls.
    pt.Shade([&](vec2 p) {
        // The grime fades upwards: 8% darker at the ground, 4% at 0.06, none from 0.12 on.
        return 1.0f - 0.05f * Grain(p) - (p.y < 0.12f ? 0.08f * (1.0f - p.y / 0.12f) : 0.0f);
    });
    return pt.ToSprite("buildings");
}

std::shared_ptr<Sprite> DrawPavement(float width, float depth)
{
    Painter pt({-width * 0.5f, -depth}, {width * 0.5f, 0.0f}, kPpu);
    const vec4 slab{0.72f, 0.70f, 0.67f, 1}, joint{0.58f, 0.56f, 0.54f, 1};
    pt.Paint([&](vec2 p) {
        const float t = -p.y / depth;
        vec4 c = Mix(slab * vec4(0.9f, 0.9f, 0.9f, 1), slab, t); // the wall's shade at the back
        c = c * (0.97f + 0.04f * Grain(p));
        // The line above scales alpha along with the colour, so it is set back to 1; otherwise the
        // pavement would be slightly see-through.
        c.a = 1.0f;
        return c;
    });
    for (float x = -width * 0.5f; x < width * 0.5f; x += 0.55f)
        pt.Fill(
            [&](vec2 p) {
                return Line(p, {x, 0.0f}, {x - 0.06f, -depth}, 0.01f);
            },
            joint, {x - 0.1f, -depth}, {x + 0.02f, 0.0f});
    pt.Fill([&](vec2 p) { return Box(p, {0.0f, -depth * 0.5f}, {width, 0.004f}); }, joint);
    // The kerb's edge down to the road.
    pt.Fill([&](vec2 p) { return Below(p, -depth + 0.045f); }, vec4(0.62f, 0.60f, 0.58f, 1));
    // Painted over the kerb's lighter band, which fills everything below its line, so the ink must
    // come second.
    pt.Fill([&](vec2 p) { return Below(p, -depth + 0.012f); }, kStreetInk * vec4(1, 1, 1, 0.8f));
    return pt.ToSprite("pavement", {0, 0}, true);
}

std::shared_ptr<Sprite> DrawRoad(float width, float depth)
{
    Painter pt({-width * 0.5f, -depth}, {width * 0.5f, 0.0f}, kPpu);
    const vec4 asphalt{0.33f, 0.33f, 0.36f, 1};
    pt.Paint([&](vec2 p) {
        const float t = -p.y / depth;
        vec4 c = Mix(asphalt * vec4(0.82f, 0.82f, 0.84f, 1), asphalt, t) * (0.94f + 0.1f * Grain(p));
        c.a = 1.0f;
        return c;
    });
    // The gutter, a dashed centre line and a worn patch.
    pt.Fill([&](vec2 p) { return Above(p, -0.06f); }, vec4(0.2f, 0.2f, 0.22f, 0.6f));
    const float lane = -depth * 0.55f;
    // Dashes 0.6 long in steps of 1.1, which leaves gaps of 0.5.
    for (float x = -width * 0.5f + 0.2f; x < width * 0.5f; x += 1.1f)
        pt.Fill(
            [&](vec2 p) {
                return Box(p, {x + 0.3f, lane}, {0.3f, 0.032f}, 0.01f);
            },
            vec4(0.93f, 0.90f, 0.80f, 0.92f), {x - 0.05f, lane - 0.1f}, {x + 0.7f, lane + 0.1f});
    pt.Fill(
        [&](vec2 p) {
            return Ellipse(p, {-1.8f, -1.1f}, {0.7f, 0.12f});
        },
        vec4(0.26f, 0.26f, 0.29f, 0.6f));
    pt.Fill(
        [&](vec2 p) {
            return Ellipse(p, {2.6f, -0.45f}, {0.5f, 0.08f});
        },
        vec4(0.27f, 0.27f, 0.3f, 0.6f));
    return pt.ToSprite("road", {0, 0}, true);
}

std::shared_ptr<Sprite> DrawKerb(float width)
{
    const float h = 0.3f;
    Painter pt({-width * 0.5f, 0.0f}, {width * 0.5f, h}, kPpu);
    // Three half planes, each starting lower and covering the one before: an ink line at the top,
    // the light upper part, then the darker face below 0.186.
    pt.Fill([&](vec2 p) { return Below(p, h); }, kStreetInk);
    pt.Fill([&](vec2 p) { return Below(p, h - kLine); }, vec4(0.66f, 0.64f, 0.61f, 1));
    pt.Fill([&](vec2 p) { return Below(p, h * 0.62f); }, vec4(0.52f, 0.50f, 0.49f, 1));
    for (float x = -width * 0.5f; x < width * 0.5f; x += 0.9f)
        pt.Fill(
            [&](vec2 p) {
                return Box(p, {x, h * 0.5f}, {0.006f, h * 0.5f});
            },
            kStreetInk * vec4(1, 1, 1, 0.7f), {x - 0.02f, 0.0f}, {x + 0.02f, h});
    pt.Shade([&](vec2 p) { return 0.95f + 0.08f * Grain(p); });
    return pt.ToSprite("kerb", {0, 0}, true);
}

std::vector<std::shared_ptr<Sprite>> DrawSign()
{
    std::vector<std::shared_ptr<Sprite>> frames;
    // Frame 0 is dark and frame 1 lit. Both have the same bounds and pivot, so one can replace the
    // other in place.
    for (int lit = 0; lit < 2; ++lit) {
        Painter pt({-0.34f, -0.22f}, {0.34f, 0.22f}, kPpu);
        const vec4 tube = lit ? vec4(1.0f, 0.35f, 0.55f, 1) : vec4(0.45f, 0.25f, 0.32f, 1);
        if (lit)
            pt.Paint([&](vec2 p) {
                const float d = Box(p, {0, 0}, {0.26f, 0.13f}, 0.08f);
                // Full under the board, which is painted over it, and gone 0.08 outside, just at
                // the picture's side. Halfway out the opacity is 0.35 * 0.25 = 0.09.
                const float a = std::clamp(1.0f - d / 0.08f, 0.0f, 1.0f);
                return vec4(1.0f, 0.4f, 0.6f, 0.35f * a * a);
            });
        pt.Fill([&](vec2 p) { return Box(p, {0, 0}, {0.25f, 0.12f}, 0.06f); }, kStreetInk);
        pt.Fill([&](vec2 p) { return Box(p, {0, 0}, {0.235f, 0.105f}, 0.05f); }, vec4(0.12f, 0.1f, 0.14f, 1));
        // A fist drawn in neon tube.
        pt.Fill(
            [&](vec2 p) {
                // The absolute distance turns the box into a line along its edge, 0.024 thick. The
                // lit frame repeats it at 0.008 as a bright core.
                return std::abs(Box(p, {-0.06f, 0.0f}, {0.09f, 0.06f}, 0.04f)) - 0.012f;
            },
            tube);
        pt.Fill([&](vec2 p) { return Line(p, {0.05f, 0.02f}, {0.17f, 0.02f}, 0.024f); }, tube);
        pt.Fill([&](vec2 p) { return Line(p, {0.05f, -0.03f}, {0.15f, -0.03f}, 0.024f); }, tube);
        if (lit)
            pt.Fill(
                [&](vec2 p) {
                    return std::abs(Box(p, {-0.06f, 0.0f}, {0.09f, 0.06f}, 0.04f)) - 0.004f;
                },
                vec4(1, 0.85f, 0.9f, 1));
        frames.push_back(pt.ToSprite(lit ? "signLit" : "sign"));
    }
    return frames;
}

std::shared_ptr<Sprite> DrawCrate()
{
    const float w = 0.46f, h = 0.42f;
    Painter pt({-w * 0.5f, 0.0f}, {w * 0.5f, h}, kPpu);
    const Tones wood{{0.70f, 0.50f, 0.30f, 1}, {0.52f, 0.36f, 0.22f, 1}, {0.86f, 0.68f, 0.44f, 1}};
    auto box = [&](vec2 p) { return Box(p, {0, h * 0.5f}, {w * 0.5f, h * 0.5f}, 0.015f); };
    Toned(
        pt, box, wood, [&](vec2 p) { return 0.08f - p.x; }, [&](vec2 p) { return Above(p, h - 0.06f); });
    for (float y : {h * 0.33f, h * 0.66f})
        pt.Fill([&](vec2 p) { return Box(p, {0, y}, {w * 0.5f - kLine, 0.005f}); }, kInk);
    pt.Fill(
        [&](vec2 p) {
            // Cut by the shrunk box, so the brace's round ends do not run over the outline.
            return std::max(Line(p, {-w * 0.42f, 0.04f}, {w * 0.42f, h - 0.04f}, 0.03f), box(p) + kLine);
        },
        wood.shadow);
    return pt.ToSprite("crate");
}

std::shared_ptr<Sprite> DrawHydrant()
{
    Painter pt({-0.16f, 0.0f}, {0.16f, 0.5f}, kPpu);
    const Tones red{{0.80f, 0.16f, 0.14f, 1}, {0.56f, 0.08f, 0.10f, 1}, {1.0f, 0.50f, 0.42f, 1}};
    auto body = [&](vec2 p) {
        return std::min({Box(p, {0, 0.2f}, {0.085f, 0.17f}, 0.02f), Circle(p, {0, 0.38f}, 0.085f),
                         Box(p, {0, 0.03f}, {0.13f, 0.03f}, 0.01f),
                         Box(p, {0, 0.25f}, {0.14f, 0.035f}, 0.015f),
                         Box(p, {0, 0.47f}, {0.025f, 0.025f}, 0.008f)});
    };
    Toned(
        pt, body, red, [&](vec2 p) { return 0.03f - p.x; },
        [&](vec2 p) { return std::max(p.x + 0.02f, -0.06f - p.x); });
    pt.Fill([&](vec2 p) { return Circle(p, {0, 0.25f}, 0.025f); }, kInk);
    return pt.ToSprite("hydrant");
}

std::shared_ptr<Sprite> DrawShadow()
{
    Painter pt({-0.5f, -0.14f}, {0.5f, 0.14f}, kPpu);
    pt.Paint([&](vec2 p) {
        const float k = glm::length(p / vec2(0.46f, 0.12f));
        const float a = std::clamp(1.0f - k, 0.0f, 1.0f);
        // The root keeps the middle dark and drops quickly at the rim: 0.55 in the centre and
        // still 0.39 halfway out.
        return vec4(0.05f, 0.04f, 0.08f, 0.55f * std::sqrt(a));
    });
    return pt.ToSprite("shadow");
}

// ------------------------------------------------------------ interface shapes

std::shared_ptr<Sprite> DrawPanel()
{
    // Drawn at the size the showcase shows it (canvas units are pixels at 1280 x 720).
    const vec2 half{210, 40};
    // One pixel a unit, so lengths here are pixels: 420 x 80, or 424 x 84 with the padding.
    Painter pt(-half, half, 1.0f);
    pt.Fill([&](vec2 p) { return Box(p, {0, 0}, half - vec2(1), 16.0f); }, vec4(1));
    return pt.ToSprite("panel");
}

std::shared_ptr<Sprite> DrawDisc()
{
    Painter pt({-64, -64}, {64, 64}, 1.0f);
    pt.Fill([&](vec2 p) { return Circle(p, {0, 0}, 63.0f); }, vec4(1));
    return pt.ToSprite("disc");
}

std::shared_ptr<Sprite> DrawRing()
{
    Painter pt({-64, -64}, {64, 64}, 1.0f);
    // A band 5 to either side of radius 58, so from 53 to 63, with the same outer edge as the
    // disc.
    pt.Fill([&](vec2 p) { return std::abs(Circle(p, {0, 0}, 58.0f)) - 5.0f; }, vec4(1));
    return pt.ToSprite("ring");
}

} // namespace

ShowcaseArt MakeShowcaseArt()
{
    ShowcaseArt a;
    // Shared by the street's layers so that they line up; the hand-placed houses in DrawBuildings
    // have to be changed along with it.
    const float streetWidth = 9.8f;
    a.sky = DrawSky(streetWidth, 3.1f);
    a.skyline = DrawSkyline(streetWidth);
    a.buildings = DrawBuildings(streetWidth);
    a.pavement = DrawPavement(streetWidth, 0.32f);
    a.road = DrawRoad(streetWidth, 1.8f);
    a.kerb = DrawKerb(streetWidth);
    a.signFrames = DrawSign();
    a.crate = DrawCrate();
    a.hydrant = DrawHydrant();
    a.shadow = DrawShadow();

    // Set before the parts are drawn, and returned with them, so the joints in the pictures and
    // the measurements in the result agree.
    a.upperArmLength = 0.29f;
    a.lowerArmLength = 0.26f;
    a.upperLegLength = 0.42f;
    a.lowerLegLength = 0.4f;
    a.shoulderHeight = 0.47f;
    a.neckHeight = 0.56f;
    a.ankleHeight = 0.085f;
    a.head = DrawHead();
    a.torso = DrawTorso(a.shoulderHeight, a.neckHeight);
    a.upperArm = DrawUpperArm(a.upperArmLength);
    a.lowerArm = DrawLowerArm(a.lowerArmLength);
    a.fist = DrawFist();
    a.upperLeg = DrawUpperLeg(a.upperLegLength);
    a.lowerLeg = DrawLowerLeg(a.lowerLegLength);
    a.foot = DrawFoot(a.ankleHeight);

    a.panel = DrawPanel();
    a.disc = DrawDisc();
    a.ring = DrawRing();
    return a;
}

} // namespace content
