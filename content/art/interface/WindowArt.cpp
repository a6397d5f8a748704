// Windows and dialogs, wide and round buttons, toggles, the sound and music
// switches, and the result window's titles, grades, icons and line strips.

#include "content/art/InterfaceArt.h"
#include "content/art/ScenePictures.h"
#include "content/art/interface/InterfaceDraw.h"

#include "content/art/paint/ToonStyle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::art {

using namespace ui;

namespace {

// The same helper exists in MenuArt.cpp. Both sit in unnamed namespaces, so they do not clash as
// long as the two files are compiled separately.
Bitmap Blank(glm::vec2 size) { return Bitmap(static_cast<int>(size.x), static_cast<int>(size.y)); }

// The base colour for both button sizes. There is no default case, so a compiler that checks enum
// switches can point out a style added without a colour.
Color FaceOf(ButtonStyle style)
{
    switch (style) {
    case ButtonStyle::Primary:
        return Hex(0xF7A21BFF);
    case ButtonStyle::Secondary:
        return Hex(0x6C7488FF);
    case ButtonStyle::Danger:
        return Hex(0xD9342BFF);
    case ButtonStyle::Go:
        return Hex(0x2DB35BFF);
    }
    // Reached when the value matches none of the cases; the button then comes out steel.
    return kSteel;
}

// A diagonal slash with a dark edge: the "off" mark.
void StrikeThrough(Canvas& c, vec2 m, float r)
{
    // The ends lie 0.62 r out on both axes, about 0.88 r from the centre, so the slash stays
    // within the disc. With r = 40 it reaches 35 pixels each way, 8 wide in red over 13 in ink, a
    // dark edge of 2.5 on each side.
    const vec2 a = m + vec2{-r, -r} * 0.62f;
    const vec2 b = m + vec2{r, r} * 0.62f;
    c.Fill(Path::Line(a, b, r * 0.2f + 5.0f), kInk);
    c.Fill(Path::Line(a, b, r * 0.2f), Hex(0xFF4A3AFF));
}

// The coordinates are fractions of s around m, so the glyph scales as a whole; the 2.5 outline
// does not scale with it.
void SpeakerGlyph(Canvas& c, vec2 m, float s, const Color& color, bool waves)
{
    const std::array<vec2, 6> body{m + vec2{-0.34f, -0.12f} * s, m + vec2{-0.18f, -0.12f} * s,
                                   m + vec2{0.02f, -0.3f} * s,   m + vec2{0.02f, 0.3f} * s,
                                   m + vec2{-0.18f, 0.12f} * s,  m + vec2{-0.34f, 0.12f} * s};
    Path speaker = Path::Polygon(body);
    // The two arcs have radii of 0.2 s and 0.34 s and open evenly to the right, from -50.4 to
    // +50.4 degrees. They join the speaker's path so that a single call fills and outlines
    // everything.
    if (waves)
        for (int i = 0; i < 2; ++i)
            speaker.Append(Path::ArcStroke(m + vec2{0.02f, 0} * s, s * (0.2f + 0.14f * static_cast<float>(i)),
                                           -kPi * 0.28f, kPi * 0.56f, s * 0.08f));
    c.FillOutlined(speaker, color, kInk, 2.5f);
}

void NoteGlyph(Canvas& c, vec2 m, float s, const Color& color)
{
    // Two heads, two stems and a slanted beam share one path, so they get one fill and outline.
    // The stems end at the height of their heads' centres (0.24 and 0.16), and the beam runs from
    // the left stem's outer side to the right one's; move these numbers together.
    Path note = Path::Ellipse(m + vec2{-0.2f, 0.24f} * s, vec2{0.13f, 0.1f} * s, -0.4f);
    note.Append(Path::Ellipse(m + vec2{0.22f, 0.16f} * s, vec2{0.13f, 0.1f} * s, -0.4f));
    note.Append(Path::Rect(m + vec2{-0.1f, -0.26f} * s, vec2{0.06f, 0.5f} * s));
    note.Append(Path::Rect(m + vec2{0.32f, -0.34f} * s, vec2{0.06f, 0.5f} * s));
    note.Append(Path::Polygon(std::array<vec2, 4>{m + vec2{-0.1f, -0.26f} * s, m + vec2{0.38f, -0.34f} * s,
                                                  m + vec2{0.38f, -0.2f} * s, m + vec2{-0.1f, -0.12f} * s}));
    c.FillOutlined(note, color, kInk, 2.5f);
}

// The flag sound picks the speaker or the note. The flag on sets the disc and glyph colours, the
// speaker's waves and the slash, so the two states differ in shape as well as colour.
Bitmap DrawSwitch(bool sound, bool on)
{
    Bitmap b = Blank(kSwitchSize);
    Canvas c(b);
    const vec2 m = kSwitchSize * 0.5f;
    const float r = kSwitchSize.x * 0.5f - 5.0f;
    DrawGlossyDisc(c, m, r, on ? Hex(0x2F8FE0FF) : Hex(0x5A6072FF));
    const Color glyph = on ? kWhite : Hex(0xB9BECBFF);
    if (sound)
        SpeakerGlyph(c, m + vec2{r * 0.08f, 0}, r * 1.2f, glyph, on);
    else
        NoteGlyph(c, m, r * 1.15f, glyph);
    // Drawn last, because the slash has to cross over the glyph.
    if (!on)
        StrikeThrough(c, m, r);
    return b;
}

// Letters with two outlines, made in two passes at the same place and height. The first lays down
// the ink edge and a flat rim colour, the second puts the shaded letters with a rim-coloured
// outline on top, so from outside in you see ink, rim, fill.
void TitleLetters(Canvas& c, std::string_view text, float height, const LetterLook& fill, const Color& rim)
{
    const vec2 centre = kResultTitleSize * 0.5f;
    LetterLook outer = fill;
    outer.outline = kInk;
    // The extra 5 is what remains visible of the ink once the second pass covers the inside: a
    // look with width 4 is drawn at 9 first.
    outer.outlineWidth = fill.outlineWidth + 5.0f;
    outer.top = outer.bottom = rim;
    outer.shine = false;
    DrawLettersCentred(c, text, centre, height, outer);
    LetterLook inner = fill;
    inner.outline = rim;
    // The first pass has already cast the shadow. A second one would fall on the rim just drawn.
    inner.shadow = 0.0f;
    DrawLettersCentred(c, text, centre, height, inner);
}

Bitmap DrawResultTitle(bool win)
{
    Bitmap b = Blank(kResultTitleSize);
    Canvas c(b);
    const vec2 m = kResultTitleSize * 0.5f;
    if (win) {
        // A warm light behind the words.
        c.Fill(Path::Ellipse(m, {276, 70}),
               Paint::Radial(m, vec2{276, 70},
                             {{0.0f, Color{1.0f, 0.8f, 0.3f, 0.6f}}, {1.0f, Color{1.0f, 0.8f, 0.3f, 0.0f}}}));
        // An ellipse just 5 pixels in half-height, fading to nothing at its ends, makes a streak
        // of light across the middle behind the letters.
        c.Fill(
            Path::Ellipse(m, {270, 5}),
            Paint::Radial(m, vec2{270, 5}, {{0.0f, Color{1, 1, 0.9f, 0.9f}}, {1.0f, Color{1, 1, 0.9f, 0}}}));
        TitleLetters(c, "YOU WIN", 86,
                     {.top = Hex(0xFFF3A6FF),
                      .bottom = Hex(0xF08A0CFF),
                      .pen = 0.24f,
                      .outlineWidth = 4.0f,
                      .skew = 0.16f,
                      .xScale = 0.85f},
                     Hex(0x8A1A10FF));
        // Fixed pixel positions near the corners. They do not follow kResultTitleSize, so a new
        // size means placing them again.
        for (const vec2 p : {vec2{40, 36}, vec2{520, 112}, vec2{500, 30}, vec2{62, 118}}) {
            c.Fill(Path::Star(p, 4, 13, 3), kWhite);
            c.Glow(Path::Circle(p, 4), Hex(0xFFE27AFF), 4, 0.9f);
        }
    } else {
        // One letter more than the winning title, so the height drops from 86 to 80 and the
        // letters are narrowed from 0.85 to 0.8.
        TitleLetters(c, "YOU LOSE", 80,
                     {.top = Hex(0xEEF3FAFF),
                      .bottom = Hex(0x6D7C9CFF),
                      .pen = 0.24f,
                      .outlineWidth = 4.0f,
                      .skew = 0.16f,
                      .xScale = 0.8f},
                     Hex(0x1B2A4AFF));
    }
    return b;
}

struct GradeLook
{
    // Points at a string literal, which lasts for the whole program, so the struct can be copied
    // freely without owning the text.
    const char* letter;
    Color medal;
    Color letterTop, letterBottom;
};

// Grades count down from the best: 0 is S, 1 is A, 2 is B, and 3 or more falls to C.
GradeLook GradeOf(std::size_t i)
{
    switch (i) {
    case 0:
        return {"S", Hex(0xF4B41AFF), Hex(0xFFFFFFFF), Hex(0xFFE06AFF)};
    case 1:
        return {"A", Hex(0xE0392EFF), Hex(0xFFFFFFFF), Hex(0xFFC2B8FF)};
    case 2:
        return {"B", Hex(0x2F8FE0FF), Hex(0xFFFFFFFF), Hex(0xBFE0FFFF)};
    default:
        return {"C", Hex(0xB8763FFF), Hex(0xFFFFFFFF), Hex(0xF1D2B4FF)};
    }
}

// Built from the back: ribbons, shadow, notched rosette, inner disc, ring, letter, then sparkles.
// The ribbons and sparkles belong to grade 0.
Bitmap DrawGrade(std::size_t i)
{
    Bitmap b = Blank(kGradeSize);
    Canvas c(b);
    const GradeLook g = GradeOf(i);
    const vec2 m = kGradeSize * 0.5f;
    if (i == 0) {
        // The best grade gets ribbons and sparkles.
        for (const float side : {-1.0f, 1.0f}) {
            // The side factor of -1 or 1 mirrors one tail into two. The point at 57 lies above the
            // tips at 66, which cuts the notch, and the upper ends at 30 are covered by the
            // rosette painted afterwards.
            const std::array<vec2, 5> tail{m + vec2{side * 14, 30}, m + vec2{side * 42, 44},
                                           m + vec2{side * 44, 66}, m + vec2{side * 33, 57},
                                           m + vec2{side * 22, 66}};
            Path ribbon = Path::Polygon(tail);
            c.FillOutlined(ribbon, Hex(0xD8262EFF), kInk, 2.5f);
        }
    }
    c.SoftShadow(Path::Circle(m + vec2{0, 4}, 62), Color{0, 0, 0, 0.45f}, 4);
    // 24 points between radii of 57 and 64 give a finely toothed rim.
    const Path rosette = Path::Star(m, 24, 64, 57);
    c.Fill(rosette.Stroked(6.0f), kInk);
    c.Fill(rosette,
           Paint::Linear(m - vec2{0, 64}, m + vec2{0, 64}, Lighten(g.medal, 0.4f), Darken(g.medal, 0.3f)));
    c.Fill(Path::Circle(m, 50), kInk);
    // Shaded the other way round from the rosette, dark above and light below, so the face looks
    // sunk into the rim. The ink disc of radius 50 beneath leaves a dark line of 3 pixels.
    c.Fill(Path::Circle(m, 47),
           Paint::Linear(m - vec2{0, 47}, m + vec2{0, 47}, Darken(g.medal, 0.35f), Lighten(g.medal, 0.15f)));
    c.Fill(Path::Ring(m, 42, 39.5f), WithAlpha(Lighten(g.medal, 0.6f), 0.7f));
    DrawLettersCentred(c, g.letter, m + vec2{0, 1}, 56,
                       {.top = g.letterTop,
                        .bottom = g.letterBottom,
                        .pen = 0.26f,
                        .outlineWidth = 4.0f,
                        .skew = 0.12f,
                        .shadow = 0.6f});
    if (i == 0)
        for (const vec2 p : {vec2{30, 32}, vec2{122, 40}, vec2{116, 118}}) {
            c.Glow(Path::Circle(p, 3), Hex(0xFFE27AFF), 4, 0.9f);
            c.Fill(Path::Star(p, 4, 10, 2.5f), kWhite);
        }
    return b;
}

Bitmap DrawGradeBackdrop()
{
    Bitmap b = Blank(kGradeBackdropSize);
    Canvas c(b);
    const vec2 m = kGradeBackdropSize * 0.5f;
    c.Fill(Path::Circle(m, 98),
           Paint::Radial(m, 98, Color{1.0f, 0.8f, 0.3f, 0.45f}, Color{1.0f, 0.8f, 0.3f, 0.0f}));
    // Sixteen rays, one every 22.5 degrees or about 0.39 radians. At 0.16 a ray is narrower than
    // that step, so gaps stay between them, and the paint fades out at the full radius of 100.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 16.0f;
        c.Fill(Path::Pie(m, 100, a, 0.16f),
               Paint::Radial(m, 100, Color{1.0f, 0.92f, 0.6f, 0.6f}, Color{1.0f, 0.92f, 0.6f, 0.0f}));
    }
    return b;
}

