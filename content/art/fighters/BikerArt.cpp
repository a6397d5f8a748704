// The biker: a black leather jacket, open over a white tee, with studded
// shoulders for his charge; sunglasses, a shaggy mane and beard; dark jeans,
// fingerless gloves and buckled boots.

#include "content/art/fighters/LookArt.h"

#include "content/art/paint/ToonStyle.h"

#include <vector>

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kSkin = Mat(0xC98A64FF);
// The brace form gives base, shadow, light and ink in that order, then one number. Swapping two
// colours still compiles, so check the order when retinting.
const Material kLeather{Hex(0x2F2F38FF), Hex(0x18181EFF), Hex(0x8A93AAFF), Hex(0x09090DFF), 0.95f};
const Material kTee = Mat(0xEEEDE6FF, 0.4f);
const Material kJeans{Hex(0x46536EFF), Hex(0x2C354AFF), Hex(0x8C9AB8FF), Hex(0x10131CFF), 0.5f};
const Material kBoot{Hex(0x6B4426FF), Hex(0x432914FF), Hex(0xB08A64FF), kInk, 0.8f};
const Material kSoleM = Mat(0x1C1A1CFF, 0.0f);
const Material kHair{Hex(0x3A2A22FF), Hex(0x21170FFF), Hex(0x7A6455FF), kInk, 0.7f};
// Keep this below kSkin and kLeather: constants in one file are initialised in the order they are
// declared, and this one reads both.
const FistStyle kHands{.skin = kSkin, .glove = kLeather, .cuff = kLeather, .cuffLength = 0.04f};
const Color kSteel = Hex(0xD8DDE6FF);

// Draws straight onto the canvas instead of through a Surface, so the studs are not held to one
// garment's shape and may sit across its edge. Call it after the cloth beneath has been filled. An
// empty list draws nothing.
void Studs(PartCanvas& pc, const std::vector<vec2>& at, float r)
{
    for (const vec2 p : at)
        DrawToon(pc.canvas(), pc.Circle(p, r), {.base = kSteel, .light = kLight, .outlineWidth = 1.2f});
}

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b), pc.L(0.2f)), kJeans.ink);
    s.Fill(kJeans);
    // Clothes are layered by paint order, and x grows towards the front. The points at x = -1 and
    // 1 lie far outside the pelvis on purpose, leaving the surface's shape to set the visible
    // edge. The jacket reaches 0.35 of the hip and the tee starts at 0.33, so the small overlap
    // keeps the jeans from showing between them.
    s.Fill(pc.PolygonPath({{-1, 0.2f}, {b.hip * 0.35f, 0.2f}, {b.hip * 0.3f, 0.0f}, {-1, 0.01f}}), kLeather);
    s.Fill(pc.PolygonPath({{b.hip * 0.33f, 0.2f}, {1, 0.2f}, {1, 0.09f}, {b.hip * 0.33f, 0.09f}}), kTee);
    // The belt's front edge rises to 0.095 while the tee ends at 0.09, so it must be filled after
    // the tee to cover that hem.
    s.Fill(pc.PolygonPath({{b.hip * 0.31f, 0.09f}, {1, 0.095f}, {1, 0.035f}, {b.hip * 0.3f, 0.03f}}),
           Mat(0x1A1A1FFF));
    // The buckle runs from y 0.02 to 0.1 and the belt from about 0.03 to 0.09, so it stands
    // slightly proud above and below. Its width is a fixed 0.075; only its position follows the
    // hip.
    DrawToon(pc.canvas(), pc.Box({b.hip * 0.45f, 0.02f}, {b.hip * 0.45f + 0.075f, 0.1f}, 0.015f),
             {.base = kSteel, .light = kLight});
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    // The neck goes down first so that the jacket and collar can overlap its base.
    DrawNeck(pc, b, kSkin);
    Surface s(pc, Shape::FromPath(TorsoPath(pc, b), pc.L(0.36f)), kLeather.ink);
    s.Fill(kLeather);
    const float ny = b.neckY;
    const float sy = b.shoulderY;
    // The white tee in the open front, the jacket's edge with its zip.
    s.Fill(pc.PolygonPath({{0.06f, ny + 0.2f}, {1, ny + 0.2f}, {1, -1}, {0.16f, -1}, {0.15f, sy - 0.2f}}),
           kTee);
    s.Paint(pc.QuadPath({0.05f, ny - 0.05f}, {0.11f, ny - 0.08f}, {0.16f, ny - 0.04f}, 0.009f), kTee.shadow);
    // A red emblem on the tee.
    s.Paint(pc.EllipsePath({b.chest + 0.01f, sy - 0.2f}, {0.035f, 0.04f}), Hex(0xC8262EFF));
    // The zip follows the rear edge of the tee polygon, which runs from x 0.15 to 0.16, and hides
    // the join between white and leather. Move the two together.
    s.Paint(pc.LinePath({{0.14f, sy - 0.2f}, {0.16f, -0.1f}}, 0.012f), kSteel);
    // A wide collar laid over the shoulders.
    s.Fill(pc.PolygonPath({{-0.12f, ny + 0.08f},
                           {0.05f, ny + 0.04f},
                           {0.17f, ny - 0.2f},
                           {0.12f, sy - 0.22f},
                           {0.02f, ny - 0.1f},
                           {-0.12f, ny - 0.02f}}),
           kLeather);
    // These come after the collar because the first stud sits on its front tip: the stud is at
    // (0.15, ny - 0.19), the tip at (0.17, ny - 0.2).
    Studs(pc,
          {{0.15f, ny - 0.19f},
           {-0.06f, sy + 0.03f},
           {-0.13f, sy + 0.01f},
           {0.05f, sy + 0.04f},
           {0.12f, sy + 0.01f}},
          0.012f);
    s.Paint(pc.LinePath({{-b.chest * 0.6f, 0.2f}, {-b.chest * 0.5f, sy - 0.1f}}, 0.008f), kLeather.light,
            0.5f);
}

