// The fight's HUD: control buttons and their icons, the cooldown cover, the
// joystick, the pause button, the bar groups and bars, the timer and combo
// plates, the health pickup, the edge arrows and the blood overlay.

#include "content/art/InterfaceArt.h"
#include "content/art/ScenePictures.h"
#include "content/art/interface/InterfaceDraw.h"

#include "content/art/ArtSprites.h"
#include "content/art/paint/Noise.h"
#include "content/art/paint/ToonStyle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::art {

using namespace ui;

namespace {

// Maps each of the five buttons to the colour of its disc, which ControlButtonBack hands to
// DrawGlossyDisc. The icons pick their own colours, so a change here leaves them alone.
Color FaceOf(ControlButton b)
{
    switch (b) {
    case ControlButton::Attack:
        return Hex(0xD8262EFF);
    case ControlButton::Jump:
        return Hex(0x2DB35BFF);
    case ControlButton::Skill1:
        return Hex(0x2F8FE0FF);
    case ControlButton::Skill2:
        return Hex(0x7B47D6FF);
    case ControlButton::Skill3:
        return Hex(0xF0701CFF);
    }
    // Reached only by a value outside the five cases. The switch has no default, so a compiler
    // with switch warnings on can still point out a new button that has no colour.
    return kSteel;
}

// The casts drop fractions: a side of 120.9 gives 120 pixels. Sizes should be whole numbers if
// drawing is to reach the full edge.
Bitmap Blank(glm::vec2 size) { return Bitmap(static_cast<int>(size.x), static_cast<int>(size.y)); }

// Paints round the centre m in a square of side s. Positions and shapes are fractions of s and so
// scale with the icon, while the ink margins are fixed pixel widths. Later fills cover earlier
// ones, so the order of the calls is the order of depth.
void AttackIcon(Canvas& c, vec2 m, float s)
{
    // Canvas y grows downward, so the negative y puts the star slightly above the middle.
    const vec2 hit = m + vec2{s * 0.31f, -s * 0.03f};
    c.Glow(Path::Circle(hit, s * 0.1f), Hex(0xFFE27AFF), std::max(2, static_cast<int>(s * 0.06f)), 0.9f);
    const Path star = Path::Star(hit, 8, s * 0.13f, s * 0.055f, 0.2f);
    // A stroke is centred on the path's edge: 4 pixels wide, it shows 2 pixels outside the star,
    // and the next fill hides the inner half. The other icons build their ink outlines the same
    // way.
    c.Fill(star.Stroked(4.0f), kInk);
    c.Fill(star, Hex(0xFFD23AFF));
    c.Fill(Path::Star(hit, 8, s * 0.07f, s * 0.035f, 0.2f), Hex(0xFFF8D8FF));
    DrawFist(c, m + vec2{s * 0.1f, s * 0.02f}, s * 0.62f);
    // Motion streaks off the sleeve.
    for (const float dy : {-0.2f, 0.22f}) {
        // Runs from right to left because the stroke tapers from its first point to its last,
        // which leaves the thin end trailing.
        const std::array<vec2, 2> streak{m + vec2{-s * 0.2f, s * dy}, m + vec2{-s * 0.47f, s * dy}};
        // The ink is 4 pixels wider than the white at the thick end and 2.5 wider at the thin end,
        // so the outline still shows where the white has almost run out.
        c.Fill(Path::TaperedStroke(streak, s * 0.05f + 4.0f, 3.0f), kInk);
        c.Fill(Path::TaperedStroke(streak, s * 0.05f, 0.5f), kWhite);
    }
}

void JumpIcon(Canvas& c, vec2 m, float s)
{
    // Three chevrons rising, the top one the brightest.
    for (int i = 2; i >= 0; --i) {
        // Counting i down paints the lowest chevron first and the top one last, over the others.
        // With s = 100 and m.y = 50, y is 68, 48 and then 28.
        const float y = m.y - s * 0.22f + s * 0.2f * static_cast<float>(i);
        const std::array<vec2, 3> chevron{vec2{m.x - s * 0.32f, y + s * 0.17f}, vec2{m.x, y - s * 0.09f},
                                          vec2{m.x + s * 0.32f, y + s * 0.17f}};
        const float w = s * 0.14f;
        c.Fill(Path::Stroke(chevron, w + 6.0f), kInk);
        // Opacity is 1.0 for the top chevron, then 0.72 and 0.44. The lower ones let the ink
        // beneath show through, which is what dims them.
        c.Fill(Path::Stroke(chevron, w), Color{1, 1, 1, 1.0f - 0.28f * static_cast<float>(i)});
    }
}

void BurstIcon(Canvas& c, vec2 m, float s)
{
    // The cast rounds down, so small icons need the floor: s = 20 gives 1.2, cut to 1, then raised
    // to 2.
    const int blur = std::max(2, static_cast<int>(s * 0.06f));
    c.Glow(Path::Ring(m, s * 0.42f, s * 0.3f), Hex(0x7FE3FFFF), blur, 0.9f);
    // The ink band runs from 0.33 to 0.42 of s and the light one from 0.35 to 0.40, leaving an ink
    // edge of 0.02 s on both sides.
    c.Fill(Path::Ring(m, s * 0.42f, s * 0.33f), kInk);
    c.Fill(Path::Ring(m, s * 0.4f, s * 0.35f), Hex(0xD8F8FFFF));
    for (int i = 0; i < 8; ++i) {
        // The extra eighth of pi turns the rays to 22.5, 67.5, 112.5 degrees and so on, so none
        // points straight up, down or sideways.
        const float a = static_cast<float>(i) * kPi / 4.0f + kPi / 8.0f;
        const vec2 d{std::cos(a), std::sin(a)};
        const std::array<vec2, 2> ray{m + d * (s * 0.44f), m + d * (s * 0.5f)};
        c.Fill(Path::Stroke(ray, s * 0.05f), Hex(0xD8F8FFFF));
    }
    // The bomb: a dark sphere with a fuse and its spark.
    const vec2 b = m + vec2{0, s * 0.04f};
    const std::array<vec2, 3> fuse{b + vec2{s * 0.1f, -s * 0.14f}, b + vec2{s * 0.16f, -s * 0.24f},
                                   b + vec2{s * 0.24f, -s * 0.26f}};
    // The fuse begins inside the bomb, about 0.17 s from its centre against a radius of 0.19 s. It
    // must be painted before the sphere, which then hides its root.
    c.Fill(Path::Stroke(fuse, s * 0.07f), kInk);
    c.Fill(Path::Stroke(fuse, s * 0.035f), Hex(0xC89A62FF));
    DrawToon(c, Shape::Circle(b, s * 0.19f),
             {.base = Hex(0x2A2D3AFF),
              .outlineWidth = 2.0f,
              .highlight = 1.0f,
              .highlightColor = Hex(0x9AA3C0FF),
              .outlineColor = kInk});
    // Just past the fuse's last point at (0.24, -0.26) s. Move the two together, or the spark
    // comes off the fuse.
    const vec2 spark = b + vec2{s * 0.25f, -s * 0.27f};
    c.Glow(Path::Circle(spark, s * 0.05f), Hex(0xFFC040FF), blur, 1.0f);
    c.Fill(Path::Star(spark, 6, s * 0.1f, s * 0.04f), Hex(0xFFE680FF));
}

void WaveIcon(Canvas& c, vec2 m, float s)
{
    const int blur = std::max(2, static_cast<int>(s * 0.06f));
    // Three crescents travelling right, the front one the largest.
    for (int i = 2; i >= 0; --i) {
        // Gives 1, 0.78 and 0.56 from front to back. It scales the height and the thickness of a
        // crescent but not its sideways bulge, which stays 0.22 s.
        const float k = 1.0f - 0.22f * static_cast<float>(i);
        const vec2 centre = m + vec2{s * (0.02f - 0.2f * static_cast<float>(i)), 0};
        std::vector<vec2> arc;
        for (int j = 0; j <= 16; ++j) {
            // Seventeen points from -75.6 to +75.6 degrees. The middle one, j = 8, is at angle 0
            // and is the point furthest right.
            const float a = -kPi * 0.42f + kPi * 0.84f * static_cast<float>(j) / 16.0f;
            arc.push_back(centre + vec2{std::cos(a) * s * 0.22f, std::sin(a) * s * 0.44f * k});
        }
        // Thick in the middle, thin at the tips: two tapered halves.
        const std::size_t mid = arc.size() / 2;
        // Both halves include the middle point (indices 0 to 8 and 8 to 16), so they meet without
        // a gap. The upper half is then reversed, because a tapered stroke has its first width at
        // its first point and the thick end belongs in the middle.
        std::vector<vec2> upper(arc.begin(), arc.begin() + static_cast<std::ptrdiff_t>(mid) + 1);
        std::reverse(upper.begin(), upper.end());
        const std::vector<vec2> lower(arc.begin() + static_cast<std::ptrdiff_t>(mid), arc.end());
        const float w = s * 0.22f * k;
        Path crescent = Path::TaperedStroke(upper, w, w * 0.15f);
        crescent.Append(Path::TaperedStroke(lower, w, w * 0.15f));
        c.Glow(crescent, Hex(0xA45CFFFF), blur, 0.8f);
        c.Fill(crescent.Stroked(5.0f), kInk);
        // The gradient ends at 0.22 s right of the centre, where the arc's middle point lies, so
        // the leading edge is the lightest part.
        c.Fill(crescent, Paint::Linear(centre - vec2{s * 0.1f, 0}, centre + vec2{s * 0.22f, 0},
                                       Hex(0x2A0F4AFF), Hex(0xD9A8FFFF)));
    }
}

void FlameIcon(Canvas& c, vec2 m, float s)
{
    // Builds the flame's outline at scale k round m + shift. The points are fractions of s, with
    // negative y upward, and one set of them serves all three layers.
    const auto flame = [&](float k, vec2 shift) {
        const std::array<vec2, 9> p{
            m + shift + vec2{0, -0.48f} * s * k,     m + shift + vec2{0.16f, -0.2f} * s * k,
            m + shift + vec2{0.3f, -0.3f} * s * k,   m + shift + vec2{0.34f, 0.06f} * s * k,
            m + shift + vec2{0.22f, 0.38f} * s * k,  m + shift + vec2{-0.22f, 0.38f} * s * k,
            m + shift + vec2{-0.34f, 0.08f} * s * k, m + shift + vec2{-0.26f, -0.26f} * s * k,
            m + shift + vec2{-0.12f, -0.16f} * s * k};
        return Path::Blob(p);
    };
    const vec2 base{0, -s * 0.01f};
    c.Glow(flame(1.1f, base), Hex(0xFF7A2AFF), std::max(2, static_cast<int>(s * 0.07f)), 0.8f);
    c.FillOutlined(flame(1.1f, base), Hex(0xE2362AFF), kInk, 2.5f);
    // A smaller flame shrinks toward its centre, so each inner layer is also shifted down to keep
    // its foot near the outer one's. The lowest points lie at about 0.41, 0.38 and 0.34 s below
    // the middle.
    c.Fill(flame(0.8f, base + vec2{0, s * 0.09f}), Hex(0xFF8A1EFF));
    c.Fill(flame(0.5f, base + vec2{0, s * 0.16f}), Hex(0xFFE15AFF));
    // The strike rising through it.
    const Path up =
        ArrowPath(m + vec2{0, -s * 0.44f}, s * 0.62f, s * 0.4f).Rotated(-kPi * 0.5f, m + vec2{0, -s * 0.44f});
    c.Fill(up.Stroked(5.0f), kInk);
    c.Fill(up, Paint::Linear(m - vec2{0, s * 0.44f}, m + vec2{0, s * 0.2f}, kWhite, Hex(0xFFE9B0FF)));
}

// The bar group, portrait on the left.
Bitmap DrawBarGroup()
{
    Bitmap b = Blank(kBarGroupSize);
    Canvas c(b);
    const float h = kBarGroupSize.y;
    // Painted before the portrait slot, so the slot's frame lies over the panel wherever they
    // overlap.
    DrawPanel(c, {60, 12}, {402, 98}, {.radius = 20, .opacity = 0.78f, .shadowBlur = 4});
    // The slot: a gold frame round a dark window for the portrait.
    const ArtRect slot = kBarGroupPortrait;
    // The layout rectangles measure y up from the bottom, the canvas down from the top. In a
    // picture 120 high, a slot with min.y = 10 and height 80 starts at canvas y = 30.
    const vec2 win{slot.min.x, h - slot.min.y - slot.size.y};
    const vec2 outer = win - vec2{10};
    const vec2 outerSize = slot.size + vec2{20};
    c.SoftShadow(Path::RoundedRect(outer + vec2{0, 2}, outerSize, 18), Color{0, 0, 0, 0.5f}, 2);
    // The frame is a stack of filled rectangles, each covering the middle of the one before. Going
    // inward from the outer edge, that leaves 3 pixels of ink, 5 of gold and 2 of ink before the
    // window. The order cannot be changed.
    c.Fill(Path::RoundedRect(outer, outerSize, 18), kInk);
    c.Fill(Path::RoundedRect(outer + vec2{3}, outerSize - vec2{6}, 15),
           Paint::Linear(outer, outer + vec2{0, outerSize.y},
                         {{0.0f, kGoldLight}, {0.45f, kGold}, {1.0f, kGoldDark}}));
    c.Fill(Path::RoundedRect(win - vec2{2}, slot.size + vec2{4}, 9), kInk);
    c.Fill(Path::RoundedRect(win, slot.size, 8),
           Paint::Radial(win + slot.size * vec2{0.5f, 0.35f}, slot.size * 0.8f,
                         {{0.0f, Hex(0x4A5470FF)}, {1.0f, Hex(0x151925FF)}}));
    // Rivets on the frame's corners.
    for (const vec2 k : {vec2{0, 0}, vec2{1, 0}, vec2{0, 1}, vec2{1, 1}}) {
        // Each part of k is 0 or 1 and picks a side, so the centre lies 6.5 pixels in from either
        // edge: 6.5 + (size - 13) is size - 6.5.
        const vec2 p = outer + vec2{6.5f} + k * (outerSize - vec2{13});
        c.Fill(Path::Circle(p, 2.6f), kGoldDark);
        c.Fill(Path::Circle(p - vec2{0.6f}, 1.4f), kGoldLight);
    }
    // A thin gold line under the bars, fading out toward the far end.
    const float lineY = h - kBarGroupCaption.min.y - kBarGroupCaption.size.y - 1.0f;
    // The caption's top edge, turned into canvas coordinates as for the slot, minus one pixel: the
    // line is 2 pixels high and straddles that edge.
    c.Fill(Path::Rect({kBarGroupHp.min.x, lineY}, {kBarGroupHp.size.x, 2}),
           Paint::Linear({kBarGroupHp.min.x, 0}, {kBarGroupHp.min.x + kBarGroupHp.size.x, 0},
                         WithAlpha(kGold, 0.7f), WithAlpha(kGold, 0.0f)));
    return b;
}

Bitmap DrawBarBack(BarKind kind)
{
    // Any kind other than Hp takes the Mp place and colours. DrawBarFill makes the same choice, so
    // track and fill have equal sizes and line up when drawn at the same spot.
    const ArtRect place = kind == BarKind::Hp ? kBarGroupHp : kBarGroupMp;
    Bitmap b = Blank(place.size);
    Canvas c(b);
    const vec2 size = place.size;
    const float r = size.y * 0.5f;
    const Color dark = kind == BarKind::Hp ? kHpDark : kMpDark;
    c.Fill(Path::RoundedRect({0, 0}, size, r), WithAlpha(kInk, 0.95f));
    // Insetting by 2 and cutting the radius by 2 keeps the ink border even round the ends. Mix
    // leans toward its second colour as the last number nears 1, so the track is darkest at the
    // top.
    c.Fill(Path::RoundedRect({2, 2}, size - vec2{4}, r - 2),
           Paint::Linear({0, 0}, {0, size.y}, Mix(dark, kInk, 0.85f), Mix(dark, kInk, 0.6f)));
    // The track's inner shadow along its top.
    c.Fill(Path::RoundedRect({4, 2}, {size.x - 8, std::max(2.0f, size.y * 0.18f)}, 2), Color{0, 0, 0, 0.45f});
    return b;
}

Bitmap DrawBarFill(BarKind kind)
{
    const ArtRect place = kind == BarKind::Hp ? kBarGroupHp : kBarGroupMp;
    Bitmap b = Blank(place.size);
    Canvas c(b);
    const vec2 size = place.size;
    const Color bright = kind == BarKind::Hp ? kHpBright : kMpBright;
    const Color dark = kind == BarKind::Hp ? kHpDark : kMpDark;
    // One pixel further in than the track's face in DrawBarBack, so a thin dark line still shows
    // round a full bar.
    const vec2 in{3, 3};
    const vec2 inSize = size - vec2{6};
    const float r = inSize.y * 0.5f;
    c.Fill(Path::RoundedRect(in, inSize, r), Paint::Linear(in, in + vec2{0, inSize.y},
                                                           {{0.0f, Lighten(bright, 0.35f)},
                                                            {0.4f, bright},
                                                            {0.75f, Mix(bright, dark, 0.7f)},
                                                            {1.0f, dark}}));
    // The shine stops 0.6 r short of both ends so that it stays within the rounded shape. For a
    // bar 26 high, the inner height is 20 and r is 10: the strip starts 6 in, is 6 high and has a
    // corner radius of 3.
    c.Fill(Path::RoundedRect(in + vec2{r * 0.6f, 1.5f}, {inSize.x - r * 1.2f, inSize.y * 0.3f},
                             inSize.y * 0.15f),
           Color{1, 1, 1, 0.38f});
    return b;
}

// The polygon grown by `r` with round corners.
Path Rounded(const Path& polygon, float r)
{
    Path p = polygon;
    // The stroke is centred on the edge, so growing by r takes a width of 2r: r = 14 strokes 28
    // wide and reaches 14 outward. The polygon itself fills the middle.
    p.Append(polygon.Stroked(2.0f * r));
    return p;
}

Bitmap DrawTimerPlate()
{
    Bitmap b = Blank(kTimerPlateSize);
    Canvas c(b);
    // A shield, wide at the top and narrowing down, edged in gold.
    const std::array<vec2, 6> corners{vec2{22, 20},  vec2{128, 20}, vec2{124, 46},
                                      vec2{108, 78}, vec2{42, 78},  vec2{26, 46}};
    const Path shield = Path::Polygon(corners);
    c.SoftShadow(Rounded(shield, 14).Translated({0, 4}), Color{0, 0, 0, 0.5f}, 4);
    c.Fill(Rounded(shield, 14), kInk);
    // The growths 14, 12, 9 and 8 leave rims of 2 pixels of ink, 3 of gold and 1 of ink round the
    // face. The gradient's ends, 6 and 92, are the shield's corner heights 20 and 78 moved out by
    // 14, so they must follow if the corners move.
    c.Fill(Rounded(shield, 12),
           Paint::Linear({0, 6}, {0, 92}, {{0.0f, kGoldLight}, {0.5f, kGold}, {1.0f, kGoldDark}}));
    c.Fill(Rounded(shield, 9), kInk);
    c.Fill(Rounded(shield, 8), Paint::Linear({0, 12}, {0, 86}, Color{0.2f, 0.23f, 0.32f, 0.94f},
                                             Color{0.05f, 0.06f, 0.09f, 0.94f}));
    c.Fill(Path::RoundedRect({24, 14}, {102, 3}, 1.5f), Color{1, 1, 1, 0.22f});
    // Mirrored about x = 75, the shield's own middle line.
    for (const float x : {16.0f, 134.0f}) {
        c.Fill(Path::Circle({x, 16}, 3.2f), kGoldDark);
        c.Fill(Path::Circle({x - 0.7f, 15.3f}, 1.6f), kGoldLight);
    }
    return b;
}

Bitmap DrawComboPlate()
{
    Bitmap b = Blank(kComboPlateSize);
    Canvas c(b);
    const float w = kComboPlateSize.x;
    // A slanted band, clear at its left end so the number floats over the fight.
    const std::array<vec2, 4> band{vec2{34, 20}, vec2{w - 4, 20}, vec2{w - 30, 92}, vec2{8, 92}};
    c.Fill(Path::Polygon(band), Paint::Linear({0, 0}, {w, 0},
                                              {{0.0f, Color{0.04f, 0.04f, 0.07f, 0.0f}},
                                               {0.45f, Color{0.04f, 0.04f, 0.07f, 0.7f}},
                                               {1.0f, Color{0.04f, 0.04f, 0.07f, 0.85f}}}));
    // The band's sides lean 26 pixels over a height of 72, about 1.4 for every 4. The lower
    // corners of this 4-pixel trim are therefore 1.4 further left, at 32.6 and w - 5.4, which
    // keeps them on the slanted edge.
    c.Fill(Path::Polygon(
               std::array<vec2, 4>{vec2{34, 20}, vec2{w - 4, 20}, vec2{w - 5.4f, 24}, vec2{32.6f, 24}}),
           Paint::Linear({0, 0}, {w, 0}, WithAlpha(kGold, 0.0f), kGold));
    // The same lean at the bottom: going up 4 pixels from x = 8 gives 9.4, and from w - 30 gives w
    // - 28.6.
    c.Fill(Path::Polygon(
               std::array<vec2, 4>{vec2{9.4f, 88}, vec2{w - 28.6f, 88}, vec2{w - 30, 92}, vec2{8, 92}}),
           Paint::Linear({0, 0}, {w, 0}, WithAlpha(kRed, 0.0f), kRed));
    DrawLetters(c, "HITS", {148, 38}, 36,
                {.top = Hex(0xFFE15AFF),
                 .bottom = Hex(0xF26A1BFF),
                 .pen = 0.24f,
                 .outlineWidth = 4.5f,
                 .skew = 0.22f,
                 .xScale = 0.82f});
    return b;
}

Bitmap DrawSupplyPickup()
{
    Bitmap b = Blank(kSupplyPickupPixels);
    Canvas c(b);
    const float w = kSupplyPickupPixels.x;
    c.SoftShadow(Path::Ellipse({w * 0.5f, 64}, {17, 4.5f}), Color{0, 0, 0, 0.45f}, 2);
    const vec2 m{w * 0.5f, 30};
    // Two bars crossing at m, each placed by subtracting half its size. The arms reach 21 pixels,
    // so the cross ends at y = 51, above the shadow centred at y = 64.
    Path cross = Path::RoundedRect(m - vec2{8, 21}, {16, 42}, 4);
    cross.Append(Path::RoundedRect(m - vec2{21, 8}, {42, 16}, 4));
    c.Glow(cross, Hex(0x5CFF86FF), 5, 0.85f);
    // A white rim makes the cross read as a first-aid sign from far away.
    c.Fill(cross.Stroked(9.0f), Hex(0x0F3A1CFF));
    // The strokes reach 4.5 and 3 pixels outward, which leaves 1.5 pixels of dark green round a
    // 3-pixel white rim. The toon fill then covers their inner halves, and needs no outline of its
    // own.
    c.Fill(cross.Stroked(6.0f), Hex(0xF2FFF4FF));
    DrawToon(c, Shape::FromPath(cross, 16),
             {.base = Hex(0x2FCB55FF), .outlineWidth = 0.0f, .shadowDepth = 0.3f});
    return b;
}

// A marker: a round badge with a sign, and an arrow head pointing right.
Bitmap DrawMarker(const Color& color, bool player)
{
    Bitmap b = Blank(kEdgeArrowSize);
    Canvas c(b);
    const vec2 badge{32, 42};
    const float r = 22;
    Path shape = Path::Circle(badge, r);
    // The arrow head's base runs from y = 20 to 64, exactly the badge's height (42 plus and minus
    // 22), so the two shapes join into one outline.
    shape.Append(Path::Polygon(std::array<vec2, 3>{vec2{40, 20}, vec2{80, 42}, vec2{40, 64}}));
    c.Glow(shape, color, 4, 0.55f);
    c.SoftShadow(shape.Translated({0, 3}), Color{0, 0, 0, 0.45f}, 3);
    c.Fill(shape.Stroked(6.0f), kInk);
    c.Fill(shape, Paint::Linear({0, 18}, {0, 66}, Lighten(color, 0.35f), Darken(color, 0.25f)));
    // Five pixels smaller than the badge, which leaves a ring of the bright gradient round the
    // darker disc behind the sign.
    c.Fill(Path::Circle(badge, r - 5), Darken(color, 0.35f));
    if (player)
        DrawPlayerGlyph(c, badge + vec2{0, 1}, 28, kWhite);
    else {
        Path cross = Path::RoundedRect(badge - vec2{4.5f, 12}, {9, 24}, 2);
        cross.Append(Path::RoundedRect(badge - vec2{12, 4.5f}, {24, 9}, 2));
        c.FillOutlined(cross, kWhite, kInk, 1.5f);
    }
    return b;
}

// Soft all over (a vignette with a ragged edge of coarse noise), so it is
// painted at a quarter of the screen's size and drawn stretched.
constexpr int kBloodShrink = 4;

Bitmap DrawBloodOverlay()
{
    const int w = static_cast<int>(kFullScreenSize.x);
    const int h = static_cast<int>(kFullScreenSize.y);
    // Integer division: a 1280 x 720 screen gives 320 x 180, and a remainder would be dropped.
    Bitmap b(w / kBloodShrink, h / kBloodShrink);
    const Noise noise(77);
    const Color inner = Hex(0xC01020FF);
    const Color outer = Hex(0x3A0006FF);
    // The clear middle keeps the red's colour, so the stretched edge does not darken.
    const Rgba8 clear = ToRgba8(WithAlpha(inner, 0.0f));
    // Each pixel samples the full-size picture at its centre (pixel coordinates
    // of the full size, noise lattice included), so the stretch puts it back.
    const float step = static_cast<float>(kBloodShrink);
    // With a step of 4 this is 1.5, the middle of full-size pixels 0 to 3. The next centre is 5.5.
    const float first = 0.5f * step - 0.5f; // the full-size pixel index at the first centre
    // One row of noise each, refilled for every y. They must hold b.width() values, the count
    // ValueRow is asked for below.
    std::vector<float> coarse(static_cast<std::size_t>(b.width()));
    std::vector<float> fine(static_cast<std::size_t>(b.width()));
    for (int y = 0; y < b.height(); ++y) {
        const float fy = first + step * static_cast<float>(y);
        // Runs from about -1 at the top to 1 at the bottom. The added 0.5 turns a pixel index into
        // its centre: for h = 720 the first row gives (2 - 360) / 360, about -0.994.
        const float ny = (fy + 0.5f - 0.5f * static_cast<float>(h)) / (0.5f * static_cast<float>(h));
        const float ny4 = ny * ny * ny * ny;
        noise.ValueRow(first / 120.0f, step / 120.0f, fy / 120.0f, b.width(), coarse.data());
        // The larger divisor above gives broad patches, this one fine detail. The added 40 reads
        // another part of the noise, so the two do not start from the same spot near the top left
        // corner.
        noise.ValueRow(first / 23.0f, step / 23.0f, fy / 23.0f + 40.0f, b.width(), fine.data());
        Rgba8* row = b.Row(y);
        for (int x = 0; x < b.width(); ++x) {
            const float fx = first + step * static_cast<float>(x);
            const float nx = (fx + 0.5f - 0.5f * static_cast<float>(w)) / (0.5f * static_cast<float>(w));
            // Written first because both early exits below leave the pixel as it is.
            row[x] = clear;
            // A rounded-square distance: the red runs evenly along every edge.
            const float d4 = nx * nx * nx * nx + ny4;
            // Comparing fourth powers spares the middle of the picture the two square roots.
            if (d4 < 0.1477f) // 0.62 to the fourth: clear inside
                continue;
            const float d = std::sqrt(std::sqrt(d4));
            // The weights add up to 1, so the blend keeps the noise's own range.
            const float n =
                coarse[static_cast<std::size_t>(x)] * 0.7f + fine[static_cast<std::size_t>(x)] * 0.3f;
            // A noise value of 0.5 leaves the distance unchanged, and 1 would push it out by 0.11.
            // For nx = 0.6, ny = 0.5 and n = 0.5: d4 = 0.1921, d = 0.662, t = 0.105, and the
            // smoothing below turns that into an opacity of about 0.03.
            const float t = std::clamp((d + (n - 0.5f) * 0.22f - 0.62f) / 0.4f, 0.0f, 1.0f);
            const float a = t * t * (3.0f - 2.0f * t);
            if (a <= 0.0f)
                continue;
            // The darker red starts to mix in at d = 0.9. At the middle of an edge, where d is
            // about 1, its share is 0.3; in a corner, at about 1.19, it is 0.87.
            row[x] = ToRgba8(WithAlpha(Mix(inner, outer, std::clamp((d - 0.9f) * 3.0f, 0.0f, 1.0f)), a));
        }
    }
    return b;
}

} // namespace

