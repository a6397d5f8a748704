// The hero: a light gi with a red belt, a red headband over dark spiky hair,
// bare hands and feet.

#include "content/art/fighters/LookArt.h"

#include "content/art/paint/ToonStyle.h"

namespace content::art {
namespace {

using glm::vec2;
using namespace kit;

const Material kSkin = Mat(0xE9B38CFF);
const Material kGi{Hex(0xF4F1EAFF), Hex(0xBFC3D3FF), Hex(0xFFFFFFFF), Hex(0x2B2A3AFF), 0.9f};
const Material kBelt = Mat(0xD62230FF);
const Material kHair{Hex(0x2B2220FF), Hex(0x17110FFF), Hex(0x6A5A56FF), kInk, 0.8f};

void Hip(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, Shape::FromPath(PelvisPath(pc, b), pc.L(0.2f)), kGi.ink);
    s.Fill(kGi);
    // The jacket's skirt over the trousers, crossing lower at the front.
    s.Fill(pc.PolygonPath({{-1, 0.2f}, {1, 0.2f}, {1, -0.06f}, {0.05f, -0.045f}, {-1, -0.02f}}), kGi);
    s.Paint(pc.LinePath({{0.06f, 0.02f}, {0.05f, -0.045f}}, 0.009f), kGi.ink);
    // The belt with its knot and tails in front.
    s.Fill(pc.PolygonPath({{-1, 0.1f}, {1, 0.11f}, {1, 0.03f}, {-1, 0.03f}}), kBelt);
    // The knot sits forward of the centre, at 0.55 of b.hip, and both tails are placed from the
    // same kx, so the three move together when the build changes.
    const float kx = b.hip * 0.55f;
    DrawToon(pc.canvas(), pc.Capsule({kx - 0.01f, 0.045f}, {kx - 0.045f, -0.17f}, 0.026f, 0.022f),
             {.base = kBelt.base, .light = kLight});
    DrawToon(pc.canvas(), pc.Capsule({kx + 0.015f, 0.045f}, {kx + 0.05f, -0.15f}, 0.025f, 0.021f),
             {.base = kBelt.base, .light = kLight});
    // Drawn after the tails: the box spans y 0.03 to 0.11 and so hides their upper ends, which
    // start at 0.045.
    DrawToon(pc.canvas(), pc.Box({kx - 0.04f, 0.03f}, {kx + 0.045f, 0.11f}, 0.025f),
             {.base = kBelt.base, .light = kLight});
}

void Torso(PartCanvas& pc, const FigureBuild& b)
{
    // The neck goes first so that the jacket, painted after it, covers its lower end.
    DrawNeck(pc, b, kSkin);
    Surface s(pc, Shape::FromPath(TorsoPath(pc, b), pc.L(0.3f)), kGi.ink);
    s.Fill(kGi);
    // The open collar: chest skin in a V, the thick lapel crossing the chest to the belt.
    const float ny = b.neckY;
    s.Fill(pc.PolygonPath({{0.0f, ny + 0.1f}, {0.15f, ny + 0.06f}, {0.085f, ny - 0.21f}}), kSkin, 0);
    s.Paint(pc.LinePath({{0.1f, ny - 0.09f}, {0.12f, ny - 0.16f}}, 0.008f), kSkin.shadow);
    // The lapel has to follow the skin: it runs along the V's back edge and over its point, which
    // turns the bare polygon into an opening in the jacket.
    s.Fill(pc.TaperPath({{-0.02f, ny + 0.06f}, {0.07f, ny - 0.2f}, {0.7f * b.chest, -0.02f}}, 0.055f, 0.05f),
           kGi);
    // Folds where the jacket gathers at the belt and under the arm.
    s.Shadow(pc.PolygonPath({{-0.1f, b.shoulderY - 0.12f}, {-0.05f, 0.06f}, {-0.09f, 0.05f}}), kGi);
    s.Paint(pc.QuadPath({b.chest - 0.01f, b.shoulderY - 0.2f}, {b.chest * 0.75f, b.shoulderY * 0.45f},
                        {b.chest * 0.85f, 0.05f}, 0.008f),
            kGi.shadow);
}

void Head(PartCanvas& pc, const FigureBuild& b)
{
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    // Turns head-relative coordinates into units: (0, 0) is the head's centre and 1 is one radius
    // along that axis, with negative x towards the back. at(-0.85f, 0.32f) is 85% of the way to
    // the back and 32% of the way to the top, so the drawing follows any head size.
    const auto at = [&](float x, float y) { return h + vec2{x * r.x, y * r.y}; };
    Canvas& c = pc.canvas();
    // The headband's tails fly out behind, so they go first.
    for (const float droop : {0.0f, 0.06f}) {
        // Both tails start at one point and droop parts them. At 0 the middle and end heights are
        // 0.32 and 0.02; at 0.06 they are -0.04 and -0.52, so the second tail hangs well below the
        // first.
        c.FillOutlined(
            pc.TaperPath({at(-0.85f, 0.32f), at(-1.35f, 0.32f - droop * 6), at(-1.85f, 0.02f - droop * 9)},
                         0.042f, 0.02f),
            kBelt.base, kBelt.ink, 2.0f);
    }
    Surface skull(pc, Shape::FromPath(SkullPath(pc, b), pc.L(2 * r.x)), kSkin.ink);
    skull.Fill(kSkin);
    // The ear comes before the hair and headband, so either one covers it where they overlap.
    DrawEar(pc, b, kSkin);
    // Spiky dark hair over the crown and down the back.
    Surface hair(pc,
                 pc.Polygon({at(0.92f, 0.42f), at(1.08f, 1.02f), at(0.62f, 0.92f), at(0.58f, 1.34f),
                             at(0.16f, 1.04f), at(-0.12f, 1.4f), at(-0.38f, 1.02f), at(-0.92f, 1.26f),
                             at(-0.86f, 0.72f), at(-1.42f, 0.72f), at(-1.02f, 0.26f), at(-1.32f, -0.08f),
                             at(-0.96f, -0.3f), at(-0.78f, -0.62f), at(-0.5f, -0.28f), at(-0.36f, 0.18f),
                             at(0.1f, 0.42f), at(0.6f, 0.5f)},
                            0.12f),
                 kHair.ink);
    hair.Fill(kHair);
    hair.Paint(pc.LinePath({at(-0.1f, 0.95f), at(-0.45f, 0.55f)}, 0.008f), kHair.light, 0.6f);
    // The headband round the forehead, knotted behind.
    Surface band(pc, pc.Polygon({at(-0.97f, 0.52f), at(1.0f, 0.44f), at(0.98f, 0.21f), at(-0.99f, 0.27f)}),
                 kBelt.ink);
    band.Fill(kBelt);
    // The knot is centred on the band's back edge, so about half of it sticks out behind; it is
    // drawn on the canvas as a shape of its own, not as paint on the band.
    DrawToon(c, pc.Ellipse(at(-0.97f, 0.38f), {0.026f, 0.022f}, 0.6f), {.base = kBelt.base, .light = kLight});
    DrawFace(pc, b, {.browTilt = -0.22f, .browWidth = 0.02f}, kSkin);
}

void UpperArm(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, b.upperArm, b.shoulderR, b.elbowR * 1.1f), kGi.ink);
    s.Fill(kGi);
    // Heights are fractions of the arm's length, so the fold keeps its place on longer or shorter
    // arms.
    s.Paint(pc.LinePath({{0.01f, -b.upperArm * 0.45f}, {0.04f, -b.upperArm * 0.62f}}, 0.008f), kGi.shadow);
}

