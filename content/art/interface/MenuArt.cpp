// The menus: the title logo and the night-street backdrop, the stage
// selection's boss cards, lock, badges, glow and coins, and the other-games panel.

#include "content/art/InterfaceArt.h"
#include "content/art/ScenePictures.h"
#include "content/art/interface/InterfaceDraw.h"

#include "content/art/paint/Noise.h"
#include "content/art/paint/Patterns.h"
#include "content/art/paint/StrokeFont.h"
#include "content/art/paint/ToonStyle.h"

#include <algorithm>
#include <cmath>

namespace content::art {

using namespace ui;

namespace {

// Both sides are cut down to whole pixels, so a fractional size constant loses its fraction here.
Bitmap Blank(glm::vec2 size) { return Bitmap(static_cast<int>(size.x), static_cast<int>(size.y)); }

// The logo's words, each in layers: shadow, dark edge, gold rim, dark line, fill.
void LogoWord(Canvas& c, std::string_view word, vec2 topLeft, float height, const Color& top,
              const Color& bottom)
{
    // These three values must stay equal to the look in DrawLogo, which measures the words with
    // its own copy to place them. A change here alone would put the centring and the gap between
    // the words out.
    const LetterLook look{.pen = 0.25f, .skew = 0.2f, .xScale = 0.8f};
    const Path lines = LetterPath(word, topLeft, height, look);
    const float pen = look.pen * height;
    // Every layer strokes the same letter lines, widest first, so each later one leaves a rim of
    // the one before it. For a height of 86 the pen is 21.5 and the widths run 51.5, 41.5, 30.5
    // and 21.5, which shows 5 pixels of edge, 5.5 of gold and 4.5 of dark line on a side.
    const Path edge = lines.Stroked(pen + 30.0f);
    c.SoftShadow(edge.Translated({4, 10}), Color{0, 0, 0, 0.6f}, 6);
    c.Fill(edge, kInk);
    c.Fill(lines.Stroked(pen + 20.0f), Paint::Linear(topLeft, topLeft + vec2{0, height},
                                                     {{0.0f, kGoldLight}, {0.5f, kGold}, {1.0f, kGoldDark}}));
    c.Fill(lines.Stroked(pen + 9.0f), kInk);
    // The stroke spreads half a pen beyond the letter lines, so the gradient is stretched by that
    // much at both ends. The close stops at 0.46 and 0.54 give the fill its sharp horizon.
    const vec2 a = topLeft - vec2{0, pen * 0.5f};
    const vec2 b = topLeft + vec2{0, height + pen * 0.5f};
    c.Fill(lines.Stroked(pen),
           Paint::Linear(
               a, b,
               {{0.0f, Lighten(top, 0.6f)}, {0.46f, top}, {0.54f, bottom}, {1.0f, Lighten(bottom, 0.3f)}}));
}

Bitmap DrawLogo()
{
    Bitmap b = Blank(kTitleLogoSize);
    Canvas c(b);
    const LetterLook look{.pen = 0.25f, .skew = 0.2f, .xScale = 0.8f};
    const float streetH = 86.0f;
    const float fightH = 114.0f;
    const float gap = 18.0f;
    // The two words have different heights, so their widths are measured separately and the sum is
    // centred with the gap. Both hang from one baseline: STREET starts at 190 - 86 = 104 and FIGHT
    // at 190 - 114 = 76, and both end at 190.
    const float w = LetterWidth("STREET", streetH, look) + gap + LetterWidth("FIGHT", fightH, look);
    const float left = 0.5f * (kTitleLogoSize.x - w);
    const float baseline = 190.0f;

    // A red slash behind the words, lifted to the right.
    const std::array<vec2, 4> slash{vec2{60, 150}, vec2{950, 86}, vec2{922, 196}, vec2{34, 238}};
    const Path band = Path::Polygon(slash);
    c.SoftShadow(band.Translated({0, 8}), Color{0, 0, 0, 0.5f}, 6);
    c.Fill(band.Stroked(8.0f), kInk);
    // The gradient runs from 86 to 238, the slash's highest and lowest corners, so its full colour
    // range falls inside the shape.
    c.Fill(band, Paint::Linear({0, 86}, {0, 238}, Hex(0xF0432EFF), Hex(0x8E0E16FF)));
    // A highlight along the upper edge: it shares the slash's two top corners and goes about 10
    // pixels down. If the slash moves, these corners must move with it.
    c.Fill(Path::Polygon(std::array<vec2, 4>{vec2{60, 150}, vec2{950, 86}, vec2{948, 96}, vec2{59, 160}}),
           Color{1, 1, 1, 0.3f});

    LogoWord(c, "STREET", {left, baseline - streetH}, streetH, Hex(0xF4F6FAFF), Hex(0x9AA3B8FF));
    LogoWord(c, "FIGHT", {left + LetterWidth("STREET", streetH, look) + gap, baseline - fightH}, fightH,
             Hex(0xFFE45AFF), Hex(0xE8401CFF));
    for (const vec2 p : {vec2{120, 52}, vec2{900, 40}, vec2{948, 214}, vec2{470, 242}}) {
        // The glow goes down before its star so that the star's white stays on top.
        c.Glow(Path::Circle(p, 5), Hex(0xFFE27AFF), 6, 0.9f);
        c.Fill(Path::Star(p, 4, 18, 4), kWhite);
    }
    return b;
}

// One block of the night street: brick, lit and dark windows, a shop front.
void NightBuilding(Canvas& c, const IRect& r, const Noise& pick, int index, const Color& brick)
{
    BrickStyle style;
    style.brick = brick;
    style.mortarColor = Mix(brick, kInk, 0.5f);
    style.grime = 0.4f;
    DrawBrickWall(c, r, style, static_cast<std::uint32_t>(11 + index));
    // Multiplying by blue turns the daylight brick into night brick. It has to come before the
    // windows, and the mode has to go back to Normal, or the lit panes and the shop would be
    // darkened as well.
    c.SetBlendMode(BlendMode::Multiply);
    c.Fill(Path::Rect({static_cast<float>(r.x), static_cast<float>(r.y)},
                      {static_cast<float>(r.w), static_cast<float>(r.h)}),
           Hex(0x4A5A9AFF));
    c.SetBlendMode(BlendMode::Normal);
    // Whole windows only, at 70 by 80 pixels a cell, with the lowest 130 pixels left to the shop
    // front. The first block, 340 by 380, gets 4 columns and 250 / 80 = 3 rows; its last row ends
    // 234 down, above the awning bar at 242.
    const int cols = r.w / 70;
    const int rows = (r.h - 130) / 80;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const vec2 p{static_cast<float>(r.x) + 22.0f + 70.0f * static_cast<float>(col),
                         static_cast<float>(r.y) + 24.0f + 80.0f * static_cast<float>(row)};
            const vec2 size{40, 50};
            // The step of 17 gives each block its own noise columns, since the widest block has 5:
            // block 0 reads columns 0 to 3, block 1 reads 17 to 20. With a smaller step than the
            // column count, neighbours would share part of their pattern.
            if (pick.Cell(col + index * 17, row) > 0.45f) {
                c.Glow(Path::Rect(p, size), Hex(0xFFC46AFF), 6, 0.5f);
                c.Fill(Path::Rect(p, size),
                       Paint::Linear(p, p + vec2{0, size.y}, Hex(0xFFE7A8FF), Hex(0xF0A244FF)));
            } else {
                c.Fill(Path::Rect(p, size), Hex(0x141A30FF));
            }
            c.Stroke(Path::Rect(p, size), 4.0f, Hex(0x0C0A14FF));
        }
    // The shop front along the bottom: a striped awning over a lit window and a door.
    const float left = static_cast<float>(r.x);
    const float right = static_cast<float>(r.right());
    const float bottom = static_cast<float>(r.bottom());
    const std::array<Color, 4> awnings{Hex(0xB8323AFF), Hex(0x2F8A5AFF), Hex(0x3A5AB0FF), Hex(0x8A3AA0FF)};
    // The remainder lets an index past the fourth block start the awning colours again instead of
    // reading outside the array.
    const Color stripe =
        Mix(awnings[static_cast<std::size_t>(index) % awnings.size()], Hex(0x101428FF), 0.3f);
    const Color cream = Mix(Hex(0xF0E6D2FF), Hex(0x101428FF), 0.35f);
    for (float x = left + 12; x < right - 12; x += 28) {
        // The last stripe is cut to what is left before the right margin. In the first block the
        // stripes start at x = 2 and the margin is at 318, so the twelfth, at 310, is 8 wide, and
        // its rounded end shrinks with it.
        const float wStripe = std::min(28.0f, right - 12 - x);
        // The first stripe lies 12 pixels in, so the quotient is 0.43, 1.43, 2.43 and so on. It
        // stays well away from whole numbers, and rounding in the float steps cannot flip a
        // colour.
        const bool odd = static_cast<int>((x - left) / 28.0f) % 2 == 1;
        Path piece = Path::Rect({x, bottom - 134}, {wStripe, 24});
        // The circle is centred on the lower edge of the strip, so its lower half hangs below as a
        // scallop.
        piece.Append(Path::Circle({x + wStripe * 0.5f, bottom - 110}, wStripe * 0.5f));
        c.Fill(piece, odd ? cream : stripe);
    }
    c.Fill(Path::Rect({left + 8, bottom - 138}, {right - left - 16, 6}), Hex(0x0C0A14FF));
    const vec2 glass{left + 22, bottom - 92};
    // The 110 taken off is 22 on the left and 88 on the right, where the door stands: the glass
    // ends at right - 88 and the door begins at right - 76. Change the door's place and this width
    // together.
    const vec2 glassSize{right - left - 110, 84};
    c.Glow(Path::Rect(glass, glassSize), Hex(0xFFA050FF), 12, 0.4f);
    c.Fill(Path::Rect(glass, glassSize),
           Paint::Linear(glass, glass + vec2{0, glassSize.y}, Hex(0xF2C27AFF), Hex(0x7A4426FF)));
    // Upright bars every 60 pixels, stopping 20 short of the edge so that no sliver of a pane is
    // left. Glass 230 wide gets bars at 60, 120 and 180.
    for (float x = glass.x + 60; x < glass.x + glassSize.x - 20; x += 60)
        c.Fill(Path::Rect({x, glass.y}, {4, glassSize.y}), Hex(0x0C0A14FF));
    c.Fill(Path::Rect(glass + vec2{0, glassSize.y * 0.55f}, {glassSize.x, 5}),
           Color{0.2f, 0.1f, 0.05f, 0.6f});
    c.Stroke(Path::Rect(glass, glassSize), 6.0f, Hex(0x0C0A14FF));
    const vec2 door{right - 76, bottom - 96};
    c.Fill(Path::Rect(door, {48, 96}), Hex(0x1A1626FF));
    c.Fill(Path::Rect(door + vec2{10, 12}, {28, 34}), Hex(0xC8904AFF));
    c.Stroke(Path::Rect(door, {48, 96}), 5.0f, Hex(0x0C0A14FF));
}

// Used both to shrink the picture and in the FinishSoft call in MenuBackground, so the two agree
// on how far it was reduced.
constexpr int kMenuBackgroundShrink = 2;

// Paints from back to front at full size, in fixed pixel positions: sky, skyline, blocks, signs,
// ground, lamps and reflections. The result is then shrunk, blurred and dimmed, so the returned
// bitmap is smaller than kFullScreenSize by kMenuBackgroundShrink.
Bitmap DrawMenuBackground()
{
    Bitmap b = Blank(kFullScreenSize);
    Canvas c(b);
    const float w = kFullScreenSize.x;
    const float h = kFullScreenSize.y;
    c.Fill(Path::Rect({0, 0}, {w, 480}), Paint::Linear({0, 0}, {0, 480}, Hex(0x070B24FF), Hex(0x2B2457FF)));
    c.Glow(Path::Circle({1080, 90}, 34), Hex(0xB8C8FFFF), 18, 0.5f);
    c.Fill(Path::Circle({1080, 90}, 30), Hex(0xE8EEFFFF));
    // The far skyline with its scattered lights.
    const Noise pick(5);
    for (int i = 0; i < 20; ++i) {
        const float bh = 160.0f + 170.0f * pick.Cell(i, 3);
        // Towers are 62 wide on a step of 68, so 6 pixels of sky show between them. The first
        // starts at -20, off the left edge, and the twentieth at 1272.
        const float x = -20.0f + 68.0f * static_cast<float>(i);
        c.Fill(Path::Rect({x, 470 - bh}, {62, bh}), Hex(0x181C3CFF));
        // Ten possible lights in four staggered columns, one every 16 pixels down from 10 below
        // the roof. The last one ends 160 below the roof, which is just the base height in bh, so
        // even a tower of that height holds them.
        for (int k = 0; k < 10; ++k)
            if (pick.Cell(i, k + 10) > 0.6f)
                c.Fill(Path::Rect({x + 8.0f + 12.0f * static_cast<float>(k % 4),
                                   480 - bh + 16.0f * static_cast<float>(k)},
                                  {6, 6}),
                       Hex(0xE8C070FF));
    }
    // The blocks join without gaps (330, 630 and 990 are shared edges) and all end at y = 530,
    // where the pavement starts. Resizing one means adjusting its neighbour and keeping that sum.
    const std::array<IRect, 4> blocks{IRect{-10, 150, 340, 380}, IRect{330, 210, 300, 320},
                                      IRect{630, 120, 360, 410}, IRect{990, 190, 310, 340}};
    const std::array<Color, 4> bricks{Hex(0x6A3A34FF), Hex(0x4E4A5AFF), Hex(0x70443AFF), Hex(0x3E4A5EFF)};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The clip keeps the window and shop glows of a block off its neighbours. It must be reset
        // before the signs and the ground, which reach beyond a single block.
        c.SetClip(blocks[i]);
        NightBuilding(c, blocks[i], pick, static_cast<int>(i), bricks[i]);
        c.ResetClip();
    }
    DrawNeon(c, StrokeTextPath("NOODLES", {60, 330}, 46), 6.0f, Hex(0xFF3FA4FF));
    DrawNeon(c, StrokeTextPath("BAR", {420, 300}, 52), 6.0f, Hex(0x2FE6FFFF));
    DrawNeon(c, Path::RoundedRect({400, 286}, {150, 80}, 14), 4.0f, Hex(0x2FE6FFFF));
    DrawNeon(c, StrokeTextPath("HOTEL", {700, 180}, 40), 5.0f, Hex(0xFFD23FFF));
    DrawNeon(c, StrokeTextPath("24H", {1060, 300}, 48), 6.0f, Hex(0x7CFF6AFF));
    // Pavement and road, wet, with the lights mirrored in them.
    c.Fill(Path::Rect({0, 530}, {w, 40}),
           Paint::Linear({0, 530}, {0, 570}, Hex(0x4A4E66FF), Hex(0x2E3248FF)));
    DrawAsphalt(c, {0, 570, static_cast<int>(w), static_cast<int>(h) - 570}, Hex(0x1E2132FF), 3);
    // Street lamps between the blocks.
    for (const float x : {322.0f, 982.0f}) {
        c.Fill(Path::Rect({x - 4, 300}, {8, 232}), Hex(0x0C0A14FF));
        c.Fill(Path::RoundedRect({x - 18, 292}, {36, 14}, 6), Hex(0x0C0A14FF));
        c.Glow(Path::Circle({x, 312}, 10), Hex(0xFFE0A0FF), 16, 0.9f);
        c.Fill(Path::Ellipse({x, 310}, {12, 6}), Hex(0xFFF4D0FF));
    }
    // The lights mirrored in the wet road.
    c.SetBlendMode(BlendMode::Add);
    // Each light repeats the colour of a sign or lamp above it, at about the same x: pink for
    // NOODLES at 170, cyan for BAR at 480, and the lamps exactly at 322 and 982. Moving or
    // recolouring a light above means changing its pair here too.
    for (const auto& [x, col] : {std::pair{170.0f, Hex(0xFF3FA4FF)}, std::pair{322.0f, Hex(0xFFE0A0FF)},
                                 std::pair{480.0f, Hex(0x2FE6FFFF)}, std::pair{790.0f, Hex(0xFFD23FFF)},
                                 std::pair{982.0f, Hex(0xFFE0A0FF)}, std::pair{1120.0f, Hex(0x7CFF6AFF)}})
        c.Fill(Path::Ellipse({x, 640}, {46, 80}),
               Paint::Radial({x, 640}, vec2{46, 80},
                             {{0.0f, WithAlpha(col, 0.35f)}, {1.0f, WithAlpha(col, 0.0f)}}));
    // The road markings are ordinary paint, so additive blending has to end before them.
    c.SetBlendMode(BlendMode::Normal);
    for (float x = 30; x < w; x += 220)
        c.Fill(Path::RoundedRect({x, 650}, {120, 10}, 3), Hex(0x8A8C98FF));
    // Out of focus and dimmed, so the menu reads over it: soft, so kept at
    // half the size (the blur of radius 3, three times, at full size is
    // about that of radius 1, four times, at half, with the stretch's own).
    Bitmap soft = Shrunk(b, kMenuBackgroundShrink);
    b = Bitmap(); // let the full-size street go before the blur takes its own buffer
    soft.BoxBlur(1, 4);
    Canvas dim(soft);
    // Turns full-size coordinates into those of the shrunk bitmap, here by a half, so the shading
    // below can be written in the same terms as the street.
    const float s = 1.0f / kMenuBackgroundShrink;
    // The shade is weakest a little above the middle, at 0.35, and grows to 0.48 at 0.6 of the
    // radius and 0.8 at the rim. It goes on after the blur, so its own gradient is not smeared.
    dim.Fill(Path::Rect({0, 0}, {w * s, h * s}),
             Paint::Radial({w * 0.5f * s, h * 0.45f * s}, vec2{w * 0.75f * s, h * 0.85f * s},
                           {{0.0f, Color{0.02f, 0.02f, 0.07f, 0.35f}},
                            {0.6f, Color{0.02f, 0.02f, 0.06f, 0.48f}},
                            {1.0f, Color{0.0f, 0.0f, 0.02f, 0.8f}}}));
    return soft;
}