Bitmap DrawResultLine()
{
    Bitmap b = Blank(kResultLineSize);
    Canvas c(b);
    const vec2 size = kResultLineSize;
    const Path strip = Path::RoundedRect({4, 5}, size - vec2{8, 10}, 15);
    c.Fill(strip.Stroked(4.0f), WithAlpha(kInk, 0.8f));
    c.Fill(strip, Paint::Linear(
                      {0, 0}, {size.x, 0},
                      {{0.0f, Color{0.16f, 0.18f, 0.26f, 0.92f}}, {1.0f, Color{0.06f, 0.07f, 0.1f, 0.8f}}}));
    // The icon's round socket and the value's recess.
    const ArtRect icon = kResultLineIcon;
    // The icon and value rectangles are measured from the bottom of the strip and the bitmap from
    // the top. For a centre, flipping y takes one subtraction; for the value's corner below, the
    // height has to come off as well.
    const vec2 ic{icon.center().x, size.y - icon.center().y};
    c.Fill(Path::Circle(ic, 25), Color{0, 0, 0, 0.35f});
    c.Fill(Path::Ring(ic, 25, 23), WithAlpha(kGold, 0.6f));
    const ArtRect v = kResultLineValue;
    const vec2 vmin{v.min.x, size.y - v.min.y - v.size.y};
    c.Fill(Path::RoundedRect(vmin, v.size, 12), Color{0, 0, 0, 0.35f});
    // A faint light line along the recess's lower edge makes it look pressed in.
    c.Fill(Path::RoundedRect(vmin + vec2{0, v.size.y - 2}, {v.size.x, 2}, 1), Color{1, 1, 1, 0.1f});
    // Inset by 1.5 from the strip, with the radius cut from 15 to 13.5 to keep the corners
    // parallel.
    c.Stroke(Path::RoundedRect({5.5f, 6.5f}, size - vec2{11, 13}, 13.5f), 1.5f, Color{1, 1, 1, 0.14f});
    return b;
}

} // namespace