InterfaceSprite ControlButtonBack(ControlButton button)
{
    // The button's value is the cache index, so the values must stay within 0 to 4. A sixth button
    // needs a larger cache here and in ControlIcon, and a case in both switches.
    static SpriteCache<5> cache;
    return cache.Get(static_cast<std::size_t>(button), [](std::size_t i) {
        const auto which = static_cast<ControlButton>(i);
        const glm::vec2 size = which == ControlButton::Attack ? kAttackButtonSize : kSmallButtonSize;
        Bitmap b = Blank(size);
        Canvas c(b);
        // The margin leaves room inside the bitmap for whatever is drawn at the disc's rim.
        // CooldownCover repeats the 5 used for the small buttons, so change them together.
        const float r = size.x * 0.5f - (which == ControlButton::Attack ? 6.0f : 5.0f);
        DrawGlossyDisc(c, size * 0.5f, r, FaceOf(which));
        return Finish(b, "control_button");
    });
}

InterfaceSprite ControlIcon(ControlButton button)
{
    static SpriteCache<5> cache;
    return cache.Get(static_cast<std::size_t>(button), [](std::size_t i) {
        const auto which = static_cast<ControlButton>(i);
        const glm::vec2 size = which == ControlButton::Attack ? kAttackIconSize : kSmallIconSize;
        Bitmap b = Blank(size);
        Canvas c(b);
        const vec2 m = size * 0.5f;
        // Only the width sets the scale, so the icons are laid out for square sizes.
        const float s = size.x;
        // A value without a case would leave the bitmap blank.
        switch (which) {
        case ControlButton::Attack:
            AttackIcon(c, m, s);
            break;
        case ControlButton::Jump:
            JumpIcon(c, m, s);
            break;
        case ControlButton::Skill1:
            BurstIcon(c, m, s);
            break;
        case ControlButton::Skill2:
            WaveIcon(c, m, s);
            break;
        case ControlButton::Skill3:
            FlameIcon(c, m, s);
            break;
        }
        return Finish(b, "control_icon");
    });
}