Bitmap DrawBossCard()
{
    Bitmap b = Blank(kBossCardSize);
    Canvas c(b);
    const vec2 size = kBossCardSize;
    const vec2 min{5, 5};
    // Leaves 5 pixels at the left, right and top and 8 at the bottom, where the shadow falls.
    // DrawSelectionGlow repeats these margins, so the two must change together.
    const vec2 body = size - vec2{10, 13};
    c.SoftShadow(Path::RoundedRect(min + vec2{0, 5}, body, 16), Color{0, 0, 0, 0.55f}, 4);
    c.FillOutlined(Path::RoundedRect(min, body, 16),
                   Paint::Linear(min, min + vec2{0, body.y}, Hex(0x465070FF), Hex(0x1A1E2CFF)), kInk, 3.0f);
    // Faint diagonal stripes in the card's face.
    c.SetClip({static_cast<int>(min.x), static_cast<int>(min.y), static_cast<int>(body.x),
               static_cast<int>(body.y)});
    // Each stripe moves right by the card's height on its way down, so the lower left corner is
    // reached only by stripes that start well left of the card.
    for (float x = -240; x < size.x; x += 18)
        c.Fill(Path::Polygon(std::array<vec2, 4>{vec2{x, 0}, vec2{x + 8, 0}, vec2{x + 8 + size.y, size.y},
                                                 vec2{x + size.y, size.y}}),
               Color{1, 1, 1, 0.035f});
    c.ResetClip();
    // The rim is inset by 3 and its radius falls from 16 to 13, which keeps its corners parallel
    // to the card's.
    c.Stroke(Path::RoundedRect(min + vec2{3}, body - vec2{6}, 13), 2.5f,
             Paint::Linear(min, min + vec2{0, body.y}, kGoldLight, kGoldDark));
    // The portrait window.
    const ArtRect p = kBossCardPortrait;
    // The portrait's rectangle is measured from the bottom and the bitmap from the top, so y is
    // flipped. On a card 200 high, a window 100 high starting 60 from the bottom gets its top at
    // 200 - 60 - 100 = 40.
    const vec2 win{p.min.x, size.y - p.min.y - p.size.y};
    c.Fill(Path::RoundedRect(win - vec2{4}, p.size + vec2{8}, 10), kInk);
    c.Fill(Path::RoundedRect(win, p.size, 7),
           Paint::Radial(win + p.size * vec2{0.5f, 0.4f}, p.size * 0.75f,
                         {{0.0f, Hex(0x5A6A9AFF)}, {1.0f, Hex(0x161A2AFF)}}));
    // The recess the price or free badge sits in.
    const ArtRect badge = kBossCardBadge;
    // The same flip as for the portrait. The recess is 3 pixels larger than the badge rectangle on
    // every side, so a rim of it shows round the badge.
    const vec2 bmin{badge.min.x, size.y - badge.min.y - badge.size.y};
    c.Fill(Path::RoundedRect(bmin - vec2{3}, badge.size + vec2{6}, 26), Color{0, 0, 0, 0.35f});
    return b;
}