InterfaceSprite WindowPanel()
{
    // Shown by the fight's and the lobby's windows only, not kept in the menus.
    static ScenePicture picture;
    return picture.Get([] {
        Bitmap b = Blank(kWindowSize);
        Canvas c(b);
        // The band runs from the panel's top edge (row 8) to row 80, round kWindowTitle.
        const float band = 72.0f;
        DrawPanel(c, {10, 8}, kWindowSize - vec2{20, 20}, {.radius = 26, .opacity = 0.94f, .band = band});
        // Gold studs at the ends of the band.
        for (const float x : {28.0f, kWindowSize.x - 28.0f}) {
            // The studs sit 28 pixels in from both sides at y = 8 + 36 = 44, the band's middle.
            // The 8 is the panel's top in the DrawPanel call, so it must change with that call.
            c.Fill(Path::Circle({x, 8 + band * 0.5f}, 6), kInk);
            c.Fill(Path::Circle({x, 8 + band * 0.5f}, 4.5f),
                   Paint::Linear({0, 0}, {0, 8 + band}, kGoldLight, kGoldDark));
        }
        return Finish(b, "window");
    });
}

InterfaceSprite DialogPanel()
{
    static ScenePicture picture;
    return picture.Get([] {
        Bitmap b = Blank(kDialogSize);
        Canvas c(b);
        // Placed like the window panel, with 10 pixels free at the sides, 8 above and 12 below,
        // but with a gold rim in place of the title band.
        DrawPanel(c, {10, 8}, kDialogSize - vec2{20, 20}, {.radius = 24, .opacity = 0.94f, .goldRim = true});
        return Finish(b, "dialog");
    });
}

