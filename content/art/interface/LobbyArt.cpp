// The loading screen's backdrop, bar and tip strip; the versus lobby's
// entries, icons, marks and status bar; the rounds' marks and banners. And
// the call that draws the whole interface set at once.

#include "content/art/InterfaceArt.h"
#include "content/art/ScenePictures.h"
#include "content/art/interface/InterfaceDraw.h"
#include "content/art/paint/PaintJobs.h"

#include "content/art/paint/Noise.h"
#include "content/art/paint/ToonStyle.h"

#include <algorithm>
#include <cmath>

namespace content::art {

using namespace ui;

namespace {

// Any fraction in the size is dropped by the casts.
Bitmap Blank(glm::vec2 size) { return Bitmap(static_cast<int>(size.x), static_cast<int>(size.y)); }

// Glows, streaks and gradients, and a skyline dark against the dark: kept
// at half the size.
constexpr int kLoadingBackgroundShrink = 2;

// Everything is painted in full-screen pixels and reduced only at the end, so the positions below
// do not depend on the shrink factor. LoadingBackground hands the same constant to FinishSoft,
// which brings the picture back to its full size on screen. The order matters: the skyline has to
// cover the streaks, the slash and the dots behind it.
Bitmap DrawLoadingBackground()
{
    Bitmap b = Blank(kFullScreenSize);
    Canvas c(b);
    const float w = kFullScreenSize.x;
    const float h = kFullScreenSize.y;
    c.Fill(Path::Rect({0, 0}, {w, h}),
           Paint::Radial({w * 0.5f, h * 0.42f}, vec2{w * 0.7f, h * 0.9f},
                         {{0.0f, Hex(0x4A1422FF)}, {0.55f, Hex(0x1E0C18FF)}, {1.0f, Hex(0x07060CFF)}}));
    // Speed streaks racing across, thin and faint.
    const Noise pick(41);
    // Adding the colours lets streaks brighten the backdrop, and each other where they cross.
    c.SetBlendMode(BlendMode::Add);
    for (int i = 0; i < 34; ++i) {
        // Each streak reads its own row `i`, and each property its own second index from 1 to 5.
        // If two properties shared an index they would rise and fall together, so that, for
        // example, the lower streaks would also be the longer ones.
        const float y = 40.0f + 600.0f * pick.Cell(i, 1);
        const float x = -200.0f + 1500.0f * pick.Cell(i, 2);
        const float len = 180.0f + 380.0f * pick.Cell(i, 3);
        // The far end is higher by 18 percent of the length: a streak 400 long climbs 72 pixels.
        const std::array<vec2, 2> streak{vec2{x, y}, vec2{x + len, y - len * 0.18f}};
        c.Fill(Path::TaperedStroke(streak, 0.5f, 2.0f + 3.0f * pick.Cell(i, 4)),
               Color{1.0f, 0.45f, 0.3f, 0.12f + 0.16f * pick.Cell(i, 5)});
    }
    // Normal blending must be back before the dark shapes below, since adding a nearly black
    // colour would leave the buildings all but invisible.
    c.SetBlendMode(BlendMode::Normal);
    // A broad red slash, then halftone dots fading in from the corners.
    const std::array<vec2, 4> slash{vec2{0, 430}, vec2{w, 250}, vec2{w, 330}, vec2{0, 520}};
    c.Fill(Path::Polygon(slash), Paint::Linear({0, 0}, {w, 0}, Color{0.85f, 0.12f, 0.12f, 0.05f},
                                               Color{0.85f, 0.12f, 0.12f, 0.3f}));
    for (int gy = 0; gy < 12; ++gy)
        for (int gx = 0; gx < 20; ++gx) {
            // The radius shrinks with the number of grid steps from the corner: 7 at the corner
            // itself, 3.5 after 7 steps and 1 after 12. After 13 it is 0.5 and the dot is skipped,
            // and from 14 on it would be zero or negative.
            const float r = 7.0f * (1.0f - static_cast<float>(gx + gy) / 14.0f);
            if (r <= 0.8f)
                continue;
            // Odd rows move right by 13, half the column step of 26, which gives the staggered
            // halftone pattern.
            const vec2 p{18.0f + 26.0f * static_cast<float>(gx) + 13.0f * static_cast<float>(gy % 2),
                         18.0f + 24.0f * static_cast<float>(gy)};
            c.Fill(Path::Circle(p, r), Color{1.0f, 0.3f, 0.3f, 0.1f});
            // Subtracting the point from the far corner turns the pattern by half a turn, so the
            // same dots also fade inwards from the bottom right.
            c.Fill(Path::Circle(vec2{w, h} - p, r), Color{1.0f, 0.3f, 0.3f, 0.1f});
        }
    // The city's silhouette along the bottom.
    for (int i = 0; i < 24; ++i) {
        // Index 9 and the window indices from 20 to 25 stay clear of those the streaks use, so the
        // buildings do not echo them. Each building is 52 wide on a step of 56, leaving gaps of 4
        // pixels, and the 24 of them run from -10 to 1330.
        const float bh = 70.0f + 150.0f * pick.Cell(i, 9);
        const float x = -10.0f + 56.0f * static_cast<float>(i);
        c.Fill(Path::Rect({x, h - bh}, {52, bh}), Hex(0x0A080EFF));
        // Six window places in two rows of three: the remainder gives the column and the quotient
        // the row, so k = 4 is the middle window of the second row. Only cells above 0.7 are lit.
        for (int k = 0; k < 6; ++k)
            if (pick.Cell(i, k + 20) > 0.7f)
                c.Fill(Path::Rect({x + 8.0f + 12.0f * static_cast<float>(k % 3),
                                   h - bh + 14.0f + 18.0f * static_cast<float>(k / 3)},
                                  {6, 7}),
                       Hex(0x7A3A2AFF));
    }
    // This shade over the lowest 200 pixels comes last, so that it darkens the buildings and their
    // windows too.
    c.Fill(Path::Rect({0, 0}, {w, h}),
           Paint::Linear({0, h - 200}, {0, h}, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.5f}));
    return Shrunk(b, kLoadingBackgroundShrink);
}

// Four rounded bars are painted over each other at insets of 2, 4, 7 and 9, which leaves rings of
// ink, gold and ink that are 2, 3 and 2 pixels wide. The radius falls by as much as the inset
// grows, so the rings keep their width around the ends. A new inset needs its radius changed in
// step.
Bitmap DrawLoadingFrame()
{
    Bitmap b = Blank(kLoadingBarFrameSize);
    Canvas c(b);
    const vec2 size = kLoadingBarFrameSize;
    const float r = size.y * 0.5f - 2.0f;
    c.Fill(Path::RoundedRect({2, 2}, size - vec2{4}, r), kInk);
    c.Fill(Path::RoundedRect({4, 4}, size - vec2{8}, r - 2),
           Paint::Linear({0, 0}, {0, size.y}, kGoldLight, kGoldDark));
    c.Fill(Path::RoundedRect({7, 7}, size - vec2{14}, r - 5), kInk);
    // The trough is painted opaque, not left open, so a fill has to be drawn above the frame to be
    // seen.
    c.Fill(Path::RoundedRect({9, 9}, size - vec2{18}, r - 7),
           Paint::Linear({0, 9}, {0, size.y - 9}, Hex(0x0B0A10FF), Hex(0x2A2232FF)));
    return b;
}

// The gold fill of a bar: the loading bar's, a slider's.
Bitmap DrawLoadingFill(vec2 size)
{
    Bitmap b = Blank(size);
    Canvas c(b);
    // The bar stays 1 pixel inside the bitmap, and its radius is half the remaining height, which
    // makes both ends full half circles.
    const Path bar = Path::RoundedRect({1, 1}, size - vec2{2}, size.y * 0.5f - 1.0f);
    c.Fill(bar, Paint::Linear({0, 0}, {0, size.y},
                              {{0.0f, Hex(0xFFF0A0FF)}, {0.45f, Hex(0xFFB62AFF)}, {1.0f, Hex(0xD8661AFF)}}));
    // Candy stripes, kept inside the bar.
    Mask stripes = c.MaskOf(bar);
    Path lines;
    // Each stripe is 12 wide, repeats every 28 and slants left by the bar's full height on its way
    // down, at 45 degrees. The loop goes one height past the right end because a stripe whose top
    // lies beyond the bar still crosses it lower down.
    for (float x = -size.y; x < size.x + size.y; x += 28)
        lines.Append(Path::Polygon(std::array<vec2, 4>{
            vec2{x, 0}, vec2{x + 12, 0}, vec2{x + 12 - size.y, size.y}, vec2{x - size.y, size.y}}));
    // Without this intersection the stripes would also show in the bitmap's corners, outside the
    // rounded ends.
    stripes.Intersect(c.MaskOf(lines));
    c.FillMask(stripes, Color{1, 1, 1, 0.18f});
    // The shine is inset 8 pixels at each end, so the bar must be more than 16 wide.
    c.Fill(Path::RoundedRect({8, 3}, {size.x - 16, size.y * 0.28f}, size.y * 0.14f), Color{1, 1, 1, 0.4f});
    return b;
}

Bitmap DrawTipPlate()
{
    Bitmap b = Blank(kTipPlateSize);
    Canvas c(b);
    const vec2 min{4, 4};
    // The plate keeps 4 pixels free on the left, right and top but 6 at the bottom, where the
    // shadow is shifted 3 down.
    const vec2 size = kTipPlateSize - vec2{8, 10};
    c.SoftShadow(Path::RoundedRect(min + vec2{0, 3}, size, 22), Color{0, 0, 0, 0.45f}, 3);
    c.FillOutlined(
        Path::RoundedRect(min, size, 22),
        Paint::Linear({0, 0}, {kTipPlateSize.x, 0},
                      {{0.0f, Color{0.12f, 0.13f, 0.2f, 0.9f}}, {1.0f, Color{0.05f, 0.05f, 0.09f, 0.7f}}}),
        WithAlpha(kInk, 0.9f), 2.5f);
    // A light bulb: the tip's sign.
    const vec2 bulb{44, 34};
    // The glow goes under the glass, so it is seen as a halo around the bulb.
    c.Glow(Path::Circle(bulb, 15), Hex(0xFFD86AFF), 7, 0.7f);
    c.FillOutlined(Path::Circle(bulb, 15),
                   Paint::Linear(bulb - vec2{0, 15}, bulb + vec2{0, 15}, Hex(0xFFF6C0FF), Hex(0xFFC53AFF)),
                   kInk, 2.5f);
    // The socket begins 14 below the bulb's centre, 1 pixel inside the glass radius of 15, so no
    // gap opens between the two.
    c.FillOutlined(Path::RoundedRect(bulb + vec2{-8, 14}, {16, 14}, 3), Hex(0xA0A8B8FF), kInk, 2.0f);
    c.Fill(Path::Rect(bulb + vec2{-8, 19}, {16, 2}), kInk);
    c.Fill(Path::Rect(bulb + vec2{-8, 23}, {16, 2}), kInk);
    c.Fill(Path::ArcStroke(bulb, 9, kPi * 1.1f, kPi * 0.4f, 3), Color{1, 1, 1, 0.8f});
    return b;
}

Bitmap DrawLobbyEntry()
{
    Bitmap b = Blank(kLobbyEntrySize);
    Canvas c(b);
    const vec2 size = kLobbyEntrySize;
    DrawPanel(c, {4, 4}, size - vec2{8, 12}, {.radius = 20, .opacity = 0.84f, .shadowBlur = 3});
    // The layout rectangles measure y upwards from the bottom, while the bitmap counts it
    // downwards from the top. In a plate 100 high, a rectangle at y 20 and 30 high starts at
    // bitmap row 100 - 20 - 30 = 50. Using a rectangle without this conversion would mirror its
    // place vertically.
    const auto toBitmap = [&](const ArtRect& r) { return vec2{r.min.x, size.y - r.min.y - r.size.y}; };
    // The icon's socket.
    const vec2 ic = toBitmap(kLobbyEntryIcon) + kLobbyEntryIcon.size * 0.5f;
    // The socket is centred on the icon's rectangle, but its radii are fixed numbers, so resizing
    // the rectangle does not resize the circle. The last disc is half clear and leaves the gold
    // dimmed beneath it.
    c.Fill(Path::Circle(ic, 48), kInk);
    c.Fill(Path::Circle(ic, 46), Paint::Linear(ic - vec2{0, 46}, ic + vec2{0, 46}, kGoldLight, kGoldDark));
    c.Fill(Path::Circle(ic, 42), Color{0, 0, 0, 0.5f});
    // Recesses for the name and the ready button.
    for (const ArtRect& r : {kLobbyEntryName, kLobbyEntryReady}) {
        const vec2 m = toBitmap(r);
        c.Fill(Path::RoundedRect(m, r.size, 14), Color{0, 0, 0, 0.3f});
        // A thin light line on the lower edge makes the recess look sunk, as if lit from above.
        c.Fill(Path::RoundedRect(m + vec2{0, r.size.y - 2}, {r.size.x, 2}, 1), Color{1, 1, 1, 0.1f});
    }
    return b;
}

Bitmap DrawAddressField()
{
    Bitmap b = Blank(kAddressFieldSize);
    Canvas c(b);
    const vec2 size = kAddressFieldSize;
    c.Fill(Path::RoundedRect({2, 2}, size - vec2{4, 4}, 16), kInk);
    // This plate is 2 pixels further in with a radius 2 smaller, so the ink border stays even. The
    // ink also lies under it, which keeps the field opaque although this colour is not.
    c.Fill(Path::RoundedRect({4, 4}, size - vec2{8, 8}, 14), Color{0.05f, 0.06f, 0.09f, 0.92f});
    // A lit lower lip, as the recesses of the lobby entries have.
    c.Fill(Path::RoundedRect({10, size.y - 8}, {size.x - 20, 2}, 1), Color{1, 1, 1, 0.12f});
    return b;
}

Bitmap DrawPlayerBack(std::size_t slot)
{
    Bitmap b = Blank(kPlayerIconBackSize);
    Canvas c(b);
    const vec2 m = kPlayerIconBackSize * 0.5f;
    // Slot 0 is red and every other value blue, the same split PlayerIconBack makes when it picks
    // its cache entry.
    const Color face = slot == 0 ? Hex(0xE0392EFF) : Hex(0x2F7FE0FF);
    c.Fill(Path::Circle(m, 42), kInk);
    c.Fill(Path::Circle(m, 40),
           Paint::Radial(m + vec2{0, -14}, 56.0f, Lighten(face, 0.3f), Darken(face, 0.45f)));
    // The ring is laid before the rays, which reach a radius of 36 and so cross most of its width
    // from 34.5 to 37.
    c.Fill(Path::Ring(m, 37, 34.5f), Color{1, 1, 1, 0.35f});
    // Speed rays behind the fighter who will stand in it.
    for (int i = 0; i < 12; ++i)
        c.Fill(Path::Pie(m, 36, static_cast<float>(i) * kPi / 6.0f, 0.2f), Color{1, 1, 1, 0.07f});
    return b;
}

// Both marks share one bitmap size, centre and disc radius, so one can replace the other in place
// without a jump.
Bitmap DrawMark(bool ready)
{
    Bitmap b = Blank(kReadyMarkSize);
    Canvas c(b);
    const vec2 m = kReadyMarkSize * 0.5f;
    DrawGlossyDisc(c, m, 26, ready ? Hex(0x2DB35BFF) : Hex(0x5A6072FF));
    if (ready) {
        DrawTick(c, m + vec2{1, 0}, 34, kWhite);
    } else {
        // An hourglass.
        const std::array<vec2, 6> glass{m + vec2{-10, -14}, m + vec2{10, -14}, m + vec2{2, 0},
                                        m + vec2{10, 14},   m + vec2{-10, 14}, m + vec2{-2, 0}};
        // The glass is a single outline of six points that narrows to 4 pixels at the waist. The
        // sand is then painted inside its lower half.
        c.FillOutlined(Path::Polygon(glass), Hex(0xE8ECF4FF), kInk, 2.0f);
        c.Fill(Path::Polygon(std::array<vec2, 3>{m + vec2{-6, 12}, m + vec2{6, 12}, m + vec2{0, 5}}),
               Hex(0xF4B41AFF));
        // The two caps come last and cover the outline along the glass's top and bottom edges.
        c.Fill(Path::Rect(m + vec2{-13, -16}, {26, 4}), kInk);
        c.Fill(Path::Rect(m + vec2{-13, 13}, {26, 4}), kInk);
    }
    return b;
}

Bitmap DrawRoundMark(RoundMarkState state)
{
    Bitmap b = Blank(kRoundMarkSize);
    Canvas c(b);
    const vec2 m = kRoundMarkSize * 0.5f;
    c.SoftShadow(Path::Circle(m + vec2{0, 2}, 19), Color{0, 0, 0, 0.45f}, 2);
    c.Fill(Path::Circle(m, 19), kInk);
    c.Fill(Path::Circle(m, 17),
           Paint::Linear(m - vec2{0, 17}, m + vec2{0, 17}, Hex(0x0E1018FF), Hex(0x2A3045FF)));
    // The shadow, ink and socket are already painted for all states, so each case adds just its
    // own sign. A value outside the three would leave a bare socket.
    switch (state) {
    case RoundMarkState::None:
        c.Fill(Path::Ring(m, 16, 14), Color{1, 1, 1, 0.22f});
        break;
    case RoundMarkState::Won:
        c.Fill(Path::Ring(m, 17, 15), kGold);
        // The glow comes before the star, so the star keeps its clean ink edge and the light shows
        // around it.
        c.Glow(Path::Circle(m, 8), Hex(0xFFD040FF), 4, 0.6f);
        c.FillOutlined(Path::Star(m + vec2{0, 1}, 5, 13, 5.5f),
                       Paint::Linear(m - vec2{0, 13}, m + vec2{0, 13}, kGoldLight, kGold), kInk, 2.0f);
        break;
    case RoundMarkState::Lost: {
        // The red disc has the socket's radius of 17, so it replaces the socket completely and
        // leaves the ink rim up to 19.
        c.Fill(Path::Circle(m, 17),
               Paint::Linear(m - vec2{0, 17}, m + vec2{0, 17}, Hex(0x7A1A1AFF), Hex(0x3A0A0EFF)));
        // Both bars are joined in one path and outlined by one call. Outlined one at a time, the
        // second bar's ink would run across the first.
        Path cross = Path::Line(m - vec2{7}, m + vec2{7}, 5);
        cross.Append(Path::Line(m + vec2{-7, 7}, m + vec2{7, -7}, 5));
        c.FillOutlined(cross, Hex(0xFFB0A8FF), kInk, 1.5f);
        break;
    }
    }
    return b;
}

Bitmap DrawRoundOutcome(bool won)
{
    Bitmap b = Blank(kRoundOutcomeSize);
    Canvas c(b);
    const vec2 size = kRoundOutcomeSize;
    const Color face = won ? Hex(0xF4B41AFF) : Hex(0x5B6378FF);
    // Folded tails first, then the ribbon over them.
    for (const float side : {-1.0f, 1.0f}) {
        // `side` mirrors the tail: -1 is the left one, 1 the right. The inner end is 80 pixels
        // from the edge, well under the ribbon that starts at 44, so the ribbon hides it.
        const float x = side < 0 ? 8.0f : size.x - 8.0f;
        const float inner = side < 0 ? 80.0f : size.x - 80.0f;
        // The point at height 68, halfway between 40 and 96, is pulled 24 pixels back towards the
        // ribbon and cuts the notch. On the left it moves from 8 to 32.
        const std::array<vec2, 5> tail{vec2{inner, 40}, vec2{x, 40}, vec2{x + side * -24, 68}, vec2{x, 96},
                                       vec2{inner, 96}};
        c.FillOutlined(Path::Polygon(tail), Darken(face, 0.4f), kInk, 3.0f);
    }
    // The ribbon covers heights 22 to 88, so the tails, which end at 96, hang 8 pixels below it
    // and look folded behind.
    const vec2 min{44, 22};
    const vec2 rib{size.x - 88, 66};
    c.SoftShadow(Path::Rect(min + vec2{0, 6}, rib), Color{0, 0, 0, 0.5f}, 4);
    c.FillOutlined(
        Path::Rect(min, rib),
        Paint::Linear(min, min + vec2{0, rib.y}, {{0.0f, Lighten(face, 0.35f)}, {1.0f, Darken(face, 0.2f)}}),
        kInk, 3.0f);
    c.Fill(Path::Rect(min + vec2{0, 5}, {rib.x, 2}), Color{1, 1, 1, 0.35f});
    c.Fill(Path::Rect(min + vec2{0, rib.y - 7}, {rib.x, 2}), Color{0, 0, 0, 0.25f});
    // At height 40 the pen is 9.6 wide and the outline adds 4 on each side, so the lettering
    // spreads 8.8 above and below its lines. That makes 57.6 pixels, which fits the 66 of the
    // ribbon; a larger height or pen has to respect this.
    DrawLettersCentred(c, won ? "ROUND WON" : "ROUND LOST", {size.x * 0.5f, min.y + rib.y * 0.5f}, 40,
                       {.top = won ? kWhite : Hex(0xE6EAF2FF),
                        .bottom = won ? Hex(0xFFF0C0FF) : Hex(0xAEB6C8FF),
                        .pen = 0.24f,
                        .outlineWidth = 4.0f,
                        .skew = 0.14f,
                        .xScale = 0.8f});
    return b;
}

// The fill stops 4 pixels above the bottom. The ink line covers the rows from 5 to 3 above it,
// overlapping the fill by one pixel so that no seam shows, and the gold takes the last 3. The size
// is a parameter because StatusBar and ToolBar share this painter.
Bitmap DrawStatusBar(vec2 size)
{
    Bitmap b = Blank(size);
    Canvas c(b);
    c.Fill(Path::Rect({0, 0}, {size.x, size.y - 4}),
           Paint::Linear({0, 0}, {0, size.y}, Color{0.03f, 0.04f, 0.08f, 0.92f},
                         Color{0.08f, 0.09f, 0.14f, 0.8f}));
    c.Fill(Path::Rect({0, size.y - 5}, {size.x, 2}), WithAlpha(kInk, 0.9f));
    c.Fill(
        Path::Rect({0, size.y - 3}, {size.x, 3}),
        Paint::Linear(
            {0, 0}, {size.x, 0},
            {{0.0f, WithAlpha(kGold, 0.0f)}, {0.3f, kGold}, {0.7f, kGold}, {1.0f, WithAlpha(kGold, 0.0f)}}));
    return b;
}

} // namespace