Bitmap DrawLock()
{
    Bitmap b = Blank(kLockOverlaySize);
    Canvas c(b);
    const vec2 size = kLockOverlaySize;
    c.Fill(Path::RoundedRect({0, 0}, size, 7), Color{0.02f, 0.02f, 0.05f, 0.55f});
    // Hazard stripes across the bottom edge.
    c.SetClip({0, static_cast<int>(size.y) - 22, static_cast<int>(size.x), 22});
    // The stripes lean left by 22 over the strip's 22 pixels, so they start before the left edge
    // and run past the right one to fill both ends. Gold takes 12 of every 24 pixels.
    for (float x = -30; x < size.x + 30; x += 24)
        c.Fill(Path::Polygon(std::array<vec2, 4>{vec2{x, size.y - 22}, vec2{x + 12, size.y - 22},
                                                 vec2{x - 10, size.y}, vec2{x - 22, size.y}}),
               WithAlpha(kGold, 0.8f));
    c.ResetClip();
    c.Fill(Path::Rect({0, size.y - 23}, {size.x, 2}), kInk);
    // The glow and the padlock share a centre 6 pixels above the middle, away from the stripes;
    // shift both or the halo sits off the lock.
    c.Glow(Path::Circle(size * 0.5f + vec2{0, -6}, 30), Hex(0xFFD050FF), 8, 0.25f);
    DrawPadlock(c, size * 0.5f + vec2{0, -6}, 76);
    return b;
}

