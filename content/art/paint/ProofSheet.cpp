/*
 * Paints fifteen sample pictures into one bitmap, each confined to its own square, by walking a
 * table of cell functions that all take the canvas and the square's top-left corner. A cell first
 * covers its whole square, then paints from back to front and puts its label on last, so the order
 * of calls decides what hides what. Positions are offsets from the corner in sheet pixels. The
 * canvas is shared and keeps its clip and blend mode between calls, so the loop sets both before
 * each cell, and a cell that changes them midway puts them back for its own later layers.
 */
#include "content/art/paint/ProofSheet.h"

#include "content/Math.h"

#include "content/art/paint/Canvas.h"
#include "content/art/paint/Noise.h"
#include "content/art/paint/Patterns.h"
#include "content/art/paint/StrokeFont.h"
#include "content/art/paint/ToonStyle.h"

#include <array>
#include <cmath>
#include <string_view>

namespace content::art {
namespace {

using glm::vec2;

// The cell size as a float, so that it mixes with vec2 coordinates without a cast at each use.
constexpr float kCell = static_cast<float>(kProofCell);

const Color kSkin = Hex(0xE9B38CFF);
const Color kGi = Hex(0xF3EFE6FF);
const Color kBelt = Hex(0xD4232EFF);
const Color kHair = Hex(0x2B2220FF);
const Color kShoe = Hex(0x34302FFF);
const Color kGold = Hex(0xF4B41AFF);
const Color kInk = Hex(0x121018FF);
const Color kWhite = Hex(0xFFFFFFFF);

// The gradient's end points are sheet coordinates like the rectangle's, so both must start from
// the cell corner; a gradient from zero would shade lower rows differently.
void Backdrop(Canvas& c, vec2 o)
{
    c.Fill(Path::Rect(o, {kCell, kCell}),
           Paint::Linear(o, o + vec2{0.0f, kCell}, Hex(0x4A5263FF), Hex(0x2C313CFF)));
}

// White capitals with a dark edge, as interface text is drawn.
void Caption(Canvas& c, std::string_view text, vec2 topLeft, float height, const Color& fill = kWhite)
{
    const Path lines = StrokeTextPath(text, topLeft, height);
    // The pen grows with the letters: height 12 gives 1.92 pixels, and below a height of about 9.4
    // the floor of 1.5 takes over.
    const float pen = std::max(1.5f, height * 0.16f);
    // The ink stroke is 3 wider than the fill and goes first, leaving a rim of 1.5 pixels on
    // either side of the letter.
    c.Stroke(lines, pen + 3.0f, kInk);
    c.Stroke(lines, pen, fill);
}

// Letters 12 high, starting 22 above the cell's bottom edge, leave 10 pixels below them, the same
// as the margin on the left.
void Label(Canvas& c, vec2 o, std::string_view text)
{
    Caption(c, text, o + vec2{10.0f, kCell - 22.0f}, 12.0f);
}

// Turns offsets into sheet points and keeps their order, which matters because the callers use
// them as successive points of a closed outline.
std::vector<vec2> Around(vec2 centre, std::initializer_list<vec2> offsets)
{
    std::vector<vec2> out;
    for (const vec2 d : offsets)
        out.push_back(centre + d);
    return out;
}

// The bare forearm goes first so that the sleeve, wider at the elbow (21 against 17), hides the
// joint; the hand then covers the wrist.
void Limb(Canvas& c, vec2 o)
{
    Backdrop(c, o);
    DrawToon(c, Shape::Capsule(o + vec2{150, 150}, o + vec2{192, 82}, 17, 15), {.base = kSkin});
    DrawToon(c, Shape::Capsule(o + vec2{62, 84}, o + vec2{150, 152}, 26, 21), {.base = kGi});
    DrawToon(c, Shape::Ellipse(o + vec2{200, 66}, {25, 21}, -0.9f), {.base = kSkin});
    Label(c, o, "LIMB");
}

void Head(Canvas& c, vec2 o)
{
    Backdrop(c, o);
    const vec2 h = o + vec2{128, 118};
    // Headband tails fly out behind, so they go first.
    for (const float droop : {0.0f, 22.0f}) {
        // Both tails start at the same knot; droop lowers only the control and end points, so the
        // second one hangs 22 pixels lower at its tip.
        Path tail;
        tail.MoveTo(h + vec2{-44, -22}).QuadTo(h + vec2{-80, -30 + droop}, h + vec2{-104, 2 + droop});
        // The contour already holds the curve as a run of points, which the tapered stroke follows
        // from width 14 at the knot to 5 at the tip.
        c.FillOutlined(Path::TaperedStroke(tail.contours()[0].points, 14, 5), kBelt, Mix(kBelt, kInk, 0.7f),
                       2.5f);
    }
    DrawToon(c, Shape::Ellipse(h, {50, 58}), {.base = kSkin});
    // The ear has its highlight turned off and comes before the hair, which may then overlap it.
    DrawToon(c, Shape::Ellipse(h + vec2{-18, 10}, {11, 15}), {.base = kSkin, .highlight = 0.0f});
    // The outline runs from the forehead over the crown, down the back of the head and returns
    // along the hairline; changing the order of the points would make it cross itself.
    const std::vector<vec2> hair = Around(h, {{44, -36},
                                              {36, -60},
                                              {10, -70},
                                              {-20, -68},
                                              {-46, -56},
                                              {-62, -30},
                                              {-62, 2},
                                              {-50, 30},
                                              {-36, 18},
                                              {-32, -6},
                                              {-8, -22},
                                              {20, -30}});
    DrawToon(c, Shape::FromPath(Path::Blob(hair), 40.0f), {.base = kHair, .highlightColor = Hex(0x6A5A56FF)});
    // The band follows the hair so that it lies across it, and its left end at -48 covers the knot
    // where the tails begin at -44.
    DrawToon(c, Shape::Capsule(h + vec2{-48, -22}, h + vec2{50, -14}, 9), {.base = kBelt});
    c.Fill(Path::Line(h + vec2{16, -4}, h + vec2{40, -2}, 5), kHair);
    c.Fill(Path::Ellipse(h + vec2{30, 10}, {4.5f, 7}), kInk);
    // The glint sits up and to the right of the pupil's centre, by 1.5 and 3 pixels, and stays
    // inside the ellipse.
    c.Fill(Path::Circle(h + vec2{31.5f, 7}, 1.6f), kWhite);
    c.Fill(Path::QuadStroke(h + vec2{26, 36}, h + vec2{34, 39}, h + vec2{42, 34}, 3), Mix(kSkin, kInk, 0.6f));
    Label(c, o, "HEAD");
}

void Fist(Canvas& c, vec2 o)
{
    Backdrop(c, o);
    DrawToon(c, Shape::Capsule(o + vec2{40, 204}, o + vec2{100, 150}, 22, 20), {.base = kSkin});
    DrawToon(c, Shape::Capsule(o + vec2{6, 250}, o + vec2{48, 204}, 30), {.base = kGi});
    DrawToon(c, Shape::RoundedRect(o + vec2{70, 68}, {96, 100}, 30), {.base = kSkin});
    // Fingers are 27 high but only 25 apart, so each overlaps the one above by 2 pixels and no
    // palm shows between them. The thumb comes after the loop because it lies across them.
    for (int i = 0; i < 4; ++i)
        DrawToon(c, Shape::RoundedRect(o + vec2{136, 62 + 25.0f * i}, {58, 27}, 12),
                 {.base = kSkin, .outlineWidth = 2.5f, .shadowDepth = 0.22f});
    DrawToon(c, Shape::Capsule(o + vec2{96, 152}, o + vec2{164, 146}, 14, 12), {.base = kSkin});
    Label(c, o, "FIST");
}

void GroundShadow(Canvas& c, vec2 o)
{
    c.Fill(Path::Rect(o, {kCell, kCell}),
           Paint::Linear(o, o + vec2{0, kCell}, Hex(0xB3B0A7FF), Hex(0x8F8D86FF)));
    for (float y : {64.0f, 150.0f})
        c.Fill(Path::Rect(o + vec2{0, y}, {kCell, 2}), Hex(0x77756FFF));
    // The shadow must be down before the leg and shoe. Its centre, at 200, is just below the sole,
    // whose lowest edge is at 182 + 14 = 196.
    c.SoftShadow(Path::Ellipse(o + vec2{128, 200}, {74, 15}), {0.0f, 0.0f, 0.0f, 0.45f}, 4);
    DrawToon(c, Shape::Capsule(o + vec2{108, 40}, o + vec2{116, 160}, 20, 15), {.base = kGi});
    DrawToon(c, Shape::Capsule(o + vec2{104, 178}, o + vec2{168, 182}, 18, 14), {.base = kShoe});
    Label(c, o, "SHADOW");
}

void Road(Canvas& c, vec2 o)
{
    // The texture functions take whole-pixel rectangles; the corner is a multiple of the cell
    // size, so the cast loses nothing.
    const int x = static_cast<int>(o.x);
    const int y = static_cast<int>(o.y);
    DrawAsphalt(c, {x, y, kProofCell, 72}, Hex(0xB4B1A8FF), 3);
    for (float sx = 20.0f; sx < kCell; sx += 80.0f)
        c.Fill(Path::Rect(o + vec2{sx, 0}, {2, 72}), Hex(0x8A877FFF));
    DrawAsphalt(c, {x, y + 92, kProofCell, kProofCell - 92}, Hex(0x4B4C52FF), 4);
    // The kerb spans 70 to 94 and so closes the gap left between the pavement, ending at 72, and
    // the road, starting at 92. It starts 10 pixels left of the cell and ends 10 past it, so the
    // clip cuts off its rounded ends.
    DrawToon(c, Shape::RoundedRect(o + vec2{-10, 70}, {276, 24}, 4),
             {.base = Hex(0xC9C6BCFF), .light = {0, -1}});
    c.SoftShadow(Path::Rect(o + vec2{0, 94}, {kCell, 4}), {0.0f, 0.0f, 0.0f, 0.5f}, 2);
    // Worn paint: the dashes lose a little of themselves to the grit.
    const Noise wear(9);
    // Dashes start at -30, 80 and 190, with 40 pixels between them; the first and last run over
    // the cell's edges, so the line seems to continue.
    for (float sx = -30.0f; sx < kCell; sx += 110.0f) {
        Mask dash = c.MaskOf(Path::RoundedRect(o + vec2{sx, 164}, {70, 12}, 2));
        // Rows are addressed by sheet coordinate, but a row's pointer starts at the mask's left
        // edge, hence the subtraction. The noise takes sheet coordinates, so the wear differs from
        // dash to dash. A noise value of 0 keeps 65 % of the coverage, a value of 1 all of it.
        for (int py = dash.bounds().y; py < dash.bounds().bottom(); ++py)
            for (int px = dash.bounds().x; px < dash.bounds().right(); ++px)
                dash.Row(py)[px - dash.bounds().x] *= 0.65f + 0.35f * wear.Value(px * 0.3f, py * 0.3f);
        c.FillMask(dash, Hex(0xE9E6DAFF));
    }
    Label(c, o, "ROAD");
}

void Brick(Canvas& c, vec2 o)
{
    DrawBrickWall(c, {static_cast<int>(o.x), static_cast<int>(o.y), kProofCell, kProofCell}, {}, 11);
    Label(c, o, "BRICK");
}

void Neon(Canvas& c, vec2 o)
{
    BrickStyle night;
    night.brick = Hex(0x4A3640FF);
    night.mortarColor = Hex(0x2A2630FF);
    night.grime = 0.35f;
    DrawBrickWall(c, {static_cast<int>(o.x), static_cast<int>(o.y), kProofCell, kProofCell}, night, 5);
    // Multiplying by a dull blue turns the wall to night. It has to come after the bricks and
    // before the tubes, which would otherwise be darkened too.
    c.SetBlendMode(BlendMode::Multiply);
    c.Fill(Path::Rect(o, {kCell, kCell}), Hex(0x5566A0FF));
    // The mode stays on the canvas until changed, so it goes back to normal before the neon and
    // the label.
    c.SetBlendMode(BlendMode::Normal);
    DrawNeon(c, Path::RoundedRect(o + vec2{26, 42}, {204, 116}, 20), 5.0f, Hex(0x2FE6FFFF));
    // Half the measured width left of 128 centres the word; the text and height must match those
    // given to the path.
    const float w = StrokeTextWidth("BAR", 60);
    DrawNeon(c, StrokeTextPath("BAR", o + vec2{128 - 0.5f * w, 70}, 60), 7.0f, Hex(0xFF3FA4FF));
    const float w2 = StrokeTextWidth("OPEN", 20);
    DrawNeon(c, StrokeTextPath("OPEN", o + vec2{128 - 0.5f * w2, 184}, 20), 3.5f, Hex(0xFFD23FFF));
    Label(c, o, "NEON");
}

// Layers a spark from soft to hard: glow, additive star, solid star, streaks and core. Everything
// scales with size, and the blend mode is normal again on return.
void Burst(Canvas& c, vec2 centre, float size, const Color& glow, const Color& tips)
{
    // The glow's reach is a whole number of at least 2: size 84 gives 10 and size 36 gives 4.
    c.Glow(Path::Circle(centre, 0.32f * size), glow, std::max(2, static_cast<int>(0.12f * size)));
    c.SetBlendMode(BlendMode::Add);
    // The gradient fades to nothing at the same radius as the star's points, so the arms have no
    // hard tips.
    c.Fill(Path::Star(centre, 8, size, 0.18f * size, 0.2f),
           Paint::Radial(centre, glm::vec2{size},
                         {{0.0f, kWhite}, {0.35f, tips}, {1.0f, WithAlpha(tips, 0.0f)}}));
    c.SetBlendMode(BlendMode::Normal);
    c.Fill(Path::Star(centre, 6, 0.6f * size, 0.14f * size, 0.55f), Mix(tips, kWhite, 0.7f));
    for (int i = 0; i < 7; ++i) {
        // Seven streaks, about 51 degrees apart and turned by half a radian, do not all line up
        // with the eight and six points of the stars.
        const float a = 0.5f + static_cast<float>(i) * 2.0f * kPi / 7.0f;
        const vec2 d{std::cos(a), std::sin(a)};
        // Streaks run from 0.45 to 1.15 of size, thinning to nothing, so their tips reach past the
        // star's points.
        const std::array<vec2, 2> streak{centre + d * (0.45f * size), centre + d * (1.15f * size)};
        c.Fill(Path::TaperedStroke(streak, 0.08f * size, 0.0f), Mix(tips, kWhite, 0.5f));
    }
    c.Fill(Path::Circle(centre, 0.16f * size), kWhite);
}

void Spark(Canvas& c, vec2 o)
{
    // A flat dark ground, since the additive star needs room to brighten what is behind it.
    c.Fill(Path::Rect(o, {kCell, kCell}), Hex(0x1D2029FF));
    Burst(c, o + vec2{112, 110}, 84.0f, Hex(0xFFE27AFF), Hex(0xFFD23AFF));
    Burst(c, o + vec2{204, 182}, 36.0f, Hex(0xFF6A2AFF), Hex(0xFF4A1CFF));
    Label(c, o, "SPARK");
}

void Windows(Canvas& c, vec2 o)
{
    c.Fill(Path::Rect(o, {kCell, kCell}),
           Paint::Linear(o, o + vec2{0, kCell}, Hex(0x3C3650FF), Hex(0x26223AFF)));
    const Noise pick(21);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            const vec2 p = o + vec2{36.0f + 112.0f * col, 22.0f + 70.0f * row};
            const vec2 size{72, 48};
            // The seeded noise gives the same value for the same column and row, so the same
            // windows are lit on every run.
            const bool lit = pick.Cell(col, row) > 0.35f;
            if (lit) {
                c.Glow(Path::Rect(p, size), Hex(0xFFC46AFF), 6, 0.45f);
                c.Fill(Path::Rect(p, size),
                       Paint::Linear(p, p + vec2{0, size.y}, Hex(0xFFE7A8FF), Hex(0xF0A244FF)));
                // Moving the column by 7 reads other noise cells, so whether someone stands there
                // is not tied to the value that lit the window.
                if (pick.Cell(col + 7, row) > 0.5f)
                    c.Fill(Path::Blob(Around(p, {{6, 48}, {10, 18}, {22, 8}, {32, 20}, {34, 48}})),
                           Hex(0x6E3E2AC0));
            } else {
                c.Fill(Path::Rect(p, size), Hex(0x1C2238FF));
                const std::array<vec2, 4> glint{p + vec2{14, 0}, p + vec2{30, 0}, p + vec2{12, 48},
                                                p + vec2{-4, 48}};
                c.Fill(Path::Polygon(glint), Color{1.0f, 1.0f, 1.0f, 0.08f});
            }
            // The frame follows the pane to cover its edges, 2 pixels to either side of the
            // outline.
            c.Stroke(Path::Rect(p, size), 4.0f, Hex(0x17141FFF));
            c.Fill(Path::Line(p + vec2{36, 0}, p + vec2{36, 48}, 3), Hex(0x17141FFF));
            // The sill starts at 50, where the frame's outer edge ends (48 + 2), and sticks out 6
            // pixels on both sides: 72 + 12 = 84.
            c.Fill(Path::Rect(p + vec2{-6, 50}, {84, 6}), Hex(0x5C5670FF));
        }
    Label(c, o, "WINDOWS");
}

void Pickup(Canvas& c, vec2 o)
{
    Backdrop(c, o);
    const vec2 m = o + vec2{128, 112};
    c.SoftShadow(Path::Ellipse(m + vec2{0, 92}, {50, 11}), {0.0f, 0.0f, 0.0f, 0.4f}, 4);
    // Both bars go into one path, so the glow, shading and outline treat the cross as a single
    // shape.
    Path cross = Path::RoundedRect(m - vec2{24, 68}, {48, 136}, 12);
    cross.Append(Path::RoundedRect(m - vec2{68, 24}, {136, 48}, 12));
    c.Glow(cross, Hex(0x3CFF6AFF), 9, 0.6f);
    DrawToon(c, Shape::FromPath(cross, 48.0f), {.base = Hex(0x2FCB55FF)});
    Label(c, o, "PICKUP");
}

void Panel(Canvas& c, vec2 o)
{
    c.Fill(Path::Rect(o, {kCell, kCell}),
           Paint::Linear(o, o + vec2{0, kCell}, Hex(0xF09A56FF), Hex(0x8E4C6CFF)));
    // The tops step through 120, 102 and 84 and then repeat, giving the translucent panel a
    // skyline to show through.
    for (int i = 0; i < 6; ++i)
        c.Fill(Path::Rect(o + vec2{-8.0f + 46.0f * i, 120.0f - 18.0f * (i % 3)}, {40, 140}), Hex(0x5A3A58FF));
    const vec2 p = o + vec2{26, 34};
    const vec2 size{204, 168};
    c.SoftShadow(Path::RoundedRect(p + vec2{0, 4}, size, 18), {0.0f, 0.0f, 0.0f, 0.35f}, 4);
    c.Fill(Path::RoundedRect(p, size, 18), Color{0.06f, 0.07f, 0.10f, 0.72f});
    // Inset by 1 with a radius 1 smaller, the 2-pixel line lies wholly inside the panel and
    // touches its edge.
    c.Stroke(Path::RoundedRect(p + vec2{1, 1}, size - vec2{2, 2}, 17), 2.0f, Color{1.0f, 1.0f, 1.0f, 0.18f});
    Caption(c, "PAUSE", p + vec2{0.5f * size.x - 0.5f * StrokeTextWidth("PAUSE", 26), 18}, 26);
    for (int i = 0; i < 2; ++i) {
        const vec2 b = p + vec2{26, 70 + 48.0f * i};
        const Color face = i == 0 ? Hex(0xF2B233FF) : Hex(0x6C7488FF);
        c.FillOutlined(Path::RoundedRect(b, {152, 34}, 17),
                       Paint::Linear(b, b + vec2{0, 34}, Lighten(face, 0.25f), face), kInk, 2.0f);
        const std::string_view text = i == 0 ? "RESUME" : "QUIT";
        // Centred on the 152 by 34 button: 76 is half its width, and 10.5 is half of what 13-pixel
        // letters leave of its height.
        Caption(c, text, b + vec2{76 - 0.5f * StrokeTextWidth(text, 13), 10.5f}, 13);
    }
    Label(c, o, "PANEL");
}

// Here fill is the filled share of the bar. It has to leave more than 10 of the 204 inner pixels
// filled, because the gloss is that much shorter than the filled part.
void Bar(Canvas& c, vec2 p, float fill, const Color& dark, const Color& bright, std::string_view name)
{
    const vec2 size{212, 26};
    Caption(c, name, p + vec2{2, -20}, 13);
    c.FillOutlined(Path::RoundedRect(p, size, 13), Color{0.05f, 0.05f, 0.08f, 0.85f}, kInk, 2.0f);
    const vec2 in = p + vec2{4, 4};
    const vec2 inSize = size - vec2{8, 8};
    c.Fill(Path::RoundedRect(in, inSize, 9), Mix(dark, kInk, 0.6f));
    const vec2 filled{inSize.x * fill, inSize.y};
    // The gradient spans the filled part, not the whole bar, so the tip has the full bright colour
    // at any level; at 0.7 that is 142.8 pixels along.
    c.Fill(Path::RoundedRect(in, filled, 9), Paint::Linear(in, in + vec2{filled.x, 0}, dark, bright));
    c.Fill(Path::RoundedRect(in + vec2{5, 2}, {filled.x - 10, 6}, 3), Color{1.0f, 1.0f, 1.0f, 0.3f});
}

void Coin(Canvas& c, vec2 centre, float r)
{
    DrawToon(c, Shape::Circle(centre, r), {.base = kGold});
    c.Fill(Path::Ring(centre, 0.8f * r, 0.7f * r), Darken(kGold, 0.25f));
    // The light star is shifted up and left by 3 % of the radius and then mostly covered by the
    // dark one, leaving a thin lit edge that makes it look raised.
    c.Fill(Path::Star(centre + vec2{-0.03f * r, -0.03f * r}, 5, 0.45f * r, 0.2f * r), Lighten(kGold, 0.5f));
    c.Fill(Path::Star(centre, 5, 0.45f * r, 0.2f * r), Darken(kGold, 0.18f));
}

void Bars(Canvas& c, vec2 o)
{
    Backdrop(c, o);
    Bar(c, o + vec2{22, 48}, 0.7f, Hex(0x8E0E16FF), Hex(0xFF3B30FF), "HP");
    Bar(c, o + vec2{22, 118}, 0.45f, Hex(0x1433A6FF), Hex(0x3F9BFFFF), "MP");
    Coin(c, o + vec2{40, 188}, 16);
    // Text 18 high from 179 has its middle at 188, level with the coin's centre.
    Caption(c, "1250", o + vec2{66, 179}, 18, kGold);
    Label(c, o, "BARS");
}

void Cooldown(Canvas& c, vec2 o)
{
    Backdrop(c, o);
    const vec2 m = o + vec2{128, 114};
    const float r = 74.0f;
    c.SoftShadow(Path::Circle(m + vec2{0, 5}, r + 4), {0.0f, 0.0f, 0.0f, 0.4f}, 4);
    // This larger disc is the rim, 5 pixels wide, which is why the disc on top of it has no
    // outline.
    c.Fill(Path::Circle(m, r + 5), kInk);
    DrawToon(c, Shape::Circle(m, r), {.base = Hex(0xE2572BFF), .outlineWidth = 0.0f, .shadowDepth = 0.12f});
    const std::vector<vec2> flame =
        Around(m, {{0, -46}, {22, -8}, {28, 18}, {10, 40}, {-14, 40}, {-30, 14}, {-18, -12}});
    // The flame goes on before the dark sector, so that the sector dims it along with the disc.
    DrawToon(c, Shape::FromPath(Path::Blob(flame), 50.0f), {.base = Hex(0xFFD23AFF)});
    // What is left of the cooldown: 30 %, clockwise from twelve o'clock.
    c.Fill(Path::Pie(m, r, -0.5f * kPi, 2.0f * kPi * 0.3f), Color{0.0f, 0.0f, 0.0f, 0.6f});
    Caption(c, "3", m + vec2{-5, -12}, 24);
    Label(c, o, "COOLDOWN 30");
}

void Coins(Canvas& c, vec2 o)
{
    Backdrop(c, o);
    // The pile is built from the bottom up, 15 pixels a step, so each coin hides the back of the
    // one below and leaves its front edge showing.
    for (int i = 0; i < 4; ++i)
        DrawToon(c, Shape::Ellipse(o + vec2{186, 204 - 15.0f * i}, {46, 15}),
                 {.base = kGold, .shadowDepth = 0.45f});
    Coin(c, o + vec2{96, 104}, 64);
    Label(c, o, "COINS");
}

void Street(Canvas& c, vec2 o)
{
    const int x = static_cast<int>(o.x);
    const int y = static_cast<int>(o.y);
    c.Fill(Path::Rect(o, {kCell, 180}), Paint::Linear(o, o + vec2{0, 180}, Hex(0x4F9BE3FF), Hex(0xC3E2F6FF)));
    c.Fill(Path::Rect(o + vec2{0, 140}, {kCell, 70}), Desaturate(Hex(0x8A7A70FF), 0.3f));
    const Noise sky(33);
    for (int i = 0; i < 9; ++i) {
        // Heights come from the noise while every block ends at 150, a little below the top of the
        // band behind, so no sky shows under them.
        const float h = 60.0f + 70.0f * sky.Cell(i, 0);
        c.Fill(Path::Rect(o + vec2{-10.0f + 32.0f * i, 150 - h}, {30, h}), Desaturate(Hex(0x7F9CC0FF), 0.3f));
    }
    c.SetClip({x + 16, y + 48, 224, 160});
    DrawBrickWall(c, {x + 16, y + 48, 224, 160}, {.brick = Desaturate(Hex(0xB0603FFF), 0.25f)}, 7);
    c.ResetClip();
    // The clip for the wall is over, and the cell's own clip is set again at once so that the
    // layers after it cannot spill into neighbouring cells.
    c.SetClip({x, y, kProofCell, kProofCell});
    const vec2 shop = o + vec2{40, 128};
    c.Fill(Path::Rect(shop, {176, 80}),
           Paint::Linear(shop, shop + vec2{0, 80}, Hex(0x9CC8D8FF), Hex(0x3F6A80FF)));
    c.Stroke(Path::Rect(shop, {176, 80}), 5.0f, Hex(0x2E2A33FF));
    // Striped awning with a scalloped edge.
    for (int i = 0; i < 8; ++i) {
        const vec2 a = o + vec2{30.0f + 24.5f * i, 104};
        // A circle as wide as the stripe, centred on its lower edge, adds the half-round scallop.
        // Eight stripes of 24.5 make 196, the length of the rail drawn above them.
        Path stripe = Path::Rect(a, {24.5f, 22});
        stripe.Append(Path::Circle(a + vec2{12.25f, 22}, 12.25f));
        c.Fill(stripe, i % 2 == 0 ? Hex(0xD8413BFF) : Hex(0xF4EEE2FF));
    }
    c.Fill(Path::Rect(o + vec2{30, 100}, {196, 5}), Hex(0x2E2A33FF));
    // The pavement starts at 208, where the wall and shop end, and comes after them to cover the
    // lower half of the shop's frame.
    DrawAsphalt(c, {x, y + 208, kProofCell, 48}, Hex(0xAFACA3FF), 8);
    Label(c, o, "STREET");
}

} // namespace

Bitmap DrawProofSheet()
{
    Bitmap sheet(kProofCell * kProofColumns, kProofCell * kProofRows);
    Canvas canvas(sheet);
    using Cell = void (*)(Canvas&, vec2);
    // Entries fill the grid row by row. Their number must equal columns times rows: one too many
    // does not compile, while a missing one leaves a null pointer that the loop would call.
    constexpr std::array<Cell, kProofColumns * kProofRows> cells{
        Limb,    Head,   Fist,  GroundShadow, Road,     Brick, Neon,   Spark,
        Windows, Pickup, Panel, Bars,         Cooldown, Coins, Street,
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // For example, entry 7 falls in column 2 of row 1, so its corner is at (512, 256).
        const int col = static_cast<int>(i) % kProofColumns;
        const int row = static_cast<int>(i) / kProofColumns;
        canvas.SetClip({col * kProofCell, row * kProofCell, kProofCell, kProofCell});
        canvas.SetBlendMode(BlendMode::Normal);
        cells[i](canvas, vec2{static_cast<float>(col * kProofCell), static_cast<float>(row * kProofCell)});
    }
    return sheet;
}

} // namespace content::art
