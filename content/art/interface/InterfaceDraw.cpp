/*
 * Paints the interface's shared shapes and turns finished bitmaps into sprites. Each Draw function
 * works straight on the caller's canvas from back to front, so shadows and ink go down before the
 * colours they surround. Lettering runs in a chain: LetterPath places the centre lines,
 * DrawLetters strokes them once wide for the outline and once narrow for the fill, and
 * DrawLettersCentred asks LetterWidth where the left edge belongs. A finished bitmap leaves
 * through Finish, or through FinishSoft if it was reduced, for instance by Shrunk with the same
 * factor. The functions keep no state between calls.
 */
#include "content/art/interface/InterfaceDraw.h"

#include "content/art/ArtSprites.h"
#include "content/art/InterfaceArt.h"
#include "content/art/paint/StrokeFont.h"
#include "content/art/paint/ToonStyle.h"

#include <algorithm>
#include <cmath>

namespace content::art::ui {

SpritePtr Finish(const Bitmap& bitmap, const char* name, vec2 pivot)
{
    return MakeSprite(bitmap, name, pivot, kInterfacePixelsPerUnit);
}

SpritePtr FinishSoft(const Bitmap& bitmap, const char* name, int shrink, vec2 pivot)
{
    // Dividing the density by `shrink` makes up for the smaller bitmap: 640 pixels at shrink 2
    // cover as many units as 1280 pixels at full density. `shrink` must be at least 1.
    return MakeSprite(bitmap, name, pivot, kInterfacePixelsPerUnit / static_cast<float>(shrink));
}

// Each result pixel gathers a block of `factor` by `factor` source pixels. The integer division
// drops a remainder: a width of 101 at factor 2 gives 50, and the last source column is not read.
// `factor` must be positive.
Bitmap Shrunk(const Bitmap& full, int factor)
{
    Bitmap b(full.width() / factor, full.height() / factor);
    const float cells = static_cast<float>(factor * factor);
    // Rounds to the nearest value, and clamps first so that nothing outside 0 to 255 can wrap in
    // the eight-bit cast.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    for (int y = 0; y < b.height(); ++y) {
        Rgba8* out = b.Row(y);
        for (int x = 0; x < b.width(); ++x) {
            float r = 0, g = 0, bl = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const Rgba8* in = full.Row(y * factor + dy) + x * factor;
                for (int dx = 0; dx < factor; ++dx) {
                    // Colour is weighted by alpha, so the hidden colour of clear pixels stays out
                    // of the average. One opaque pure red pixel among three clear black ones keeps
                    // its red at 255 * 255 / 255 = 255, while the alpha drops to 255 / 4, rounded
                    // to 64.
                    const float pa = static_cast<float>(in[dx].a);
                    r += static_cast<float>(in[dx].r) * pa;
                    g += static_cast<float>(in[dx].g) * pa;
                    bl += static_cast<float>(in[dx].b) * pa;
                    a += pa;
                }
            }
            // A wholly clear block has no colour to average and would divide by zero below, so the
            // new bitmap's own pixel is left as it is.
            if (a <= 0.0f)
                continue;
            // Dividing colour by the summed alpha undoes the weighting. Alpha is divided by the
            // pixel count instead, so clear pixels do thin the result.
            out[x] = {byte(r / a), byte(g / a), byte(bl / a), byte(a / cells)};
        }
    }
    return b;
}

namespace {

// A ring between two nested outlines.
void FillBetween(Canvas& c, const Path& outer, const Path& inner, const Paint& paint)
{
    // With both outlines in one path, the even-odd rule leaves the area inside both of them empty,
    // so no ink lies under a translucent body. `inner` must lie within `outer`, or the parts
    // sticking out would be filled too.
    Path ring = outer;
    ring.Append(inner);
    c.Fill(ring, paint, FillRule::EvenOdd);
}

} // namespace

