// The wrestler: the biggest of them, bare-armed in a red singlet and tights
// striped in yellow, yellow knee pads and wristbands, red boots, a blond mane
// and a horseshoe moustache.

#include "content/art/fighters/LookArt.h"

#include "content/art/paint/ToonStyle.h"

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kSkin = Mat(0xD4895AFF);
// Tones set by hand. The ink is a very dark red, and it draws both the outlines of the red parts
// and the seams round red regions.
const Material kRed{Hex(0xDA2A2EFF), Hex(0x971520FF), Hex(0xFF8A7AFF), Hex(0x3A0A12FF), 0.9f};
const Material kYellow = Mat(0xFFD33AFF, 0.8f);
const Material kHair{Hex(0xF3D36AFF), Hex(0xC79A3AFF), Hex(0xFFF4C0FF), Hex(0x4A3210FF), 0.8f};
const Material kSoleM = Mat(0xF2EEE6FF, 0.3f);

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    // A thickness of 0.24 units sets the outline's width and how far the shadow reaches in from
    // the side away from the light.
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b, 0.12f), pc.L(0.24f)), kRed.ink);
    s.Fill(kRed);
    // The waistband's lower edge lies between 0.055 and 0.06, right where the stripe below starts,
    // so the two yellow shapes meet without a red gap. Move them together.
    s.Fill(pc.PolygonPath({{-1, 0.12f}, {1, 0.13f}, {1, 0.06f}, {-1, 0.055f}}), kYellow);
    // A lightning stripe down the front.
    s.Fill(pc.PolygonPath({{b.hip * 0.3f, 0.06f},
                           {b.hip * 0.75f, 0.06f},
                           {b.hip * 0.5f, -0.01f},
                           {b.hip * 0.8f, -0.01f},
                           {b.hip * 0.25f, -0.13f},
                           {b.hip * 0.4f, -0.03f},
                           {b.hip * 0.15f, -0.03f}}),
           kYellow);
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    DrawNeck(pc, b, kSkin);
    const float sy = b.shoulderY;
    const float c = b.chest;
    // A barrel chest thrust forward and heavy muscle sloping up to the neck.
    Path body = TorsoPath(pc, b);
    // The chest and the neck muscles are appended before the Surface is made, so they share one
    // outline and one shadow with the trunk. Ignoring its slight tilt, the ellipse reaches forward
    // to c + 0.08.
    body.Append(pc.EllipsePath({0.06f, sy - 0.14f}, {c + 0.02f, 0.2f}, -0.15f));
    body.Append(pc.BlobPath({{-c * 0.95f, sy},
                             {-0.06f, b.neckY + 0.1f},
                             {0.1f, b.neckY + 0.06f},
                             {c * 0.9f, sy},
                             {0.0f, sy - 0.1f}}));
    Surface s(pc, Shape::FromPath(body, pc.L(0.45f)), kSkin.ink);
    s.Fill(kSkin);
    // A bare, heavy chest: the pecs' lower line, the belly's curve and the navel.
    s.Shadow(pc.BlobPath({{-0.06f, sy - 0.15f},
                          {0.12f, sy - 0.26f},
                          {c + 0.05f, sy - 0.2f},
                          {c + 0.05f, sy - 0.3f},
                          {0.1f, sy - 0.33f},
                          {-0.06f, sy - 0.22f}}),
             kSkin, 0.7f);
    // The ink line follows the soft shadow under the pecs, since the shadow would dull it if it
    // came later.
    s.Paint(pc.QuadPath({-0.05f, sy - 0.13f}, {0.09f, sy - 0.3f}, {c + 0.02f, sy - 0.18f}, 0.014f),
            kSkin.ink);
    s.Paint(pc.QuadPath({0.16f, sy - 0.3f}, {0.2f, 0.2f}, {c * 0.85f + b.belly, 0.05f}, 0.009f),
            kSkin.shadow);
    // The navel moves with the build: a waist of 0.2 and a belly of 0.1 put it at x = 0.24. Close
    // to the front edge, it is clipped by the silhouette.
    s.Paint(pc.EllipsePath({b.waist * 0.8f + b.belly * 0.8f, 0.1f}, {0.012f, 0.018f}), kSkin.ink, 0.8f);
    s.Paint(pc.QuadPath({0.02f, b.neckY - 0.04f}, {0.1f, b.neckY - 0.1f}, {0.2f, b.neckY - 0.07f}, 0.008f),
            kSkin.shadow);
}

// Paints from back to front: mane, skull, ear, face, top hair, moustache. Each layer may cover the
// one before, so the order decides what shows. The moustache goes straight to the canvas and is
// not clipped to the skull.
void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    // Turns head radii into part coordinates: at(1, 0) is the front of the head's ellipse and
    // at(0, 1) its crown. Negative x is toward the back, where the mane hangs.
    const auto at = [&](float x, float y) { return h + vec2{x * r.x, y * r.y}; };
    // The mane falls down the back.
    Surface mane(pc,
                 pc.Blob({at(-0.1f, 1.05f), at(-0.85f, 0.95f), at(-1.35f, 0.2f), at(-1.5f, -0.9f),
                          at(-1.3f, -1.6f), at(-0.9f, -1.2f), at(-0.7f, -0.2f)},
                         0.14f),
                 kHair.ink);
    mane.Fill(kHair);
    Surface skull(pc, Shape::FromPath(SkullPath(pc, b, 1.22f), pc.L(2 * r.x)), kSkin.ink);
    skull.Fill(kSkin);
    DrawEar(pc, b, kSkin);
    // The brows take the hair's shadow tone, which keeps them blond but darker than the mane.
    DrawFace(pc, b, {.browTilt = -0.15f, .browWidth = 0.028f, .brow = kHair.shadow, .mouthOpen = true},
             kSkin);
    // Blond hair combed back from a high forehead.
    Surface top(pc,
                pc.Blob({at(0.55f, 0.75f), at(0.3f, 1.15f), at(-0.5f, 1.15f), at(-1.05f, 0.65f),
                         at(-0.9f, 0.0f), at(-0.45f, 0.45f), at(0.1f, 0.78f)},
                        0.12f),
                kHair.ink);
    // Filled after the face, so the hairline lies over the forehead.
    top.Fill(kHair);
    top.Paint(pc.LinePath({at(0.2f, 0.98f), at(-0.6f, 0.8f)}, 0.009f), kHair.shadow, 0.7f);
    // The horseshoe moustache down both sides of the mouth.
    pc.canvas().FillOutlined(
        pc.TaperPath({at(0.45f, -0.37f), at(0.96f, -0.4f), at(0.9f, -0.9f)}, 0.034f, 0.024f), kHair.base,
        kHair.ink, 2.0f);
}

