// The buildings along the street: walls, upper windows, cornices, the shop
// fronts with their awnings and signs, the alley, and what shines at night.

#include "content/Math.h"
#include "content/art/fight/Street.h"
#include "content/art/paint/Noise.h"
#include "content/art/paint/Patterns.h"
#include "content/art/paint/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace content::art::street {
namespace {

using glm::vec2;
using P = StagePainter;

const Color kInk = Hex(0x1E1A22FF);
const Color kSoot = Hex(0x2A2430FF);

// These heights stack from the bulkhead at 0.0 through the awning's foot at 0.92, the door at 1.1,
// the window frame at 1.2 and the sign board at 1.48 up to kGroundFloorTop at 1.6. Keep that order
// when changing one, because the boxes below are built from neighbouring pairs.
constexpr float kShopTop = 1.2f;     // the top of the shop window's frame, the foot of the fascia
constexpr float kFasciaTop = 1.48f;  // the sign board's top
constexpr float kBulkheadTop = 0.0f; // the low panel under the display window
constexpr float kDoorTop = 1.1f;
constexpr float kDoorWidth = 0.5f;
constexpr float kPilaster = 0.12f;
constexpr float kAwningBottom = 0.92f;
constexpr float kWindowWidth = 0.42f;

// The passes store no choices about windows; they ask again with the same seed and numbers and
// rely on getting the same answer. The numbers also keep choices apart: 7 decides whether a window
// is lit, 3 its hangings, and offsets such as floor + 20 or column + 60 serve other details.
float Hash01(std::uint32_t seed, int a, int b) { return Noise(seed).Cell(a, b); }

// What a plot's ground floor shows: from the pilasters in.
struct Front
{
    float u0, u1; // inside the pilasters
    float door0;  // the door's left edge
    float door1;
};

// The door slides along what is left of the front once its own width is taken off, so doorAt 0 and
// 1 both keep it between the pilasters. The pizza shop runs 0.12 to 2.38 inside them; 1.76 is
// free, and 0.82 of that puts the door at 1.563 to 2.063.
Front FrontOf(const Plot& plot, float du)
{
    Front f;
    f.u0 = plot.u0 + du + kPilaster;
    f.u1 = plot.u1 + du - kPilaster;
    const float span = f.u1 - f.u0 - kDoorWidth;
    f.door0 = f.u0 + span * plot.doorAt;
    f.door1 = f.door0 + kDoorWidth;
    return f;
}

// The display windows either side of the door, as (u0, u1) pairs.
int DisplayWindows(const Front& f, vec2 out[2])
{
    int n = 0;
    if (f.door0 - f.u0 > 0.25f)
        out[n++] = {f.u0 + 0.04f, f.door0 - 0.06f};
    if (f.u1 - f.door1 > 0.25f)
        out[n++] = {f.door1 + 0.06f, f.u1 - 0.04f};
    return n;
}

// A tall building is cut just above the picture, so its top edge stays out of sight and no floors
// are drawn far above it.
float TopOf(const Plot& plot) { return std::min(plot.roof, P::kTop + 0.05f); }

// A floor counts when more than 0.5 of it fits under the top. The noodle bar, with its roof at
// 2.86, has one: 2.1 is below it and 3.05 is not. The cafe at 2.1 and the barber at 2.02 have
// none, so the window loops don't run for them.
int FloorsOf(const Plot& plot)
{
    int n = 0;
    while (kGroundFloorTop + static_cast<float>(n) * kFloorHeight + 0.5f < TopOf(plot))
        ++n;
    return n;
}

// The u of an upper window's left edge.
float WindowU(const Plot& plot, float du, int column)
{
    const float w = plot.u1 - plot.u0;
    const float centre = plot.u0 + du + w * (static_cast<float>(column) + 0.5f) / plot.windowColumns;
    return centre - 0.5f * kWindowWidth;
}

// Whether an upper window is lit from inside at this hour.
bool IsLit(const Plot& plot, int floor, int column, const StageLight& l)
{
    return Hash01(plot.seed, floor * 8 + column, 7) < l.litWindows;
}

// An upper window: its outer frame and the four panes of its two sashes.
struct Sash
{
    float u0, y0, u1, y1;           // the frame
    float rail;                     // the meeting rail's middle
    std::array<glm::vec4, 4> panes; // u0, y0, u1, y1 each
};

Sash SashOf(const Plot& plot, float du, int floor, int column)
{
    Sash s;
    const float base = kGroundFloorTop + static_cast<float>(floor) * kFloorHeight;
    s.u0 = WindowU(plot, du, column);
    s.u1 = s.u0 + kWindowWidth;
    s.y0 = base + 0.2f;
    s.y1 = base + 0.8f;
    s.rail = s.y0 + (s.y1 - s.y0) * 0.58f;
    const float mid = 0.5f * (s.u0 + s.u1);
    const float in = 0.03f;
    const float bar = 0.01f;
    // Upper left, upper right, lower left, lower right. The gaps of 0.014 at the rail and 0.01 at
    // the middle are half the thickness of the bars in SashBars, so light fills the openings
    // exactly up to the bars; change them together.
    s.panes = {glm::vec4{s.u0 + in, s.rail + 0.014f, mid - bar, s.y1 - in},
               glm::vec4{mid + bar, s.rail + 0.014f, s.u1 - in, s.y1 - in},
               glm::vec4{s.u0 + in, s.y0 + in, mid - bar, s.rail - 0.014f},
               glm::vec4{mid + bar, s.y0 + in, s.u1 - in, s.rail - 0.014f}};
    return s;
}

// Which of the three hangings a window has: 0 blinds, 1 curtains, 2 nothing.
int HangingOf(const Plot& plot, int floor, int column)
{
    // CurtainOf draws the same number as this. Curtains hang for 0.3 up to 0.6, and the cut at
    // 0.45 there splits that range in half between the two cloths: 0.35 gives the red one, 0.5 the
    // blue one.
    const float pick = Hash01(plot.seed, floor * 8 + column, 3);
    return pick < 0.3f ? 0 : (pick < 0.6f ? 1 : 2);
}

Color CurtainOf(const Plot& plot, int floor, int column)
{
    return Hash01(plot.seed, floor * 8 + column, 3) < 0.45f ? Hex(0xB0584CFF) : Hex(0x6C7FA0FF);
}

// How far the blind is let down: 0.15 to 0.4 for a hash of 0 to 1. The window is 0.6 high, so some
// glass stays bare at the bottom.
float BlindOf(const Plot& plot, int floor, int column)
{
    return 0.15f + 0.25f * Hash01(plot.seed, column, floor + 20);
}

// ------------------------------------------------------------ walls

// Plaster: the base colour with broad soft patches and fine grain.
void Plaster(Canvas& c, const IRect& area, const Color& base, std::uint32_t seed)
{
    // The loop below writes straight into the bitmap, past the canvas's own clipping, so the area
    // has to be cut to the clip by hand. A copy that lies outside leaves an empty box and nothing
    // to do.
    const IRect box = area.Intersect(c.clip());
    if (box.empty())
        return;
    const Noise n(seed);
    Bitmap& b = c.target();
    std::vector<float> broad(static_cast<std::size_t>(box.w));
    for (int y = box.y; y < box.bottom(); ++y) {
        // One call fills a whole row of the broad pattern, starting at the box's left edge; hence
        // the x - box.x below. Sampling by layer pixel, 60 across and 90 down to a step, makes
        // patches that are taller than wide.
        n.ValueRow(static_cast<float>(box.x) / 60.0f, 1.0f / 60.0f, static_cast<float>(y) / 90.0f, box.w,
                   broad.data());
        Rgba8* row = b.Row(y);
        for (int x = box.x; x < box.right(); ++x) {
            const float grain = static_cast<float>(n.Hash(x, y) & 0xFF) / 255.0f - 0.5f;
            // The patches move the brightness by up to 0.1 and the grain by 0.0175 either way. A
            // patch value of 0.5 with neutral grain gives 0.98 of the base colour.
            const float k = 0.93f + 0.1f * broad[static_cast<std::size_t>(x - box.x)] + 0.035f * grain;
            row[x] = ToRgba8({base.r * k, base.g * k, base.b * k, 1.0f});
        }
    }
}

// Lays the wall before anything else on the plot, since it covers the whole width from the
// pavement to the top. Both kinds of wall are cut to the same pixel box, so neighbouring plots
// meet without a gap.
void WallOf(StagePainter& p, const Plot& plot, float du)
{
    Canvas& c = p.street();
    const float top = TopOf(plot);
    const IRect box = P::PixelBox(plot.u0 + du, kWallBase, plot.u1 + du, top);
    c.SetClip(box);
    if (plot.wall == Wall::Brick) {
        BrickStyle style;
        style.brickWidth = 30; // divides the picture's width: the bond repeats with it
        style.brickHeight = 11;
        style.mortar = 2;
        style.brick = Hex(plot.wallColor);
        style.mortarColor = Mix(Hex(plot.wallColor), Hex(0xB8AE9CFF), 0.6f);
        style.variation = 0.1f;
        style.grime = 0.18f;
        // The pattern is drawn over the full band and the clip shows the plot's part of it. Its
        // courses therefore start from the same row and column whatever the plot's place, rather
        // than from the building's corner.
        DrawBrickWall(c, P::Band(P::kTop, kWallBase), style, plot.seed);
    } else {
        Plaster(c, box, Hex(plot.wallColor), plot.seed);
    }
    c.ResetClip();
    // Rain has run down the wall from the cornice and the sills.
    const Noise n(plot.seed + 1);
    // The streaks are keyed by their number and not by du, so a building drawn twice has the same
    // ones in both copies. They start 0.05 under the top, run 0.3 to 0.9 down and fade out;
    // windows painted later cover them where they cross.
    for (int i = 0; i < 7; ++i) {
        const float u = plot.u0 + du + 0.15f + (plot.u1 - plot.u0 - 0.3f) * n.Cell(i, 0);
        const float y0 = top - 0.05f;
        const float len = 0.3f + 0.6f * n.Cell(i, 1);
        const float w = 0.04f + 0.06f * n.Cell(i, 2);
        c.Fill(
            P::Box(u, y0, u + w, y0 - len),
            Paint::Linear(P::P(u, y0), P::P(u, y0 - len), WithAlpha(kSoot, 0.16f), WithAlpha(kSoot, 0.0f)));
    }
}

// ------------------------------------------------------------ upper floors

void Glass(Canvas& c, float u0, float y0, float u1, float y1, const StageLight& l)
{
    c.Fill(P::Box(u0, y0, u1, y1), Paint::Linear(P::P(u0, y1), P::P(u0, y0), l.glassTop, l.glassBottom));
    // Two streaks of reflected sky across the pane.
    const float w = u1 - u0;
    const float h = y1 - y0;
    for (const float at : {0.15f, 0.55f}) {
        const float a = u0 + w * at;
        // A slanted strip 0.18 of the pane wide whose foot lies 0.28 of the width further left
        // than its head, which keeps its long sides parallel. At night it is fainter, 0.05 against
        // 0.16.
        const std::array<vec2, 4> streak{P::P(a, y1), P::P(a + w * 0.18f, y1),
                                         P::P(a - w * 0.1f, y0 + h * 0.02f),
                                         P::P(a - w * 0.28f, y0 + h * 0.02f)};
        c.Fill(Path::Polygon(streak), Color{1.0f, 1.0f, 1.0f, l.hour == Hour::Night ? 0.05f : 0.16f});
    }
}

// Blinds or curtains inside the glass, in `tint` (the lit room shows them as they are).
void Hangings(Canvas& c, const Plot& plot, const Sash& w, int floor, int column, const Color& tint)
{
    const int kind = HangingOf(plot, floor, column);
    const float gu0 = w.u0 + 0.03f;
    const float gu1 = w.u1 - 0.03f;
    const float top = w.y1 - 0.02f;
    auto tinted = [&](const Color& col) {
        return Color{col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a};
    };
    if (kind == 0) {
        const float down = top - BlindOf(plot, floor, column);
        c.Fill(P::Box(gu0, top, gu1, down), tinted(Hex(0xE8E0CCFF)));
        // A thin slat line every 0.035 down the blind, stopping above its lower edge, so the
        // longest blind has about eleven.
        for (float y = top - 0.03f; y > down; y -= 0.035f)
            c.Fill(P::Box(gu0, y, gu1, y - 0.006f), tinted(Hex(0xC9BFA8FF)));
    } else if (kind == 1) {
        const Color cloth = tinted(CurtainOf(plot, floor, column));
        const float wid = gu1 - gu0;
        // The two drapes mirror each other: each takes 28 percent of the glass at the top and
        // curves back to the frame just above the sill, leaving the middle open.
        for (const int side : {0, 1}) {
            Path drape;
            const float edge = side == 0 ? gu0 : gu1;
            const float in = side == 0 ? gu0 + wid * 0.28f : gu1 - wid * 0.28f;
            drape.MoveTo(P::P(edge, top))
                .LineTo(P::P(in, top))
                .QuadTo(P::P(in + (side == 0 ? -0.05f : 0.05f), w.y0 + 0.3f), P::P(edge, w.y0 + 0.04f))
                .Close();
            c.Fill(drape, cloth);
        }
    }
}

void SashBars(Canvas& c, const Sash& w, const Color& frame)
{
    c.Stroke(P::Box(w.u0 + 0.015f, w.y0 + 0.005f, w.u1 - 0.015f, w.y1 - 0.005f), P::S(0.03f), frame);
    c.Fill(P::Box(w.u0 + 0.02f, w.rail - 0.014f, w.u1 - 0.02f, w.rail + 0.014f), frame);
    c.Fill(P::Box(0.5f * (w.u0 + w.u1) - 0.01f, w.y0, 0.5f * (w.u0 + w.u1) + 0.01f, w.y1), frame);
}

// Paints from the back forward: recess, glass, hangings, bars, then the stonework that stands out
// from the wall. Windows are painted unlit here at any hour; LightFacades paints over the lit ones
// once the light map has been applied.
void UpperWindow(StagePainter& p, const Plot& plot, float du, int floor, int column, const StageLight& l)
{
    Canvas& c = p.street();
    const Sash w = SashOf(plot, du, floor, column);
    const Color trim = Hex(plot.trimColor);
    // The reveal: a dark recess round the frame.
    c.Fill(P::Box(w.u0 - 0.03f, w.y0 - 0.01f, w.u1 + 0.03f, w.y1 + 0.02f),
           Mix(Hex(plot.wallColor), kSoot, 0.55f));
    Glass(c, w.u0 + 0.03f, w.y0 + 0.02f, w.u1 - 0.03f, w.y1 - 0.02f, l);
    Hangings(c, plot, w, floor, column, Color{1, 1, 1, 1});
    SashBars(c, w, Hex(plot.frameColor));
    // Sill and lintel, each with the shadow it throws.
    const float u0 = w.u0;
    const float u1 = w.u1;
    const float y0 = w.y0;
    const float y1 = w.y1;
    c.Fill(P::Box(u0 - 0.06f, y0 - 0.075f, u1 + 0.06f, y0 - 0.01f), trim);
    c.Fill(P::Box(u0 - 0.06f, y0 - 0.075f, u1 + 0.06f, y0 - 0.095f), WithAlpha(kSoot, 0.35f));
    c.Fill(P::Box(u0 - 0.05f, y1 + 0.02f, u1 + 0.05f, y1 + 0.08f), Mix(trim, kSoot, 0.08f));
    c.Fill(P::Box(u0 - 0.05f, y1 + 0.02f, u1 + 0.05f, y1 + 0.0f), WithAlpha(kSoot, 0.3f));
    // A window box of plants on some sills.
    if (Hash01(plot.seed, column, floor + 40) > 0.72f) {
        c.Fill(P::Box(u0 - 0.01f, y0 - 0.01f, u1 + 0.01f, y0 + 0.07f), Hex(0x7A4A32FF));
        const Noise leaves(plot.seed + static_cast<std::uint32_t>(column));
        // The leaves stand 0.047 apart and are at least 0.035 in radius, so neighbours overlap and
        // read as one hedge.
        for (int i = 0; i < 9; ++i) {
            const float a = u0 + kWindowWidth * (static_cast<float>(i) + 0.5f) / 9.0f;
            const float r = 0.035f + 0.02f * leaves.Cell(i, 0);
            c.Fill(Path::Circle(P::P(a, y0 + 0.09f + 0.03f * leaves.Cell(i, 1)), P::S(r)),
                   Mix(Hex(0x4E7A3CFF), Hex(0x2F5A34FF), leaves.Cell(i, 2)));
        }
        // Blossoms at 0.08, 0.21 and 0.34 of a window 0.42 wide, even about its middle.
        for (int i = 0; i < 3; ++i)
            c.Fill(Path::Circle(P::P(u0 + 0.08f + 0.13f * static_cast<float>(i), y0 + 0.13f), P::S(0.018f)),
                   Hex(0xD9485AFF));
    }
}

// Draws the windows a floor at a time with a stone band on top of each. With no floors it draws
// nothing, the air conditioner included.
void UpperFloors(StagePainter& p, const Plot& plot, float du, const StageLight& l)
{
    Canvas& c = p.street();
    const int floors = FloorsOf(plot);
    const Color trim = Hex(plot.trimColor);
    for (int f = 0; f < floors; ++f) {
        for (int col = 0; col < plot.windowColumns; ++col)
            UpperWindow(p, plot, du, f, col, l);
        // A string course between floors.
        const float y = kGroundFloorTop + static_cast<float>(f + 1) * kFloorHeight;
        // Keeps the band clear of the cornice or the picture's edge. The noodle bar's, at 2.55,
        // just passes its limit of 2.56; Cornice runs afterwards and paints over the part they
        // share.
        if (y < TopOf(plot) - 0.3f) {
            c.Fill(P::Box(plot.u0 + du, y - 0.02f, plot.u1 + du, y + 0.02f), Mix(trim, kSoot, 0.1f));
            c.Fill(P::Box(plot.u0 + du, y - 0.02f, plot.u1 + du, y - 0.04f), WithAlpha(kSoot, 0.25f));
        }
    }
    // An air conditioner under one window.
    if (floors > 0 && plot.windowColumns > 2) {
        // The box is 0.3 wide under a window of 0.42, so an offset of 0.06 centres it. It hangs
        // under the last column and comes after the windows, so it stands in front of the sill.
        const float u = WindowU(plot, du, plot.windowColumns - 1) + 0.06f;
        const float y = kGroundFloorTop + 0.05f;
        c.Fill(P::Box(u, y, u + 0.3f, y + 0.17f), Hex(0xB8B6AEFF));
        c.Fill(P::Box(u, y - 0.01f, u + 0.3f, y), WithAlpha(kSoot, 0.4f));
        for (float g = u + 0.03f; g < u + 0.27f; g += 0.035f)
            c.Fill(P::Box(g, y + 0.03f, g + 0.015f, y + 0.14f), Hex(0x8C8A84FF));
        c.Fill(P::Box(u + 0.24f, y + 0.04f, u + 0.31f, y + 0.06f), Hex(0x8C8A84FF));
    }
}

// The top of a building that ends inside the picture: a cornice and a parapet.
void Cornice(StagePainter& p, const Plot& plot, float du)
{
    if (plot.roof > P::kTop)
        return;
    Canvas& c = p.street();
    const Color trim = Hex(plot.trimColor);
    const float u0 = plot.u0 + du;
    const float u1 = plot.u1 + du;
    const float r = plot.roof;
    // Coping, parapet band, the projecting cornice with its dentils, and its shadow.
    c.Fill(P::Box(u0 - 0.03f, r, u1 + 0.03f, r - 0.05f), Mix(trim, kSoot, 0.12f));
    c.Fill(P::Box(u0, r - 0.05f, u1, r - 0.2f), Mix(trim, Hex(plot.wallColor), 0.35f));
    c.Fill(P::Box(u0 - 0.05f, r - 0.2f, u1 + 0.05f, r - 0.27f), trim);
    // Teeth 0.04 wide every 0.08, so tooth and gap are equal.
    for (float d = u0 + 0.02f; d < u1 - 0.02f; d += 0.08f)
        c.Fill(P::Box(d, r - 0.27f, d + 0.04f, r - 0.31f), Mix(trim, kSoot, 0.15f));
    c.Fill(P::Box(u0, r - 0.31f, u1, r - 0.36f),
           Paint::Linear(P::P(u0, r - 0.31f), P::P(u0, r - 0.36f), WithAlpha(kSoot, 0.45f),
                         WithAlpha(kSoot, 0.0f)));
}

// Takes a u that already includes the copy's shift. It covers the joint between two buildings, so
// it must be drawn after both. The clamps sit every 0.7 from 0.3 under the top, and the foot bends
// out toward larger u.
void Drainpipe(StagePainter& p, float u, float top)
{
    Canvas& c = p.street();
    const Color pipe = Hex(0x4A4C52FF);
    c.Fill(P::Box(u - 0.025f, top, u + 0.025f, kWallBase + 0.02f), pipe);
    c.Fill(P::Box(u - 0.012f, top, u - 0.002f, kWallBase + 0.02f), Lighten(pipe, 0.25f));
    for (float y = top - 0.3f; y > kWallBase + 0.2f; y -= 0.7f)
        c.Fill(P::Box(u - 0.035f, y, u + 0.035f, y - 0.04f), Darken(pipe, 0.3f));
    c.Fill(P::Box(u - 0.025f, kWallBase + 0.06f, u + 0.09f, kWallBase + 0.01f), pipe);
}

// ------------------------------------------------------------ shop fronts

void Lettering(Canvas& c, std::string_view text, vec2 centre, float height, const Color& fill,
               const Color& edge)
{
    const float w = StrokeTextWidth(text, height);
    const Path lines = StrokeTextPath(text, centre - vec2{0.5f * w, 0.5f * height}, height);
    // A sign of 0.17 units is 21.25 pixels high and gets a pen of 3.6. Below about 12 pixels the
    // floor of 2 holds, so that thin strokes don't vanish. The edge is the same line drawn 2.5
    // wider, so it must go down before the fill.
    const float pen = std::max(2.0f, height * 0.17f);
    c.Stroke(lines.Translated({1.5f, 2.0f}), pen + 2.5f, WithAlpha(kInk, 0.45f));
    c.Stroke(lines, pen + 2.5f, edge);
    c.Stroke(lines, pen, fill);
}

// The shop's own goods behind the glass, dim by day.
void Display(Canvas& c, const Plot& plot, float u0, float u1, bool lit)
{
    const float y0 = kBulkheadTop + 0.04f;
    const float dim = lit ? 1.0f : 0.45f;
    auto tone = [&](std::uint32_t rgba) { return WithAlpha(Hex(rgba), dim); };
    const Noise n(plot.seed + 5);
    // Once the lights are on, people: the cook behind the counter, someone eating.
    const bool served =
        plot.shop == ShopKind::Pizza || plot.shop == ShopKind::Noodles || plot.shop == ShopKind::Cafe;
    // The width test keeps the spread u1 - u0 - 0.44 positive, so heads stay inside the window;
    // the pizza shop's narrow right window, 0.22 wide, gets nobody. The figures come before the
    // goods, so the counter covers where their bodies end.
    if (lit && served && u1 - u0 > 0.6f) {
        for (int i = 0; i < 2; ++i) {
            const float u = u0 + 0.22f + (u1 - u0 - 0.44f) * n.Cell(i, 30);
            const float y = y0 + 0.34f + 0.06f * n.Cell(i, 31);
            Path figure = Path::Circle(P::P(u, y + 0.36f), P::S(0.065f));
            figure.Append(
                Path::RoundedRect(P::P(u - 0.12f, y + 0.28f), {P::S(0.24f), P::S(0.32f)}, P::S(0.07f)));
            c.Fill(figure, WithAlpha(Hex(0x3A2428FF), 0.7f));
        }
    }
    switch (plot.shop) {
    case ShopKind::Pizza:
        // A counter, a row of pizza boards, a menu board.
        c.Fill(P::Box(u0, y0, u1, y0 + 0.38f), tone(0x6B3B2AFF));
        for (float u = u0 + 0.18f; u < u1 - 0.1f; u += 0.34f)
            c.Fill(Path::Ellipse(P::P(u, y0 + 0.48f), {P::S(0.14f), P::S(0.05f)}), tone(0xE0A050FF));
        // The board is placed from the right edge and needs 0.5 of width, so the narrow window
        // beside the door goes without.
        if (u1 - u0 > 0.8f) {
            c.Fill(P::Box(u1 - 0.5f, 0.6f, u1 - 0.12f, 0.86f), tone(0x2A2A2AFF));
            for (int i = 0; i < 4; ++i)
                c.Fill(
                    P::Box(u1 - 0.46f, 0.82f - 0.055f * i, u1 - 0.2f - 0.05f * (i % 2), 0.808f - 0.055f * i),
                    tone(0xEDE6D6FF));
        }
        break;
    case ShopKind::Cafe:
        // Shelves of cups and a hanging lamp.
        for (const float y : {0.45f, 0.78f}) {
            c.Fill(P::Box(u0 + 0.05f, y, u1 - 0.05f, y - 0.03f), tone(0x6B4A32FF));
            for (float u = u0 + 0.1f; u < u1 - 0.12f; u += 0.11f)
                c.Fill(P::Box(u, y, u + 0.06f, y + 0.07f),
                       tone(n.Cell(static_cast<int>(u * 10.0f), 1) > 0.5f ? 0xEDE6D6FF : 0x7FA08AFF));
        }
        c.Fill(P::Box(0.5f * (u0 + u1) - 0.005f, 1.18f, 0.5f * (u0 + u1) + 0.005f, 0.98f), tone(0x2A2A2AFF));
        c.Fill(Path::Pie(P::P(0.5f * (u0 + u1), 0.98f), P::S(0.08f), kPi, kPi), tone(0x3B5A4AFF));
        break;
    case ShopKind::Market:
        // Shelves packed with goods in bright boxes.
        for (int row = 0; row < 4; ++row) {
            const float y = y0 + 0.1f + 0.27f * row;
            c.Fill(P::Box(u0 + 0.03f, y, u1 - 0.03f, y - 0.025f), tone(0x9A9A98FF));
            int i = 0;
            // The step is the width of the box just placed, so u grows in the body and i in the
            // header. Boxes start no later than 0.1 before the edge but may be 0.12 wide; the clip
            // cuts what sticks out.
            for (float u = u0 + 0.05f; u < u1 - 0.1f; ++i) {
                const float w = 0.05f + 0.07f * n.Cell(i, row);
                const float h = 0.1f + 0.1f * n.Cell(i, row + 9);
                constexpr std::uint32_t goods[] = {0xD8553CFF, 0xE8C046FF, 0x4F8FC4FF, 0x6FB05AFF,
                                                   0xEDE6D6FF};
                // Adding the shelf's number shifts the colours by one on each shelf, and
                // neighbours on a shelf differ since the list is walked in order.
                c.Fill(P::Box(u, y, u + w, y + h), tone(goods[(i + row) % 5]));
                u += w + 0.015f;
            }
        }
        break;
    case ShopKind::Barber:
        // A mirror, a chair.
        c.Fill(P::Box(u0 + 0.15f, 0.45f, u1 - 0.15f, 1.05f), tone(0x9EB6C2FF));
        c.Fill(P::Box(u0 + 0.3f, y0, u0 + 0.36f, y0 + 0.3f), tone(0x3A3A3AFF));
        c.Fill(Path::RoundedRect(P::P(u0 + 0.16f, y0 + 0.62f), {P::S(0.34f), P::S(0.3f)}, 6),
               tone(0x8E2A26FF));
        break;
    case ShopKind::Noodles:
        // A counter and bowls, a paper menu along the top.
        c.Fill(P::Box(u0, y0, u1, y0 + 0.36f), tone(0x5A3222FF));
        for (float u = u0 + 0.15f; u < u1 - 0.1f; u += 0.28f)
            c.Fill(Path::Pie(P::P(u, y0 + 0.36f), P::S(0.08f), 0.0f, kPi), tone(0xEDE6D6FF));
        for (float u = u0 + 0.06f; u < u1 - 0.1f; u += 0.15f)
            c.Fill(P::Box(u, 1.06f, u + 0.11f, 0.86f), tone(0xF2E4C4FF));
        break;
    }
}

// Painted on the front layer, so that ComposeFront lays it over a shop window already lit. A plot
// with awningA 0, such as the market or the noodle bar, has none, and ShadeFacades uses the same
// test for its shadow.
void Awning(StagePainter& p, const Plot& plot, const Front& f)
{
    if (plot.awningA == 0)
        return;
    Canvas& c = p.front();
    const float u0 = f.u0 - 0.04f;
    const float u1 = f.u1 + 0.04f;
    const float top = kShopTop + 0.04f;
    const float bottom = kAwningBottom;
    // The stripe count is rounded and the width then fitted to it, so the cloth ends on a whole
    // stripe. The pizza shop's 2.34 / 0.16 = 14.6 becomes 15 stripes of 0.156, which starts and
    // ends on the same colour.
    const int stripes = std::max(4, static_cast<int>(std::lround((u1 - u0) / 0.16f)));
    const float sw = (u1 - u0) / static_cast<float>(stripes);
    const Color a = Hex(plot.awningA);
    const Color b = Hex(plot.awningB);
    // The cloth slopes away from the eye toward the wall: darker at the top.
    for (int i = 0; i < stripes; ++i) {
        const float s0 = u0 + sw * static_cast<float>(i);
        const Color base = i % 2 == 0 ? a : b;
        Path cloth = P::Box(s0, top, s0 + sw, bottom + 0.04f);
        // The circle's radius is half a stripe, so each stripe ends in its own round scallop,
        // reaching a little below kAwningBottom.
        cloth.Append(Path::Circle(P::P(s0 + 0.5f * sw, bottom + 0.04f), P::S(0.5f * sw)));
        c.Fill(cloth, Paint::Linear(P::P(0, top), P::P(0, bottom), Darken(base, 0.22f), base));
    }
    // The valance's hem, the rail at the wall.
    c.Fill(P::Box(u0, bottom + 0.07f, u1, bottom + 0.05f), WithAlpha(kInk, 0.2f));
    c.Fill(P::Box(u0 - 0.01f, top + 0.02f, u1 + 0.01f, top - 0.015f), Hex(0x3A3A40FF));
}

// Shared by the rooms, the door glass and the pool of light in ShadeFacades, so the pavement takes
// the colour of the room behind it. The cafe leaves the switch for the last return.
Color InteriorLight(ShopKind shop)
{
    switch (shop) {
    case ShopKind::Market:
        return Hex(0xE4F0FFFF);
    case ShopKind::Barber:
        return Hex(0xD8E6F4FF);
    case ShopKind::Noodles:
        return Hex(0xFFB870FF);
    case ShopKind::Pizza:
        return Hex(0xFFC680FF);
    case ShopKind::Cafe:
        break;
    }
    return Hex(0xFFD8A0FF);
}

// Behind the display glass: the room, its goods, the glass's own sheen.
void Interior(Canvas& c, const Plot& plot, float w0, float w1, bool lit, const StageLight& l)
{
    const float top = kShopTop - 0.05f;
    if (lit) {
        // At dusk the rooms are lit but the day outside still outshines them.
        const Color room = Mix(InteriorLight(plot.shop), Hex(0x9A7A6AFF), l.hour == Hour::Dusk ? 0.3f : 0.0f);
        c.Fill(P::Box(w0, kBulkheadTop, w1, top),
               Paint::Linear(P::P(0, top), P::P(0, kBulkheadTop), room, Mix(room, Hex(0x6A4A3AFF), 0.45f)));
    } else {
        c.Fill(P::Box(w0, kBulkheadTop, w1, top),
               Paint::Linear(P::P(0, top), P::P(0, kBulkheadTop), Hex(0x2C2E38FF), Hex(0x3E3A3AFF)));
    }
    c.SetClip(P::PixelBox(w0, kBulkheadTop, w1, top));
    Display(c, plot, w0, w1, lit);
    // The streak slants so far that its foot starts 0.3 left of the window; the clip set above
    // keeps it off the frame.
    const std::array<vec2, 4> sheen{P::P(w0 + 0.1f, top), P::P(w0 + 0.45f, top),
                                    P::P(w0 + 0.05f, kBulkheadTop), P::P(w0 - 0.3f, kBulkheadTop)};
    c.Fill(Path::Polygon(sheen), Color{1, 1, 1, lit ? 0.08f : 0.14f});
    // With no light inside, the glass mirrors the sky instead, stronger at the top.
    if (!lit)
        c.Fill(P::Box(w0, kBulkheadTop, w1, top),
               Paint::Linear(P::P(0, kShopTop), P::P(0, kBulkheadTop), WithAlpha(l.glassTop, 0.35f),
                             WithAlpha(l.glassBottom, 0.1f)));
    c.ResetClip();
}

// Has to follow Interior each time, because Interior covers the bars. One bar crosses near the
// top, at 0.975 to 1.0; a second, upright one divides windows wider than 0.8.
void GlazingBars(Canvas& c, float w0, float w1, const Color& frame)
{
    c.Fill(P::Box(w0, kShopTop - 0.2f, w1, kShopTop - 0.225f), frame);
    if (w1 - w0 > 0.8f) {
        const float mid = 0.5f * (w0 + w1);
        c.Fill(P::Box(mid - 0.015f, kBulkheadTop, mid + 0.015f, kShopTop - 0.05f), frame);
    }
}

// Like Interior, it is painted dark first and then again when lit. The lit room is opaque and
// returns early, so no sky is laid over it.
void DoorGlass(Canvas& c, const Front& f, const Plot& plot, bool lit, const StageLight& l)
{
    const float u0 = f.door0 + 0.06f;
    const float u1 = f.door1 - 0.06f;
    const float y0 = 0.28f;
    const float y1 = kDoorTop - 0.07f;
    if (lit) {
        const Color room = Mix(InteriorLight(plot.shop), Hex(0x9A7A6AFF), l.hour == Hour::Dusk ? 0.3f : 0.0f);
        c.Fill(P::Box(u0, y0, u1, y1), Paint::Linear(P::P(0, y1), P::P(0, y0), room, Mix(room, kInk, 0.4f)));
        return;
    }
    c.Fill(P::Box(u0, y0, u1, y1), Paint::Linear(P::P(0, y1), P::P(0, y0), Hex(0x2C2E38FF), Hex(0x3A3838FF)));
    c.Fill(P::Box(u0, y0, u1, y1), Paint::Linear(P::P(0, y1), P::P(0, y0), WithAlpha(l.glassTop, 0.3f),
                                                 WithAlpha(l.glassBottom, 0.1f)));
}

// A closed shop's roller shutter, ribbed steel with a tag sprayed on it.
void Shutter(Canvas& c, const Plot& plot, const Front& f)
{
    const float top = kShopTop - 0.01f;
    const float bottom = kWallBase + 0.03f;
    const Color steel = Hex(0x8E9296FF);
    c.Fill(P::Box(f.u0 + 0.02f, top, f.u1 - 0.02f, bottom), steel);
    // Each rib is a dark groove with a thinner light edge under it, repeating every 0.045 down to
    // the foot.
    for (float y = top - 0.02f; y > bottom; y -= 0.045f) {
        c.Fill(P::Box(f.u0 + 0.02f, y, f.u1 - 0.02f, y - 0.012f), Darken(steel, 0.22f));
        c.Fill(P::Box(f.u0 + 0.02f, y - 0.012f, f.u1 - 0.02f, y - 0.02f), Lighten(steel, 0.15f));
    }
    c.Fill(P::Box(f.u0 + 0.02f, top, f.u1 - 0.02f, top - 0.08f), Darken(steel, 0.3f));
    c.Fill(P::Box(f.u0 + 0.02f, bottom + 0.04f, f.u1 - 0.02f, bottom), Darken(steel, 0.35f));
    // The tag: a loop of fat letters, then its outline.
    const float mid = 0.5f * (f.u0 + f.u1);
    const float h = P::S(0.32f);
    const std::string_view tag = plot.shop == ShopKind::Cafe ? "ZAP" : "RIO";
    const float w = StrokeTextWidth(tag, h);
    const vec2 centre = P::P(mid, 0.62f);
    // Leaning forward about its own centre.
    const Path lines = StrokeTextPath(tag, centre - vec2{0.5f * w, 0.5f * h}, h)
                           .Transformed(glm::mat3(1, 0, 0, -0.25f, 1, 0, 0.25f * centre.y, 0, 1));
    c.SetClip(P::PixelBox(f.u0 + 0.02f, kShopTop, f.u1 - 0.02f, kWallBase));
    // Three passes over the same line, wide to narrow: 12.8 pixels of ink, 8.8 of colour and a 2
    // pixel highlight shifted up and left. The clip keeps the wide strokes on the shutter.
    c.Stroke(lines, h * 0.32f, Hex(0x1E1A22FF));
    c.Stroke(lines, h * 0.22f, plot.shop == ShopKind::Cafe ? Hex(0x4FC0B0FF) : Hex(0xE86A9AFF));
    c.Stroke(lines.Translated({-2, -2}), h * 0.05f, Color{1, 1, 1, 0.6f});
    c.ResetClip();
}

// Fills the whole front with the frame colour first, then sets windows and door into it, so
// whatever they leave uncovered is the frame. The sign and the awning come last. Open or not, the
// rooms are dark at this stage: light painted now would be dimmed by the light map, so
// LightFacades adds it later.
void ShopFront(StagePainter& p, const Plot& plot, float du, const StageLight& l)
{
    Canvas& c = p.street();
    const Front f = FrontOf(plot, du);
    const Color trim = Hex(plot.trimColor);
    const Color fascia = Hex(plot.fasciaColor);
    const Color frame = Mix(fascia, kInk, 0.35f);

    // Pilasters either side, capitals at the top.
    for (const float u : {plot.u0 + du, plot.u1 + du - kPilaster}) {
        c.Fill(P::Box(u, kWallBase, u + kPilaster, kFasciaTop), Mix(trim, kSoot, 0.12f));
        c.Fill(P::Box(u + kPilaster * 0.7f, kWallBase, u + kPilaster, kFasciaTop), Mix(trim, kSoot, 0.25f));
        c.Fill(P::Box(u - 0.02f, kFasciaTop - 0.02f, u + kPilaster + 0.02f, kGroundFloorTop + 0.03f), trim);
        c.Fill(P::Box(u - 0.015f, kWallBase, u + kPilaster + 0.015f, kWallBase + 0.12f),
               Mix(trim, kSoot, 0.3f));
    }
    // The fascia and its mouldings.
    c.Fill(P::Box(f.u0, kShopTop, f.u1, kFasciaTop), fascia);
    c.Fill(P::Box(f.u0 - 0.02f, kFasciaTop, f.u1 + 0.02f, kGroundFloorTop + 0.03f), trim);
    c.Fill(P::Box(f.u0, kFasciaTop, f.u1, kFasciaTop - 0.02f), WithAlpha(kSoot, 0.35f));
    c.Fill(P::Box(f.u0, kShopTop + 0.015f, f.u1, kShopTop - 0.01f), frame);
    // The whole front's frame, then the glass and the door in it.
    c.Fill(P::Box(f.u0, kWallBase, f.u1, kShopTop), frame);
    vec2 windows[2];
    const int count = DisplayWindows(f, windows);
    for (int i = 0; i < count; ++i) {
        const float w0 = windows[i].x;
        const float w1 = windows[i].y;
        c.Fill(P::Box(w0, kWallBase + 0.04f, w1, kBulkheadTop - 0.03f), Mix(fascia, kInk, 0.15f));
        c.Stroke(P::Box(w0 + 0.04f, kWallBase + 0.08f, w1 - 0.04f, kBulkheadTop - 0.07f), 2.0f,
                 Mix(fascia, kInk, 0.4f));
        // Unlit on purpose of the order: ApplyLight multiplies everything on this layer, and
        // LitShop repaints the window afterwards.
        Interior(c, plot, w0, w1, false, l);
        GlazingBars(c, w0, w1, frame);
    }
    // The door: panelled below, glass above, a handle, a step.
    const Color door = Mix(fascia, kInk, 0.2f);
    c.Fill(P::Box(f.door0, kWallBase + 0.03f, f.door1, kDoorTop), door);
    DoorGlass(c, f, plot, false, l);
    c.Stroke(P::Box(f.door0 + 0.08f, kWallBase + 0.1f, f.door1 - 0.08f, 0.2f), 2.0f, Mix(door, kInk, 0.4f));
    c.Fill(P::Box(f.door1 - 0.1f, 0.5f, f.door1 - 0.075f, 0.68f), Hex(0xC9B27AFF));
    c.Fill(P::Box(f.door0 - 0.04f, kWallBase + 0.04f, f.door1 + 0.04f, kWallBase), Hex(0x9A968CFF));
    if (!IsOpen(plot.shop, l.hour))
        Shutter(c, plot, f);
    // The sign.
    const vec2 signCentre = P::P(0.5f * (f.u0 + f.u1), 0.5f * (kShopTop + kFasciaTop));
    Lettering(c, plot.sign, signCentre, P::S(0.17f), Hex(plot.letterColor), Mix(fascia, kInk, 0.55f));
    Awning(p, plot, f);
}

// ------------------------------------------------------------ the alley

void Alley(StagePainter& p, float du)
{
    Canvas& c = p.street();
    const float u0 = kAlleyU0 + du;
    const float u1 = kAlleyU1 + du;
    const float backTop = 2.35f;
    // The far wall, deep in shade, with a back door and a fire escape.
    c.SetClip(P::PixelBox(u0, kWallBase, u1, backTop));
    BrickStyle far;
    // Smaller bricks than on the fronts, 20 by 8 against 30 by 11, make the wall look further off.
    // Twenty also divides the picture's 1500 pixels, so the bond still repeats with it.
    far.brickWidth = 20;
    far.brickHeight = 8;
    far.mortar = 2;
    far.brick = Hex(0x5C4A4AFF);
    far.mortarColor = Hex(0x4A4244FF);
    far.grime = 0.3f;
    DrawBrickWall(c, P::Band(P::kTop, kWallBase), far, 61);
    // A dark veil over the wall alone: the door, landings and bins come later and keep their full
    // colours.
    c.Fill(P::Box(u0, kWallBase, u1, backTop), WithAlpha(Hex(0x1A1C2AFF), 0.45f));
    c.ResetClip();
    c.Fill(P::Box(u0 + 0.14f, -0.05f, u0 + 0.4f, 0.62f), Hex(0x2E3034FF));
    c.Fill(P::Box(u0 + 0.05f, 1.0f, u1 - 0.05f, 0.96f), Hex(0x2A2A2EFF));
    c.Fill(P::Box(u0 + 0.05f, 1.78f, u1 - 0.05f, 1.74f), Hex(0x2A2A2EFF));
    for (float u = u0 + 0.06f; u < u1 - 0.04f; u += 0.06f) {
        c.Fill(P::Box(u, 1.0f, u + 0.012f, 1.16f), Hex(0x2A2A2EFF));
        c.Fill(P::Box(u, 1.78f, u + 0.012f, 1.94f), Hex(0x2A2A2EFF));
    }
    c.Fill(P::Box(u0 + 0.05f, 1.16f, u1 - 0.05f, 1.14f), Hex(0x2A2A2EFF));
    c.Fill(P::Box(u0 + 0.05f, 1.94f, u1 - 0.05f, 1.92f), Hex(0x2A2A2EFF));
    const std::array<vec2, 2> ladder{P::P(u0 + 0.1f, 1.0f), P::P(u1 - 0.12f, 1.76f)};
    c.Fill(Path::Stroke(ladder, P::S(0.025f)), Hex(0x2A2A2EFF));
    // The back bar's sign, its tubes dark until the evening.
    const float bu = 0.5f * (kAlleyU0 + kAlleyU1) + du;
    c.Fill(Path::RoundedRect(P::P(bu - 0.1f, 1.82f), {P::S(0.2f), P::S(0.55f)}, 4), Hex(0x15151CFF));
    for (int i = 0; i < 3; ++i) {
        // The text helpers take strings, so each stacked letter becomes a string of one character
        // with its closing zero. The centres step down by 0.17: 1.7, 1.53 and 1.36. LightFronts
        // repeats these numbers for the lit tubes.
        const char s1[2] = {"BAR"[i], 0};
        const float h = P::S(0.11f);
        const vec2 at = P::P(bu, 1.7f - 0.17f * static_cast<float>(i));
        c.Stroke(StrokeTextPath(s1, at - vec2{0.5f * StrokeTextWidth(s1, h), 0.5f * h}, h), 2.5f,
                 Hex(0x50606AFF));
    }
    // The alley's floor runs back into the dark.
    c.Fill(P::Box(u0, kWallBase, u1, -0.05f),
           Paint::Linear(P::P(0, -0.05f), P::P(0, kWallBase), Hex(0x3A3A42FF), Hex(0x77736CFF)));
    // Bins against the wall.
    c.Fill(Path::RoundedRect(P::P(u1 - 0.3f, 0.28f), {P::S(0.24f), P::S(0.58f)}, 4), Hex(0x3E5A48FF));
    c.Fill(P::Box(u1 - 0.32f, 0.3f, u1 - 0.04f, 0.24f), Hex(0x2F4638FF));
}

// Old posters pasted on the market's pilaster by the alley.
void Posters(StagePainter& p, float du)
{
    Canvas& c = p.front();
    const float u = kAlleyU1 + du + 0.16f;
    struct Bill
    {
        float u, y, w, h;
        std::uint32_t paper, ink;
        const char* text;
    };
    const Bill bills[] = {{u + 0.02f, 0.95f, 0.36f, 0.5f, 0xE8DCC0FF, 0xB83A30FF, "FIGHT"},
                          {u + 0.42f, 0.8f, 0.3f, 0.42f, 0xF0C850FF, 0x22222AFF, "LIVE"}};
    for (const Bill& b : bills) {
        c.Fill(P::Box(b.u, b.y, b.u + b.w, b.y - b.h), Hex(b.paper));
        c.Fill(P::Box(b.u + 0.03f, b.y - 0.03f, b.u + b.w - 0.03f, b.y - 0.2f), Hex(b.ink));
        const float h = P::S(0.07f);
        const vec2 at = P::P(b.u + 0.5f * b.w, b.y - 0.3f);
        const float w = StrokeTextWidth(b.text, h);
        c.Stroke(StrokeTextPath(b.text, at - vec2{0.5f * w, 0.5f * h}, h), 2.5f, Hex(b.ink));
        // A torn corner.
        const std::array<vec2, 3> tear{P::P(b.u + b.w, b.y - b.h), P::P(b.u + b.w - 0.12f, b.y - b.h),
                                       P::P(b.u + b.w, b.y - b.h + 0.09f)};
        c.Fill(Path::Polygon(tear), Hex(0x7E5446FF));
    }
}

// The hotel's blade sign over the market, and the barber's pole.
void HotelSign(StagePainter& p, float du)
{
    Canvas& c = p.front();
    const float u = 5.42f + du;
    c.Fill(P::Box(u - 0.12f, 3.05f, u - 0.02f, 3.0f), Hex(0x2A2A2EFF));
    c.Fill(P::Box(u - 0.12f, 2.05f, u - 0.02f, 2.0f), Hex(0x2A2A2EFF));
    c.Fill(Path::RoundedRect(P::P(u - 0.02f, 3.2f), {P::S(0.3f), P::S(1.3f)}, 5), Hex(0x24283AFF));
    c.Stroke(Path::RoundedRect(P::P(u + 0.01f, 3.17f), {P::S(0.24f), P::S(1.24f)}, 4), 2.0f, Hex(0xC9B27AFF));
    const char* letters = "HOTEL";
    for (int i = 0; i < 5; ++i) {
        const char s[2] = {letters[i], 0};
        const float h = P::S(0.15f);
        const vec2 at = P::P(u + 0.13f, 3.05f - 0.24f * static_cast<float>(i));
        c.Stroke(StrokeTextPath(s, at - vec2{0.5f * StrokeTextWidth(s, h), 0.5f * h}, h), 4.0f,
                 Hex(0xD9D2C0FF));
    }
}

// Stands just right of the barber's door, so it follows doorAt. The plot is taken by its place in
// kPlots: index 3 has to remain the barber here, in Billboard and in the light passes.
void BarberPole(StagePainter& p, float du)
{
    Canvas& c = p.front();
    const Plot& plot = kPlots[3];
    const Front f = FrontOf(plot, du);
    const float u = f.door1 + 0.12f;
    const float y0 = 0.35f;
    const float y1 = 1.05f;
    const IRect glass = P::PixelBox(u - 0.055f, y0, u + 0.055f, y1);
    c.Fill(Path::RoundedRect(P::P(u - 0.055f, y1), {P::S(0.11f), P::S(y1 - y0)}, 5), Hex(0xF2EEE2FF));
    c.SetClip(glass);
    // The stripes start below the glass and run past its top, because they climb as they cross;
    // the clip trims both ends. Red and blue are offset by 0.07 in a repeat of 0.14.
    for (float y = y0 - 0.2f; y < y1 + 0.1f; y += 0.14f) {
        const std::array<vec2, 4> band{P::P(u - 0.06f, y), P::P(u - 0.06f, y + 0.045f),
                                       P::P(u + 0.06f, y + 0.1f), P::P(u + 0.06f, y + 0.055f)};
        c.Fill(Path::Polygon(band), Hex(0xC83A34FF));
        const std::array<vec2, 4> blue{P::P(u - 0.06f, y + 0.07f), P::P(u - 0.06f, y + 0.1f),
                                       P::P(u + 0.06f, y + 0.155f), P::P(u + 0.06f, y + 0.125f)};
        c.Fill(Path::Polygon(blue), Hex(0x3E68A0FF));
    }
    c.ResetClip();
    // Comes after the stripes, as a pale line down the middle that makes the pole look round.
    c.Fill(P::Box(u - 0.015f, y0, u + 0.015f, y1), Color{1, 1, 1, 0.3f});
    for (const float y : {y0, y1})
        c.Fill(Path::RoundedRect(P::P(u - 0.07f, y + 0.04f), {P::S(0.14f), P::S(0.08f)}, 3), Hex(0xB8B0A0FF));
}

// Red paper lanterns under the noodle bar's sign.
void Lanterns(StagePainter& p, float du)
{
    Canvas& c = p.front();
    const Plot& plot = kPlots[4];
    const Front f = FrontOf(plot, du);
    for (int i = 0; i < 3; ++i) {
        // Spreads three lanterns evenly with 0.28 left at each end: at 10.2, 10.9 and 11.6 for the
        // unshifted copy. LightFronts uses the same formula, so the glow falls on the paper.
        const float u = f.u0 + 0.28f + (f.u1 - f.u0 - 0.56f) * static_cast<float>(i) / 2.0f;
        const float y = 1.0f;
        c.Fill(P::Box(u - 0.004f, kShopTop, u + 0.004f, y + 0.12f), Hex(0x2A2A2EFF));
        c.Fill(Path::Ellipse(P::P(u, y), {P::S(0.09f), P::S(0.12f)}), Hex(0xC8302AFF));
        for (const float k : {-0.5f, 0.0f, 0.5f})
            c.Fill(Path::Ellipse(P::P(u + k * 0.06f, y), {P::S(0.008f), P::S(0.115f)}), Hex(0x9A2020FF));
        c.Fill(P::Box(u - 0.045f, y + 0.13f, u + 0.045f, y + 0.1f), Hex(0x2A2A2EFF));
        c.Fill(P::Box(u - 0.045f, y - 0.1f, u + 0.045f, y - 0.13f), Hex(0x2A2A2EFF));
        c.Fill(P::Box(u - 0.008f, y - 0.13f, u + 0.008f, y - 0.22f), Hex(0xE8C046FF));
    }
    // The short split curtain in the doorway.
    for (int i = 0; i < 3; ++i) {
        // Three strips share the door's width less a margin of 0.02 at each side, about 0.153
        // each, with a gap of 0.01 between them.
        const float w = (f.door1 - f.door0 - 0.04f) / 3.0f;
        const float u = f.door0 + 0.02f + w * static_cast<float>(i);
        c.Fill(P::Box(u + 0.005f, kDoorTop - 0.02f, u + w - 0.005f, 0.72f), Hex(0x2B3F66FF));
    }
    c.Fill(Path::Circle(P::P(0.5f * (f.door0 + f.door1), 0.95f), P::S(0.08f)), Hex(0xF2EEE2FF));
}

// A rooftop billboard on stilts over the low barber's shop.
void Billboard(StagePainter& p, float du)
{
    Canvas& c = p.street();
    const Plot& plot = kPlots[3];
    const float u0 = plot.u0 + du + 0.2f;
    const float u1 = plot.u1 + du - 0.2f;
    const float y0 = plot.roof + 0.28f;
    const float y1 = y0 + 0.86f;
    const Color steel = Hex(0x3A3C44FF);
    // The step is half the distance between the outer posts, giving three: at 8.15, 8.775 and 9.4.
    // The board must stay wider than 0.4, or the step would not be positive and the loop would not
    // end.
    for (float u = u0 + 0.2f; u < u1; u += (u1 - u0 - 0.4f) / 2.0f)
        c.Fill(P::Box(u - 0.025f, plot.roof, u + 0.025f, y0 + 0.1f), steel);
    const std::array<vec2, 2> brace{P::P(u0 + 0.2f, plot.roof), P::P(u1 - 0.2f, y0)};
    c.Fill(Path::Stroke(brace, P::S(0.02f)), steel);
    c.Fill(P::Box(u0 - 0.04f, y0 - 0.02f, u1 + 0.04f, y1 + 0.04f), Hex(0x2A2C32FF));
    c.Fill(P::Box(u0, y0, u1, y1),
           Paint::Linear(P::P(u0, y1), P::P(u1, y0), Hex(0xC8503FFF), Hex(0xE09A4AFF)));
    // A cola bottle and the brand.
    const float bu = u0 + 0.28f;
    c.Fill(Path::RoundedRect(P::P(bu - 0.07f, y1 - 0.3f), {P::S(0.14f), P::S(0.5f)}, 8), Hex(0x5A2018FF));
    c.Fill(P::Box(bu - 0.025f, y1 - 0.1f, bu + 0.025f, y1 - 0.34f), Hex(0x5A2018FF));
    c.Fill(P::Box(bu - 0.07f, y0 + 0.3f, bu + 0.07f, y0 + 0.2f), Hex(0xF2EEE2FF));
    const float h = P::S(0.26f);
    const vec2 at = P::P(u0 + 1.0f, 0.5f * (y0 + y1) + 0.07f);
    Lettering(c, "KO!", at, h, Hex(0xFFF4DCFF), Hex(0x7A1E18FF));
    const float h2 = P::S(0.09f);
    const vec2 at2 = P::P(u0 + 1.0f, y0 + 0.12f);
    const float w2 = StrokeTextWidth("COLA", h2);
    c.Stroke(StrokeTextPath("COLA", at2 - vec2{0.5f * w2, 0.5f * h2}, h2), 4.0f, Hex(0x7A1E18FF));
    // The catwalk and its lamps.
    c.Fill(P::Box(u0 - 0.06f, y0 - 0.02f, u1 + 0.06f, y0 - 0.06f), steel);
    // Lamps every 0.6 from 0.3 inside the left edge; LightFronts walks the same steps to light
    // them.
    for (float u = u0 + 0.3f; u < u1; u += 0.6f) {
        const std::array<vec2, 2> arm{P::P(u, y1 + 0.04f), P::P(u, y1 + 0.14f)};
        c.Fill(Path::Stroke(arm, P::S(0.018f)), steel);
        c.Fill(Path::Ellipse(P::P(u + 0.03f, y1 + 0.14f), {P::S(0.045f), P::S(0.02f)}), steel);
    }
}

// A water tower on the cafe's low roof: timber staves, steel hoops, a cone.
void WaterTower(StagePainter& p, float du)
{
    Canvas& c = p.street();
    const float roof = kPlots[1].roof;
    const float u = 3.55f + du;
    const Color steel = Hex(0x3A3C44FF);
    const Color wood = Hex(0x8A6A4EFF);
    const float base = roof + 0.32f;
    for (const float k : {-0.3f, -0.1f, 0.1f, 0.3f})
        c.Fill(P::Box(u + k - 0.02f, roof, u + k + 0.02f, base), steel);
    const std::array<vec2, 2> brace{P::P(u - 0.3f, roof + 0.02f), P::P(u + 0.3f, base - 0.02f)};
    c.Fill(Path::Stroke(brace, P::S(0.015f)), steel);
    const std::array<vec2, 2> brace2{P::P(u + 0.3f, roof + 0.02f), P::P(u - 0.3f, base - 0.02f)};
    c.Fill(Path::Stroke(brace2, P::S(0.015f)), steel);
    c.Fill(P::Box(u - 0.38f, base, u + 0.38f, base + 0.03f), steel);
    const float top = base + 0.55f;
    c.Fill(P::Box(u - 0.34f, base + 0.03f, u + 0.34f, top),
           Paint::Linear(P::P(u - 0.34f, 0), P::P(u + 0.34f, 0),
                         {{0.0f, Lighten(wood, 0.12f)}, {0.6f, wood}, {1.0f, Darken(wood, 0.3f)}}));
    for (float s = u - 0.3f; s < u + 0.32f; s += 0.06f)
        c.Fill(P::Box(s, base + 0.03f, s + 0.006f, top), WithAlpha(Darken(wood, 0.4f), 0.6f));
    for (const float y : {base + 0.12f, base + 0.3f, base + 0.46f})
        c.Fill(P::Box(u - 0.345f, y, u + 0.345f, y + 0.02f), steel);
    const std::array<vec2, 3> cone{P::P(u - 0.38f, top), P::P(u, top + 0.26f), P::P(u + 0.38f, top)};
    c.Fill(Path::Polygon(cone),
           Paint::Linear(P::P(u - 0.38f, 0), P::P(u + 0.38f, 0), Hex(0x5A5E66FF), Hex(0x3A3C44FF)));
    c.Fill(P::Box(u - 0.01f, top + 0.26f, u + 0.01f, top + 0.36f), steel);
}

// Wires strung from roof to roof.
void Wires(StagePainter& p, float du)
{
    Canvas& c = p.street();
    const Color wire = Hex(0x1E1E24D0);
    struct W
    {
        float a, ya, b, yb, sag;
    };
    constexpr W wires[] = {{2.5f, 2.76f, 5.15f, 2.9f, 0.28f},
                           {2.5f, 2.62f, 5.15f, 2.7f, 0.22f},
                           {9.8f, 2.66f, 12.0f, 3.1f, 0.2f}};
    for (const W& w : wires) {
        const vec2 a = P::P(w.a + du, w.ya);
        const vec2 b = P::P(w.b + du, w.yb);
        // The sag is added because pixel y grows downward. This is the curve's control point, and
        // a quadratic curve passes halfway to it, so a sag of 0.28 hangs 0.14 below the straight
        // line in the middle.
        const vec2 m = 0.5f * (a + b) + vec2{0, P::S(w.sag)};
        c.Fill(Path::QuadStroke(a, m, b, 2.0f), wire);
    }
}

} // namespace