InterfaceSprite LoadingBackground()
{
    // The holder is static, so later calls reach the same one. The painting is passed as a
    // function, not as a finished sprite, which leaves it to the holder when to run it.
    static ScenePicture picture;
    return picture.Get(
        [] { return FinishSoft(DrawLoadingBackground(), "loading_background", kLoadingBackgroundShrink); });
}

InterfaceSprite LoadingBarFrame()
{
    static ScenePicture picture;
    return picture.Get([] { return Finish(DrawLoadingFrame(), "loading_frame"); });
}

InterfaceSprite LoadingBarFill()
{
    // C++ initialises a local static once, even if several threads arrive together: the others
    // wait for the first. The painting jobs of PreloadInterfaceArt rely on this, and so do the
    // other getters written this way.
    static const InterfaceSprite s = Finish(DrawLoadingFill(kLoadingBarFillSize), "loading_fill");
    return s;
}

InterfaceSprite TipPlate()
{
    static ScenePicture picture;
    return picture.Get([] { return Finish(DrawTipPlate(), "tip_plate"); });
}

InterfaceSprite LobbyEntryPlate()
{
    static const InterfaceSprite s = Finish(DrawLobbyEntry(), "lobby_entry");
    return s;
}

InterfaceSprite AddressFieldPlate()
{
    static const InterfaceSprite s = Finish(DrawAddressField(), "address_field");
    return s;
}

