// The crime boss: a deep burgundy suit with gold buttons and pocket square
// over a black shirt, a heavy gold chain, gold rings and cufflinks, two-tone
// shoes, slicked-back black hair, a thin moustache and a cigar. Never white:
// the hero wears white, and the two must not read as one shape.

#include "content/art/fighters/LookArt.h"

#include "content/art/paint/ToonStyle.h"

#include <cmath>

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kSkin = Mat(0xC98D66FF);
const Material kSuit{Hex(0x6A1830FF), Hex(0x43101FFF), Hex(0xB0506AFF), Hex(0x1C060EFF), 0.6f};
// Satin lapels, darker and glossier than the cloth.
const Material kLapel{Hex(0x46101FFF), Hex(0x2C0713FF), Hex(0xC45A7AFF), Hex(0x1C060EFF), 1.0f};
const Material kShirt{Hex(0x24212CFF), Hex(0x141219FF), Hex(0x6A6480FF), kInk, 0.7f};
const Material kGold{Hex(0xF6B81CFF), Hex(0xB07410FF), Hex(0xFFF2A8FF), Hex(0x3A2406FF), 1.0f};
const Material kHair{Hex(0x1C1718FF), Hex(0x0E0B0CFF), Hex(0x707A96FF), kInk, 1.0f};
const Material kShoe{Hex(0x1E1C22FF), Hex(0x0E0D10FF), Hex(0x8890A8FF), kInk, 1.0f};

// Links of a chain along a curve.
void Chain(PartCanvas& pc, vec2 a, vec2 control, vec2 b, int links, float size)
{
    for (int i = 0; i <= links; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(links);
        const vec2 p = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b;
        const vec2 d = 2 * (1 - t) * (control - a) + 2 * t * (b - control);
        const float angle = std::atan2(d.y, d.x) + (i % 2 == 0 ? 0.0f : 0.9f);
        DrawToon(pc.canvas(), pc.Ellipse(p, {size, size * 0.62f}, angle),
                 {.base = kGold.base, .light = kLight, .outlineWidth = 1.2f, .highlightColor = kGold.light});
    }
}

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b, 0.12f), pc.L(0.22f)), kSuit.ink);
    s.Fill(kSuit);
    // The jacket's skirt, buttoned at the front, over the trousers.
    s.Fill(pc.PolygonPath({{-1, 0.2f}, {1, 0.2f}, {1, -0.07f}, {b.hip * 0.6f, -0.05f}, {-1, -0.02f}}), kSuit);
    s.Paint(pc.LinePath({{b.hip * 0.55f, 0.12f}, {b.hip * 0.6f, -0.05f}}, 0.008f), kSuit.ink);
    s.Paint(pc.LinePath({{-b.hip * 0.5f, 0.02f}, {b.hip * 0.1f, 0.02f}}, 0.008f), kSuit.shadow);
    DrawToon(pc.canvas(), pc.Circle({b.hip * 0.68f, 0.06f}, 0.016f),
             {.base = kGold.base, .light = kLight, .outlineWidth = 1.2f, .highlightColor = kGold.light});
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    DrawNeck(pc, b, kSkin);
    Surface s(pc, Shape::FromPath(TorsoPath(pc, b), pc.L(0.38f)), kSuit.ink);
    s.Fill(kSuit);
    const float ny = b.neckY;
    const float sy = b.shoulderY;
    // The black shirt open at the neck in the jacket's V.
    s.Fill(pc.PolygonPath({{0.0f, ny + 0.1f}, {0.2f, ny + 0.08f}, {0.19f, 0.05f}, {0.13f, 0.05f}}), kShirt,
           0);
    s.Fill(pc.PolygonPath({{0.06f, ny + 0.06f}, {0.16f, ny + 0.05f}, {0.12f, ny - 0.13f}}), kSkin, 0);
    // Wide peaked lapels.
    s.Fill(pc.PolygonPath({{-0.03f, ny + 0.05f},
                           {0.05f, ny + 0.02f},
                           {0.14f, sy - 0.18f},
                           {0.2f, sy - 0.13f},
                           {0.2f, sy - 0.22f},
                           {0.14f, 0.06f},
                           {0.1f, 0.06f},
                           {0.02f, sy - 0.05f}}),
           kLapel);
    s.Paint(pc.LinePath({{0.11f, sy - 0.14f}, {0.19f, sy - 0.16f}}, 0.008f), kSuit.ink);
    // A gold pocket square and the heavy gold chain on the shirt.
    s.Fill(pc.PolygonPath({{0.2f, sy - 0.2f}, {0.26f, sy - 0.18f}, {0.26f, sy - 0.24f}, {0.21f, sy - 0.25f}}),
           kGold);
    s.Paint(pc.LinePath({{0.17f, sy - 0.25f}, {0.27f, sy - 0.24f}}, 0.008f), kSuit.ink);
    Chain(pc, {0.07f, ny + 0.03f}, {0.11f, ny - 0.17f}, {0.19f, ny + 0.0f}, 9, 0.017f);
    DrawToon(pc.canvas(), pc.Ellipse({0.125f, ny - 0.15f}, {0.028f, 0.032f}),
             {.base = kGold.base, .light = kLight, .highlightColor = kGold.light});
}

