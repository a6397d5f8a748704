// The training dummy: padded canvas in plain sand, quilted and stitched,
// strapped at the joints, a faceless padded head and round mitts.

#include "content/art/fighters/LookArt.h"

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kCanvas{Hex(0xD8C49CFF), Hex(0xA99070FF), Hex(0xF6EDD4FF), Hex(0x3A2E22FF), 0.5f};
const Material kStrap = Mat(0x7A5234FF, 0.6f);
const Color kStitch = Hex(0x6A5638FF);

// A dashed seam of stitches along a straight line.
void Stitches(Surface& s, const PartCanvas& pc, vec2 a, vec2 b)
{
    // One dash is allotted per 0.03 units, rounded down. A seam shorter than that gives n = 0, so
    // the loop is skipped and nothing is divided by zero.
    const int n = static_cast<int>(glm::length(b - a) / 0.03f);
    for (int i = 0; i < n; ++i) {
        // Each dash fills the middle half of its slot, from 0.2 to 0.7, leaving gaps between
        // neighbours. A seam of 0.1 gets three dashes, the first from about 7% to 23% of the way
        // along.
        const float t0 = (static_cast<float>(i) + 0.2f) / static_cast<float>(n);
        const float t1 = (static_cast<float>(i) + 0.7f) / static_cast<float>(n);
        s.Paint(pc.LinePath({a + t0 * (b - a), a + t1 * (b - a)}, 0.007f), kStitch);
    }
}

// The band is 0.046 deep and rises 0.008 from back to front. Its ends at x = -1 and 1 overshoot
// the part, so it needs a Surface whose shape bounds it.
void Strap(Surface& s, const PartCanvas& pc, float y)
{
    s.Fill(pc.PolygonPath({{-1, y + 0.02f}, {1, y + 0.028f}, {1, y - 0.018f}, {-1, y - 0.026f}}), kStrap);
}

// Shared by all four limb painters. The limb hangs from its upper joint at y 0 down to -length,
// and the strap sits just above the lower end: for a length of 0.3 it is centred near -0.28 and
// spans about -0.306 to -0.252.
void Padded(PartCanvas& pc, float length, float r0, float r1, bool strapEnd)
{
    Surface s(pc, LimbShape(pc, length, r0, r1), kCanvas.ink);
    s.Fill(kCanvas);
    Stitches(s, pc, {r0 * 0.2f, 0.0f}, {r1 * 0.25f, -length});
    if (strapEnd)
        Strap(s, pc, -length + 0.02f);
}

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b), pc.L(0.2f)), kCanvas.ink);
    s.Fill(kCanvas);
    Strap(s, pc, 0.07f);
    Stitches(s, pc, {-b.hip * 0.6f, -0.02f}, {b.hip * 0.6f, -0.03f});
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    DrawNeck(pc, b, kCanvas);
    Surface s(pc, Shape::FromPath(TorsoPath(pc, b), pc.L(0.34f)), kCanvas.ink);
    s.Fill(kCanvas);
    // Quilted bands, and one strap across the chest.
    for (const float y : {0.12f, 0.24f})
        Stitches(s, pc, {-b.chest, y}, {b.chest + b.belly, y + 0.01f});
    Stitches(s, pc, {0.04f, 0.0f}, {0.06f, b.neckY - 0.02f});
    // Painted after the seams so that the strap hides the stitches it crosses.
    s.Fill(
        pc.TaperPath({{-b.chest, b.shoulderY - 0.02f}, {b.chest + 0.02f, b.shoulderY - 0.2f}}, 0.04f, 0.04f),
        kStrap);
}

void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    // A plain ellipse stands in for the skull path, and the seams start and end 1.1 radii out so
    // that they reach the rim.
    Surface s(pc, pc.Ellipse(h, r), kCanvas.ink);
    s.Fill(kCanvas);
    // Faceless: only the seams of the padded ball.
    s.Paint(pc.QuadPath(h + vec2{-0.2f * r.x, 1.1f * r.y}, h + vec2{0.5f * r.x, 0.0f},
                        h + vec2{-0.1f * r.x, -1.1f * r.y}, 0.008f),
            kStitch);
    s.Paint(pc.QuadPath(h + vec2{-1.1f * r.x, 0.1f * r.y}, h + vec2{0.0f, -0.35f * r.y},
                        h + vec2{1.1f * r.x, 0.05f * r.y}, 0.008f),
            kStitch);
}

void Mitt(PartCanvas& pc, const FigureBuild& b, bool open)
{
    const float s = b.hand;
    // Both poses keep the mitt's top edge at -0.02 + 0.05s, so it stays joined to the wrist when
    // the hand opens. With s = 0.08 the top is at -0.016 either way, while the bottom drops from
    // -0.168 closed to -0.208 open. Change centre and radius together.
    const vec2 c{0.0f, -0.02f - (open ? 1.15f : 0.9f) * s};
    const vec2 radii = open ? vec2{0.85f * s, 1.2f * s} : vec2{s, 0.95f * s};
    Path p = pc.CapsulePath({0, 0.01f}, {0, -0.05f}, b.wristR * 0.9f, b.wristR * 0.9f);
    p.Append(pc.EllipsePath(c, radii));
    Surface m(pc, Shape::FromPath(p, pc.L(2 * s)), kCanvas.ink);
    m.Fill(kCanvas);
    Strap(m, pc, -0.015f);
    Stitches(m, pc, c + vec2{-0.6f * radii.x, -0.3f * radii.y}, c + vec2{0.6f * radii.x, -0.35f * radii.y});
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    // Ground level as seen from the ankle joint, which is the foot's origin. The ankle capsule
    // ends at g + 0.07, just inside the 0.075 high sole box, so the two paths overlap into one
    // shape.
    const float g = -kAnkleHeight;
    Path p = pc.BoxPath({-b.heel, g}, {b.toe, g + 0.075f}, 0.035f);
    p.Append(pc.CapsulePath({0, 0.02f}, {0, g + 0.07f}, b.ankleR, b.ankleR));
    Surface s(pc, Shape::FromPath(p, pc.L(0.09f)), kCanvas.ink);
    s.Fill(kCanvas);
    Stitches(s, pc, {-b.heel + 0.02f, g + 0.03f}, {b.toe - 0.02f, g + 0.03f});
}

// Padded canvas limbs; the lower ones strapped at the end.
void UpperArm(PartCanvas& pc, const FigureBuild& b) { Padded(pc, b.upperArm, b.shoulderR, b.elbowR, false); }
void Forearm(PartCanvas& pc, const FigureBuild& b) { Padded(pc, b.forearm, b.elbowR, b.wristR, true); }
void Thigh(PartCanvas& pc, const FigureBuild& b) { Padded(pc, kThighLength, b.thighR, b.kneeR, false); }
void Shin(PartCanvas& pc, const FigureBuild& b) { Padded(pc, kShinLength, b.kneeR, b.ankleR, true); }

} // namespace

const LookDrawing& DummyDrawing()
{
    // The dummy leaves the fist style at its defaults and has no knuckle painter; Mitt fills the
    // last slot and draws the hand itself, both open and closed.
    static const LookDrawing drawing{Hip,  Torso, Head, UpperArm, Forearm, Thigh,
                                     Shin, Foot,  {},   nullptr,  Mitt};
    return drawing;
}

} // namespace content::art