InterfaceSprite PlayerIconBack(int slot)
{
    static SpriteCache<2> cache;
    // Mapping the slot here matters: SpriteCache sends an index past its end to entry 0, so slot 2
    // passed on as it is would come out red, not blue.
    return cache.Get(slot == 0 ? 0 : 1,
                     [](std::size_t i) { return Finish(DrawPlayerBack(i), "player_icon_back"); });
}

InterfaceSprite ReadyTick()
{
    static const InterfaceSprite s = Finish(DrawMark(true), "ready");
    return s;
}

InterfaceSprite WaitingMark()
{
    static const InterfaceSprite s = Finish(DrawMark(false), "not_ready");
    return s;
}

InterfaceSprite RoundMark(RoundMarkState state)
{
    static SpriteCache<3> cache;
    // The state's number is the cache slot, and the lambda casts it back. The cache size has to
    // grow with the states, since a number of 3 or more would be given the picture of slot 0.
    return cache.Get(static_cast<std::size_t>(state), [](std::size_t i) {
        return Finish(DrawRoundMark(static_cast<RoundMarkState>(i)), "round_mark");
    });
}

InterfaceSprite RoundOutcomeBanner(bool won)
{
    static SpriteCache<2> cache;
    // The flag becomes slot 1 or 0 here, and `i == 1` turns it back, so both conversions have to
    // change together.
    return cache.Get(won ? 1 : 0,
                     [](std::size_t i) { return Finish(DrawRoundOutcome(i == 1), "round_outcome"); });
}

