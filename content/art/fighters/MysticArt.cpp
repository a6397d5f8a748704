// The street mystic, a woman: a long purple hooded coat trimmed in gold, her
// face lit pale inside the hood's shadow, with dark lashes, plum lips and long
// black hair falling from under the hood, and hands alight with the blue of
// the bolts she calls down.

#include "content/art/fighters/LookArt.h"

#include "content/art/paint/ToonStyle.h"

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kCoat{Hex(0x6E2CA0FF), Hex(0x3F1766FF), Hex(0xB784E6FF), Hex(0x1C0A2EFF), 0.7f};
const Material kTrim = Mat(0xEDB63AFF, 0.9f);
const Material kRobe{Hex(0x2C2240FF), Hex(0x191328FF), Hex(0x5E5280FF), kInk, 0.5f};
const Material kWrap = Mat(0x6C6390FF, 0.3f);
const Material kSkin = Mat(0xEBC0A4FF, 0.3f);
const Material kHair{Hex(0x22162EFF), Hex(0x120A1AFF), Hex(0x6E58A0FF), kInk, 0.8f};
const Color kLips = Hex(0xA42A58FF);
// The hands: skin lit from within, and the light round them.
const Material kGlowSkin{Hex(0xB9E4FFFF), Hex(0x6FA6E6FF), Hex(0xFFFFFFFF), Hex(0x1A2A66FF), 1.0f};
const Color kGlow = Hex(0x3F9BFFFF);
const Color kSpark = Hex(0x8CF0FFFF);

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b, 0.12f, -0.1f), pc.L(0.2f)), kCoat.ink);
    s.Fill(kCoat);
    // A wide gold sash, its knot and tassel hanging at the front.
    s.Fill(pc.PolygonPath({{-1, 0.11f}, {1, 0.12f}, {1, 0.03f}, {-1, 0.025f}}), kTrim);
    s.Paint(pc.LinePath({{-1, 0.07f}, {1, 0.075f}}, 0.008f), kTrim.shadow);
    const float x = b.hip * 0.5f;
    DrawToon(pc.canvas(), pc.Capsule({x, 0.05f}, {x + 0.02f, -0.17f}, 0.018f, 0.014f),
             {.base = kTrim.base, .light = kLight});
    DrawToon(pc.canvas(), pc.Ellipse({x + 0.02f, -0.19f}, {0.025f, 0.035f}),
             {.base = kTrim.base, .light = kLight});
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    const float ny = b.neckY;
    const float sy = b.shoulderY;
    Surface s(pc, Shape::FromPath(TorsoPath(pc, b), pc.L(0.3f)), kCoat.ink);
    s.Fill(kCoat);
    // The coat's gold-edged front over the dark robe.
    s.Fill(pc.PolygonPath({{0.09f, ny + 0.1f}, {1, ny + 0.1f}, {1, -1}, {0.12f, -1}}), kRobe);
    s.Fill(pc.TaperPath({{0.07f, ny}, {0.1f, sy - 0.15f}, {0.125f, -0.2f}}, 0.03f, 0.034f), kTrim);
    // The hood's fall round the neck and shoulders.
    Surface cowl(pc,
                 pc.Blob({{-0.17f, sy + 0.03f},
                          {-0.05f, ny + 0.09f},
                          {0.1f, ny + 0.07f},
                          {0.15f, ny - 0.06f},
                          {0.05f, ny - 0.13f},
                          {-0.12f, sy - 0.06f}},
                         0.12f),
                 kCoat.ink);
    cowl.Fill(kCoat);
    cowl.Shadow(
        pc.PolygonPath({{-0.3f, sy - 0.2f}, {0.3f, sy - 0.2f}, {0.3f, sy - 0.02f}, {-0.3f, sy + 0.0f}}),
        kCoat);
    // An amulet: a gem that glows the bolts' blue.
    const vec2 gem{0.14f, sy - 0.13f};
    pc.canvas().Glow(pc.EllipsePath(gem, {0.02f, 0.02f}), kGlow, 5, 0.8f);
    DrawToon(pc.canvas(), pc.Ellipse(gem, {0.022f, 0.028f}),
             {.base = Hex(0x4FC8FFFF), .light = kLight, .highlightColor = Hex(0xFFFFFFFF)});
    pc.canvas().Fill(pc.QuadPath({0.07f, ny - 0.06f}, {0.12f, sy - 0.05f}, gem + vec2{0, 0.025f}, 0.006f),
                     kTrim.base);
}