// Order matters here. A plot is finished before the next begins, so the next wall covers what juts
// over its side. Things that span or stand between buildings follow: alley, pole and billboard,
// lanterns, tower, pipes and wires. Wrapped repeats what crosses the picture's edge: the noodle
// bar, 9.8 to 12.0, is drawn at du 0 and again at -12, as -2.2 to 0.0.
void DrawFacades(StagePainter& p, const StageLight& l)
{
    for (const Plot& plot : kPlots)
        p.Wrapped(plot.u0, plot.u1, [&](float du) {
            WallOf(p, plot, du);
            UpperFloors(p, plot, du, l);
            Cornice(p, plot, du);
            ShopFront(p, plot, du, l);
        });
    // The span is stretched by 0.8 because the posters and the hotel sign lie past the alley's
    // edge, over the market.
    p.Wrapped(kAlleyU0, kAlleyU1 + 0.8f, [&](float du) {
        Alley(p, du);
        Posters(p, du);
        HotelSign(p, du);
    });
    p.Wrapped(7.75f, 9.8f, [&](float du) {
        BarberPole(p, du);
        Billboard(p, du);
    });
    p.Wrapped(9.8f, 12.0f, [&](float du) { Lanterns(p, du); });
    p.Wrapped(3.1f, 4.0f, [&](float du) { WaterTower(p, du); });
    // The spans are wider than the pipe and serve to pick the copies; the pipes themselves stand
    // on the joints at 2.5 and 9.8, so they must follow the plots.
    p.Wrapped(2.4f, 2.6f, [&](float du) { Drainpipe(p, 2.5f + du, 2.8f); });
    p.Wrapped(9.7f, 9.9f, [&](float du) { Drainpipe(p, 9.8f + du, 2.84f); });
    p.Wrapped(0.0f, 12.0f, [&](float du) { Wires(p, du); });
}