InterfaceSprite StatusBar()
{
    static ScenePicture picture;
    return picture.Get([] { return Finish(DrawStatusBar(kStatusBarSize), "status_bar"); });
}

InterfaceSprite ToolBar()
{
    static const InterfaceSprite s = Finish(DrawStatusBar(kToolBarSize), "tool_bar");
    return s;
}

InterfaceSprite SliderTrack()
{
    // Calling the lambda on the spot lets a painting of several steps initialise the static, with
    // the same once-only guarantee as a single expression.
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kSliderTrackSize);
        Canvas c(b);
        const vec2 size = kSliderTrackSize;
        const float r = size.y * 0.5f - 1.0f;
        // The same nesting as in DrawLoadingFrame, only thinner: insets of 1, 2 and 4 leave 1
        // pixel of ink and 2 of gold, and the radius falls in step with them.
        c.Fill(Path::RoundedRect({1, 1}, size - vec2{2}, r), kInk);
        c.Fill(Path::RoundedRect({2, 2}, size - vec2{4}, r - 1),
               Paint::Linear({0, 0}, {0, size.y}, kGoldLight, kGoldDark));
        c.Fill(Path::RoundedRect({4, 4}, size - vec2{8}, r - 3),
               Paint::Linear({0, 4}, {0, size.y - 4}, Hex(0x0B0A10FF), Hex(0x2A2232FF)));
        return Finish(b, "slider_track");
    }();
    return s;
}