void UpperArm(PartCanvas& pc, const FigureBuild& b)
{
    const Path biceps = pc.EllipsePath({0.03f, -b.upperArm * 0.45f}, {b.shoulderR, b.upperArm * 0.33f});
    // The shoulder muscle is 12 % wider than the limb's own radius there, so it swells out past
    // the arm's round top.
    const Path delt = pc.EllipsePath({0.0f, -0.01f}, {b.shoulderR * 1.12f, b.shoulderR * 1.05f});
    Path extra = biceps;
    // Both muscles go into one path because LimbShape is given a single extra shape to merge into
    // the silhouette.
    extra.Append(delt);
    Surface s(pc, LimbShape(pc, b.upperArm, b.shoulderR, b.elbowR, extra), kSkin.ink);
    s.Fill(kSkin);
    s.Paint(pc.QuadPath({-b.shoulderR * 0.6f, -0.1f}, {0.0f, -0.14f}, {b.shoulderR * 0.8f, -0.09f}, 0.009f),
            kSkin.shadow);
}

void Forearm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.forearm, b.elbowR * 1.05f, b.wristR * 1.05f), kSkin.ink);
    s.Fill(kSkin);
    // The wristband starts 0.1 beyond the wrist and is clipped there, so no skin shows at the
    // rounded end of the forearm.
    s.Fill(pc.BoxPath({-1, -b.forearm - 0.1f}, {1, -b.forearm + 0.075f}, 0), kYellow);
    s.Paint(pc.LinePath({{-1, -b.forearm + 0.02f}, {1, -b.forearm + 0.02f}}, 0.01f), kRed.base);
}

void Thigh(PartCanvas& pc, const FigureBuild& b)
{
    // A yellow knee pad over the knee at the thigh's end.
    const Path pad = pc.BoxPath({-b.kneeR * 0.9f, -kThighLength - b.kneeR * 0.95f},
                                {b.kneeR * 1.3f, -kThighLength + b.kneeR * 0.7f}, b.kneeR * 0.6f);
    // The pad reaches 1.3 knee radii forward while the limb ends at 1.12, so it has to be part of
    // the silhouette or its front would be cut off.
    Surface s(pc, LimbShape(pc, kThighLength, b.thighR, b.kneeR * 1.12f, pad), kRed.ink);
    s.Fill(kRed);
    // The side stripe runs past both ends of the thigh and is clipped, so it has no visible end at
    // the hip.
    s.Fill(
        pc.PolygonPath(
            {{b.thighR * 0.25f, 0.2f}, {b.thighR * 0.6f, 0.2f}, {b.kneeR * 0.7f, -1}, {b.kneeR * 0.3f, -1}}),
        kYellow);
    // The pad is filled after the stripe and hides the stripe's lower end.
    s.Fill(pad, kYellow);
    s.Paint(pc.LinePath({{-b.kneeR, -kThighLength + 0.04f}, {b.kneeR * 1.2f, -kThighLength + 0.05f}}, 0.01f),
            kYellow.shadow);
}

void Shin(PartCanvas& pc, const FigureBuild& b)
{
    const float top = -kShinLength * 0.55f;
    const Path boot = pc.BoxPath({-b.ankleR - 0.02f, -kShinLength - 0.02f}, {b.ankleR + 0.025f, top}, 0.02f);
    Surface s(pc, LimbShape(pc, kShinLength, b.kneeR * 1.05f, b.ankleR * 1.15f, boot), kRed.ink);
    s.Fill(kRed);
    // Boot and tights share the same red; the ink line that Fill draws round the region is what
    // separates them.
    s.Fill(boot, kRed);
    s.Fill(pc.BoxPath({-1, top - 0.045f}, {1, top}, 0), kYellow);
    // The number of laces follows from the shin's length. With 0.42, top is -0.231, so laces start
    // at -0.311, -0.351 and -0.391, and the next would pass the limit of -0.40.
    for (float y = top - 0.08f; y > -kShinLength + 0.02f; y -= 0.04f)
        s.Paint(pc.LinePath({{0.0f, y}, {b.ankleR + 0.02f, y + 0.01f}}, 0.008f), kYellow.base);
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, BootShape(pc, b, 0.07f), kRed.ink);
    s.Fill(kRed);
    // The sole goes on after the red, which would otherwise cover it.
    Sole(s, pc, kSoleM, 0.03f);
}

} // namespace

const LookDrawing& WrestlerDrawing()
{
    // The functions are matched to the parts by their order. The fist style names just the skin
    // and leaves its other fields at their defaults; the wristband is painted by Forearm.
    static const LookDrawing drawing{Hip, Torso, Head, UpperArm, Forearm, Thigh, Shin, Foot, {.skin = kSkin}};
    return drawing;
}

} // namespace content::art
