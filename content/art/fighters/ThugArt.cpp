// The street thug: a green tank top over a big bare chest and arms, jeans and
// boots, a shaved head with stubble, taped heavy fists.

#include "content/art/fighters/LookArt.h"

#include "content/art/paint/ToonStyle.h"

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kSkin = Mat(0xE3A07AFF);
const Material kTank = Mat(0x3DA84AFF, 0.5f);
// The four tones are set by hand in the order base, shadow, light, ink; Mat would derive the last
// three from the base.
const Material kJeans{Hex(0x3E66ABFF), Hex(0x2A4580FF), Hex(0x86A8E0FF), Hex(0x141C33FF), 0.5f};
const Material kBoot{Hex(0x3B2A22FF), Hex(0x221712FF), Hex(0x7E6352FF), kInk, 0.8f};
const Material kSoleM = Mat(0x1C1A1CFF, 0.0f);
const Material kBelt = Mat(0x6A4025FF);
const Material kTape = Mat(0xECE6D4FF, 0.4f);
// Built from kSkin and kTape, so it must stay below them: the constants of a file are initialised
// from top to bottom.
const FistStyle kHands{.skin = kSkin, .wrap = kTape, .cuff = kTape, .cuffLength = 0.06f};
const Color kTattoo = Hex(0x2E4F63FF);
const Color kStubble{0.25f, 0.22f, 0.3f, 1.0f};

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    // The thickness passed to FromPath drives the edge and the shading: Surface makes the outline
    // 6 % of it, so 50 px give a 3 px line, and never goes below 2 px.
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b), pc.L(0.2f)), kJeans.ink);
    s.Fill(kJeans);
    s.Paint(pc.QuadPath({b.hip * 0.55f, 0.03f}, {b.hip * 0.62f, -0.06f}, {b.hip * 0.2f, -0.1f}, 0.008f),
            kJeans.shadow);
    // The belt runs from -1 to 1, far past the hips. Surface clips it to the silhouette, so it
    // fits whatever width the build has.
    s.Fill(pc.PolygonPath({{-1, 0.1f}, {1, 0.11f}, {1, 0.035f}, {-1, 0.03f}}), kBelt);
    // The buckle goes straight to the canvas with its own outline, after the belt so that it lies
    // on top. From 0.025 to 0.115 it is slightly taller than the belt.
    DrawToon(pc.canvas(), pc.Box({b.hip * 0.45f, 0.025f}, {b.hip * 0.45f + 0.06f, 0.115f}, 0.012f),
             {.base = Hex(0xC9CDD6FF), .light = kLight});
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    // The neck comes first, so the torso's outline and skin cover its lower end.
    DrawNeck(pc, b, kSkin);
    Surface s(pc, Shape::FromPath(TorsoPath(pc, b), pc.L(0.34f)), kSkin.ink);
    // Skin fills the whole torso before the tank top is laid over it; the bare chest is what the
    // tank's shape leaves free.
    s.Fill(kSkin);
    const float sy = b.shoulderY;
    const float ny = b.neckY;
    // The tank top: a deep scoop at the front, narrow straps over the shoulders.
    s.Fill(pc.BlobPath({{-1.0f, -1.0f},
                        {1.0f, -1.0f},
                        {1.0f, sy - 0.17f},
                        {b.chest * 0.9f, sy - 0.1f},
                        {0.12f, ny - 0.2f},
                        {0.02f, ny - 0.03f},
                        {-0.05f, ny + 0.06f},
                        {-0.13f, ny + 0.06f},
                        {-b.chest * 0.75f, sy - 0.02f},
                        {-1.0f, sy - 0.1f}}),
           kTank);
    // Ribbing and the chest's line above the scoop.
    for (const float x : {-0.08f, 0.0f, 0.08f})
        s.Paint(pc.LinePath({{x, 0.0f}, {x + 0.01f, sy - 0.25f}}, 0.006f), kTank.shadow, 0.7f);
    s.Paint(pc.QuadPath({0.06f, ny - 0.11f}, {0.1f, ny - 0.13f}, {0.15f, ny - 0.1f}, 0.008f), kSkin.shadow);
}

void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    // Maps a point given in head radii from the head's centre, x forward and y up, so the features
    // scale with the build. With head.y at 0.128, at(0, 0.5) lies 0.064 above the centre.
    const auto at = [&](float x, float y) { return h + vec2{x * r.x, y * r.y}; };
    Surface skull(pc, Shape::FromPath(SkullPath(pc, b, 1.18f), pc.L(2 * r.x)), kSkin.ink);
    skull.Fill(kSkin);
    // The shaved scalp and the jaw's stubble, and a scar through the brow.
    skull.Paint(pc.BlobPath({at(0.75f, 0.55f), at(0.6f, 1.2f), at(-0.6f, 1.2f), at(-1.15f, 0.4f),
                             at(-1.1f, -0.3f), at(-0.6f, -0.2f), at(-0.2f, 0.35f), at(0.3f, 0.5f)}),
                kStubble, 0.22f);
    // Low opacity lets the skin's shadow and highlight show through. Points outside the skull do
    // no harm, as Paint clips them.
    skull.Paint(pc.BlobPath({at(-0.1f, -0.15f), at(0.6f, -0.3f), at(1.05f, -0.45f), at(0.9f, -1.2f),
                             at(0.1f, -1.15f), at(-0.35f, -0.6f)}),
                kStubble, 0.25f);
    DrawEar(pc, b, kSkin);
    // Both ends of the capsule are the same point, which makes it a round stud. It follows the ear
    // so that the ear cannot cover it.
    DrawToon(pc.canvas(), Shape::Capsule(pc.P(at(-0.2f, -0.42f)), pc.P(at(-0.2f, -0.42f)), pc.L(0.012f)),
             {.base = Hex(0xF2C14AFF), .light = kLight, .outlineWidth = 1.5f});
    DrawFace(pc, b, {.browTilt = -0.4f, .browWidth = 0.026f, .mouthWidth = 0.9f}, kSkin);
    // The scar must come after DrawFace, or the brow would be painted over it.
    pc.canvas().Fill(pc.LinePath({at(0.48f, 0.55f), at(0.62f, 0.1f)}, 0.009f), Hex(0xC0605AFF));
}