InterfaceSprite CooldownCover()
{
    // A local static is initialised once, on the first call, even if several threads arrive
    // together. That call pays for the painting, and later ones return the same sprite. The
    // joystick, pause button, plates, pickup and blood overlay work the same way.
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kSmallButtonSize);
        Canvas c(b);
        const vec2 m = kSmallButtonSize * 0.5f;
        const float r = kSmallButtonSize.x * 0.5f - 5.0f;
        // Half a pixel wider than the small button's disc, so no bright rim shows round the cover.
        // It does not fit the attack button, which has a size of its own.
        c.Fill(Path::Circle(m, r + 0.5f), Paint::Radial(m, r + 0.5f, Color{0.02f, 0.02f, 0.06f, 0.58f},
                                                        Color{0.02f, 0.02f, 0.06f, 0.72f}));
        return Finish(b, "cooldown_cover");
    }();
    return s;
}

InterfaceSprite JoystickBase()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kJoystickBaseSize);
        Canvas c(b);
        const vec2 m = kJoystickBaseSize * 0.5f;
        const float r = kJoystickBaseSize.x * 0.5f - 4.0f;
        c.Fill(Path::Circle(m, r),
               Paint::Radial(m, r, Color{0.03f, 0.04f, 0.08f, 0.25f}, Color{0.03f, 0.04f, 0.08f, 0.55f}));
        c.Fill(Path::Ring(m, r, r - 4.0f), Color{0.07f, 0.06f, 0.09f, 0.7f});
        c.Fill(Path::Ring(m, r - 4.0f, r - 7.0f), Color{1, 1, 1, 0.45f});
        c.Fill(Path::Ring(m, r * 0.5f, r * 0.5f - 2.0f), Color{1, 1, 1, 0.14f});
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * kPi * 0.5f;
            const vec2 d{std::cos(a), std::sin(a)};
            // d turned by a quarter, giving the direction along the arrow's base.
            const vec2 n{-d.y, d.x};
            const vec2 tip = m + d * (r - 14.0f);
            // For i = 0, d is (1, 0): the tip lies 14 pixels inside the rim, and the base 14
            // further in, reaching 12 to either side.
            const std::array<vec2, 3> tri{tip, tip - d * 14.0f + n * 12.0f, tip - d * 14.0f - n * 12.0f};
            Path arrow = Path::Polygon(tri);
            c.Fill(arrow.Stroked(4.0f), Color{0.07f, 0.06f, 0.09f, 0.6f});
            c.Fill(arrow, Color{1, 1, 1, 0.6f});
        }
        return Finish(b, "joystick_base");
    }();
    return s;
}