// The body common to the price and free badges. The corner radius is half the height, which makes
// the ends round, and 6 pixels stay free below for the shadow against 4 on the other sides.
void BadgePill(Canvas& c, const Color& top, const Color& bottom, bool goldRim)
{
    const vec2 min{4, 4};
    const vec2 size = kBadgeSize - vec2{8, 10};
    c.SoftShadow(Path::RoundedRect(min + vec2{0, 3}, size, size.y * 0.5f), Color{0, 0, 0, 0.45f}, 2);
    c.FillOutlined(Path::RoundedRect(min, size, size.y * 0.5f),
                   Paint::Linear(min, min + vec2{0, size.y}, top, bottom), kInk, 2.5f);
    if (goldRim)
        c.Stroke(Path::RoundedRect(min + vec2{2}, size - vec2{4}, size.y * 0.5f - 2), 2.0f,
                 WithAlpha(kGold, 0.85f));
    // The gloss begins 0.4 of the height in from both ends, which keeps it off the round caps. On
    // a pill 40 high that is 16 pixels in, 14.4 high, with a radius of 7.2 for its own round ends.
    c.Fill(Path::RoundedRect(min + vec2{size.y * 0.4f, 2.5f}, {size.x - size.y * 0.8f, size.y * 0.36f},
                             size.y * 0.18f),
           Color{1, 1, 1, 0.16f});
}