void UpperArm(PartCanvas& pc, const FigureBuild& b)
{
    // A bulging biceps at the front.
    const Path biceps =
        pc.EllipsePath({0.022f, -b.upperArm * 0.45f}, {b.shoulderR * 0.95f, b.upperArm * 0.32f});
    // The biceps is part of the silhouette itself, so one outline and one shadow run round the arm
    // and the muscle together.
    Surface s(pc, LimbShape(pc, b.upperArm, b.shoulderR, b.elbowR, biceps), kSkin.ink);
    s.Fill(kSkin);
    // A banded tattoo round the arm.
    const float y = -b.upperArm * 0.25f;
    // The band overshoots the arm on both sides and is cut at its edge, which makes it seem to
    // wrap round. The two dips to y - 0.07 form its points.
    s.Paint(pc.PolygonPath({{-1, y},
                            {1, y - 0.02f},
                            {1, y - 0.045f},
                            {0.04f, y - 0.07f},
                            {0.0f, y - 0.04f},
                            {-0.04f, y - 0.07f},
                            {-1, y - 0.025f}}),
            kTattoo, 0.9f);
}

void Forearm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.forearm, b.elbowR * 1.02f, b.wristR), kSkin.ink);
    s.Fill(kSkin);
    s.Paint(pc.LinePath({{0.015f, -b.forearm * 0.3f}, {0.02f, -b.forearm * 0.55f}}, 0.007f), kSkin.shadow);
}

void Thigh(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, kThighLength, b.thighR, b.kneeR * 1.18f), kJeans.ink);
    s.Fill(kJeans);
    s.Paint(pc.LinePath({{-b.thighR * 0.55f, 0.0f}, {-b.kneeR * 0.75f, -kThighLength}}, 0.007f),
            kJeans.shadow);
    // A torn knee.
    const vec2 k{0.02f, -kThighLength * 0.92f};
    // A fixed 1.5 px line keeps the tear's edge thin; the default would grow with the thigh's
    // outline.
    s.Fill(pc.BlobPath({k + vec2{-0.045f, 0.02f}, k + vec2{0.0f, 0.04f}, k + vec2{0.05f, 0.015f},
                        k + vec2{0.035f, -0.03f}, k + vec2{-0.03f, -0.025f}}),
           kSkin, 1.5f);
    // Two loose threads cross the hole, so they have to follow the skin fill.
    for (const float dy : {0.01f, -0.012f})
        s.Paint(pc.LinePath({k + vec2{-0.04f, dy}, k + vec2{0.04f, dy + 0.004f}}, 0.006f), Hex(0xDCE4F2FF));
}

void Shin(PartCanvas& pc, const FigureBuild& b)
{
    const float top = -kShinLength * 0.7f;
    const Path boot = pc.BoxPath({-b.ankleR - 0.02f, -kShinLength - 0.02f}, {b.ankleR + 0.022f, top}, 0.02f);
    // The boot is wider than the ankle, so it also joins the silhouette; otherwise the fill below
    // would be clipped to the bare leg's width.
    Surface s(pc, LimbShape(pc, kShinLength, b.kneeR * 1.1f, b.ankleR * 1.15f, boot), kJeans.ink);
    s.Fill(kJeans);
    s.Fill(boot, kBoot);
    for (const float t : {0.2f, 0.5f, 0.8f}) {
        // Spreads the laces over the boot's height, which is 30 % of the shin. For a shin of 0.4,
        // top is -0.28 and the three laces start at -0.32, -0.35 and -0.38.
        const float y = top - 0.02f - t * (kShinLength + top - 0.02f);
        s.Paint(pc.LinePath({{0.0f, y}, {b.ankleR + 0.02f, y + 0.012f}}, 0.008f), Hex(0xC9B89AFF));
    }
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, BootShape(pc, b, 0.07f), kBoot.ink);
    s.Fill(kBoot);
    Sole(s, pc, kSoleM, 0.028f);
    s.Paint(pc.LinePath({{0.03f, 0.0f}, {b.toe * 0.45f, -0.02f}}, 0.008f), Hex(0xC9B89AFF));
}

} // namespace

const LookDrawing& ThugDrawing()
{
    // The eight drawing functions are matched to their parts by position. They share one
    // signature, so two in the wrong order would still compile.
    static const LookDrawing drawing{Hip, Torso, Head, UpperArm, Forearm, Thigh, Shin, Foot, kHands};
    return drawing;
}

} // namespace content::art