void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    const auto at = [&](float x, float y) { return h + vec2{x * r.x, y * r.y}; };
    Canvas& c = pc.canvas();
    // The hood: a peaked shell round the head, open at the front.
    Surface hood(
        pc,
        pc.Blob({at(1.2f, 0.55f), at(0.9f, 1.35f), at(-0.1f, 1.75f), at(-0.7f, 1.65f), at(-1.45f, 0.8f),
                 at(-1.45f, -0.5f), at(-1.05f, -1.25f), at(0.0f, -1.1f), at(0.6f, -0.95f), at(1.05f, -0.35f)},
                0.2f),
        kCoat.ink);
    hood.Fill(kCoat);
    // Long black hair falling from under the hood behind the cheek and past the chin.
    Surface hair(pc,
                 pc.Blob({at(-0.05f, 1.05f), at(0.55f, 1.05f), at(0.2f, 0.3f), at(0.25f, -0.8f),
                          at(0.35f, -1.7f), at(-0.25f, -1.95f), at(-0.75f, -1.1f), at(-0.8f, 0.1f)},
                         0.14f),
                 kHair.ink);
    hair.Fill(kHair);
    hair.Paint(pc.QuadPath(at(0.1f, 0.8f), at(-0.3f, 0.0f), at(-0.2f, -1.3f), 0.007f), kHair.light, 0.7f);
    // The face, lit pale against the hood: a soft jaw and a small chin.
    Surface face(pc,
                 pc.Blob({at(0.2f, 0.85f), at(1.0f, 0.65f), at(1.12f, -0.25f), at(0.92f, -0.78f),
                          at(0.62f, -1.02f), at(0.3f, -0.85f), at(0.15f, -0.2f)},
                         0.12f),
                 kSkin.ink);
    face.Fill(kSkin);
    // The hood's shadow across the brow, and a fringe swept over it.
    face.Paint(
        pc.BlobPath({at(0.0f, 1.2f), at(1.3f, 1.2f), at(1.3f, 0.5f), at(0.6f, 0.55f), at(0.0f, 0.35f)}),
        Hex(0x3A1850FF), 0.45f);
    face.Fill(
        pc.BlobPath({at(0.1f, 0.95f), at(1.02f, 0.78f), at(0.75f, 0.5f), at(0.35f, 0.5f), at(0.12f, 0.3f)}),
        kHair);
    // An almond eye with a blue glow in it, long lashes flicking back, a fine arched brow.
    const vec2 eye = at(0.62f, 0.12f);
    c.Fill(pc.EllipsePath(eye, {0.2f * r.x, 0.13f * r.y}, 0.1f), Hex(0xFAF6EEFF));
    c.Glow(pc.EllipsePath(eye + vec2{0.01f, 0.0f}, {0.008f, 0.008f}), kSpark, 3, 0.8f);
    c.Fill(pc.EllipsePath(eye + vec2{0.008f, -0.002f}, {0.09f * r.x, 0.12f * r.y}), Hex(0x3A7AE0FF));
    c.Fill(pc.EllipsePath(eye + vec2{0.011f, 0.004f}, {0.03f * r.x, 0.035f * r.y}), Hex(0xFFFFFFFF));
    c.Fill(
        pc.TaperPath({at(0.88f, 0.2f), at(0.6f, 0.25f), at(0.36f, 0.2f), at(0.24f, 0.34f)}, 0.013f, 0.007f),
        kInk);
    c.Fill(pc.QuadPath(at(0.34f, 0.52f), at(0.62f, 0.62f), at(0.92f, 0.46f), 0.007f), kHair.base);
    // A small nose and full plum lips.
    c.Fill(pc.QuadPath(at(1.04f, -0.2f), at(0.99f, -0.3f), at(0.9f, -0.28f), 0.007f), kSkin.ink);
    c.Fill(pc.EllipsePath(at(0.86f, -0.5f), {0.17f * r.x, 0.07f * r.y}, -0.1f), kLips);
    c.Fill(pc.EllipsePath(at(0.84f, -0.6f), {0.15f * r.x, 0.08f * r.y}, 0.05f), kLips);
    c.Fill(pc.LinePath({at(0.72f, -0.55f), at(0.99f, -0.55f)}, 0.005f), Darken(kLips, 0.5f));
    // The hood's gold trim along its opening.
    c.Fill(pc.TaperPath({at(1.2f, 0.55f), at(0.7f, 1.25f), at(-0.1f, 1.45f)}, 0.018f, 0.01f), kTrim.base);
}

void UpperArm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.upperArm, b.shoulderR * 1.05f, b.elbowR * 1.2f), kCoat.ink);
    s.Fill(kCoat);
    s.Paint(pc.LinePath({{0.0f, -b.upperArm * 0.4f}, {0.03f, -b.upperArm * 0.7f}}, 0.007f), kCoat.shadow);
}