// The ink edge reaches 2.5 pixels outside the rectangle given by `min` and `size`, and the shadow
// farther still, so the caller has to leave a margin around the panel.
void DrawPanel(Canvas& c, vec2 min, vec2 size, const PanelLook& look)
{
    const float r = look.radius;
    const Path body = Path::RoundedRect(min, size, r);
    if (look.shadowBlur > 0) {
        // The shadow stays outside the body, so the translucent body shows the
        // same through-colour everywhere.
        Mask shadow = Rasterize(Path::RoundedRect(min + vec2{0, 5}, size, r), FillRule::NonZero,
                                c.target().bounds().Grown(3 * look.shadowBlur));
        // The blur has to come before the subtraction: cut first, the shadow would bleed back
        // under the body. The mask was made larger than the canvas by three times the blur, 15
        // pixels at the default of 5, to give the blur room at the borders.
        shadow.Blur(look.shadowBlur);
        shadow.Subtract(c.MaskOf(body));
        c.FillMask(shadow, Color{0, 0, 0, 0.5f});
    }
    // The radius grows by the same 2.5 pixels as the sides, which keeps the edge equally thick
    // around the corners.
    FillBetween(c, Path::RoundedRect(min - vec2{2.5f}, size + vec2{5.0f}, r + 2.5f), body,
                WithAlpha(kInk, 0.95f));
    c.Fill(body, Paint::Linear(min, min + vec2{0, size.y},
                               {{0.0f, WithAlpha(Hex(0x2C3347FF), look.opacity)},
                                {1.0f, WithAlpha(Hex(0x0F121AFF), look.opacity)}}));
    if (look.band > 0.0f) {
        // The whole body is filled again under a clip as high as the band, so the band inherits
        // the panel's rounded top corners yet ends in a straight line. Intersecting with the old
        // clip keeps any narrower limit set by the caller.
        const IRect old = c.clip();
        c.SetClip(IRect{static_cast<int>(min.x), static_cast<int>(min.y), static_cast<int>(size.x),
                        static_cast<int>(look.band)}
                      .Intersect(old));
        c.Fill(body, Paint::Linear(min, min + vec2{0, look.band},
                                   {{0.0f, WithAlpha(Hex(0x4A5475FF), look.opacity)},
                                    {1.0f, WithAlpha(Hex(0x2A3146FF), look.opacity)}}));
        // The ink line lies wholly below the band and would be cut away by its clip, so the
        // caller's clip comes back first.
        c.SetClip(old);
        c.Fill(Path::Rect(min + vec2{0, look.band}, {size.x, 3}), WithAlpha(kInk, 0.8f));
        // The gold runs from 2 pixels above the band's end to 1 below it. It therefore hides the
        // first pixel of the 3-pixel ink line and leaves two as a shadow under the gold.
        c.Fill(Path::Rect(min + vec2{10, look.band - 2.0f}, {size.x - 20, 3}),
               Paint::Linear(min, min + vec2{size.x, 0},
                             {{0.0f, WithAlpha(kGold, 0.0f)},
                              {0.2f, kGold},
                              {0.8f, kGold},
                              {1.0f, WithAlpha(kGold, 0.0f)}}));
    }
    c.Stroke(Path::RoundedRect(min + vec2{1.5f}, size - vec2{3.0f}, r - 1.5f), 1.5f, Color{1, 1, 1, 0.16f});
    // The lower limit of 2 takes over for panels with a radius under 6, where r - 4 would shrink
    // towards zero or below it.
    if (look.goldRim)
        c.Stroke(Path::RoundedRect(min + vec2{4.0f}, size - vec2{8.0f}, std::max(2.0f, r - 4.0f)), 2.0f,
                 WithAlpha(kGold, 0.75f));
}