Bitmap DrawPriceBadge()
{
    Bitmap b = Blank(kBadgeSize);
    Canvas c(b);
    BadgePill(c, Hex(0x2A2F42FF), Hex(0x10121AFF), true);
    // The coin takes the left end and the rest of the pill stays empty: the amount is not part of
    // this picture.
    DrawCoin(c, {26, 22}, 15);
    return b;
}

Bitmap DrawFreeBadge()
{
    Bitmap b = Blank(kBadgeSize);
    Canvas c(b);
    BadgePill(c, Hex(0x5AE07AFF), Hex(0x1E8A3CFF), false);
    DrawLettersCentred(c, "FREE", {kBadgeSize.x * 0.5f, 21}, 20,
                       {.pen = 0.26f, .outlineWidth = 3.0f, .skew = 0.1f, .shine = false, .shadow = 0.0f});
    return b;
}

Bitmap DrawSelectionGlow()
{
    Bitmap b = Blank(kSelectionGlowSize);
    Canvas c(b);
    // Finds where the card's body lies when its frame is centred in this larger bitmap, using the
    // margins of DrawBossCard. The glow therefore fits when both sprites are shown with the same
    // centre.
    const vec2 cardMin = (kSelectionGlowSize - kBossCardSize) * 0.5f + vec2{5, 5};
    const vec2 cardSize = kBossCardSize - vec2{10, 13};
    // Runs 4 pixels outside the card, with the radius raised from 16 to 20 to match. It is stroked
    // and not filled, so the middle stays clear for the card.
    const Path edge = Path::RoundedRect(cardMin - vec2{4}, cardSize + vec2{8}, 20);
    c.Glow(edge.Stroked(14.0f), Hex(0xFFB020FF), 12, 1.6f);
    c.Stroke(edge, 6.0f, Hex(0xFFD54AFF));
    c.Stroke(edge, 2.0f, Hex(0xFFF6D0FF));
    return b;
}