InterfaceSprite SliderFill()
{
    static const InterfaceSprite s = Finish(DrawLoadingFill(kSliderFillSize), "slider_fill");
    return s;
}

InterfaceSprite SliderKnob()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kSliderKnobSize);
        Canvas c(b);
        // The disc stays 4 pixels short of the bitmap's sides, because DrawGlossyDisc puts its
        // soft shadow 3 pixels lower and it needs room. A knob 48 wide gets a radius of 20.
        DrawGlossyDisc(c, kSliderKnobSize * 0.5f, kSliderKnobSize.x * 0.5f - 4.0f, kGold);
        return Finish(b, "slider_knob");
    }();
    return s;
}

InterfaceSprite ControlRing()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kControlRingSize);
        Canvas c(b);
        const vec2 m = kControlRingSize * 0.5f;
        const float r = kControlRingRadius;
        // The radius is a constant of its own, not derived from the bitmap's size, so the bitmap
        // has to be large enough for this glow outside the ring. The gold is 6 wide inside 10 of
        // ink, which leaves 2 pixels of ink on each side.
        c.Glow(Path::Ring(m, r - 2.0f, r - 8.0f), kGold, 6, 0.6f);
        c.Fill(Path::Ring(m, r, r - 10.0f), kInk);
        c.Fill(Path::Ring(m, r - 2.0f, r - 8.0f),
               Paint::Linear(m - vec2{0, r}, m + vec2{0, r}, kGoldLight, kGold));
        return Finish(b, "control_ring");
    }();
    return s;
}