InterfaceSprite JoystickKnob()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kJoystickKnobSize);
        Canvas c(b);
        DrawGlossyDisc(c, kJoystickKnobSize * 0.5f, kJoystickKnobSize.x * 0.5f - 5.0f, Hex(0xC9CFDCFF));
        // These radii are in pixels and do not follow the knob's size.
        c.Fill(Path::Ring(kJoystickKnobSize * 0.5f, 16, 12), Color{0.07f, 0.06f, 0.09f, 0.25f});
        return Finish(b, "joystick_knob");
    }();
    return s;
}

InterfaceSprite PauseButton()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kPauseButtonSize);
        Canvas c(b);
        const vec2 m = kPauseButtonSize * 0.5f;
        DrawGlossyDisc(c, m, kPauseButtonSize.x * 0.5f - 4.0f, Hex(0x4A5371FF));
        // The offsets are the bars' centres. Each bar is 9 wide and so covers 4 to 13 pixels from
        // the middle, leaving a gap of 8 before the outline.
        for (const float dx : {-8.5f, 8.5f})
            c.FillOutlined(Path::RoundedRect(m + vec2{dx - 4.5f, -13}, {9, 26}, 3), kWhite, kInk, 2.5f);
        return Finish(b, "pause_button");
    }();
    return s;
}