void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    // Converts offsets measured in head radii into figure units, so the hair, beard and glasses
    // scale with the build. With radii of 0.1 and 0.12, at(0.5, -1) is 0.05 forward of the centre
    // and 0.12 below it.
    const auto at = [&](float x, float y) { return h + vec2{x * r.x, y * r.y}; };
    // The mane falls behind the head to the shoulders.
    Surface mane(pc,
                 pc.Blob({at(0.2f, 1.05f), at(-0.7f, 1.1f), at(-1.35f, 0.55f), at(-1.45f, -0.5f),
                          at(-1.25f, -1.25f), at(-0.7f, -1.05f), at(-0.4f, 0.0f)},
                         0.15f),
                 kHair.ink);
    mane.Fill(kHair);
    // The skull has to follow the mane, which reaches forward to x 0.2 and would otherwise cover
    // the back of the face.
    Surface skull(pc, Shape::FromPath(SkullPath(pc, b, 1.08f), pc.L(2 * r.x)), kSkin.ink);
    skull.Fill(kSkin);
    DrawEar(pc, b, kSkin);
    // The lens painted further down covers the eye area, so the brows are what remains to carry
    // the expression.
    DrawFace(pc, b, {.browTilt = -0.3f, .browWidth = 0.024f, .whites = false}, kSkin);
    // Hair swept back over the crown.
    Surface top(pc,
                pc.Blob({at(0.85f, 0.5f), at(0.75f, 1.12f), at(-0.2f, 1.22f), at(-1.05f, 0.75f),
                         at(-0.95f, 0.1f), at(-0.45f, 0.35f), at(0.2f, 0.62f)},
                        0.12f),
                kHair.ink);
    top.Fill(kHair);
    top.Paint(pc.LinePath({at(0.5f, 0.9f), at(-0.5f, 0.85f)}, 0.008f), kHair.light, 0.6f);
    // A full beard and moustache round the mouth.
    Surface beard(pc,
                  pc.Blob({at(-0.15f, -0.05f), at(0.45f, -0.35f), at(0.95f, -0.35f), at(1.08f, -0.7f),
                           at(0.75f, -1.35f), at(0.1f, -1.35f), at(-0.35f, -0.75f)},
                          0.12f),
                  kHair.ink);
    beard.Fill(kHair);
    // The mouth lies inside the beard's outline, so it is drawn after the beard is filled or it
    // would vanish under the hair.
    pc.canvas().Fill(pc.QuadPath(at(0.62f, -0.6f), at(0.78f, -0.66f), at(0.92f, -0.6f), 0.01f),
                     Hex(0x5A1E22FF));
    // Sunglasses: a dark wrap-round lens with a gleam.
    Surface shades(pc,
                   pc.Polygon({at(0.12f, 0.24f), at(1.05f, 0.22f), at(1.02f, -0.08f), at(0.75f, -0.2f),
                               at(0.32f, -0.12f), at(0.12f, 0.02f)}),
                   kInk);
    shades.Fill(Material{Hex(0x1B1C24FF), Hex(0x101118FF), Hex(0x9AD0FFFF), kInk, 1.0f});
    shades.Paint(pc.LinePath({at(0.5f, 0.12f), at(0.7f, -0.05f)}, 0.012f), Hex(0xFFFFFFFF), 0.8f);
    // The arm of the glasses starts on the lens's rear edge at x 0.12 and runs back towards the
    // ear. It lies outside the lens polygon, hence the canvas and not the shades surface.
    pc.canvas().Fill(pc.LinePath({at(0.12f, 0.14f), at(-0.35f, 0.1f)}, 0.012f), kInk);
}