Bitmap DrawCoinPlate()
{
    Bitmap b = Blank(kCoinPlateSize);
    Canvas c(b);
    const vec2 min{20, 10};
    // The plate has 20 pixels free on the left and 4 on the right, 24 together. The coin at x = 32
    // with radius 27 spans 5 to 59, so it sticks out past the plate's left end.
    const vec2 size{kCoinPlateSize.x - 24, kCoinPlateSize.y - 20};
    c.SoftShadow(Path::RoundedRect(min + vec2{0, 3}, size, size.y * 0.5f), Color{0, 0, 0, 0.45f}, 3);
    c.FillOutlined(Path::RoundedRect(min, size, size.y * 0.5f),
                   Paint::Linear(min, min + vec2{0, size.y}, Color{0.16f, 0.18f, 0.26f, 0.9f},
                                 Color{0.05f, 0.06f, 0.09f, 0.9f}),
                   kInk, 2.5f);
    c.Stroke(Path::RoundedRect(min + vec2{2}, size - vec2{4}, size.y * 0.5f - 2), 1.5f,
             WithAlpha(kGold, 0.7f));
    DrawCoin(c, {32, kCoinPlateSize.y * 0.5f}, 27);
    return b;
}

} // namespace

InterfaceSprite TitleLogo()
{
    static ScenePicture picture;
    // The drawing is handed over as a function that captures nothing, so Get can run it whenever
    // it needs the picture.
    return picture.Get([] { return Finish(DrawLogo(), "title_logo"); });
}