InterfaceSprite BarGroupFrame(bool left)
{
    // The fight's only: not kept in the menus.
    static std::array<ScenePicture, 2> pictures;
    // Slot 0 holds the left group, slot 1 its mirror image with the portrait on the right. The
    // kBarGroup rectangles describe the left one: in the mirrored picture a rectangle's x becomes
    // width - x - its own width.
    return pictures[left ? 0 : 1].Get([left] {
        Bitmap b = DrawBarGroup();
        if (!left)
            b.FlipHorizontal();
        return Finish(b, "bar_group");
    });
}

InterfaceSprite BarBack(BarKind kind)
{
    // BarKind's values serve as the index, so they must be 0 and 1.
    static SpriteCache<2> cache;
    return cache.Get(static_cast<std::size_t>(kind),
                     [](std::size_t i) { return Finish(DrawBarBack(static_cast<BarKind>(i)), "bar_back"); });
}

InterfaceSprite BarFill(BarKind kind)
{
    static SpriteCache<2> cache;
    return cache.Get(static_cast<std::size_t>(kind),
                     [](std::size_t i) { return Finish(DrawBarFill(static_cast<BarKind>(i)), "bar_fill"); });
}

InterfaceSprite TimerPlate()
{
    static const InterfaceSprite s = Finish(DrawTimerPlate(), "timer_plate");
    return s;
}