InterfaceSprite WideButton(ButtonStyle style)
{
    // One slot for each style, with the style's value as the slot number. A fifth style would need
    // a larger cache here and in SmallButton, and a colour in FaceOf.
    static SpriteCache<4> cache;
    // The lambda gets the slot number back and turns it into the style again. It captures nothing,
    // so what a slot holds depends on its number alone.
    return cache.Get(static_cast<std::size_t>(style), [](std::size_t i) {
        Bitmap b = Blank(kWideButtonSize);
        Canvas c(b);
        DrawGlossyBox(c, {4, 4}, {kWideButtonSize.x - 8, kWideButtonSize.y - 10}, 24,
                      FaceOf(static_cast<ButtonStyle>(i)), 6.0f);
        return Finish(b, "wide_button");
    });
}

InterfaceSprite SmallButton(ButtonStyle style)
{
    // A cache of its own: the styles are those of WideButton, but the bitmaps have another size
    // and must not share slots.
    static SpriteCache<4> cache;
    return cache.Get(static_cast<std::size_t>(style), [](std::size_t i) {
        Bitmap b = Blank(kSmallWideButtonSize);
        Canvas c(b);
        DrawGlossyBox(c, {4, 4}, {kSmallWideButtonSize.x - 8, kSmallWideButtonSize.y - 10}, 20,
                      FaceOf(static_cast<ButtonStyle>(i)), 6.0f);
        return Finish(b, "small_button");
    });
}