// Calls the getters for their side effect, painting and keeping the sprites, and drops what they
// return. Each entry in the list is one job for PaintAll, and the calls inside a job run in order.
// Jobs may overlap, so a getter added here must bear being called while others are painting.
void PreloadInterfaceArt()
{
    // Several at once, the longest first.
    PaintAll({
        [] { MenuBackground(); },
        [] { LoadingBackground(); },
        [] { BloodOverlay(); },
        [] { TitleLogo(); },
        [] {
            // Each variant is a separate picture, so both have to be requested.
            ResultTitle(true);
            ResultTitle(false);
        },
        [] {
            WindowPanel();
            DialogPanel();
        },
        [] {
            for (const bool side : {true, false}) {
                RoundOutcomeBanner(side);
                BarGroupFrame(side);
            }
        },
        [] {
            for (int g = 0; g < kGradeCount; ++g)
                GradeMark(g);
            GradeBackdrop();
        },
        [] {
            // These values are listed by hand, so a new button is not picked up by itself and must
            // be added here to be painted ahead.
            for (const ControlButton b : {ControlButton::Attack, ControlButton::Jump, ControlButton::Skill1,
                                          ControlButton::Skill2, ControlButton::Skill3}) {
                ControlButtonBack(b);
                ControlIcon(b);
            }
            CooldownCover();
            JoystickBase();
            JoystickKnob();
            PauseButton();
        },
        [] {
            // `side` has no meaning of its own here: it is whatever flag each function takes.
            // PlayerIconBack wants a slot number, so true becomes 0 and false becomes 1, which
            // covers both colours.
            for (const bool side : {true, false}) {
                SupplyArrow(side);
                PlayerPointerArrow(side);
                ToggleBox(side);
                SoundIcon(side);
                MusicIcon(side);
                PlayerIconBack(side ? 0 : 1);
            }
            for (const BarKind k : {BarKind::Hp, BarKind::Mp}) {
                BarBack(k);
                BarFill(k);
            }
            TimerPlate();
            ComboPlate();
            SupplyPickup();
        },
        [] {
            for (const ButtonStyle s :
                 {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Danger, ButtonStyle::Go}) {
                WideButton(s);
                SmallButton(s);
            }
            CloseButton();
            BackButton();
            ToggleCheck();
            for (const ResultLine l :
                 {ResultLine::Time, ResultLine::Hp, ResultLine::Combo, ResultLine::Coins})
                ResultIcon(l);
            ResultLinePlate();
            ResultMark(true);
            ResultMark(false);
        },
        [] {
            BossCardFrame();
            LockOverlay();
            PriceBadge();
            FreeBadge();
            SelectionGlow();
            CoinIcon();
            CoinPlate();
            OtherGamesPanel();
            OtherGameIconFrame();
        },
        [] {
            LoadingBarFrame();
            LoadingBarFill();
            TipPlate();
            LobbyEntryPlate();
            AddressFieldPlate();
            ReadyTick();
            WaitingMark();
            // One call for each state fills the three slots of the cache in RoundMark.
            for (const RoundMarkState s : {RoundMarkState::None, RoundMarkState::Won, RoundMarkState::Lost})
                RoundMark(s);
        },
        [] {
            StatusBar();
            ToolBar();
            SliderTrack();
            SliderFill();
            SliderKnob();
            ControlRing();
        },
    });
}

} // namespace content::art