InterfaceSprite ComboPlate()
{
    static const InterfaceSprite s = Finish(DrawComboPlate(), "combo_plate");
    return s;
}

// Uses MakeSprite directly because it needs its own pivot and scale: 50 pixels of the picture make
// half a world unit.
InterfaceSprite SupplyPickup()
{
    // A world sprite: world pixels at 100 a unit, standing on its bottom edge.
    static const InterfaceSprite s = MakeSprite(DrawSupplyPickup(), "supply", {0.5f, 0.0f}, 100.0f);
    return s;
}

InterfaceSprite SupplyArrow(bool right)
{
    static SpriteCache<2> cache;
    // DrawMarker paints the arrow pointing right, so index 0 keeps it as it is and index 1 mirrors
    // it. The flip test inside must agree with this choice.
    return cache.Get(right ? 0 : 1, [](std::size_t i) {
        Bitmap b = DrawMarker(Hex(0x2FCB55FF), false);
        if (i == 1)
            b.FlipHorizontal();
        return Finish(b, "supply_arrow");
    });
}

InterfaceSprite PlayerPointerArrow(bool right)
{
    static SpriteCache<2> cache;
    // The same indices as in SupplyArrow, with the player's sign on the badge instead of the
    // cross.
    return cache.Get(right ? 0 : 1, [](std::size_t i) {
        Bitmap b = DrawMarker(Hex(0xF5A623FF), true);
        if (i == 1)
            b.FlipHorizontal();
        return Finish(b, "player_arrow");
    });
}

InterfaceSprite BloodOverlay()
{
    // Passes on the same constant that DrawBloodOverlay divides by. The two must agree for the
    // small picture to cover the full screen again.
    static const InterfaceSprite s = FinishSoft(DrawBloodOverlay(), "blood", kBloodShrink);
    return s;
}

} // namespace content::art
