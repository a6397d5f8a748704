// The ninja: lean, in dark blue from the hood to the split-toed boots, a
// crimson sash, scarf and mask tails, bound shins and forearms, and a sword
// on his back for the dashing slash. A cold rim light along his back keeps
// the dark blue apart from the night stage's.

#include "content/art/fighters/LookArt.h"

#include "content/art/paint/ToonStyle.h"

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kCloth{Hex(0x2B3C72FF), Hex(0x172244FF), Hex(0x7590D4FF), Hex(0x080C1CFF), 0.7f};
const Material kWrap{Hex(0x6E7A98FF), Hex(0x474F68FF), Hex(0xB4BED6FF), Hex(0x10131EFF), 0.4f};
const Material kSash{Hex(0xE03A2AFF), Hex(0x9A1E18FF), Hex(0xFF9C78FF), Hex(0x2E0806FF), 0.6f};
const Material kSteel{Hex(0xCBD3E0FF), Hex(0x8590A6FF), Hex(0xFFFFFFFF), Hex(0x1A1E2AFF), 1.0f};
const Material kSkin = Mat(0xE2AD88FF);
const Material kBoot{Hex(0x1E2540FF), Hex(0x10142AFF), Hex(0x5A6690FF), kInk, 0.6f};
const FistStyle kHands{.skin = kSkin, .glove = kBoot, .fingerless = false};
// Moonlight from behind and above.
const Color kRimLight = Hex(0x9ADCFFFF);
constexpr vec2 kBackLight{-0.75f, -0.66f};

void Rim(Surface& s) { s.Rim(kRimLight, kBackLight, 0.1f, 0.85f); }

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b), pc.L(0.2f)), kCloth.ink);
    s.Fill(kCloth);
    s.Fill(pc.PolygonPath({{-1, 0.1f}, {1, 0.11f}, {1, 0.03f}, {-1, 0.025f}}), kSash);
    // The sash's knot and ends hang at the back.
    const float x = -b.hip * 0.85f;
    DrawToon(pc.canvas(), pc.Capsule({x, 0.05f}, {x - 0.05f, -0.18f}, 0.024f, 0.018f),
             {.base = kSash.base, .light = kLight});
    DrawToon(pc.canvas(), pc.Capsule({x + 0.02f, 0.05f}, {x + 0.0f, -0.14f}, 0.022f, 0.017f),
             {.base = kSash.base, .light = kLight});
    DrawToon(pc.canvas(), pc.Ellipse({x + 0.01f, 0.065f}, {0.032f, 0.036f}),
             {.base = kSash.base, .light = kLight});
    Rim(s);
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    const float ny = b.neckY;
    const float sy = b.shoulderY;
    Canvas& c = pc.canvas();
    // The sword on his back: the scabbard's end juts out low behind, the hilt over the shoulder.
    const vec2 tip{-b.chest - 0.05f, 0.01f};
    const vec2 guard{-0.1f, ny + 0.03f};
    const vec2 pommel{-0.02f, ny + 0.22f};
    DrawToon(c, Shape::Capsule(pc.P(tip), pc.P(guard), pc.L(0.024f)),
             {.base = Hex(0x1E1A24FF), .light = kLight});
    DrawToon(c, Shape::Capsule(pc.P(guard + 0.3f * (pommel - guard)), pc.P(pommel), pc.L(0.02f)),
             {.base = Hex(0x8A1A26FF), .light = kLight});
    for (float t = 0.4f; t < 0.95f; t += 0.17f)
        c.Fill(pc.LinePath({guard + t * (pommel - guard) + vec2{-0.018f, 0.01f},
                            guard + t * (pommel - guard) + vec2{0.018f, -0.01f}},
                           0.007f),
               Hex(0xE8E0D0FF));
    DrawToon(c, pc.Ellipse(guard + 0.27f * (pommel - guard), {0.04f, 0.014f}, -0.9f),
             {.base = Hex(0xD6A43AFF), .light = kLight});

    // The scarf's end flies out behind the shoulders, short enough to stay off the ground when he lies.
    c.FillOutlined(
        pc.TaperPath({{-0.06f, ny + 0.02f}, {-0.16f, ny - 0.01f}, {-0.22f, ny - 0.1f}}, 0.048f, 0.022f),
        kSash.base, kSash.ink, 2.0f);
    Surface s(pc, Shape::FromPath(TorsoPath(pc, b), pc.L(0.28f)), kCloth.ink);
    s.Fill(kCloth);
    // The wrapped front crossing to the sash, and the strap that holds the sword.
    s.Fill(pc.TaperPath({{-0.02f, ny + 0.04f}, {0.08f, ny - 0.18f}, {0.75f * b.chest, -0.02f}}, 0.04f, 0.04f),
           kCloth);
    s.Fill(pc.TaperPath({{-b.chest, sy - 0.02f}, {0.0f, sy * 0.6f}, {b.chest + 0.02f, 0.05f}}, 0.03f, 0.03f),
           Mat(0x3A2A22FF, 0.5f));
    Rim(s);
    // The scarf round the neck.
    Surface cowl(pc,
                 pc.Blob({{-0.13f, sy + 0.02f},
                          {-0.06f, ny + 0.07f},
                          {0.08f, ny + 0.06f},
                          {0.12f, ny - 0.05f},
                          {0.02f, ny - 0.09f},
                          {-0.1f, sy - 0.04f}},
                         0.1f),
                 kCloth.ink);
    cowl.Fill(kSash);
    Rim(cowl);
}