void Forearm(PartCanvas& pc, const FigureBuild& b)
{
    // The sleeve ends 42% of the way down the forearm. Limbs hang from the joint at y = 0, so the
    // value is negative: a forearm of 0.25 puts the cuff at -0.105.
    const float cuff = -b.forearm * 0.42f;
    const Path sleeve = pc.BlobPath({{-b.elbowR - 0.01f, 0.05f},
                                     {b.elbowR + 0.01f, 0.05f},
                                     {b.elbowR + 0.03f, cuff - 0.005f},
                                     {-b.elbowR - 0.025f, cuff + 0.01f}});
    Surface s(pc, LimbShape(pc, b.forearm, b.elbowR * 0.9f, b.wristR, sleeve), kSkin.ink);
    s.Fill(kSkin);
    // The path given to LimbShape is used again here, so the gi covers exactly the sleeve and the
    // skin filled before it stays bare below the cuff.
    s.Fill(sleeve, kGi);
}

void Thigh(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, LimbShape(pc, kThighLength, b.thighR, b.kneeR * 1.15f), kGi.ink);
    s.Fill(kGi);
    s.Paint(pc.LinePath({{-0.02f, -0.12f}, {0.03f, -0.24f}}, 0.009f), kGi.shadow);
}

void Shin(PartCanvas& pc, const FigureBuild& b)
{
    const float hem = -kShinLength * 0.84f;
    const Path trouser = pc.PolygonPath({{-b.kneeR * 1.12f, 0.02f},
                                         {b.kneeR * 1.12f, 0.02f},
                                         {b.kneeR * 1.2f, hem - 0.01f},
                                         {-b.kneeR * 1.15f, hem + 0.01f}});
    // The trouser polygon has a flat top at y = 0.02, so a round cap about the knee joint is
    // joined to it. Both use 1.12 of the knee radius, which keeps their sides in line.
    Path legs = pc.CapsulePath({0, 0}, {0, 0.02f}, b.kneeR * 1.12f, b.kneeR * 1.12f);
    legs.Append(trouser);
    Surface s(pc, LimbShape(pc, kShinLength, b.kneeR * 0.8f, b.ankleR, legs), kSkin.ink);
    s.Fill(kSkin);
    // This band reaches up to y = 1 and far past both sides of the leg, so the round knee cap
    // turns to gi along with the trouser. Filling the trouser polygon alone would leave the top of
    // the cap in skin.
    s.Fill(pc.PolygonPath({{-1, 1}, {1, 1}, {1, hem - 0.01f}, {-1, hem + 0.01f}}), kGi);
}

void Foot(PartCanvas& pc, const FigureBuild& b)
{
    Surface s(pc, BareFootShape(pc, b), kSkin.ink);
    s.Fill(kSkin);
    // The ground line: the foot is drawn around the ankle, so the sole lies one ankle height below
    // zero. The toe marks start 0.005 above it.
    const float g = -kAnkleHeight;
    for (const float x : {b.toe - 0.07f, b.toe - 0.045f})
        s.Paint(pc.LinePath({{x, g + 0.005f}, {x + 0.008f, g + 0.03f}}, 0.006f), kSkin.ink);
}

} // namespace

const LookDrawing& HeroDrawing()
{
    // The order must match the members of LookDrawing. All eight functions have the same type, so
    // two swapped names would still compile and draw the wrong part. onFist and ownHands keep
    // their null defaults, which leaves the hands to the kit in this skin.
    static const LookDrawing drawing{Hip, Torso, Head, UpperArm, Forearm, Thigh, Shin, Foot, {.skin = kSkin}};
    return drawing;
}

} // namespace content::art