InterfaceSprite MenuBackground()
{
    static ScenePicture picture;
    return picture.Get(
        [] { return FinishSoft(DrawMenuBackground(), "menu_background", kMenuBackgroundShrink); });
}

InterfaceSprite BossCardFrame()
{
    // Drawn on the first call and kept until the program ends. The language makes this
    // initialisation happen once, even if two threads arrive together.
    static const InterfaceSprite s = Finish(DrawBossCard(), "boss_card");
    return s;
}

InterfaceSprite LockOverlay()
{
    static const InterfaceSprite s = Finish(DrawLock(), "lock");
    return s;
}

InterfaceSprite PriceBadge()
{
    static const InterfaceSprite s = Finish(DrawPriceBadge(), "price_badge");
    return s;
}

InterfaceSprite FreeBadge()
{
    static const InterfaceSprite s = Finish(DrawFreeBadge(), "free_badge");
    return s;
}

InterfaceSprite SelectionGlow()
{
    static ScenePicture picture;
    return picture.Get([] { return Finish(DrawSelectionGlow(), "selection_glow"); });
}

InterfaceSprite CoinIcon()
{
    // The lambda is called on the spot, so the bitmap and canvas are gone once the sprite is made.
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kCoinIconSize);
        Canvas c(b);
        c.SoftShadow(Path::Circle(kCoinIconSize * 0.5f + vec2{0, 2}, 21), Color{0, 0, 0, 0.4f}, 2);
        DrawCoin(c, kCoinIconSize * 0.5f, 21);
        return Finish(b, "coin");
    }();
    return s;
}