// `size` includes the lip. The dark side is painted over the full box and the face over it, `lip`
// pixels shorter, so the side shows along the bottom: a box 60 high with the default lip has a
// face 55 high. `lip` must be smaller than the height. The shadow and outline go beyond the box
// and need a margin.
void DrawGlossyBox(Canvas& c, vec2 min, vec2 size, float radius, const Color& face, float lip)
{
    const vec2 faceSize = size - vec2{0, lip};
    c.SoftShadow(Path::RoundedRect(min + vec2{0, 4}, size, radius), Color{0, 0, 0, 0.4f}, 3);
    // The lip: the button's side, seen below its face.
    c.FillOutlined(Path::RoundedRect(min, size, radius), Darken(face, 0.45f), kInk, 3.0f);
    const Path top = Path::RoundedRect(min, faceSize, radius);
    c.Fill(top, Paint::Linear(min, min + vec2{0, faceSize.y},
                              {{0.0f, Lighten(face, 0.35f)}, {0.5f, face}, {1.0f, Darken(face, 0.12f)}}));
    // The gloss: a lighter band over the upper half, inset from the edge.
    const float inset = std::min(6.0f, radius * 0.4f);
    // The inset follows the radius up to a limit: radius 10 gives 4 pixels, radius 20 gives 6. The
    // band's radius shrinks by the same inset, so its corners run alongside those of the face. On
    // a face 50 high the band ends at 24 and its gradient at 25, so the lower edge is already
    // faint.
    c.Fill(
        Path::RoundedRect(min + vec2{inset, 3.0f}, {faceSize.x - 2 * inset, faceSize.y * 0.42f},
                          std::max(2.0f, radius - inset)),
        Paint::Linear(min, min + vec2{0, faceSize.y * 0.5f}, Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0.08f}));
    c.Stroke(Path::RoundedRect(min + vec2{1.5f}, faceSize - vec2{3.0f}, radius - 1.5f), 1.5f,
             WithAlpha(Lighten(face, 0.6f), 0.6f));
}

// Discs of falling radius are stacked: ink, bezel, a dark seam, then the face. At radius 26 the
// bezel is 3 wide, since 26 * 0.09 is only 2.34, and the face has a radius of 21. The radius must
// be over 7, or the circle that trims the gloss has no size left.
void DrawGlossyDisc(Canvas& c, vec2 centre, float radius, const Color& face)
{
    c.SoftShadow(Path::Circle(centre + vec2{0, 3}, radius), Color{0, 0, 0, 0.45f}, 3);
    c.Fill(Path::Circle(centre, radius), kInk);
    const float bezel = std::max(3.0f, radius * 0.09f);
    c.Fill(Path::Circle(centre, radius - 2.0f),
           Paint::Linear(centre - vec2{0, radius}, centre + vec2{0, radius}, Lighten(face, 0.55f),
                         Darken(face, 0.5f)));
    const float inner = radius - 2.0f - bezel;
    c.Fill(Path::Circle(centre, inner + 1.0f), WithAlpha(kInk, 0.7f));
    // The gradient's centre is 0.35 of the inner radius above the middle, and its reach is 1.35,
    // so the darkest stop falls exactly on the bottom of the face.
    c.Fill(Path::Circle(centre, inner),
           Paint::Radial(centre + vec2{0, -inner * 0.35f}, vec2{inner * 1.35f},
                         {{0.0f, Lighten(face, 0.25f)}, {0.6f, face}, {1.0f, Darken(face, 0.35f)}}));
    // Gloss crescent over the top.
    Mask gloss = c.MaskOf(Path::Ellipse(centre + vec2{0, -inner * 0.42f}, {inner * 0.78f, inner * 0.5f}));
    // The ellipse comes close to the rim, so on a small disc it is trimmed to stay 2 pixels inside
    // the face. With an inner radius of 21 its top would reach 19.3, and the circle cuts it at 19.
    gloss.Intersect(c.MaskOf(Path::Circle(centre, inner - 2.0f)));
    c.FillMask(gloss,
               Paint::Linear(centre - vec2{0, inner}, centre, Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.04f}));
}

