/*
 * Builds the outlines and surfaces of body parts from a look's proportions, in world units around
 * each part's own joint. The shape functions join simple paths into one silhouette; the drawing
 * functions wrap such a silhouette in a Surface and lay skin, lines and clothing over it in order,
 * so later layers cover earlier ones. Below, Above, Front and Back supply large regions for
 * marking off bands of clothing. Nothing is kept between calls: the results depend on the
 * arguments, and the pixels go to the canvas passed in.
 */
#include "content/art/fighters/FigureKit.h"

#include <algorithm>

namespace content::art::kit {

using glm::vec2;

namespace {

constexpr float kFar = 3.0f; // reaches past any part's picture

} // namespace

// The upper edge passes through (0, y) and slopes with tilt: y = -0.1 and tilt = 0.15 put it at
// -0.55 on the left end and 0.35 on the right. The floor lies at -6, so the region keeps its form
// only while the sloped edge stays above that.
Path Below(const PartCanvas& pc, float y, float tilt)
{
    return pc.PolygonPath(
        {{-kFar, y - kFar * tilt}, {kFar, y + kFar * tilt}, {kFar, -2 * kFar}, {-kFar, -2 * kFar}});
}

// Uses the same sloped edge as Below, so the two with equal arguments meet along one line without
// a gap.
Path Above(const PartCanvas& pc, float y, float tilt)
{
    return pc.PolygonPath(
        {{-kFar, y - kFar * tilt}, {kFar, y + kFar * tilt}, {kFar, 2 * kFar}, {-kFar, 2 * kFar}});
}

Path Front(const PartCanvas& pc, float x)
{
    return pc.PolygonPath({{x, -kFar}, {kFar, -kFar}, {kFar, kFar}, {x, kFar}});
}

Path Back(const PartCanvas& pc, float x)
{
    return pc.PolygonPath({{-kFar, -kFar}, {x, -kFar}, {x, kFar}, {-kFar, kFar}});
}

Shape LimbShape(const PartCanvas& pc, float length, float r0, float r1)
{
    return pc.Capsule({0, 0}, {0, -length}, r0, r1);
}

// The addition joins the path before the Shape is made, so limb and muscle become one silhouette
// instead of two separately outlined pieces.
Shape LimbShape(const PartCanvas& pc, float length, float r0, float r1, const Path& extra)
{
    Path p = pc.CapsulePath({0, 0}, {0, -length}, r0, r1);
    p.Append(extra);
    return Shape::FromPath(std::move(p), pc.L(r0 + r1));
}

namespace {

// A glove, tape and a cuff over a hand already drawn in skin. The tape is
// placed for a fist's knuckles; an open hand would wear it over its fingers.
void HandExtras(Surface& hand, const PartCanvas& pc, float s, const FistStyle& style, const Path& fingers,
                bool knuckles)
{
    // The layers go on in a fixed order: glove, then tape, then cuff. Each may overlap the one
    // before, so a cuff stays visible over a glove.
    if (style.glove) {
        if (style.fingerless) {
            // The glove stops 0.95 * s below the top of the hand, at -0.096 for s = 0.08. The tape
            // starts from the same height, so the two meet when both are worn.
            Path gloveRegion = pc.BoxPath({-3, -0.02f - 0.95f * s}, {3, 0.2f}, 0);
            hand.Fill(gloveRegion, *style.glove);
        } else {
            // A full glove covers the finger lines already drawn on the skin, so they are painted
            // again in the glove's own ink.
            hand.Fill(*style.glove);
            hand.Paint(fingers, style.glove->ink);
        }
    }
    if (style.wrap && knuckles)
        hand.Fill(Below(pc, -0.02f - 0.95f * s, 0.15f), *style.wrap);
    // The length counts from 0.015 above the joint, where the wrist capsule begins: the default
    // 0.05 puts the cuff's edge at -0.035.
    if (style.cuff)
        hand.Fill(Above(pc, -style.cuffLength + 0.015f, 0.1f), *style.cuff);
}

} // namespace

// Everything scales with s, roughly half the fist's width, except the wrist, which follows wristR
// to match the forearm. For s = 0.08 the box runs from -0.02 down to -0.16. The wrist capsule
// reaches past the top of the box, so hand and wrist join without a notch.
Surface DrawFist(PartCanvas& pc, float s, float wristR, const FistStyle& style)
{
    const float top = -0.02f;
    const float bottom = top - 1.75f * s;
    Path outline = pc.CapsulePath({0, 0.015f}, {0, -0.05f}, 0.9f * wristR, 0.9f * wristR);
    outline.Append(pc.BoxPath({-0.95f * s, bottom}, {s, top}, 0.5f * s));
    // The thumb lies along the front, pointing down the first finger.
    outline.Append(
        pc.CapsulePath({0.72f * s, top - 0.45f * s}, {0.62f * s, top - 1.25f * s}, 0.36f * s, 0.3f * s));
    Surface hand(pc, Shape::FromPath(outline, pc.L(2.0f * s)), style.skin.ink);
    hand.Fill(style.skin);

    // The curled fingers, seen from the palm side: rows along the back, knuckles at the bottom.
    Path fingers;
    // Three lines split the hand's height into four fingers. With s = 0.08 they lie near y =
    // -0.062, -0.094 and -0.126.
    for (const float t : {0.3f, 0.53f, 0.76f}) {
        const float y = top - 1.75f * s * t;
        fingers.Append(pc.LinePath({{-0.98f * s, y + 0.06f * s}, {-0.18f * s, y - 0.04f * s}}, 0.11f * s));
    }
    fingers.Append(pc.LinePath({{-0.18f * s, top - 0.35f * s}, {-0.2f * s, bottom + 0.25f * s}}, 0.11f * s));
    hand.Paint(fingers, style.skin.ink);
    // The thumb's edge.
    hand.Paint(pc.LinePath({{0.3f * s, top - 0.5f * s}, {0.3f * s, top - 1.35f * s}}, 0.1f * s),
               style.skin.ink);
    HandExtras(hand, pc, s, style, fingers, true);
    return hand;
}

// Built like the fist but longer: the fingertips reach 2.45 * s below the top, against 1.75 * s
// for a fist, so the picture needs more room downwards.
Surface DrawOpenHand(PartCanvas& pc, float s, float wristR, const FistStyle& style)
{
    const float top = -0.02f;
    Path outline = pc.CapsulePath({0, 0.015f}, {0, -0.05f}, 0.9f * wristR, 0.9f * wristR);
    outline.Append(pc.BoxPath({-0.85f * s, top - 1.15f * s}, {0.85f * s, top}, 0.4f * s));
    outline.Append(pc.BlobPath({{-0.9f * s, top - 0.9f * s},
                                {0.85f * s, top - 0.9f * s},
                                {0.8f * s, top - 2.2f * s},
                                {0.1f * s, top - 2.45f * s},
                                {-0.85f * s, top - 2.15f * s}}));
    outline.Append(
        pc.CapsulePath({0.55f * s, top - 0.35f * s}, {1.2f * s, top - 1.05f * s}, 0.3f * s, 0.24f * s));
    Surface hand(pc, Shape::FromPath(outline, pc.L(1.8f * s)), style.skin.ink);
    hand.Fill(style.skin);
    Path fingers;
    for (const float x : {-0.4f, 0.0f, 0.38f})
        fingers.Append(
            pc.LinePath({{x * s, top - 1.25f * s}, {x * s + 0.02f * s, top - 2.1f * s}}, 0.1f * s));
    hand.Paint(fingers, style.skin.ink);
    // Passing false leaves out the tape even when the style has one; glove and cuff still apply.
    HandExtras(hand, pc, s, style, fingers, false);
    return hand;
}

// The ground lies kAnkleHeight below the joint: 0.96 - 0.03 - 0.42 - 0.42 = 0.09, so g is -0.09.
// The shaft argument is the height of the boot's top edge relative to the ankle, and it must lie
// above g + 0.03, where the shaft begins.
Shape BootShape(const PartCanvas& pc, const FigureBuild& b, float shaft)
{
    const float g = -kAnkleHeight;
    // Slightly wider than the ankle, so the boot encloses the shin's end.
    const float r = b.ankleR + 0.012f;
    Path p = pc.BoxPath({-b.heel, g}, {b.toe, g + 0.065f}, 0.032f);
    p.Append(pc.BlobPath({{-b.heel, g + 0.02f},
                          {b.toe * 0.75f, g + 0.02f},
                          {b.toe * 0.45f, g + 0.1f},
                          {0.02f, g + 0.13f},
                          {-b.heel, g + 0.11f}}));
    p.Append(pc.BoxPath({-r, g + 0.03f}, {r, shaft}, 0.02f));
    return Shape::FromPath(std::move(p), pc.L(0.1f));
}

// Lower than the boot: the instep tops out at 0.11 above the ground instead of 0.13, and a narrow
// ankle capsule replaces the shaft.
Shape ShoeShape(const PartCanvas& pc, const FigureBuild& b)
{
    const float g = -kAnkleHeight;
    Path p = pc.BoxPath({-b.heel, g}, {b.toe + 0.01f, g + 0.055f}, 0.027f);
    p.Append(pc.BlobPath({{-b.heel, g + 0.02f},
                          {b.toe * 0.8f, g + 0.02f},
                          {b.toe * 0.45f, g + 0.085f},
                          {0.02f, g + 0.11f},
                          {-b.heel, g + 0.1f}}));
    p.Append(pc.CapsulePath({0, 0.02f}, {0, g + 0.06f}, 0.8f * b.ankleR, 0.8f * b.ankleR));
    return Shape::FromPath(std::move(p), pc.L(0.09f));
}

Shape BareFootShape(const PartCanvas& pc, const FigureBuild& b)
{
    const float g = -kAnkleHeight;
    Path p = pc.CapsulePath({0, 0.03f}, {-0.01f, g + 0.045f}, 0.85f * b.ankleR, 0.045f);
    // Each end's radius about equals its height above the ground, so heel and toes both rest on
    // it.
    p.Append(pc.CapsulePath({-b.heel + 0.035f, g + 0.035f}, {b.toe - 0.03f, g + 0.026f}, 0.035f, 0.027f));
    p.Append(pc.BlobPath({{-b.heel + 0.01f, g + 0.01f},
                          {b.toe - 0.02f, g + 0.005f},
                          {b.toe * 0.5f, g + 0.075f},
                          {0.0f, g + 0.1f},
                          {-b.heel + 0.02f, g + 0.07f}}));
    return Shape::FromPath(std::move(p), pc.L(0.075f));
}

// Works only on a surface drawn around the ankle joint. The default thickness puts the strip's top
// at -0.09 + 0.025 = -0.065.
void Sole(Surface& s, const PartCanvas& pc, const Material& m, float thickness)
{
    s.Fill(Below(pc, -kAnkleHeight + thickness), m);
}

// The points run from the lower back up the front, over the shoulders and down the back; keep that
// order or the outline crosses itself. It starts 0.16 below the waist joint to overlap the pelvis
// when the torso bends. The belly counts in full at its middle and only partly above and below:
// the wrestler reaches 0.23 + 0.09 + 0.01 = 0.33 there.
Path TorsoPath(const PartCanvas& pc, const FigureBuild& b)
{
    const float c = b.chest;
    const float w = b.waist;
    const float sy = b.shoulderY;
    const float ny = b.neckY;
    const float k = b.belly;
    // Seen three-quarters from the front: the chest and belly lead, the
    // shoulders slope down from the neck, the back curves in at the waist.
    return pc.BlobPath({{-w - 0.01f, -0.16f},
                        {w + 0.6f * k + 0.01f, -0.16f},
                        {w + k + 0.01f, 0.04f},
                        {w + k + 0.005f, 0.14f},
                        {c + 0.4f * k + 0.01f, sy - 0.22f},
                        {c + 0.04f, sy - 0.09f},
                        {c + 0.01f, sy + 0.03f},
                        {0.55f * c, sy + 0.07f},
                        {0.08f, ny + 0.0f},
                        {-0.08f, ny + 0.03f},
                        {-0.55f * c, sy + 0.09f},
                        {-c - 0.02f, sy + 0.05f},
                        {-c - 0.04f, sy - 0.1f},
                        {-c + 0.01f, sy - 0.3f},
                        {-w - 0.025f, 0.08f}});
}

Path PelvisPath(const PartCanvas& pc, const FigureBuild& b, float top, float bottom)
{
    // As wide as the waist where it meets the torso, flaring over the thighs' joints.
    const float front = std::max(b.hip, b.legXB + b.thighR + 0.01f);
    // legXF is negative, so subtracting it adds the near thigh's distance behind the hip. Taking
    // the larger value keeps the thigh's top covered even when the leg is thicker than the hip
    // allows.
    const float back = std::max(b.hip, b.thighR - b.legXF + 0.01f);
    const float w = b.waist;
    return pc.BlobPath({{-w - 0.01f, top + 0.01f},
                        {w + 0.6f * b.belly + 0.01f, top + 0.01f},
                        {front + 0.015f, 0.0f},
                        {front + 0.01f, bottom + 0.01f},
                        {0.005f, bottom - 0.02f},
                        {-back - 0.01f, bottom + 0.01f},
                        {-back - 0.015f, 0.0f}});
}

// Adding the skull's own radius keeps its lowest point 0.055 above the neck joint whatever the
// head's size; the hero's centre comes to 0.183.
vec2 HeadCentre(const FigureBuild& b) { return {0.015f, 0.055f + b.head.y}; }

Path SkullPath(const PartCanvas& pc, const FigureBuild& b, float jaw)
{
    const vec2 c = HeadCentre(b);
    const vec2 r = b.head;
    Path p = pc.EllipsePath(c, r);
    // Only this ellipse takes the jaw factor. At 1 its bottom is level with the skull's (0.42 +
    // 0.58 = 1 radius down); at 1.1 the chin drops to about 1.06.
    p.Append(pc.EllipsePath(c + vec2{0.32f * r.x, -0.42f * r.y}, vec2{0.72f * r.x, 0.58f * r.y} * jaw));
    p.Append(pc.EllipsePath(c + vec2{0.96f * r.x, -0.1f * r.y}, {0.2f * r.x, 0.19f * r.y}));
    return p;
}

// Measured from the waist joint through neckY, so it belongs on the torso's canvas, not the
// head's.
void DrawNeck(PartCanvas& pc, const FigureBuild& b, const Material& skin)
{
    Surface neck(pc,
                 pc.Capsule({0.005f, b.neckY - 0.06f}, {0.012f, b.neckY + 0.07f}, b.neckR, b.neckR * 0.95f),
                 skin.ink);
    neck.Fill(skin);
    neck.Shadow(pc.BoxPath({-1, b.neckY + 0.02f}, {1, b.neckY + 0.2f}, 0), skin);
}

void DrawEar(PartCanvas& pc, const FigureBuild& b, const Material& skin)
{
    const vec2 c = HeadCentre(b) + vec2{-0.2f * b.head.x, -0.1f * b.head.y};
    Surface ear(pc, pc.Ellipse(c, {0.2f * b.head.x, 0.27f * b.head.y}, 0.15f), skin.ink);
    ear.Fill(skin);
    ear.Paint(pc.QuadPath(c + vec2{0.05f * b.head.x, 0.14f * b.head.y}, c + vec2{-0.12f * b.head.x, 0.0f},
                          c + vec2{0.04f * b.head.x, -0.14f * b.head.y}, 0.008f),
              skin.ink);
}

// Paints straight onto the canvas rather than through a Surface, so the head has to be drawn
// first. Positions are fractions of the skull's radii, which keeps the face in proportion on every
// build. White, pupil and highlight must stay in this order, each covering part of the last.
void DrawFace(PartCanvas& pc, const FigureBuild& b, const FaceStyle& f, const Material& skin)
{
    Canvas& c = pc.canvas();
    const vec2 h = HeadCentre(b);
    const vec2 r = b.head;
    const vec2 eye = h + vec2{0.55f * r.x, 0.03f * r.y};
    if (f.whites)
        c.Fill(pc.EllipsePath(eye, {0.2f * r.x, 0.16f * r.y}, 0.1f), Hex(0xFAF6EEFF));
    c.Fill(pc.EllipsePath(eye + vec2{0.07f * r.x, -0.005f}, {0.1f * r.x, 0.14f * r.y}), kInk);
    c.Fill(pc.EllipsePath(eye + vec2{0.1f * r.x, 0.05f * r.y}, {0.03f * r.x, 0.035f * r.y}), Hex(0xFFFFFFFF));
    // The brow: thick, low over the eye.
    const vec2 b0 = h + vec2{0.26f * r.x, 0.3f * r.y};
    // The default tilt of -0.25 lowers the front end from 0.3 to 0.15 of the skull's radius,
    // giving the frown.
    const vec2 b1 = h + vec2{0.86f * r.x, (0.3f + f.browTilt * 0.6f) * r.y};
    c.Fill(pc.TaperPath({b0, 0.5f * (b0 + b1) + vec2{0, 0.03f * r.y}, b1}, f.browWidth * 1.1f,
                        f.browWidth * 0.8f),
           f.brow);
    // The nose's underside and a mouth.
    c.Fill(pc.QuadPath(h + vec2{0.98f * r.x, -0.22f * r.y}, h + vec2{0.93f * r.x, -0.3f * r.y},
                       h + vec2{0.84f * r.x, -0.28f * r.y}, 0.008f),
           skin.ink);
    const vec2 m0 = h + vec2{0.58f * r.x, -0.56f * r.y};
    // Width moves only the front corner: at 1 the mouth runs from 0.58 to 0.88 of the radius.
    const vec2 m1 = h + vec2{(0.58f + 0.3f * f.mouthWidth) * r.x, -0.54f * r.y};
    if (f.mouthOpen) {
        c.Fill(pc.EllipsePath(0.5f * (m0 + m1), {0.15f * r.x * f.mouthWidth, 0.09f * r.y}), Hex(0x5A1E22FF));
    } else {
        c.Fill(pc.QuadPath(m0, 0.5f * (m0 + m1) + vec2{0, 0.02f * r.y}, m1, 0.009f), Darken(skin.base, 0.6f));
    }
}

} // namespace content::art::kit