// Writes to the light map, so it belongs after ResetLight, which overwrites the map, and before
// ApplyLight, which uses it. Shade is multiplied in first and lamp light added after, so that the
// light of lamps isn't dimmed by the awnings' shade.
void ShadeFacades(StagePainter& p, const StageLight& l)
{
    Canvas& c = p.lights();
    c.SetBlendMode(BlendMode::Multiply);
    // Awnings shade the glass under them; the fascia's moulding shades the sign.
    for (const Plot& plot : kPlots)
        p.Wrapped(plot.u0, plot.u1, [&](float du) {
            const Front f = FrontOf(plot, du);
            if (plot.awningA != 0) {
                // The day's shadow reaches 0.34 below the awning and the softer one of dusk and
                // night 0.18. The gradient ends in white with no opacity, so the shade runs out
                // without an edge.
                const float deep = l.hour == Hour::Day ? 0.34f : 0.18f;
                c.Fill(P::Box(f.u0, kAwningBottom + 0.02f, f.u1, kAwningBottom - deep),
                       Paint::Linear(P::P(0, kAwningBottom), P::P(0, kAwningBottom - deep), l.shade,
                                     Color{1, 1, 1, 0.0f}));
            }
            c.Fill(P::Box(f.u0, kFasciaTop - 0.02f, f.u1, kFasciaTop - 0.1f),
                   Paint::Linear(P::P(0, kFasciaTop), P::P(0, kFasciaTop - 0.1f), WithAlpha(l.shade, 0.6f),
                                 Color{1, 1, 1, 0.0f}));
        });
    c.SetBlendMode(BlendMode::Add);
    if (l.hour != Hour::Day) {
        // Dusk takes half the lamp light, as the sky still gives some.
        const float strength = l.hour == Hour::Night ? 1.0f : 0.5f;
        // Lit shop windows throw their light out over the pavement and up the wall.
        for (const Plot& plot : kPlots) {
            if (!IsOpen(plot.shop, l.hour))
                continue;
            const Color room = InteriorLight(plot.shop);
            // The pool on the pavement is 0.3 wider than the front on either side, so the span is
            // widened by 0.5. Otherwise a copy whose shop is just off the layer could be skipped
            // while its light still reaches in.
            p.Wrapped(plot.u0 - 0.5f, plot.u1 + 0.5f, [&](float du) {
                const Front f = FrontOf(plot, du);
                const float mid = 0.5f * (f.u0 + f.u1);
                const float half = 0.5f * (f.u1 - f.u0);
                c.Fill(
                    Path::Ellipse(P::P(mid, -0.5f), {P::S(half + 0.3f), P::S(0.42f)}),
                    Paint::Radial(P::P(mid, -0.5f), vec2{P::S(half + 0.3f), P::S(0.42f)},
                                  {{0.0f, WithAlpha(room, 0.5f * strength)}, {1.0f, WithAlpha(room, 0.0f)}}));
                c.Glow(P::Box(f.u0, kBulkheadTop, f.u1, kShopTop), WithAlpha(room, 0.4f * strength), 14,
                       0.8f);
            });
        }
        // Lit upper windows glow on the wall round them.
        for (const Plot& plot : kPlots)
            p.Wrapped(plot.u0, plot.u1, [&](float du) {
                for (int f = 0; f < FloorsOf(plot); ++f)
                    for (int col = 0; col < plot.windowColumns; ++col)
                        if (IsLit(plot, f, col, l)) {
                            const Sash w = SashOf(plot, du, f, col);
                            c.Glow(P::Box(w.u0, w.y0, w.u1, w.y1),
                                   WithAlpha(Hex(0xFFC070FF), 0.5f * strength), 9, 0.7f);
                        }
            });
        // Signs colour the walls round them; the billboard's lamps light its face.
        struct Spill
        {
            float u0, y0, u1, y1;
            std::uint32_t color;
        };
        // Rectangles copied by hand from the things that shine: the first three lie on the sign
        // boards between 1.2 and 1.48, then come the hotel's board, the bar's plate and the row of
        // lanterns. None of them follows a change to kPlots by itself.
        const Spill spills[] = {
            {0.5f, 1.23f, 2.0f, 1.46f, 0xFF5A3CFF}, {10.3f, 1.23f, 11.5f, 1.46f, 0xFFB040FF},
            {5.4f, 1.23f, 7.5f, 1.46f, 0x6A8AE0FF}, {5.42f, 1.9f, 5.7f, 3.2f, 0xFF4FA8FF},
            {4.78f, 1.3f, 4.98f, 1.8f, 0x3FE0FFFF}, {10.2f, 0.8f, 11.7f, 1.14f, 0xFF5030FF},
        };
        // The margin of 1.0 leaves room for the glow, which spreads beyond its rectangle.
        for (const Spill& s : spills)
            p.Wrapped(s.u0 - 1.0f, s.u1 + 1.0f, [&](float du) {
                c.Glow(P::Box(s.u0 + du, s.y0, s.u1 + du, s.y1), WithAlpha(Hex(s.color), 0.55f * strength),
                       22, 0.9f);
            });
        const Plot& board = kPlots[3];
        p.Wrapped(board.u0, board.u1, [&](float du) {
            const float y1 = board.roof + 0.28f + 0.86f;
            // Brightest at the top, where the lamps are, falling from 0.45 to 0.1 at the foot.
            // Unlike the lights above, it is not weakened at dusk.
            c.Fill(P::Box(board.u0 + du + 0.2f, y1, board.u1 + du - 0.2f, board.roof + 0.28f),
                   Paint::Linear(P::P(0, y1), P::P(0, board.roof + 0.28f), WithAlpha(Hex(0xFFE0B0FF), 0.45f),
                                 WithAlpha(Hex(0xFFE0B0FF), 0.1f)));
        });
        // A bare bulb over the alley's back door.
        p.Wrapped(kAlleyU0, kAlleyU1, [&](float du) {
            // The door runs from 0.14 to 0.4 into the alley, so 0.27 is its middle, and 0.75 is
            // just over its top at 0.62.
            c.Fill(Path::Circle(P::P(kAlleyU0 + du + 0.27f, 0.75f), P::S(0.45f)),
                   Paint::Radial(P::P(kAlleyU0 + du + 0.27f, 0.75f), P::S(0.45f),
                                 WithAlpha(Hex(0xFFC070FF), 0.6f * strength),
                                 WithAlpha(Hex(0xFFC070FF), 0.0f)));
        });
    }
    // The canvas keeps its mode, and ShadeGround draws on the same one next, so it is handed back
    // as it was found.
    c.SetBlendMode(BlendMode::Normal);
}