Path LetterPath(std::string_view text, vec2 topLeft, float height, const LetterLook& look)
{
    const Path lines = StrokeTextPath(text, {0, 0}, height);
    // Scale the width about the left edge and lean the top forward, keeping the baseline.
    glm::mat3 m(1.0f);
    // glm indexes the column first, so m[1][0] is how far x moves for each unit of y. The lean is
    // negative because y grows downwards.
    m[0][0] = look.xScale;
    m[1][0] = -look.skew;
    // This shift cancels the lean at the baseline and leaves it whole at the top. At height 40 and
    // skew 0.14, the top moves 5.6 pixels right, while at y = 40 the two terms sum to zero.
    m[2][0] = topLeft.x + look.skew * height;
    m[2][1] = topLeft.y;
    return lines.Transformed(m);
}

// Measures the centre lines as LetterPath places them, with the lean at the top added. The pen and
// the outline spread beyond this width and are not counted.
float LetterWidth(std::string_view text, float height, const LetterLook& look)
{
    return StrokeTextWidth(text, height) * look.xScale + look.skew * height;
}

void DrawLetters(Canvas& c, std::string_view text, vec2 topLeft, float height, const LetterLook& look)
{
    const Path lines = LetterPath(text, topLeft, height, look);
    // `pen` is a share of the height but `outlineWidth` is in pixels, so the same look has a
    // relatively heavier outline on small text. At height 40, a pen of 0.24 is 9.6 pixels wide,
    // and an outline of 4 on each side makes the wide stroke 17.6.
    const float pen = look.pen * height;
    const Path outer = lines.Stroked(pen + 2.0f * look.outlineWidth);
    if (look.shadow > 0.0f)
        c.SoftShadow(outer.Translated({0, std::max(2.0f, height * 0.06f)}), Color{0, 0, 0, look.shadow},
                     std::max(2, static_cast<int>(height * 0.05f)));
    c.Fill(outer, look.outline);
    const Path body = lines.Stroked(pen);
    // Capitals fill the height; the pen pokes out by half its width above and below.
    const vec2 a = topLeft - vec2{0, pen * 0.5f};
    const vec2 b = topLeft + vec2{0, height + pen * 0.5f};
    // The stops at 0.47 and 0.53 squeeze the change from `top` to `bottom` into 6 percent of the
    // height, which reads as a hard line. Without the shine the same two colours blend evenly.
    if (look.shine)
        c.Fill(body, Paint::Linear(a, b,
                                   {{0.0f, Lighten(look.top, 0.5f)},
                                    {0.47f, look.top},
                                    {0.53f, look.bottom},
                                    {1.0f, Lighten(look.bottom, 0.25f)}}));
    else
        c.Fill(body, Paint::Linear(a, b, look.top, look.bottom));
}

void DrawLettersCentred(Canvas& c, std::string_view text, vec2 centre, float height, const LetterLook& look)
{
    // The width must come from the same look that is drawn, since skew and xScale both change it.
    const float w = LetterWidth(text, height, look);
    DrawLetters(c, text, centre - vec2{w * 0.5f, height * 0.5f}, height, look);
}