void Forearm(PartCanvas& pc, const FigureBuild& b)
{
    // A bell sleeve, widening to the wrist and trimmed in gold.
    const float end = -b.forearm - 0.01f;
    const Path sleeve = pc.BlobPath({{-b.elbowR * 1.2f, 0.05f},
                                     {b.elbowR * 1.2f, 0.05f},
                                     {b.elbowR + 0.06f, end},
                                     {-b.elbowR - 0.05f, end + 0.02f}});
    Surface s(pc, LimbShape(pc, b.forearm * 0.8f, b.elbowR * 1.1f, b.elbowR, sleeve), kCoat.ink);
    s.Fill(kCoat);
    s.Fill(pc.PolygonPath({{-1, end + 0.07f}, {1, end + 0.05f}, {1, -2}, {-1, -2}}), kTrim);
    s.Paint(pc.LinePath({{-0.01f, -0.08f}, {-0.03f, end + 0.08f}}, 0.007f), kCoat.shadow);
}

void Glowing(PartCanvas& pc, const FigureBuild& b, bool open)
{
    Canvas& c = pc.canvas();
    const float s = b.hand;
    // The light first, round where the hand will be, then the hand over it.
    const Path where =
        pc.EllipsePath({0.0f, -0.02f - (open ? 1.2f : 0.9f) * s}, {1.1f * s, (open ? 1.4f : 1.05f) * s});
    c.Glow(where, kGlow, 9, 0.9f);
    const FistStyle style{.skin = kGlowSkin, .cuff = kTrim, .cuffLength = 0.035f};
    if (open)
        DrawOpenHand(pc, s, b.wristR, style);
    else
        DrawFist(pc, s, b.wristR, style);
    // Sparks dancing about the fingers.
    c.SetBlendMode(BlendMode::Add);
    for (const vec2 p : {vec2{0.9f, -1.9f}, vec2{-1.0f, -1.4f}, vec2{0.3f, -2.6f}})
        c.Fill(Path::Star(pc.P(p * s), 4, pc.L(0.22f * s), pc.L(0.05f * s)), kSpark);
    c.SetBlendMode(BlendMode::Normal);
}

void Thigh(PartCanvas& pc, const FigureBuild& b)
{
    // The coat's skirt falls over the thigh to below the knee.
    const float hem = -kThighLength - 0.1f;
    const Path skirt = pc.PolygonPath({{-b.thighR - 0.015f, 0.05f},
                                       {b.thighR + 0.02f, 0.05f},
                                       {b.thighR + 0.05f, hem},
                                       {-b.thighR - 0.04f, hem + 0.015f}});
    Surface s(pc, LimbShape(pc, kThighLength, b.thighR, b.kneeR, skirt), kCoat.ink);
    s.Fill(kCoat);
    s.Fill(pc.PolygonPath({{-1, hem + 0.05f}, {1, hem + 0.04f}, {1, -2}, {-1, -2}}), kTrim);
    s.Paint(pc.LinePath({{0.0f, -0.05f}, {0.02f, hem + 0.06f}}, 0.007f), kCoat.shadow);
}

void Shin(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, kShinLength, b.kneeR, b.ankleR * 1.1f), kRobe.ink);
    s.Fill(kRobe);
    // Cloth bound round the calf.
    for (float y = -0.12f; y > -kShinLength + 0.02f; y -= 0.045f)
        s.Fill(pc.PolygonPath({{-1, y}, {1, y + 0.03f}, {1, y + 0.012f}, {-1, y - 0.018f}}), kWrap, 1.0f);
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    // Soft slippers with an upturned point.
    const float g = -kAnkleHeight;
    Path p = ShoeShape(pc, b).ToPath();
    p.Append(
        pc.TaperPath({{b.toe - 0.04f, g + 0.03f}, {b.toe + 0.02f, g + 0.04f}, {b.toe + 0.04f, g + 0.075f}},
                     0.045f, 0.01f));
    Surface s(pc, Shape::FromPath(p, pc.L(0.09f)), kCoat.ink);
    s.Fill(Mat(0x4A2470FF, 0.6f));
    Sole(s, pc, kRobe, 0.018f);
}

} // namespace

const LookDrawing& MysticDrawing()
{
    static const LookDrawing drawing{Hip,  Torso, Head, UpperArm, Forearm, Thigh,
                                     Shin, Foot,  {},   nullptr,  Glowing};
    return drawing;
}

} // namespace content::art