InterfaceSprite CloseButton()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kCloseButtonSize);
        Canvas c(b);
        const vec2 m = kCloseButtonSize * 0.5f;
        DrawGlossyDisc(c, m, kCloseButtonSize.x * 0.5f - 4.0f, Hex(0xD9342BFF));
        // Both strokes go into one path, so a single call outlines the cross.
        Path cross = Path::Line(m - vec2{10}, m + vec2{10}, 7);
        cross.Append(Path::Line(m + vec2{-10, 10}, m + vec2{10, -10}, 7));
        c.FillOutlined(cross, kWhite, kInk, 2.5f);
        return Finish(b, "close_button");
    }();
    return s;
}

InterfaceSprite BackButton()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kBackButtonSize);
        Canvas c(b);
        const vec2 m = kBackButtonSize * 0.5f;
        DrawGlossyDisc(c, m, kBackButtonSize.x * 0.5f - 4.0f, Hex(0x4A5371FF));
        // The arrow is built from a point 17 pixels right of the centre and given a half turn
        // about it, which brings that point 17 pixels to the left, where a back arrow should aim.
        const Path arrow = ArrowPath(m + vec2{17, 0}, 34, 32).Rotated(kPi, m);
        c.FillOutlined(arrow, kWhite, kInk, 2.5f);
        return Finish(b, "back_button");
    }();
    return s;
}

// The box carries the state in its border alone, gold with a glow or thin and pale. The tick is a
// separate sprite from ToggleCheck, made at the same kToggleSize so that the two line up when laid
// over each other.
InterfaceSprite ToggleBox(bool on)
{
    static SpriteCache<2> cache;
    return cache.Get(on ? 1 : 0, [](std::size_t i) {
        Bitmap b = Blank(kToggleSize);
        Canvas c(b);
        const vec2 min{5, 4};
        const vec2 size = kToggleSize - vec2{10, 10};
        c.SoftShadow(Path::RoundedRect(min + vec2{0, 2}, size, 11), Color{0, 0, 0, 0.4f}, 2);
        c.FillOutlined(Path::RoundedRect(min, size, 11),
                       Paint::Linear(min, min + vec2{0, size.y}, Hex(0x10131BFF), Hex(0x2A3045FF)), kInk,
                       2.5f);
        if (i == 1) {
            c.Glow(Path::RoundedRect(min + vec2{4}, size - vec2{8}, 8), kGold, 3, 0.35f);
            // Inset by 1.5, half this line's width, so the gold lies along the inside of the box's
            // edge; the radius drops from 11 to 9.5 with it.
            c.Stroke(Path::RoundedRect(min + vec2{1.5f}, size - vec2{3}, 9.5f), 3.0f, kGold);
        } else {
            c.Stroke(Path::RoundedRect(min + vec2{1.5f}, size - vec2{3}, 9.5f), 2.0f, Color{1, 1, 1, 0.3f});
        }
        return Finish(b, "toggle_box");
    });
}

InterfaceSprite ToggleCheck()
{
    static const InterfaceSprite s = [] {
        Bitmap b = Blank(kToggleSize);
        Canvas c(b);
        DrawTick(c, kToggleSize * 0.5f + vec2{1, -1}, 40, Hex(0x4CD964FF));
        return Finish(b, "toggle_check");
    }();
    return s;
}