// Limb pictures have their origin at the upper joint and hang down negative y, matching the rig,
// which attaches the next part at minus the limb's length. The elbow end is 5% wider than the
// forearm's start so the sleeve overlaps the joint. One picture serves both arms, so the studs
// appear on each shoulder.
void UpperArm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.upperArm, b.shoulderR, b.elbowR * 1.05f), kLeather.ink);
    s.Fill(kLeather);
    s.Paint(pc.LinePath({{-b.shoulderR * 0.95f, -0.08f}, {b.shoulderR * 0.95f, -0.1f}}, 0.007f),
            kLeather.ink);
    // The studded shoulder he charges with.
    Studs(pc,
          {{-0.045f, 0.03f},
           {0.0f, 0.045f},
           {0.045f, 0.03f},
           {-0.05f, -0.03f},
           {0.0f, -0.02f},
           {0.05f, -0.035f}},
          0.013f);
}

void Forearm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.forearm, b.elbowR, b.wristR * 1.15f), kLeather.ink);
    s.Fill(kLeather);
    s.Paint(pc.LinePath({{b.wristR * 0.6f, -b.forearm + 0.02f}, {b.wristR * 0.7f, -b.forearm * 0.6f}}, 0.01f),
            kSteel);
    // The cuff seam spans x -1 to 1 so that it crosses the whole sleeve at whatever wrist size the
    // build has.
    s.Paint(pc.LinePath({{-1, -b.forearm + 0.015f}, {1, -b.forearm + 0.01f}}, 0.01f), kLeather.ink);
}

void Thigh(PartCanvas& pc, const FigureBuild& b)
{
    // The knee end, at 1.15 times the knee radius, is wider than the shin's 1.1, so the thigh
    // covers the top of the shin when the leg bends.
    Surface s(pc, LimbShape(pc, kThighLength, b.thighR, b.kneeR * 1.15f), kJeans.ink);
    s.Fill(kJeans);
    s.Paint(pc.LinePath({{b.thighR * 0.5f, 0.0f}, {b.kneeR * 0.7f, -kThighLength}}, 0.007f), kJeans.shadow);
}

void Shin(PartCanvas& pc, const FigureBuild& b)
{
    // The boot covers the lower 38% of the shin. With a shin of 0.4, its top would be at -0.248.
    const float top = -kShinLength * 0.62f;
    const Path boot = pc.BoxPath({-b.ankleR - 0.022f, -kShinLength - 0.02f}, {b.ankleR + 0.024f, top}, 0.02f);
    // The boot is passed into the limb's shape as well as filled below, because it is wider than
    // the ankle and must widen the silhouette. It also runs 0.02 past the ankle joint to overlap
    // the foot.
    Surface s(pc, LimbShape(pc, kShinLength, b.kneeR * 1.1f, b.ankleR * 1.15f, boot), kJeans.ink);
    s.Fill(kJeans);
    s.Fill(boot, kBoot);
    s.Fill(pc.BoxPath({-1, top - 0.09f}, {1, top - 0.06f}, 0), Mat(0x2A1A10FF));
    DrawToon(pc.canvas(), pc.Box({b.ankleR - 0.01f, top - 0.1f}, {b.ankleR + 0.03f, top - 0.05f}, 0.008f),
             {.base = kSteel, .light = kLight, .outlineWidth = 1.2f});
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, BootShape(pc, b, 0.07f), kBoot.ink);
    s.Fill(kBoot);
    Sole(s, pc, kSoleM, 0.03f);
    s.Fill(pc.PolygonPath({{0.0f, 0.03f}, {0.05f, 0.03f}, {0.1f, -0.05f}, {0.06f, -0.06f}}), Mat(0x2A1A10FF));
    DrawToon(pc.canvas(), pc.Box({0.05f, -0.035f}, {0.09f, 0.0f}, 0.008f),
             {.base = kSteel, .light = kLight, .outlineWidth = 1.2f});
}

// The fist's surface goes unused because studs are drawn on the canvas, but the parameter must
// stay to match the slot in LookDrawing. Positions scale with the hand: a size of 0.08 puts both
// studs at y -0.064, at x 0.008 and 0.048.
void StuddedKnuckles(Surface&, PartCanvas& pc, const FigureBuild& b)
{
    Studs(pc, {{0.1f * b.hand, -0.02f - 0.55f * b.hand}, {0.6f * b.hand, -0.02f - 0.55f * b.hand}}, 0.011f);
}

} // namespace

const LookDrawing& BikerDrawing()
{
    // Entries are matched by position, and the eight body painters share one signature, so two
    // swapped names would compile and draw the wrong part. The object is built on the first call
    // and lives until the program ends, so callers may keep the reference.
    static const LookDrawing drawing{Hip,   Torso, Head, UpperArm, Forearm,
                                     Thigh, Shin,  Foot, kHands,   StuddedKnuckles};
    return drawing;
}

} // namespace content::art