void DrawCoin(Canvas& c, vec2 centre, float r)
{
    const float edge = std::max(1.5f, r * 0.09f);
    c.Fill(Path::Circle(centre, r), kInk);
    c.Fill(Path::Circle(centre, r - edge),
           Paint::Linear(centre - vec2{0, r}, centre + vec2{0, r}, Hex(0xFFD75AFF), Hex(0xC9830EFF)));
    // This disc runs from dark to light, against the rim around it and the field above it, so the
    // strip left showing between 0.66 and 0.74 of the radius looks like a pressed groove.
    c.Fill(Path::Circle(centre, r * 0.74f),
           Paint::Linear(centre - vec2{0, r}, centre + vec2{0, r}, Hex(0xE59E12FF), Hex(0xFFD048FF)));
    c.Fill(Path::Circle(centre, r * 0.66f),
           Paint::Linear(centre - vec2{0, r}, centre + vec2{0, r}, Hex(0xFFCF3CFF), Hex(0xF0A419FF)));
    // The dark star lies 0.06 of the radius lower than the light one painted over it, 3 pixels at
    // radius 50, and what peeks out below gives the relief.
    c.Fill(Path::Star(centre + vec2{0, r * 0.04f}, 5, r * 0.42f, r * 0.18f), Darken(kGold, 0.3f));
    c.Fill(Path::Star(centre - vec2{0, r * 0.02f}, 5, r * 0.42f, r * 0.18f), Hex(0xFFF1B0FF));
    // A glint on the rim.
    c.Fill(Path::ArcStroke(centre, r * 0.86f, kPi * 1.1f, kPi * 0.35f, std::max(1.2f, r * 0.1f)),
           Color{1, 1, 1, 0.75f});
}

void DrawHeart(Canvas& c, vec2 o, float s, const Color& color)
{
    Path heart;
    // The outline starts at the bottom point, climbs the left side to the notch and comes down the
    // right. The two halves mirror each other in x, so a change to one needs the same change in
    // the other.
    heart.MoveTo(o + vec2{0, s * 0.45f})
        .CubicTo(o + vec2{-s * 0.2f, s * 0.28f}, o + vec2{-s * 0.52f, s * 0.05f},
                 o + vec2{-s * 0.5f, -s * 0.16f})
        .CubicTo(o + vec2{-s * 0.48f, -s * 0.42f}, o + vec2{-s * 0.12f, -s * 0.5f}, o + vec2{0, -s * 0.24f})
        .CubicTo(o + vec2{s * 0.12f, -s * 0.5f}, o + vec2{s * 0.48f, -s * 0.42f},
                 o + vec2{s * 0.5f, -s * 0.16f})
        .CubicTo(o + vec2{s * 0.52f, s * 0.05f}, o + vec2{s * 0.2f, s * 0.28f}, o + vec2{0, s * 0.45f})
        .Close();
    DrawToon(c, Shape::FromPath(heart, s * 0.8f),
             {.base = color, .outlineWidth = std::max(2.0f, s * 0.07f), .outlineColor = kInk});
}

void DrawFist(Canvas& c, vec2 o, float s)
{
    const float ow = std::max(2.0f, s * 0.045f);
    const ToonStyle skin{.base = kSkin, .outlineWidth = ow, .shadowDepth = 0.25f, .outlineColor = kInk};
    // The gi's sleeve, the back of the hand, four knuckles stacked down the front, then the thumb.
    DrawToon(
        c,
        Shape::Capsule(o + vec2{-s * 0.62f, s * 0.02f}, o + vec2{-s * 0.3f, s * 0.0f}, s * 0.2f, s * 0.22f),
        {.base = Hex(0xF3EFE6FF), .outlineWidth = ow, .shadowDepth = 0.3f, .outlineColor = kInk});
    DrawToon(c, Shape::RoundedRect(o + vec2{-s * 0.3f, -s * 0.3f}, {s * 0.48f, s * 0.58f}, s * 0.2f), skin);
    // The knuckles are 0.17 of the size high but only 0.155 apart, so each overlaps the one above
    // and no gap opens between them.
    for (int i = 0; i < 4; ++i)
        DrawToon(c,
                 Shape::RoundedRect(o + vec2{s * 0.04f, -s * 0.34f + s * 0.155f * static_cast<float>(i)},
                                    {s * 0.32f, s * 0.17f}, s * 0.08f),
                 {.base = kSkin, .outlineWidth = ow * 0.8f, .shadowDepth = 0.2f, .outlineColor = kInk});
    // The thumb lies across the hand and the lower knuckles, so it has to be painted after them.
    DrawToon(
        c,
        Shape::Capsule(o + vec2{-s * 0.14f, s * 0.2f}, o + vec2{s * 0.22f, s * 0.15f}, s * 0.09f, s * 0.08f),
        skin);
}

