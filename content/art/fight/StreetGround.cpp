// The ground: the back pavement, the road, the kerbs, the front pavement,
// and what stands on them (lamp posts, a hydrant, a sign board, litter).

#include "content/Math.h"
#include "content/art/fight/Street.h"
#include "content/art/paint/Noise.h"
#include "content/art/paint/Patterns.h"
#include "content/art/paint/StrokeFont.h"

#include <cmath>

namespace content::art::street {
namespace {

using glm::vec2;
using P = StagePainter;

// The shared palette, written as red, green, blue, alpha bytes with alpha at full. Translucent
// uses set their alpha with WithAlpha at the call, and edges and faces are derived with Lighten,
// Darken and Mix, so changing a colour here carries its highlights and shadows along.
const Color kInk = Hex(0x1E1A22FF);
const Color kSlab = Hex(0xB3ADA2FF);
const Color kJoint = Hex(0x85807AFF);
const Color kKerb = Hex(0xC4C0B6FF);
const Color kAsphalt = Hex(0x55565CFF);
const Color kPaint = Hex(0xE6E2D4FF);

// Takes the edge off the grit of a noise texture (a 3 x 3 average): seen
// close up it should read as worn stone, not as noise. The band is opaque.
void Soften(Canvas& c, const IRect& area)
{
    // Clipped to the canvas first, because the loops below write through raw row pointers. A box
    // under three pixels either way has no pixel with a full set of neighbours and is left as it
    // is.
    const IRect box = area.Intersect(c.target().bounds());
    if (box.w < 3 || box.h < 3)
        return;
    // The averages read from this crop while the results go to the canvas. Reading the canvas
    // itself would feed pixels already softened into the sums of their neighbours. The crop counts
    // from its own corner, hence box.x and box.y on the writing side only. The outermost ring of
    // pixels keeps its grit.
    const Bitmap src = c.target().Crop(box);
    for (int y = 1; y < box.h - 1; ++y) {
        const Rgba8* rows[3] = {src.Row(y - 1), src.Row(y), src.Row(y + 1)};
        Rgba8* out = c.target().Row(box.y + y) + box.x;
        for (int x = 1; x < box.w - 1; ++x) {
            int r = 0, g = 0, b = 0;
            for (const Rgba8* row : rows)
                for (int dx = -1; dx <= 1; ++dx) {
                    r += row[x + dx].r;
                    g += row[x + dx].g;
                    b += row[x + dx].b;
                }
            // The largest sum is 9 * 255 = 2295, and 2295 / 9 = 255, so the result fits a byte
            // without a clamp.
            out[x] = {static_cast<std::uint8_t>(r / 9), static_cast<std::uint8_t>(g / 9),
                      static_cast<std::uint8_t>(b / 9), 255};
        }
    }
}

// Paving slabs: noise-textured stone, each slab a shade of its own, with
// joints; rows given by their top edges, each row half a slab along.
void Paving(StagePainter& p, float yTop, float yBottom, const float* rows, int rowCount, float slabWidth,
            std::uint32_t seed)
{
    // The steps build on each other: grit, softening, a tone per slab, then the joints. The joints
    // come last so that neither the averaging nor the tones touch their edges. The values in rows
    // must descend, since a row ends where the next begins and the last one ends at yBottom.
    Canvas& c = p.street();
    const IRect band = P::Band(yTop, yBottom);
    DrawAsphalt(c, band, kSlab, seed); // fine grit and soft patches: worn stone
    Soften(c, band);
    const Noise n(seed);
    // The slab width is rounded so that a whole number of slabs fills one picture, which lets the
    // pattern repeat without a cut slab. In a picture 12 units wide, 0.7 gives 17.14, so 17 slabs
    // of about 0.706. The width asked for must round to at least one slab, because the count is
    // used as a divisor.
    const int slabs = static_cast<int>(std::lround(kStagePictureWidth / slabWidth));
    const float w = kStagePictureWidth / static_cast<float>(slabs);
    const IRect box = band.Intersect(c.target().bounds());
    for (int r = 0; r < rowCount; ++r) {
        const float y0 = rows[r];
        const float y1 = r + 1 < rowCount ? rows[r + 1] : yBottom;
        const float shift = static_cast<float>(r % 2) * 0.5f * w;
        // Shade the row's slabs pixel by pixel: far cheaper than a fill per slab.
        for (int y = std::max(box.y, P::Row(y0)); y < std::min(box.bottom(), P::Row(y1)); ++y) {
            Rgba8* out = c.target().Row(y);
            for (int x = box.x; x < box.right(); ++x) {
                // From the centre of the pixel back to picture units, less the row's shift, so
                // that whole multiples of w fall exactly where the joints are drawn below.
                const float u = (static_cast<float>(x) + 0.5f) / P::kPixelsPerUnit + P::kLayerLeft - shift;
                const int i = static_cast<int>(std::floor(u / w));
                // The remainder of a negative number is negative in C++, so it is lifted and taken
                // again. With 20 slabs, i = -1 gives -1, then 19: the slab left of the picture's
                // start has the tone of the picture's last one.
                const int k = ((i % slabs) + slabs) % slabs;
                // The tone is a factor in 256ths. A cell of 0.75 gives 256 + 10 = 266, which turns
                // a channel of 200 into 207. Bright stone can pass 255 this way, hence the clamp
                // before the value is cut to a byte.
                const int tone = 256 + static_cast<int>((n.Cell(k, r) - 0.5f) * 40.0f);
                out[x] = {static_cast<std::uint8_t>(std::min(255, out[x].r * tone / 256)),
                          static_cast<std::uint8_t>(std::min(255, out[x].g * tone / 256)),
                          static_cast<std::uint8_t>(std::min(255, out[x].b * tone / 256)), 255};
            }
        }
        // Starts one picture to the left of the row's shift, so the part of the layer before u = 0
        // gets its joints too.
        for (int i = -slabs; shift + static_cast<float>(i) * w < P::kLayerRight; ++i) {
            const float u = shift + static_cast<float>(i) * w;
            c.Fill(P::Box(u - 0.006f, y0, u + 0.006f, y1), WithAlpha(kJoint, 0.8f));
        }
        // The dark joint along the row's top edge reaches 0.005 above it, onto whatever lies
        // there. The pale line just below it reads as the lit lip of the slab.
        c.Fill(P::Box(P::kLayerLeft, y0 + 0.005f, P::kLayerRight, y0 - 0.008f), WithAlpha(kJoint, 0.85f));
        c.Fill(P::Box(P::kLayerLeft, y0 - 0.008f, P::kLayerRight, y0 - 0.016f), Color{1, 1, 1, 0.12f});
    }
}

void BackPavement(StagePainter& p)
{
    // Two rows, parted at -0.5: the first runs from the wall's foot down to there, the second from
    // there to the kerb.
    const float rows[] = {kWallBase, -0.5f};
    Paving(p, kWallBase, kBackKerbTop, rows, 2, 0.6f, 71);
}

void Road(StagePainter& p)
{
    // Only the bare asphalt is softened. Gutters, dashes and lines are painted after that,
    // otherwise the averaging would smear their edges as well.
    Canvas& c = p.street();
    DrawAsphalt(c, P::Band(kBackKerbFace, kRoadFront), kAsphalt, 83);
    Soften(c, P::Band(kBackKerbFace, kRoadFront));
    // Darker gutters along both kerbs, where water runs and the oil sits.
    c.Fill(P::Box(P::kLayerLeft, kBackKerbFace, P::kLayerRight, kBackKerbFace - 0.1f),
           Paint::Linear(P::P(0, kBackKerbFace), P::P(0, kBackKerbFace - 0.1f), WithAlpha(kInk, 0.35f),
                         WithAlpha(kInk, 0.0f)));
    // The mirror of the back gutter: the gradient runs from clear to dark, so that the dark end
    // again lies against the kerb.
    c.Fill(P::Box(P::kLayerLeft, kRoadFront + 0.12f, P::kLayerRight, kRoadFront),
           Paint::Linear(P::P(0, kRoadFront + 0.12f), P::P(0, kRoadFront), WithAlpha(kInk, 0.0f),
                         WithAlpha(kInk, 0.3f)));
    // Worn centre dashes, ten to a picture, and the thin edge lines.
    const Noise wear(19);
    // Counts from -3 to 10, which places dashes from u = -3.35 to u = 12.25, so the layer's
    // margins on both sides of the picture are covered as well.
    for (int i = -3; i < 11; ++i) {
        const float u = 0.25f + 1.2f * static_cast<float>(i);
        Mask dash =
            c.MaskOf(Path::RoundedRect(P::P(u, kCentreLine + 0.028f), {P::S(0.7f), P::S(0.056f)}, 2.0f));
        // Wears the paint by thinning the mask before it is filled: a noise value of 0.5 leaves
        // 0.55 + 0.225 = 0.775 of the coverage. Taking x modulo kWidth gives pixels one picture
        // width apart the same wear. The mask's rows count from its own left bound, hence the
        // subtraction in the index.
        for (int y = dash.bounds().y; y < dash.bounds().bottom(); ++y)
            for (int x = dash.bounds().x; x < dash.bounds().right(); ++x)
                dash.Row(y)[x - dash.bounds().x] *=
                    0.55f + 0.45f * wear.Value(static_cast<float>(x % P::kWidth) * 0.25f, y * 0.25f);
        c.FillMask(dash, WithAlpha(kPaint, 0.85f));
    }
    // The edge lines stand just clear of the gutters: the back gutter ends 0.1 from its kerb and
    // this line begins at 0.13, while the front gutter ends at 0.12 and its line begins at 0.125.
    c.Fill(P::Box(P::kLayerLeft, kBackKerbFace - 0.13f, P::kLayerRight, kBackKerbFace - 0.15f),
           WithAlpha(kPaint, 0.35f));
    c.Fill(P::Box(P::kLayerLeft, kRoadFront + 0.15f, P::kLayerRight, kRoadFront + 0.125f),
           WithAlpha(kPaint, 0.35f));
}

// Cracks, patches, a manhole, a drain: the road's own history.
void RoadMarks(StagePainter& p, float du)
{
    // Each position below adds du, the shift handed in by Wrapped. A mark that left it out would
    // stay put while the rest of the set moved.
    Canvas& c = p.street();
    // A patch of newer, darker asphalt.
    c.Fill(Path::RoundedRect(P::P(3.1f + du, -1.12f), {P::S(1.1f), P::S(0.26f)}, 6),
           WithAlpha(Darken(kAsphalt, 0.25f), 0.55f));
    // A manhole cover seen from low down: a flat ellipse with its ribs.
    const vec2 m = P::P(8.7f + du, -1.78f);
    const vec2 r{P::S(0.36f), P::S(0.1f)};
    // A dark rim, painted first so that the cover hides its middle. It is moved down 2 pixels and
    // grown by 2 in height, so its top is level with the cover's while 4 pixels show below it,
    // which sets the cover into the road.
    c.Fill(Path::Ellipse(m + vec2{0, 2}, r + vec2{4, 2}), WithAlpha(kInk, 0.5f));
    c.Fill(Path::Ellipse(m, r), Hex(0x4A4A4EFF));
    c.Fill(Path::Ellipse(m, r * 0.82f), Hex(0x5A5A5EFF));
    // Seven ribs, 0.07 apart. The outer ones end 0.222 from the centre, well inside the cover's
    // half width of 0.36.
    for (int i = -3; i <= 3; ++i)
        c.Fill(P::Box(8.7f + du + 0.07f * i - 0.012f, -1.72f, 8.7f + du + 0.07f * i + 0.012f, -1.84f),
               Hex(0x48484CFF));
    // Cracks.
    const std::array<vec2, 5> crack{P::P(0.6f + du, -1.0f), P::P(0.8f + du, -1.08f), P::P(0.95f + du, -1.05f),
                                    P::P(1.2f + du, -1.16f), P::P(1.35f + du, -1.14f)};
    c.Fill(Path::Stroke(crack, 1.6f), WithAlpha(kInk, 0.5f));
    const std::array<vec2, 4> crack2{P::P(6.2f + du, -1.9f), P::P(6.45f + du, -1.84f), P::P(6.6f + du, -1.9f),
                                     P::P(6.9f + du, -1.86f)};
    c.Fill(Path::Stroke(crack2, 1.6f), WithAlpha(kInk, 0.45f));
    // The bus stop's box and its letters, painted flat on the road and worn.
    const Color yellow = WithAlpha(Hex(0xE2BE4AFF), 0.45f);
    const float bu = 0.35f + du;
    const float y0 = kRoadFront + 0.15f;
    const float y1 = kRoadFront + 0.5f;
    c.Stroke(P::Box(bu, y0, bu + 2.8f, y1), 3.0f, yellow);
    const float h = P::S(0.3f);
    const vec2 at = P::P(bu + 1.4f, 0.5f * (y0 + y1));
    // The text is laid out from its top left corner, so its width is measured first and half of it
    // taken off to centre it in the box.
    const float tw = StrokeTextWidth("BUS STOP", h);
    // Squashed to about a third of its height around its own centre, so it lies flat on the road
    // and stays centred: 0.3 becomes 0.102 in a box 0.35 deep. The stroke comes after the scaling,
    // so the lines keep an even thickness.
    const Path letters =
        StrokeTextPath("BUS STOP", {at.x - 0.5f * tw, at.y - 0.5f * h}, h).Scaled({1.0f, 0.34f}, at);
    c.Stroke(letters, 4.0f, yellow);
    // A storm drain in the front gutter.
    const float g = 5.3f + du;
    c.Fill(P::Box(g, kRoadFront + 0.07f, g + 0.55f, kRoadFront + 0.005f), Hex(0x2C2C30FF));
    // A bar is 0.02 wide and starts before g + 0.53, so it ends within the drain's 0.55.
    for (float u = g + 0.03f; u < g + 0.53f; u += 0.05f)
        c.Fill(P::Box(u, kRoadFront + 0.065f, u + 0.02f, kRoadFront + 0.01f), Hex(0x6A6A6EFF));
}

void Kerbs(StagePainter& p)
{
    // Kerbs has to follow Road and come before FrontPavement. Its dark contact lines reach a
    // little way onto the asphalt, which would cover them if it were laid later, and the first
    // joint of the front paving reaches 0.005 up onto the kerb's top.
    Canvas& c = p.street();
    // Back kerb: its top, then its face toward us, lit; one joint every 0.75.
    c.Fill(P::Box(P::kLayerLeft, kBackKerbTop, P::kLayerRight, kRoadBackY), Mix(kKerb, kSlab, 0.3f));
    c.Fill(P::Box(P::kLayerLeft, kBackKerbTop, P::kLayerRight, kBackKerbTop - 0.012f), Color{1, 1, 1, 0.2f});
    c.Fill(P::Box(P::kLayerLeft, kRoadBackY, P::kLayerRight, kBackKerbFace),
           Paint::Linear(P::P(0, kRoadBackY), P::P(0, kBackKerbFace), Lighten(kKerb, 0.1f),
                         Darken(kKerb, 0.12f)));
    c.Fill(P::Box(P::kLayerLeft, kBackKerbFace + 0.006f, P::kLayerRight, kBackKerbFace - 0.006f),
           WithAlpha(kInk, 0.5f));
    // Begins a picture's width to the left to cover the layer's margin. The step of 0.75 goes 16
    // times into a width of 12, so the joints fall in the same places in each repeat; another step
    // should divide the width evenly too.
    for (float u = 0.3f - kStagePictureWidth; u < P::kLayerRight; u += 0.75f)
        c.Fill(P::Box(u, kBackKerbTop, u + 0.012f, kBackKerbFace), WithAlpha(kJoint, 0.9f));
    // Front kerb: the top of a granite stone, rounded toward the road.
    c.Fill(P::Box(P::kLayerLeft, kRoadFront, P::kLayerRight, kFrontKerbBack),
           Paint::Linear(P::P(0, kRoadFront), P::P(0, kFrontKerbBack),
                         {{0.0f, Lighten(kKerb, 0.25f)}, {0.3f, kKerb}, {1.0f, Darken(kKerb, 0.08f)}}));
    c.Fill(P::Box(P::kLayerLeft, kRoadFront + 0.008f, P::kLayerRight, kRoadFront - 0.004f),
           WithAlpha(kInk, 0.55f));
    for (float u = 0.1f - kStagePictureWidth; u < P::kLayerRight; u += 1.0f)
        c.Fill(P::Box(u, kRoadFront, u + 0.014f, kFrontKerbBack), WithAlpha(kJoint, 0.9f));
}

void FrontPavement(StagePainter& p)
{
    // Rows of slabs growing deeper toward the eye.
    const float rows[] = {kFrontKerbBack, -2.5f, -2.92f, -3.5f};
    // Slabs 1.0 wide against 0.6 on the back pavement, as they are nearer the eye. The other seed
    // keeps the two pavements from sharing their pattern of tones.
    Paving(p, kFrontKerbBack, P::kBottom, rows, 4, 1.0f, 97);
    Canvas& c = p.street();
    // A thin shade behind the kerb. It has to follow Paving, which writes its slab pixels as
    // opaque and would wipe it out.
    c.Fill(P::Box(P::kLayerLeft, kFrontKerbBack, P::kLayerRight, kFrontKerbBack - 0.05f),
           Paint::Linear(P::P(0, kFrontKerbBack), P::P(0, kFrontKerbBack - 0.05f), WithAlpha(kInk, 0.25f),
                         WithAlpha(kInk, 0.0f)));
    // The foot of the picture darkens: the frame's edge, out of the way.
    c.Fill(P::Box(P::kLayerLeft, -3.2f, P::kLayerRight, P::kBottom),
           Paint::Linear(P::P(0, -3.2f), P::P(0, P::kBottom), WithAlpha(kInk, 0.0f), WithAlpha(kInk, 0.45f)));
}

// ------------------------------------------------------------ things

void LampPost(StagePainter& p, float u)
{
    // Posts go on the front layer, not on the street layer that holds the ground. Here u is the
    // middle of the shaft, and the arm carries the lantern to the right of it.
    Canvas& c = p.front();
    const Color iron = Hex(0x2E3A36FF);
    const Color lit = Lighten(iron, 0.22f);
    const float y0 = kLampBaseY;
    // Base, shaft, collar, the arm and the lantern.
    c.Fill(Path::RoundedRect(P::P(u - 0.07f, y0 + 0.24f), {P::S(0.14f), P::S(0.24f)}, 3), iron);
    c.Fill(P::Box(u - 0.045f, y0 + 0.24f, u + 0.045f, y0 + 0.3f), lit);
    // The shaft ends 0.1 below the head's height and the arm starts at 0.15 below it, so the two
    // overlap by 0.05 and leave no gap at the bend.
    c.Fill(P::Box(u - 0.028f, y0 + 0.3f, u + 0.028f, kLampHeadY - 0.1f), iron);
    c.Fill(P::Box(u - 0.016f, y0 + 0.3f, u - 0.004f, kLampHeadY - 0.1f), lit);
    c.Fill(P::Box(u - 0.04f, 1.3f, u + 0.04f, 1.36f), lit);
    Path arm;
    arm.MoveTo(P::P(u, kLampHeadY - 0.15f))
        .QuadTo(P::P(u, kLampHeadY + 0.08f), P::P(u + 0.3f, kLampHeadY + 0.06f));
    // The control point stands straight above the start, so the arm leaves the shaft upright
    // before it curves over to the right.
    c.Fill(Path::QuadStroke(P::P(u, kLampHeadY - 0.15f), P::P(u, kLampHeadY + 0.08f),
                            P::P(u + 0.3f, kLampHeadY + 0.06f), P::S(0.028f)),
           iron);
    // The lantern hangs 0.32 to the right of the post. LampShadow, ShadeGround and LightStreet
    // repeat that number for the shadow and the light, so they have to change with it.
    const vec2 head = P::P(u + 0.32f, kLampHeadY + 0.04f);
    // These offsets are in pixels, where down is positive: the narrow edge at -0.05 is the top of
    // the hood and the wide one at +0.03 its rim.
    const std::array<vec2, 4> hood{
        head + vec2{-P::S(0.13f), P::S(0.03f)}, head + vec2{-P::S(0.05f), -P::S(0.05f)},
        head + vec2{P::S(0.05f), -P::S(0.05f)}, head + vec2{P::S(0.13f), P::S(0.03f)}};
    c.Fill(Path::Polygon(hood), iron);
    c.Fill(Path::Ellipse(head + vec2{0, P::S(0.035f)}, {P::S(0.1f), P::S(0.025f)}), Hex(0xD8D4C4FF));
}

void Hydrant(StagePainter& p, float u)
{
    // Light comes from the left here: the dark strip lies on the right of the body and the pale
    // one on the left. The crosspiece, 0.22 wide, is painted after the body so that it crosses in
    // front and sticks out on both sides.
    Canvas& c = p.front();
    const Color red = Hex(0xB8402EFF);
    const Color dark = Darken(red, 0.3f);
    const float y = kHydrantY;
    c.Fill(Path::RoundedRect(P::P(u - 0.08f, y + 0.03f), {P::S(0.16f), P::S(0.04f)}, 2), dark);
    c.Fill(Path::RoundedRect(P::P(u - 0.06f, y + 0.36f), {P::S(0.12f), P::S(0.34f)}, 3), red);
    c.Fill(P::Box(u + 0.02f, y + 0.35f, u + 0.06f, y + 0.03f), dark);
    // A half disc standing on the body's top edge. It brings the hydrant to 0.36 + 0.065 = 0.425,
    // close to the 0.42 its shadow is cast with in kCasters.
    c.Fill(Path::Pie(P::P(u, y + 0.36f), P::S(0.065f), kPi, kPi), red);
    c.Fill(P::Box(u - 0.075f, y + 0.36f, u + 0.075f, y + 0.33f), dark);
    c.Fill(Path::RoundedRect(P::P(u - 0.11f, y + 0.27f), {P::S(0.22f), P::S(0.06f)}, 3), red);
    c.Fill(Path::Circle(P::P(u, y + 0.2f), P::S(0.03f)), dark);
    c.Fill(P::Box(u - 0.045f, y + 0.35f, u - 0.025f, y + 0.06f), Color{1, 1, 1, 0.25f});
}

// The cafe's chalk board on the pavement.
void SignBoard(StagePainter& p, float u)
{
    Canvas& c = p.front();
    const float y = -0.5f;
    const Color wood = Hex(0x6B4A32FF);
    const std::array<vec2, 4> frame{P::P(u - 0.16f, y), P::P(u - 0.1f, y + 0.52f), P::P(u + 0.1f, y + 0.52f),
                                    P::P(u + 0.16f, y)};
    c.Fill(Path::Polygon(frame), wood);
    const std::array<vec2, 4> board{P::P(u - 0.12f, y + 0.05f), P::P(u - 0.08f, y + 0.47f),
                                    P::P(u + 0.08f, y + 0.47f), P::P(u + 0.12f, y + 0.05f)};
    c.Fill(Path::Polygon(board), Hex(0x2C3430FF));
    for (int i = 0; i < 4; ++i)
        c.Fill(P::Box(u - 0.07f + 0.01f * (i % 2), y + 0.38f - 0.08f * i, u + 0.06f - 0.02f * (i % 3),
                      y + 0.37f - 0.08f * i),
               Hex(0xE6E2D4C0));
}

// Crates of fruit outside the market.
void Crates(StagePainter& p, float u)
{
    Canvas& c = p.front();
    const Noise n(29);
    const std::uint32_t fruit[] = {0xE07A30FF, 0xC8302AFF, 0x7FB04AFF, 0xE8C046FF};
    // Crates 0.32 wide stand 0.34 apart, so the row spans 1.0 from u. One colour of fruit goes to
    // each crate by its index, so there can be no more crates than colours in the table.
    for (int i = 0; i < 3; ++i) {
        const float a = u + 0.34f * static_cast<float>(i);
        const float y = -0.48f;
        c.Fill(P::Box(a, y, a + 0.32f, y + 0.2f), Hex(0x9A7048FF));
        c.Fill(P::Box(a, y + 0.1f, a + 0.32f, y + 0.09f), Hex(0x6B4A32FF));
        c.Fill(P::Box(a + 0.01f, y + 0.2f, a + 0.31f, y + 0.19f), Hex(0x6B4A32FF));
        // Height varies by fruit and by crate, up from 0.23. The noise has a fixed seed, so the
        // heaps come out the same on each drawing.
        for (int k = 0; k < 6; ++k)
            c.Fill(Path::Circle(P::P(a + 0.04f + 0.048f * k, y + 0.23f + 0.02f * n.Cell(k, i)), P::S(0.032f)),
                   Hex(fruit[i]));
    }
}

// Chairs and a round table outside the cafe.
void CafeTable(StagePainter& p, float u)
{
    Canvas& c = p.front();
    const Color metal = Hex(0x2F3A34FF);
    const float y = -0.5f;
    c.Fill(Path::Ellipse(P::P(u, y + 0.42f), {P::S(0.2f), P::S(0.035f)}), metal);
    c.Fill(P::Box(u - 0.015f, y + 0.42f, u + 0.015f, y + 0.02f), metal);
    c.Fill(P::Box(u - 0.1f, y + 0.03f, u + 0.1f, y), metal);
    // Two mirrored chairs. The back is moved 0.08 by the same sign as the seat, which puts it on
    // the side away from the table, so both chairs face it.
    for (const float side : {-1.0f, 1.0f}) {
        const float a = u + side * 0.3f;
        c.Fill(P::Box(a - 0.1f, y + 0.28f, a + 0.1f, y + 0.25f), metal);
        c.Fill(P::Box(a - 0.09f, y + 0.27f, a - 0.07f, y), metal);
        c.Fill(P::Box(a + 0.07f, y + 0.27f, a + 0.09f, y), metal);
        const float back = a + side * 0.08f;
        c.Fill(P::Box(back - 0.012f, y + 0.28f, back + 0.012f, y + 0.56f), metal);
    }
}

void Litter(StagePainter& p, float du)
{
    // Litter lies on the street layer itself, on top of the slabs. DrawStreetThings therefore has
    // to run after DrawGround, whose opaque paving would bury it.
    Canvas& c = p.street();
    // A can, a paper cup, a crumpled flyer, leaves on the front pavement.
    c.Fill(Path::RoundedRect(P::P(6.6f + du, -1.94f), {P::S(0.1f), P::S(0.05f)}, 2), Hex(0xB8402EFF));
    // The can's round end: it is centred on the right edge of the body, halfway down its 0.05
    // height.
    c.Fill(Path::Ellipse(P::P(6.7f + du, -1.965f), {P::S(0.012f), P::S(0.025f)}), Hex(0xC9C6BCFF));
    c.Fill(Path::Blob(std::array<vec2, 6>{P::P(1.2f + du, -2.62f), P::P(1.28f + du, -2.58f),
                                          P::P(1.36f + du, -2.62f), P::P(1.34f + du, -2.68f),
                                          P::P(1.26f + du, -2.7f), P::P(1.19f + du, -2.67f)}),
           Hex(0xE6E2D4FF));
    const Noise n(43);
    for (int i = 0; i < 7; ++i) {
        // The second index of Cell picks a separate value for each property of a leaf (place
        // along, place down, turn, colour), so they vary independently.
        const vec2 at = P::P(9.3f + du + 0.9f * n.Cell(i, 0), -2.4f - 0.9f * n.Cell(i, 1));
        c.Fill(Path::Ellipse(at, {P::S(0.05f), P::S(0.02f)}, n.Cell(i, 2) * 3.0f),
               Mix(Hex(0xA8642EFF), Hex(0xC8A040FF), n.Cell(i, 3)));
    }
    // A drain cover in the front pavement.
    c.Fill(Path::RoundedRect(P::P(3.6f + du, -3.05f), {P::S(0.6f), P::S(0.18f)}, 3), Hex(0x5A5A5EFF));
    for (float u = 3.65f + du; u < 4.15f + du; u += 0.06f)
        c.Fill(P::Box(u, -3.07f, u + 0.025f, -3.21f), Hex(0x3A3A3EFF));
}

} // namespace

void DrawGround(StagePainter& p, const StageLight&)
{
    // The surfaces go from the back to the front, since each overlaps the edge of the one before.
    // The marks come last, on finished asphalt. The light is not used: shade and lamplight are the
    // work of ShadeGround and LightStreet.
    BackPavement(p);
    Road(p);
    Kerbs(p);
    FrontPavement(p);
    p.Wrapped(0.0f, 12.0f, [&](float du) { RoadMarks(p, du); });
}

void DrawStreetThings(StagePainter& p, const StageLight&)
{
    // The two numbers given to Wrapped bracket what the call draws: a lamp reaches from u - 0.07
    // to u + 0.45, inside -0.1 to +0.5. Widen them if a thing grows sideways.
    for (const float u : kLampU)
        p.Wrapped(u - 0.1f, u + 0.5f, [&](float du) { LampPost(p, u + du); });
    p.Wrapped(kHydrantU - 0.12f, kHydrantU + 0.12f, [&](float du) { Hydrant(p, kHydrantU + du); });
    p.Wrapped(2.9f, 3.2f, [&](float du) { SignBoard(p, 3.05f + du); });
    p.Wrapped(5.7f, 6.8f, [&](float du) { Crates(p, 5.75f + du); });
    p.Wrapped(3.5f, 4.5f, [&](float du) { CafeTable(p, 4.0f + du); });
    p.Wrapped(0.0f, 12.0f, [&](float du) { Litter(p, du); });
}

namespace {

// What throws a shadow on the ground: a foot of `width` at (u, y), `height` tall.
struct Caster
{
    float u, y, width, height;
};

constexpr Caster kCasters[] = {
    {kHydrantU, kHydrantY, 0.16f, 0.42f},
    {3.05f, -0.5f, 0.3f, 0.52f},
    {4.0f, -0.5f, 0.7f, 0.5f},
    {6.25f, -0.48f, 1.0f, 0.25f},
};

// A parallelogram: the foot's edge, and the same edge moved by reach times the height. With a
// reach of (-2, 0.5), a height of 0.5 moves it 1.0 to the left and 0.25 up the picture. A reach
// with no vertical part would leave a shape without area.
Path ShadowOf(const Caster& k, glm::vec2 reach, float du)
{
    const float u = k.u + du;
    const glm::vec2 tip = reach * k.height;
    const std::array<vec2, 4> quad{P::P(u - 0.5f * k.width, k.y), P::P(u + 0.5f * k.width, k.y),
                                   P::P(u + 0.5f * k.width + tip.x, k.y + tip.y),
                                   P::P(u - 0.5f * k.width + tip.x, k.y + tip.y)};
    return Path::Polygon(quad);
}

// A lamp post's shadow: the shaft, then the arm and the lantern at its end.
Path LampShadow(float u, glm::vec2 reach)
{
    // The shaft follows the same rule as ShadowOf, with reach taken per unit of height. The arm is
    // not stretched by it: it runs level, so its shadow keeps the true 0.32. All parts go into one
    // path, which lets the caller cast them as a single shadow.
    const float h = kLampHeadY - kLampBaseY;
    const vec2 foot = P::P(u, kLampBaseY);
    const vec2 top = P::P(u + reach.x * h, kLampBaseY + reach.y * h);
    const std::array<vec2, 2> shaft{foot, top};
    Path shadow = Path::TaperedStroke(shaft, P::S(0.1f), P::S(0.06f));
    const vec2 head = top + vec2{P::S(0.32f), 0};
    const std::array<vec2, 2> arm{top, head};
    shadow.Append(Path::Stroke(arm, P::S(0.04f)));
    shadow.Append(Path::Ellipse(head, {P::S(0.15f), P::S(0.05f)}));
    shadow.Append(Path::Ellipse(foot, {P::S(0.09f), P::S(0.03f)}));
    return shadow;
}

// The shadow of the houses on our side of the street, behind the eye: their
// roofline falls across the front pavement (far across it at dusk).
void NearSideShadow(StagePainter& p, const StageLight& l)
{
    Canvas& c = p.lights();
    const bool dusk = l.hour == Hour::Dusk;
    const float edge = dusk ? -2.45f : -3.3f;
    const float lean = dusk ? -0.9f : 0.15f; // how far the shadow's sides lean right per unit up
    const Noise n(151);
    // One outline for the whole roofline, so neighbouring houses leave no seam of light.
    Path shade;
    float u = 0.0f;
    // Houses of random width fill exactly one picture. The last is cut to what remains: at 11 of
    // 12 units, a width of 1.6 becomes 1.0. The 0.01 of slack stops rounding from adding a sliver
    // of a house at the end.
    for (int i = 0; u < kStagePictureWidth - 0.01f; ++i) {
        const float w = std::min(0.9f + 1.4f * n.Cell(i, 0), kStagePictureWidth - u);
        const float top = edge - 0.25f * n.Cell(i, 1) + (n.Cell(i, 2) > 0.7f ? 0.12f : 0.0f);
        const bool chimney = n.Cell(i, 3) > 0.6f;
        const float u0 = u;
        // The margin of 2 allows for the lean. At dusk a point 1.1 below the edge is moved by -0.9
        // * -1.1 = 0.99 to the right, well outside the house's own width.
        p.Wrapped(u0 - 2.0f, u0 + w + 2.0f, [&](float du) {
            // Every house's sides lean along the same lines, so neighbours share their edges.
            const auto side = [&](float at, float y) { return P::P(at + du + lean * (y - edge), y); };
            // The foot lies below the bottom of the picture, so the soft lower edge of the shadow
            // stays out of sight.
            const float foot = P::kBottom - 0.1f;
            shade.Append(
                Path::Polygon(std::array<vec2, 4>{side(u0 - 0.01f, top), side(u0 + w + 0.01f, top),
                                                  side(u0 + w + 0.01f, foot), side(u0 - 0.01f, foot)}));
            if (chimney) {
                const vec2 c0 = side(u0 + 0.3f * w, top);
                shade.Append(Path::Rect(c0 - vec2{0, P::S(0.14f)}, {P::S(0.16f), P::S(0.14f)}));
            }
        });
        u += w;
    }
    // Cast once, after the loop has gathered all the houses. Casting them one at a time would
    // darken the strips where neighbours overlap by 0.01.
    c.SoftShadow(shade, WithAlpha(l.shade, dusk ? 0.75f : 0.6f), 4);
}

} // namespace

void ShadeGround(StagePainter& p, const StageLight& l)
{
    // Works in two passes on the lights layer: shade is multiplied in first, then lamplight is
    // added over it. At night the cast shadows are skipped and only the dark strip along the walls
    // remains of the first pass.
    Canvas& c = p.lights();
    c.SetBlendMode(BlendMode::Multiply);
    // Where the walls meet the pavement the light cannot reach.
    c.Fill(P::Box(P::kLayerLeft, kWallBase, P::kLayerRight, kWallBase - 0.12f),
           Paint::Linear(P::P(0, kWallBase), P::P(0, kWallBase - 0.12f), WithAlpha(l.shade, 0.8f),
                         Color{1, 1, 1, 0.0f}));
    if (l.hour != Hour::Night) {
        const int blur = l.hour == Hour::Day ? 3 : 2;
        const Color shadow = WithAlpha(l.shade, l.hour == Hour::Day ? 0.85f : 1.0f);
        // The bracket runs 4 units to the left and only 1 to the right, so it suits long shadows
        // that fall to the left. A shadowReach pointing far to the right would need the other side
        // widened.
        for (const float u : kLampU)
            p.Wrapped(u - 4.0f, u + 1.0f,
                      [&](float du) { c.SoftShadow(LampShadow(u + du, l.shadowReach), shadow, blur); });
        for (const Caster& k : kCasters)
            p.Wrapped(k.u - 1.0f, k.u + 1.0f,
                      [&](float du) { c.SoftShadow(ShadowOf(k, l.shadowReach, du), shadow, blur); });
    }
    if (l.hour != Hour::Night)
        NearSideShadow(p, l);
    c.SetBlendMode(BlendMode::Add);
    if (l.lampsOn) {
        const float strength = l.hour == Hour::Night ? 1.0f : 0.45f;
        const Color lamp = Hex(0xFFCB80FF);
        for (const float u : kLampU)
            p.Wrapped(u - 2.0f, u + 2.5f, [&](float du) {
                const vec2 head = P::P(u + du + 0.32f, kLampHeadY);
                // The pool lies straight below the lantern. The wet streak in LightStreet starts
                // at the same -0.95, so the two should move together.
                const vec2 pool = P::P(u + du + 0.32f, -0.95f);
                // The pool on the ground, the cone down through the air, the wall behind the head.
                c.Fill(Path::Ellipse(pool, {P::S(1.5f), P::S(0.6f)}),
                       Paint::Radial(
                           pool, vec2{P::S(1.5f), P::S(0.6f)},
                           {{0.0f, WithAlpha(lamp, 0.75f * strength)}, {1.0f, WithAlpha(lamp, 0.0f)}}));
                const std::array<vec2, 4> cone{head + vec2{-P::S(0.1f), 0}, head + vec2{P::S(0.1f), 0},
                                               pool + vec2{P::S(1.0f), 0}, pool + vec2{-P::S(1.0f), 0}};
                // The cone goes through a mask so that its sides can be blurred. The scale sets
                // its strength and the gradient thins it further on the way down: at full strength
                // 0.25 at the head, and a fifth of that, 0.05, at the pool.
                Mask m = c.MaskOf(Path::Polygon(cone));
                m.Blur(8);
                m.Scale(0.25f * strength);
                c.FillMask(m, Paint::Linear(head, pool, lamp, WithAlpha(lamp, 0.2f)));
                c.Fill(Path::Circle(head, P::S(1.1f)),
                       Paint::Radial(head, P::S(1.1f), WithAlpha(lamp, 0.55f * strength),
                                     WithAlpha(lamp, 0.0f)));
            });
    }
    // The blend mode stays with the canvas, so it is put back for whatever draws on this layer
    // next.
    c.SetBlendMode(BlendMode::Normal);
}

// The wet road at night gives back the signs and the lit windows above it.
void Reflections(StagePainter& p)
{
    Canvas& c = p.street();
    struct Glint
    {
        // The stretch of the picture, in units, whose light falls on the road; the streak is drawn
        // narrower than this.
        float u0, u1;
        std::uint32_t color;
        float strength;
    };
    constexpr Glint glints[] = {{0.6f, 1.9f, 0xFF5A3CFF, 0.3f},  {10.4f, 11.4f, 0xFFB040FF, 0.3f},
                                {5.6f, 7.3f, 0x9AB4FFFF, 0.26f}, {5.47f, 5.67f, 0xFF4FA8FF, 0.35f},
                                {0.2f, 2.2f, 0xFFC680FF, 0.12f}, {9.95f, 11.7f, 0xFFB870FF, 0.12f}};
    c.SetBlendMode(BlendMode::Add);
    for (const Glint& g : glints)
        p.Wrapped(g.u0 - 0.5f, g.u1 + 0.5f, [&](float du) {
            const float w = g.u1 - g.u0;
            // The streak is inset by a tenth on each side: for 0.6 to 1.9 it starts at 0.73 and is
            // 1.04 wide, which leaves the blur room to spread.
            Mask m = c.MaskOf(Path::RoundedRect(P::P(g.u0 + du + 0.1f * w, kBackKerbFace - 0.03f),
                                                {P::S(0.8f * w), P::S(0.95f)}, P::S(0.08f)));
            m.Blur(9);
            m.Scale(g.strength);
            const Color col = Hex(g.color);
            // The gradient ends in black, which adds nothing in this blend mode, so the streak
            // dies away toward the viewer without any change of alpha.
            c.FillMask(m, Paint::Linear(P::P(0, kBackKerbFace), P::P(0, kBackKerbFace - 1.0f), col,
                                        Color{0, 0, 0, 1}));
        });
    c.SetBlendMode(BlendMode::Normal);
}

void LightStreet(StagePainter& p, const StageLight& l)
{
    // Comes before the test of the lamps, so a night with the lamps off still has its reflections.
    // They are painted onto the road itself, so the ground must be there already.
    if (l.hour == Hour::Night)
        Reflections(p);
    if (!l.lampsOn)
        return;
    Canvas& c = p.street();
    const float strength = l.hour == Hour::Night ? 1.0f : 0.6f;
    for (const float u : kLampU)
        p.Wrapped(u - 0.5f, u + 1.0f, [&](float du) {
            const vec2 head = P::P(u + du + 0.32f, kLampHeadY + 0.075f);
            // The wide glow goes first and the small pale ellipse on top of it, so the lamp keeps
            // a crisp bright core.
            c.Glow(Path::Ellipse(head, {P::S(0.1f), P::S(0.03f)}), WithAlpha(Hex(0xFFC870FF), strength), 10,
                   0.9f);
            c.Fill(Path::Ellipse(head, {P::S(0.095f), P::S(0.026f)}), Hex(0xFFF4D8FF));
            if (l.hour == Hour::Night) {
                // The wet road gives back a long soft streak of each lamp.
                const float x = P::X(u + du + 0.32f);
                // The streak begins at -0.95 and is 0.95 long, so it ends at -1.9, where the
                // gradient below reaches black.
                Mask m = c.MaskOf(Path::RoundedRect({x - P::S(0.12f), P::Y(-0.95f)},
                                                    {P::S(0.24f), P::S(0.95f)}, P::S(0.1f)));
                m.Blur(10);
                m.Scale(0.22f);
                // Switched for this one fill and back again inside the loop, because the next
                // lamp's glow and core are drawn in the normal mode.
                c.SetBlendMode(BlendMode::Add);
                c.FillMask(m,
                           Paint::Linear(P::P(0, -0.95f), P::P(0, -1.9f), Hex(0xFFC070FF), Hex(0x000000FF)));
                c.SetBlendMode(BlendMode::Normal);
            }
        });
}

} // namespace content::art::street