InterfaceSprite SoundIcon(bool on)
{
    // Slot 1 is on and slot 0 is off; the lambda turns the number back into the flag by comparing
    // it with 1.
    static SpriteCache<2> cache;
    return cache.Get(on ? 1 : 0,
                     [](std::size_t i) { return Finish(DrawSwitch(true, i == 1), "sound_switch"); });
}

InterfaceSprite MusicIcon(bool on)
{
    static SpriteCache<2> cache;
    return cache.Get(on ? 1 : 0,
                     [](std::size_t i) { return Finish(DrawSwitch(false, i == 1), "music_switch"); });
}

InterfaceSprite ResultTitle(bool win)
{
    // One picture for each outcome. The lambda captures win by value, and the same flag picks the
    // slot, so a slot is given the same title on every call.
    static std::array<ScenePicture, 2> pictures;
    return pictures[win ? 1 : 0].Get([win] { return Finish(DrawResultTitle(win), "result_title"); });
}

InterfaceSprite GradeMark(int grade)
{
    static SpriteCache<kGradeCount> cache;
    // Clamping comes before the cast, because a negative int would turn into a huge index. A grade
    // of -1 therefore shows as 0, the best mark, and one that is too high as the last.
    const auto i = static_cast<std::size_t>(std::clamp(grade, 0, kGradeCount - 1));
    return cache.Get(i, [](std::size_t g) { return Finish(DrawGrade(g), "grade"); });
}

InterfaceSprite GradeBackdrop()
{
    static const InterfaceSprite s = Finish(DrawGradeBackdrop(), "grade_backdrop");
    return s;
}

InterfaceSprite ResultIcon(ResultLine line)
{
    static SpriteCache<4> cache;
    return cache.Get(static_cast<std::size_t>(line), [](std::size_t i) {
        Bitmap b = Blank(kResultIconSize);
        Canvas c(b);
        const vec2 m = kResultIconSize * 0.5f;
        // A value outside the four cases draws nothing and leaves the icon transparent. A new line
        // needs a case here and a slot in the cache above.
        switch (static_cast<ResultLine>(i)) {
        case ResultLine::Time:
            DrawClock(c, m + vec2{0, 3}, 20);
            break;
        case ResultLine::Hp:
            DrawHeart(c, m + vec2{0, 1}, 44, Hex(0xE8323AFF));
            break;
        case ResultLine::Combo:
            DrawFist(c, m + vec2{6, 0}, 34);
            break;
        case ResultLine::Coins:
            DrawCoin(c, m, 21);
            break;
        }
        return Finish(b, "result_icon");
    });
}

InterfaceSprite ResultLinePlate()
{
    static const InterfaceSprite s = Finish(DrawResultLine(), "result_line");
    return s;
}

// Both states share an ink disc of radius 18 under a face of 16, which leaves a dark rim of 2
// pixels. They differ in face colour and in the tick or cross, so the result can be read without
// relying on colour.
InterfaceSprite ResultMark(bool met)
{
    static SpriteCache<2> cache;
    return cache.Get(met ? 1 : 0, [](std::size_t i) {
        Bitmap b = Blank(kResultMarkSize);
        Canvas c(b);
        const vec2 m = kResultMarkSize * 0.5f;
        c.Fill(Path::Circle(m, 18), kInk);
        if (i == 1) {
            c.Fill(Path::Circle(m, 16),
                   Paint::Linear(m - vec2{0, 16}, m + vec2{0, 16}, Hex(0x1B3A22FF), Hex(0x0E1A12FF)));
            DrawTick(c, m + vec2{0, 1}, 26, Hex(0x4CD964FF));
        } else {
            c.Fill(Path::Circle(m, 16),
                   Paint::Linear(m - vec2{0, 16}, m + vec2{0, 16}, Hex(0x7A1A1AFF), Hex(0x3A0A0EFF)));
            Path cross = Path::Line(m - vec2{7}, m + vec2{7}, 5);
            cross.Append(Path::Line(m + vec2{-7, 7}, m + vec2{7, -7}, 5));
            c.FillOutlined(cross, Hex(0xFFB0A8FF), kInk, 1.5f);
        }
        // The two states are finished under different names, unlike the buttons and switches
        // above, which use one name for all their slots.
        return Finish(b, i == 1 ? "result_met" : "result_missed");
    });
}

} // namespace content::art