void DrawClock(Canvas& c, vec2 o, float r)
{
    // Two bells and the frame, the face, twelve ticks and the hands at ten to two.
    for (const float side : {-1.0f, 1.0f})
        c.FillOutlined(
            Path::Ellipse(o + vec2{side * r * 0.62f, -r * 0.86f}, {r * 0.32f, r * 0.22f}, side * 0.6f),
            Hex(0xD8413BFF), kInk, std::max(1.5f, r * 0.08f));
    // The frame covers the inner parts of the bells, which is why they are painted before it.
    c.Fill(Path::Circle(o, r), kInk);
    c.Fill(Path::Circle(o, r * 0.9f),
           Paint::Linear(o - vec2{0, r}, o + vec2{0, r}, Hex(0xFF6B57FF), Hex(0xB01F22FF)));
    c.Fill(Path::Circle(o, r * 0.72f),
           Paint::Linear(o - vec2{0, r}, o + vec2{0, r}, kWhite, Hex(0xD8DAE2FF)));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        const vec2 d{std::cos(a), std::sin(a)};
        // Every third tick, at 0, 3, 6 and 9, is twice as long. The length is taken from the inner
        // end, so all ticks stop at 0.64 of the radius, inside the face's 0.72.
        const float len = i % 3 == 0 ? 0.16f : 0.08f;
        c.Fill(Path::Line(o + d * (r * (0.64f - len)), o + d * (r * 0.64f), std::max(1.0f, r * 0.06f)), kInk);
    }
    c.Fill(Path::Line(o, o + vec2{-r * 0.3f, -r * 0.18f}, std::max(1.5f, r * 0.1f)), kInk);
    c.Fill(Path::Line(o, o + vec2{r * 0.22f, -r * 0.42f}, std::max(1.2f, r * 0.08f)), kInk);
    // The hub goes last, to hide the joint of the two hands.
    c.Fill(Path::Circle(o, r * 0.08f), Hex(0xD8413BFF));
}

void DrawPadlock(Canvas& c, vec2 o, float s)
{
    const float ow = std::max(2.0f, s * 0.05f);
    // The shackle first, so the body covers its feet.
    c.Fill(Path::ArcStroke(o + vec2{0, -s * 0.12f}, s * 0.24f, kPi, kPi, s * 0.13f + 2 * ow), kInk);
    c.Fill(Path::Line(o + vec2{-s * 0.24f, -s * 0.12f}, o + vec2{-s * 0.24f, s * 0.05f}, s * 0.13f + 2 * ow),
           kInk);
    c.Fill(Path::Line(o + vec2{s * 0.24f, -s * 0.12f}, o + vec2{s * 0.24f, s * 0.05f}, s * 0.13f + 2 * ow),
           kInk);
    // The steel repeats the three strokes of the shackle without the extra 2 * ow, so ink shows
    // `ow` wide on each side. It waits until all the ink is down; painted part by part, the ink of
    // a leg would cross the steel of the arch. One gradient across the whole lock shades the arch
    // and both legs as a single piece.
    const Paint steel =
        Paint::Linear(o - vec2{s * 0.3f, 0}, o + vec2{s * 0.3f, 0},
                      {{0.0f, Hex(0x9AA1B2FF)}, {0.35f, Hex(0xEEF1F7FF)}, {1.0f, Hex(0x6B7285FF)}});
    c.Fill(Path::ArcStroke(o + vec2{0, -s * 0.12f}, s * 0.24f, kPi, kPi, s * 0.13f), steel);
    c.Fill(Path::Line(o + vec2{-s * 0.24f, -s * 0.12f}, o + vec2{-s * 0.24f, s * 0.05f}, s * 0.13f), steel);
    c.Fill(Path::Line(o + vec2{s * 0.24f, -s * 0.12f}, o + vec2{s * 0.24f, s * 0.05f}, s * 0.13f), steel);
    DrawToon(c, Shape::RoundedRect(o + vec2{-s * 0.38f, -s * 0.02f}, {s * 0.76f, s * 0.52f}, s * 0.1f),
             {.base = kGold, .outlineWidth = ow, .shadowDepth = 0.3f, .outlineColor = kInk});
    c.Fill(Path::Circle(o + vec2{0, s * 0.17f}, s * 0.075f), kInk);
    c.Fill(Path::Line(o + vec2{0, s * 0.2f}, o + vec2{0, s * 0.34f}, s * 0.07f), kInk);
}