namespace {

// Repaints a day window as a lit one, on top of the lit street layer so that nothing dims it. The
// panes are filled opaque, then hangings and a figure are set against the light, and the bars are
// drawn again because the hangings cross them.
void LitWindow(Canvas& c, const Plot& plot, float du, int floor, int column)
{
    const Sash w = SashOf(plot, du, floor, column);
    const Color warm = Hash01(plot.seed, floor, column + 60) < 0.2f ? Hex(0xBFD8FFFF) : Hex(0xFFD28AFF);
    // Each pane's gradient is measured over the whole window, so the four panes read as one room
    // behind the bars.
    for (const glm::vec4& pane : w.panes)
        c.Fill(P::Box(pane.x, pane.y, pane.z, pane.w),
               Paint::Linear(P::P(0, w.y1), P::P(0, w.y0), Lighten(warm, 0.35f),
                             Mix(warm, Hex(0xC86A3AFF), 0.35f)));
    // The hangings against the light, and someone at home now and then.
    c.SetClip(P::PixelBox(w.u0, w.y0, w.u1, w.y1));
    Hangings(c, plot, w, floor, column, Mix(warm, Hex(0xFFFFFFFF), 0.2f));
    if (Hash01(plot.seed, floor + 3, column) < 0.3f) {
        // Puts the figure 0.12 to 0.32 into a window 0.42 wide, so the head stays within the
        // frame; the clip trims the shoulders and the body.
        const float u = w.u0 + 0.12f + 0.2f * Hash01(plot.seed, floor, column + 9);
        Path figure = Path::Circle(P::P(u, w.y0 + 0.34f), P::S(0.05f));
        figure.Append(Path::RoundedRect(P::P(u - 0.085f, w.y0 + 0.27f), {P::S(0.17f), P::S(0.3f)}, 8));
        c.Fill(figure, WithAlpha(Hex(0x4A3030FF), 0.75f));
    }
    c.ResetClip();
    // Much darker than by day, 60 percent of the way to ink, as bars look against a bright room.
    SashBars(c, w, Mix(Hex(plot.frameColor), kInk, 0.6f));
}

void LitShop(Canvas& c, const Plot& plot, float du, const StageLight& l)
{
    const Front f = FrontOf(plot, du);
    // Starts from the frame colour ShopFront uses and goes halfway to ink, so the bars stand out
    // against the lit room.
    const Color frame = Mix(Mix(Hex(plot.fasciaColor), kInk, 0.35f), kInk, 0.5f);
    vec2 windows[2];
    const int count = DisplayWindows(f, windows);
    for (int i = 0; i < count; ++i) {
        Interior(c, plot, windows[i].x, windows[i].y, true, l);
        GlazingBars(c, windows[i].x, windows[i].y, frame);
    }
    // The noodle bar's door keeps its dark glass; its doorway has the short curtain that Lanterns
    // hangs on the front layer.
    if (plot.shop != ShopKind::Noodles)
        DoorGlass(c, f, plot, true, l);
}

// The sign at night: neon letters over the board, or a lit box.
void LitSign(Canvas& c, const Plot& plot, float du)
{
    const Front f = FrontOf(plot, du);
    const vec2 centre = P::P(0.5f * (f.u0 + f.u1), 0.5f * (kShopTop + kFasciaTop));
    const float h = P::S(0.17f);
    const std::string_view text = plot.sign;
    const float w = StrokeTextWidth(text, h);
    const Path tubes = StrokeTextPath(text, centre - vec2{0.5f * w, 0.5f * h}, h);
    switch (plot.shop) {
    case ShopKind::Pizza:
        DrawNeon(c, tubes, 3.5f, Hex(0xFF5A3CFF));
        break;
    case ShopKind::Noodles:
        DrawNeon(c, tubes, 3.5f, Hex(0xFFB040FF));
        break;
    case ShopKind::Market: {
        // A light box: the board glows from behind its letters.
        const Color box = Hex(0x3A5AA0FF);
        // Covers the board and the letters painted by day, so the lettering is drawn again on top,
        // in brighter colours.
        c.Fill(P::Box(f.u0 + 0.02f, kShopTop + 0.02f, f.u1 - 0.02f, kFasciaTop - 0.02f),
               Paint::Linear(P::P(0, kFasciaTop), P::P(0, kShopTop), Lighten(box, 0.15f), box));
        Lettering(c, plot.sign, centre, h, Hex(0xFFE8A0FF), Hex(0x1A2A50FF));
        c.Glow(P::Box(f.u0, kShopTop, f.u1, kFasciaTop), WithAlpha(Hex(0x6A8AE0FF), 0.5f), 8, 0.5f);
        break;
    }
    case ShopKind::Cafe:
    case ShopKind::Barber:
        break;
    }
}

} // namespace