void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    const auto at = [&](float x, float y) { return h + vec2{x * r.x, y * r.y}; };
    Canvas& c = pc.canvas();
    Surface skull(pc, Shape::FromPath(SkullPath(pc, b, 1.1f), pc.L(2 * r.x)), kSkin.ink);
    skull.Fill(kSkin);
    skull.Paint(pc.BlobPath({at(0.0f, -0.2f), at(0.6f, -0.3f), at(1.05f, -0.4f), at(0.95f, -1.15f),
                             at(0.1f, -1.1f), at(-0.3f, -0.6f)}),
                Hex(0x3A2A30FF), 0.18f);
    DrawEar(pc, b, kSkin);
    DrawFace(pc, b, {.browTilt = -0.3f, .browWidth = 0.022f}, kSkin);
    // A heavy lid over the eye, a thin moustache, a scar down the cheek.
    c.Fill(pc.TaperPath({at(0.35f, 0.14f), at(0.6f, 0.18f), at(0.78f, 0.12f)}, 0.014f, 0.01f),
           Darken(kSkin.base, 0.35f));
    c.Fill(pc.TaperPath({at(0.58f, -0.36f), at(0.8f, -0.33f), at(1.0f, -0.4f)}, 0.016f, 0.01f), kHair.base);
    c.Fill(pc.LinePath({at(0.25f, -0.05f), at(0.4f, -0.55f)}, 0.008f), Hex(0xA8606AFF));
    // Black hair slicked straight back with a shine.
    Surface hair(
        pc,
        pc.Blob({at(0.85f, 0.55f), at(0.7f, 1.08f), at(-0.1f, 1.18f), at(-0.95f, 0.95f), at(-1.18f, 0.2f),
                 at(-1.05f, -0.35f), at(-0.6f, -0.1f), at(-0.4f, 0.35f), at(0.2f, 0.6f)},
                0.1f),
        kHair.ink);
    hair.Fill(kHair);
    for (const float y : {0.75f, 0.9f})
        hair.Paint(pc.QuadPath(at(0.6f, y - 0.02f), at(0.0f, y + 0.15f), at(-0.8f, y - 0.15f), 0.009f),
                   kHair.light, 0.8f);
    // The cigar and its glow.
    const vec2 lip = at(0.82f, -0.58f);
    DrawToon(c, Shape::Capsule(pc.P(lip), pc.P(lip + vec2{0.11f, -0.025f}), pc.L(0.013f)),
             {.base = Hex(0x7A4A2AFF), .light = kLight});
    c.Glow(pc.EllipsePath(lip + vec2{0.115f, -0.026f}, {0.01f, 0.01f}), Hex(0xFF7A2AFF), 3, 0.9f);
    c.Fill(pc.EllipsePath(lip + vec2{0.118f, -0.026f}, {0.008f, 0.012f}), Hex(0xFFB04AFF));
}

void UpperArm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.upperArm, b.shoulderR, b.elbowR * 1.08f), kSuit.ink);
    s.Fill(kSuit);
    s.Paint(pc.LinePath({{0.0f, -b.upperArm * 0.5f}, {0.035f, -b.upperArm * 0.7f}}, 0.008f), kSuit.shadow);
}

void Forearm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.forearm, b.elbowR, b.wristR * 1.15f), kSuit.ink);
    s.Fill(kSuit);
    s.Fill(Below(pc, -b.forearm + 0.01f, 0.15f), kShirt);
    DrawToon(pc.canvas(), pc.Circle({b.wristR * 0.5f, -b.forearm - 0.005f}, 0.012f),
             {.base = kGold.base, .light = kLight, .outlineWidth = 1.2f});
}

void Thigh(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, kThighLength, b.thighR, b.kneeR * 1.12f), kSuit.ink);
    s.Fill(kSuit);
    s.Paint(pc.LinePath({{b.thighR * 0.35f, -0.02f}, {b.kneeR * 0.45f, -kThighLength}}, 0.008f),
            kSuit.shadow);
}

void Shin(PartCanvas& pc, const FigureBuild& b)
{
    const float hem = -kShinLength - 0.02f;
    const Path flare = pc.PolygonPath({{-b.kneeR * 1.1f, 0.0f},
                                       {b.kneeR * 1.1f, 0.0f},
                                       {b.ankleR + 0.035f, hem},
                                       {-b.ankleR - 0.03f, hem}});
    Surface s(pc, LimbShape(pc, kShinLength, b.kneeR * 1.1f, b.ankleR, flare), kSuit.ink);
    s.Fill(kSuit);
    s.Paint(pc.LinePath({{b.kneeR * 0.45f, 0.0f}, {b.ankleR * 0.6f, hem}}, 0.008f), kSuit.shadow);
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, ShoeShape(pc, b), kShoe.ink);
    // Two-tone: the suit's burgundy over the instep, black toe cap and heel.
    s.Fill(kSuit);
    s.Fill(Front(pc, b.toe * 0.45f), kShoe);
    s.Fill(Back(pc, -b.heel * 0.35f), kShoe);
    Sole(s, pc, kShoe, 0.018f);
}

// Gold rings across two fingers.
void Rings(Surface& fist, PartCanvas& pc, const FigureBuild& b)
{
    for (const float y : {-0.02f - 0.55f * b.hand, -0.02f - 0.95f * b.hand})
        fist.Fill(pc.BoxPath({-b.hand, y - 0.014f}, {-0.15f * b.hand, y + 0.01f}, 0.005f), kGold, 1.2f);
}

} // namespace

const LookDrawing& CrimeBossDrawing()
{
    static const LookDrawing drawing{Hip,   Torso, Head, UpperArm,        Forearm,
                                     Thigh, Shin,  Foot, {.skin = kSkin}, Rings};
    return drawing;
}

} // namespace content::art