void DrawTick(Canvas& c, vec2 o, float s, const Color& color)
{
    const std::array<vec2, 3> tick{o + vec2{-s * 0.36f, s * 0.02f}, o + vec2{-s * 0.1f, s * 0.28f},
                                   o + vec2{s * 0.38f, -s * 0.28f}};
    const float w = s * 0.17f;
    // The ink stroke is at least 4 pixels wider than the coloured one, 2 on each side. At size 34
    // the tick is 5.78 wide and its ink 9.78.
    c.Fill(Path::Stroke(tick, w + std::max(4.0f, s * 0.1f)), kInk);
    c.Fill(Path::Stroke(tick, w),
           Paint::Linear(o - vec2{0, s * 0.3f}, o + vec2{0, s * 0.3f}, Lighten(color, 0.45f), color));
}

// Draws an upright plus. Both bars go into one shape because two separate DrawToon calls would lay
// the second bar's outline across the first.
void DrawCross(Canvas& c, vec2 o, float size, float arm, const Color& color)
{
    Path cross = Path::RoundedRect(o - vec2{arm * 0.5f, size * 0.5f}, {arm, size}, arm * 0.25f);
    cross.Append(Path::RoundedRect(o - vec2{size * 0.5f, arm * 0.5f}, {size, arm}, arm * 0.25f));
    DrawToon(c, Shape::FromPath(cross, arm),
             {.base = color,
              .outlineWidth = std::max(2.0f, arm * 0.12f),
              .shadowDepth = 0.28f,
              .outlineColor = kInk});
}

// The points run from the tip round the lower side and back along the upper one. For length 100
// and height 50, the head is 55 long and the shaft 22 thick over the remaining 45.
Path ArrowPath(vec2 tip, float length, float height)
{
    const float head = length * 0.55f;
    const float shaft = height * 0.44f;
    const std::array<vec2, 7> points{tip,
                                     tip + vec2{-head, height * 0.5f},
                                     tip + vec2{-head, shaft * 0.5f},
                                     tip + vec2{-length, shaft * 0.5f},
                                     tip + vec2{-length, -shaft * 0.5f},
                                     tip + vec2{-head, -shaft * 0.5f},
                                     tip + vec2{-head, -height * 0.5f}};
    return Path::Polygon(points);
}

void DrawPlayerGlyph(Canvas& c, vec2 o, float s, const Color& color)
{
    Path glyph = Path::Circle(o + vec2{0, -s * 0.2f}, s * 0.2f);
    Path shoulders;
    // The curve does not reach its control points: its top is at 0.25 * 0.42 + 0.75 * 0.08 = 0.165
    // of the size. The head ends at 0, so a gap stays between head and shoulders.
    shoulders.MoveTo(o + vec2{-s * 0.36f, s * 0.42f})
        .CubicTo(o + vec2{-s * 0.36f, s * 0.08f}, o + vec2{s * 0.36f, s * 0.08f},
                 o + vec2{s * 0.36f, s * 0.42f})
        .Close();
    glyph.Append(shoulders);
    c.FillOutlined(glyph, color, kInk, std::max(1.5f, s * 0.06f));
}

} // namespace content::art::ui