// Called between ApplyLight and ComposeFront: earlier, the light map would darken the lit rooms;
// later, they would be painted over the awnings and posters in front of them. By day it leaves the
// layer alone.
void LightFacades(StagePainter& p, const StageLight& l)
{
    if (l.hour == Hour::Day)
        return;
    Canvas& c = p.street();
    for (const Plot& plot : kPlots)
        p.Wrapped(plot.u0, plot.u1, [&](float du) {
            for (int f = 0; f < FloorsOf(plot); ++f)
                for (int col = 0; col < plot.windowColumns; ++col)
                    if (IsLit(plot, f, col, l))
                        LitWindow(c, plot, du, f, col);
            if (IsOpen(plot.shop, l.hour))
                LitShop(c, plot, du, l);
            // Signs depend on the hour's neonOn and not on whether the shop is open.
            if (l.neonOn)
                LitSign(c, plot, du);
        });
}

// Called after ComposeFront, and therefore draws on the street canvas, which by then holds the
// front things too. Positions are worked out again with the numbers used for the painted objects.
void LightFronts(StagePainter& p, const StageLight& l)
{
    if (l.hour == Hour::Day)
        return;
    Canvas& c = p.street();
    const bool night = l.hour == Hour::Night;
    // The noodle bar's lanterns glow through their paper.
    p.Wrapped(9.8f, 12.0f, [&](float du) {
        const Front f = FrontOf(kPlots[4], du);
        for (int i = 0; i < 3; ++i) {
            const float u = f.u0 + 0.28f + (f.u1 - f.u0 - 0.56f) * static_cast<float>(i) / 2.0f;
            const vec2 at = P::P(u, 1.0f);
            // The halo goes down first and the bright body on it. The body is 0.01 smaller than
            // the painted lantern all round, which leaves a red rim; it also hides the ribs, so
            // they are drawn again.
            c.Glow(Path::Ellipse(at, {P::S(0.09f), P::S(0.12f)}),
                   WithAlpha(Hex(0xFF5030FF), night ? 0.9f : 0.5f), 10, 0.8f);
            c.Fill(Path::Ellipse(at, {P::S(0.08f), P::S(0.11f)}),
                   Paint::Radial(at, vec2{P::S(0.08f), P::S(0.11f)},
                                 {{0.0f, Hex(0xFFD890FF)}, {1.0f, Hex(0xE0402AFF)}}));
            for (const float k : {-0.5f, 0.0f, 0.5f})
                c.Fill(Path::Ellipse(P::P(u + k * 0.06f, 1.0f), {P::S(0.006f), P::S(0.105f)}),
                       WithAlpha(Hex(0xA02A20FF), 0.8f));
        }
    });
    // The lanterns shine at dusk and at night regardless, while everything below waits for neonOn:
    // the hotel, the bar, the barber's pole and the billboard's lamps.
    if (!l.neonOn)
        return;
    // The hotel's blade sign in pink tubes, the bar's arrow by the alley.
    p.Wrapped(4.0f, 6.0f, [&](float du) {
        const float u = 5.42f + du;
        const char* letters = "HOTEL";
        // The five letters are gathered into one path, so the word is lit by a single DrawNeon
        // call.
        Path tubes;
        for (int i = 0; i < 5; ++i) {
            const char s1[2] = {letters[i], 0};
            const float h = P::S(0.15f);
            const vec2 at = P::P(u + 0.13f, 3.05f - 0.24f * static_cast<float>(i));
            tubes.Append(StrokeTextPath(s1, at - vec2{0.5f * StrokeTextWidth(s1, h), 0.5f * h}, h));
        }
        DrawNeon(c, tubes, 3.0f, Hex(0xFF4FA8FF));
        const float bu = 0.5f * (kAlleyU0 + kAlleyU1) + du;
        Path bar;
        for (int i = 0; i < 3; ++i) {
            const char s1[2] = {"BAR"[i], 0};
            const float h = P::S(0.11f);
            const vec2 at = P::P(bu, 1.7f - 0.17f * static_cast<float>(i));
            bar.Append(StrokeTextPath(s1, at - vec2{0.5f * StrokeTextWidth(s1, h), 0.5f * h}, h));
        }
        // The plate is painted again before the tubes to hide the dull grey letters Alley put
        // there.
        c.Fill(Path::RoundedRect(P::P(bu - 0.1f, 1.82f), {P::S(0.2f), P::S(0.55f)}, 4), Hex(0x15151CFF));
        DrawNeon(c, bar, 2.5f, Hex(0x3FE0FFFF));
        // An arrow down to the back door.
        Path arrow;
        // Two strokes in one path: the stem from 1.2 down to 0.92, then the head, which meets the
        // stem at its lower end.
        arrow.MoveTo(P::P(bu, 1.2f)).LineTo(P::P(bu, 0.92f));
        arrow.MoveTo(P::P(bu - 0.07f, 0.99f)).LineTo(P::P(bu, 0.92f)).LineTo(P::P(bu + 0.07f, 0.99f));
        DrawNeon(c, arrow, 2.5f, Hex(0xFFD23FFF));
    });
    // The barber's pole keeps turning after hours; the billboard's lamps.
    p.Wrapped(7.75f, 9.8f, [&](float du) {
        const Front f = FrontOf(kPlots[3], du);
        const float u = f.door1 + 0.12f;
        // The same u and heights as in BarberPole, laid over the pole as a soft white glow.
        c.Glow(P::Box(u - 0.05f, 0.35f, u + 0.05f, 1.05f), WithAlpha(Hex(0xFFFFFFFF), 0.35f), 8, 0.6f);
        const Plot& plot = kPlots[3];
        const float u0 = plot.u0 + du + 0.2f;
        const float u1 = plot.u1 + du - 0.2f;
        const float y1 = plot.roof + 0.28f + 0.86f;
        // Steps along the board exactly as Billboard does, with a light just under each lamp's
        // head: 0.125 above the board against 0.14.
        for (float a = u0 + 0.3f; a < u1; a += 0.6f)
            c.Fill(Path::Ellipse(P::P(a + 0.03f, y1 + 0.125f), {P::S(0.035f), P::S(0.012f)}),
                   Hex(0xFFF4D8FF));
    });
}

// By day and at dusk the answer is yes for any shop; at night the cafe and the barber are shut. It
// decides three things that have to agree: the shutter in ShopFront, the light on the pavement in
// ShadeFacades and the lit room in LightFacades.
bool IsOpen(ShopKind shop, Hour hour)
{
    return hour != Hour::Night || (shop != ShopKind::Cafe && shop != ShopKind::Barber);
}

} // namespace content::art::street