InterfaceSprite CoinPlate()
{
    static const InterfaceSprite s = Finish(DrawCoinPlate(), "coin_plate");
    return s;
}

InterfaceSprite OtherGamesPanel()
{
    static ScenePicture picture;
    return picture.Get([] {
        Bitmap b = Blank(kOtherGamesPanelSize);
        Canvas c(b);
        // The panel keeps 8 pixels free at the sides, 6 above and 10 below.
        DrawPanel(c, {8, 6}, kOtherGamesPanelSize - vec2{16, 16},
                  {.radius = 22, .opacity = 0.86f, .goldRim = true});
        return Finish(b, "other_games_panel");
    });
}

InterfaceSprite OtherGameIconFrame()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kOtherGameIconSize);
        Canvas c(b);
        const vec2 min{4, 4};
        const vec2 size = kOtherGameIconSize - vec2{8, 10};
        c.SoftShadow(Path::RoundedRect(min + vec2{0, 3}, size, 12), Color{0, 0, 0, 0.45f}, 2);
        c.FillOutlined(Path::RoundedRect(min, size, 12),
                       Paint::Linear(min, min + vec2{0, size.y}, Hex(0x6A5AE0FF), Hex(0x2C2378FF)), kInk,
                       2.5f);
        c.Stroke(Path::RoundedRect(min + vec2{2}, size - vec2{4}, 10), 2.0f, WithAlpha(kGold, 0.8f));
        // Centred on the face and not on the bitmap. With 4 pixels free above and 6 below, that is
        // one pixel higher than the bitmap's middle.
        DrawLettersCentred(c, "?", min + size * 0.5f, 26,
                           {.pen = 0.26f, .outlineWidth = 3.0f, .shine = false, .shadow = 0.0f});
        return Finish(b, "other_game_icon");
    }();
    return s;
}

} // namespace content::art