void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    const auto at = [&](float x, float y) { return h + vec2{x * r.x, y * r.y}; };
    Canvas& c = pc.canvas();
    // The mask's tails stream out behind.
    for (const float droop : {0.0f, 0.07f})
        c.FillOutlined(
            pc.TaperPath({at(-0.85f, 0.35f), at(-1.45f, 0.3f - droop * 5), at(-2.05f, 0.1f - droop * 9)},
                         0.04f, 0.016f),
            kSash.base, kSash.ink, 2.0f);
    Surface hood(pc, Shape::FromPath(SkullPath(pc, b, 1.05f), pc.L(2 * r.x)), kCloth.ink);
    hood.Fill(kCloth);
    // Only the eyes show, through a slit.
    hood.Fill(pc.PolygonPath({at(0.18f, 0.3f), at(1.3f, 0.3f), at(1.3f, -0.12f), at(0.3f, -0.05f)}), kSkin);
    c.Fill(pc.TaperPath({at(0.3f, 0.34f), at(0.6f, 0.26f), at(0.98f, 0.12f)}, 0.022f, 0.014f), kInk);
    c.Fill(pc.EllipsePath(at(0.66f, 0.1f), {0.02f, 0.011f}, -0.15f), Hex(0xFAF6EEFF));
    c.Fill(pc.EllipsePath(at(0.72f, 0.09f), {0.01f, 0.011f}), kInk);
    // The headband's knot and its steel plate over the brow, a fold across the face.
    hood.Fill(
        pc.PolygonPath({at(-1.2f, 0.5f), at(0.2f, 0.38f), at(1.4f, 0.36f), at(1.4f, 0.5f), at(-1.2f, 0.66f)}),
        kSash);
    DrawToon(c, pc.Ellipse(at(-0.92f, 0.44f), {0.026f, 0.024f}), {.base = kSash.base, .light = kLight});
    Surface plate(pc, pc.Polygon({at(0.25f, 0.66f), at(0.98f, 0.58f), at(0.96f, 0.34f), at(0.28f, 0.4f)}),
                  kSteel.ink);
    plate.Fill(kSteel);
    plate.Paint(pc.LinePath({at(0.5f, 0.44f), at(0.62f, 0.56f), at(0.74f, 0.44f)}, 0.008f), kSteel.ink);
    hood.Paint(pc.QuadPath(at(0.4f, -0.45f), at(0.7f, -0.55f), at(1.05f, -0.4f), 0.008f), kCloth.shadow);
    Rim(hood);
}

void UpperArm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.upperArm, b.shoulderR, b.elbowR * 1.05f), kCloth.ink);
    s.Fill(kCloth);
    Rim(s);
}

void Bound(Surface& s, const PartCanvas& pc, float from, float to)
{
    for (float y = from; y > to; y -= 0.04f)
        s.Paint(pc.PolygonPath({{-1, y}, {1, y + 0.035f}, {1, y + 0.022f}, {-1, y - 0.013f}}), kWrap.shadow);
}

void Forearm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.forearm, b.elbowR, b.wristR), kCloth.ink);
    s.Fill(kCloth);
    const float top = -b.forearm * 0.35f;
    s.Fill(Below(pc, top, 0.2f), kWrap);
    Bound(s, pc, top - 0.02f, -b.forearm);
    Rim(s);
}

void Thigh(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, kThighLength, b.thighR, b.kneeR * 1.25f), kCloth.ink);
    s.Fill(kCloth);
    s.Paint(pc.LinePath({{0.01f, -0.1f}, {0.04f, -kThighLength * 0.8f}}, 0.008f), kCloth.shadow);
    Rim(s);
}

void Shin(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, kShinLength, b.kneeR * 1.1f, b.ankleR * 1.05f), kCloth.ink);
    s.Fill(kCloth);
    const float top = -kShinLength * 0.3f;
    s.Fill(Below(pc, top, 0.25f), kWrap);
    Bound(s, pc, top - 0.02f, -kShinLength);
    Rim(s);
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, BootShape(pc, b, 0.05f), kBoot.ink);
    s.Fill(kBoot);
    // The split toe.
    const float g = -kAnkleHeight;
    s.Paint(pc.LinePath({{b.toe - 0.05f, g + 0.005f}, {b.toe - 0.06f, g + 0.05f}}, 0.01f), kBoot.ink);
    Sole(s, pc, Mat(0x0E1020FF, 0.0f), 0.018f);
    Rim(s);
}

} // namespace

const LookDrawing& NinjaDrawing()
{
    static const LookDrawing drawing{Hip, Torso, Head, UpperArm, Forearm, Thigh, Shin, Foot, kHands};
    return drawing;
}

} // namespace content::art
