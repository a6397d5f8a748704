// The fight's interface pictures: the screen fader's two cover panels, the
// intro banners and the round numbers. One pixel is one canvas unit.

#include "content/art/ArtSprites.h"
#include "content/art/FightArt.h"
#include "content/art/ScenePictures.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Noise.h"
#include "content/art/paint/StrokeFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string_view>
#include <vector>

namespace content::art {
namespace {

using glm::vec2;

const Color kInk = Hex(0x120E16FF);
const Color kNight = Hex(0x1A1E2EFF);
const Color kEmber = Hex(0xE8431EFF);
const Color kGold = Hex(0xFFD23AFF);
const Color kWhite = Hex(0xFFFFFFFF);

// ------------------------------------------------------------ the fader

constexpr int kPanelWidth = static_cast<int>(kFaderPanelSize.x);
constexpr int kPanelHeight = static_cast<int>(kFaderPanelSize.y);
// The two panels overlap by this much on a 720-unit screen; their edges meet
// along a zig-zag inside the overlap, the top panel's teeth between the bottom's.
constexpr float kOverlap = 2.0f * kPanelHeight - 720.0f;
constexpr int kTeeth = 14; // 128 units apart
// The body is a dark gradient under faint speed lines: painted at a quarter
// of its size. The seam's glowing edge is sharp: painted at full size.
constexpr int kBodyShrink = 4;
constexpr int kEdgeHeight = static_cast<int>(kFaderEdgeHeight);
// The body ends this far from the screen's edge, under the edge picture, so
// that its stretched end stays covered.
constexpr int kBodyEnd = kPanelHeight - kEdgeHeight + 8;
static_assert(kBodyEnd % kBodyShrink == 0 && kPanelWidth % kBodyShrink == 0 &&
              kPanelHeight % kBodyShrink == 0);

// The seam in screen units from the top of the screen, at x.
float Seam(float x)
{
    const float period = static_cast<float>(kPanelWidth) / kTeeth;
    const float t = std::fmod(x, period) / period;
    const float tri = t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t; // 0 at the valleys, 1 at the tips
    return 720.0f - kPanelHeight + 4.0f + (kOverlap - 8.0f) * tri;
}

// The outline of the seam as panel rows: top-down for the top panel.
std::vector<vec2> SeamLine(bool top)
{
    std::vector<vec2> line;
    const float period = static_cast<float>(kPanelWidth) / kTeeth;
    const float shift = top ? 0.0f : -(720.0f - kPanelHeight);
    for (int i = 0; i <= 2 * kTeeth; ++i) {
        const float x = period * 0.5f * static_cast<float>(i);
        line.push_back({x, Seam(x) + shift});
    }
    return line;
}

// The panel's rows from `from` on, as many as `b` holds at `scale` pixels a
// canvas unit: the same picture at any size.
void DrawPanel(Bitmap& b, bool top, float from, float scale)
{
    Canvas c(b);
    const float w = static_cast<float>(kPanelWidth);
    const float h = static_cast<float>(kPanelHeight);
    const glm::mat3 view(scale, 0, 0, 0, scale, 0, 0, -from * scale, 1);
    const auto at = [&](vec2 p) { return vec2{p.x * scale, (p.y - from) * scale}; };
    const std::vector<vec2> seam = SeamLine(top);
    // The panel's body: everything on its side of the seam.
    Path outline;
    outline.MoveTo({0, top ? 0.0f : h});
    for (const vec2& p : seam)
        outline.LineTo(p);
    outline.LineTo({w, top ? 0.0f : h}).Close();
    const Path body = outline.Transformed(view);
    // Dark, lighter toward the seam, with faint diagonal speed lines.
    const float far = top ? 0.0f : h;
    const float near = top ? h : 0.0f;
    c.Fill(body, Paint::Linear(at({0, far}), at({0, near}), Hex(0x0C0E16FF), kNight));
    const Mask inside = c.MaskOf(body);
    const Noise n(top ? 7 : 8);
    for (int i = 0; i < 34; ++i) {
        const float x = -200.0f + 60.0f * static_cast<float>(i) + 30.0f * n.Cell(i, 0);
        const std::array<vec2, 4> stripe{vec2{x, 0}, vec2{x + 14.0f + 20.0f * n.Cell(i, 1), 0},
                                         vec2{x + 214.0f + 20.0f * n.Cell(i, 1), h}, vec2{x + 200.0f, h}};
        Mask s = c.MaskOf(Path::Polygon(stripe).Transformed(view));
        s.Intersect(inside);
        c.FillMask(s, Color{1, 1, 1, 0.025f + 0.02f * n.Cell(i, 2)});
    }
    // The glowing edge: an ember band, a gold line right at the seam.
    Path line;
    line.MoveTo(seam.front());
    for (const vec2& p : seam)
        line.LineTo(p);
    Mask band = c.MaskOf(line.Stroked(44.0f).Transformed(view));
    band.Intersect(inside);
    band.Blur(std::max(1, static_cast<int>(std::lround(4.0f * scale))));
    band.Intersect(inside);
    c.FillMask(band, WithAlpha(kEmber, 0.55f));
    Mask rim = c.MaskOf(line.Stroked(12.0f).Transformed(view));
    rim.Intersect(inside);
    c.FillMask(rim, kGold);
    Mask core = c.MaskOf(line.Stroked(4.0f).Transformed(view));
    core.Intersect(inside);
    c.FillMask(core, Mix(kGold, kWhite, 0.6f));
    // The screen's outer edge: a thin dark line.
    c.Fill(Path::Rect({0, top ? 0.0f : h - 3.0f}, {w, 3.0f}).Transformed(view), kInk);
}

Bitmap DrawPanelBody(bool top)
{
    Bitmap b(kPanelWidth / kBodyShrink, kPanelHeight / kBodyShrink);
    DrawPanel(b, top, 0.0f, 1.0f / kBodyShrink);
    // Clear where the edge picture lies, but for the overlap.
    const int keep = kBodyEnd / kBodyShrink;
    for (int y = 0; y < b.height(); ++y)
        if (top ? y >= keep : y < b.height() - keep)
            std::fill_n(b.Row(y), b.width(), Rgba8{});
    return b;
}

Bitmap DrawPanelEdge(bool top)
{
    Bitmap b(kPanelWidth, kEdgeHeight);
    DrawPanel(b, top, top ? static_cast<float>(kPanelHeight - kEdgeHeight) : 0.0f, 1.0f);
    return b;
}

// ------------------------------------------------------------ lettering

// Capitals in the banner style: leaning forward, fat, gold to ember, a dark
// edge, a white shine along their tops, a drop shadow.
void BannerText(Canvas& c, std::string_view text, vec2 centre, float height)
{
    const float w = StrokeTextWidth(text, height);
    // Lean about the text's centre.
    const glm::mat3 lean(1, 0, 0, -0.2f, 1, 0, 0.2f * centre.y, 0, 1);
    const Path lines = StrokeTextPath(text, centre - vec2{0.5f * w, 0.5f * height}, height).Transformed(lean);
    const float pen = height * 0.3f;
    c.SoftShadow(lines.Translated({8, 10}).Stroked(pen + 14.0f), WithAlpha(kInk, 0.55f), 5);
    c.Stroke(lines, pen + 16.0f, kInk);
    c.Stroke(lines, pen + 7.0f, Hex(0x6A1A10FF));
    const float top = centre.y - 0.5f * height - 0.5f * pen;
    const float bottom = centre.y + 0.5f * height + 0.5f * pen;
    c.Stroke(
        lines, pen,
        Paint::Linear({0, top}, {0, bottom},
                      {{0.0f, Hex(0xFFF8C8FF)}, {0.35f, kGold}, {0.7f, Hex(0xF59A28FF)}, {1.0f, kEmber}}));
    // The shine: a thin light stroke nudged up and back, kept inside the letters.
    Mask shine = c.MaskOf(lines.Translated({-0.1f * pen, -0.3f * pen}).Stroked(pen * 0.3f));
    shine.Intersect(c.MaskOf(lines.Stroked(pen * 0.72f)));
    c.FillMask(shine, WithAlpha(kWhite, 0.45f));
}

// A slanted ribbon across the banner, dark with an ember edge, and speed lines.
void Ribbon(Canvas& c, float x0, float x1, float y0, float y1, float slant, std::uint32_t seed)
{
    const std::array<vec2, 4> quad{vec2{x0 + slant, y0}, vec2{x1 + slant, y0}, vec2{x1 - slant, y1},
                                   vec2{x0 - slant, y1}};
    const Path ribbon = Path::Polygon(quad);
    c.SoftShadow(ribbon.Translated({6, 8}), WithAlpha(kInk, 0.5f), 5);
    c.Fill(ribbon, Paint::Linear({0, y0}, {0, y1}, Hex(0x2A1420F0), Hex(0x160C14F0)));
    Mask inside = c.MaskOf(ribbon);
    const Noise n(seed);
    for (int i = 0; i < 14; ++i) {
        const float y = y0 + 10.0f + (y1 - y0 - 20.0f) * n.Cell(i, 0);
        const float x = x0 + (x1 - x0) * n.Cell(i, 1);
        const float len = 80.0f + 180.0f * n.Cell(i, 2);
        const std::array<vec2, 2> streak{vec2{x, y}, vec2{x + len, y}};
        Mask m = c.MaskOf(Path::TaperedStroke(streak, 0.5f, 3.0f + 3.0f * n.Cell(i, 3)));
        m.Intersect(inside);
        c.FillMask(m, WithAlpha(kWhite, 0.12f + 0.12f * n.Cell(i, 4)));
    }
    for (const float y : {y0, y1}) {
        const float s = y == y0 ? slant : -slant;
        const std::array<vec2, 2> edge{vec2{x0 + s, y}, vec2{x1 + s, y}};
        c.Fill(Path::Stroke(edge, 5.0f), kEmber);
    }
}

// No wider than 720: the intro slides it in from 1240 units right of the
// centre and out to 1240 left, so it starts and ends off a 1680-unit screen.
Bitmap DrawFightBanner()
{
    Bitmap b(720, 260);
    Canvas c(b);
    Ribbon(c, 24, 696, 82, 178, 16, 3);
    // A burst behind the word.
    c.Glow(Path::Ellipse({360, 130}, {250, 60}), WithAlpha(Hex(0xFF8A30FF), 0.6f), 20, 0.8f);
    BannerText(c, "FIGHT!", {364, 130}, 108);
    return b;
}

// As wide as the intro allows (see the fight banner).
Bitmap DrawRoundBanner()
{
    Bitmap b(720, 240);
    Canvas c(b);
    const float centre = 360.0f;
    Ribbon(c, 10, 710, 72, 168, 14, 5);
    // The socket the round number lands in.
    const vec2 socket{centre + kRoundNumberX, 120};
    c.Fill(Path::Circle(socket, 86), WithAlpha(kInk, 0.9f));
    c.Fill(Path::Ring(socket, 86, 78), kEmber);
    c.Glow(Path::Ellipse({centre - 120, 120}, {220, 50}), WithAlpha(Hex(0xFF8A30FF), 0.5f), 18, 0.8f);
    BannerText(c, "ROUND", {centre - 122, 120}, 92);
    return b;
}

Bitmap DrawRoundNumber(int index)
{
    Bitmap b(180, 180);
    Canvas c(b);
    const vec2 m{90, 90};
    c.SoftShadow(Path::Circle(m + vec2{4, 6}, 76), WithAlpha(kInk, 0.5f), 4);
    c.Fill(Path::Circle(m, 78), kInk);
    c.Fill(Path::Circle(m, 72), Paint::Radial(m + vec2{-16, -20}, 90.0f, Hex(0x3A2030FF), Hex(0x140A12FF)));
    c.Fill(Path::Ring(m, 72, 64), Paint::Linear({0, 18}, {0, 162}, Hex(0xFFF0A0FF), Hex(0xD0701AFF)));
    const char digit[2] = {static_cast<char>('1' + index), 0};
    BannerText(c, digit, m + vec2{3, 0}, 88);
    return b;
}

} // namespace

FaderPanelPictures FaderPanel(bool top)
{
    static FaderPanelPictures panels[2];
    static std::once_flag painted[2];
    FaderPanelPictures& p = panels[top ? 0 : 1];
    std::call_once(painted[top ? 0 : 1], [&] {
        const float edge = top ? 1.0f : 0.0f;
        p.body = MakeSprite(DrawPanelBody(top), top ? "fader_top" : "fader_bottom", {0.5f, edge},
                            1.0f / kBodyShrink);
        p.edge = MakeSprite(DrawPanelEdge(top), top ? "fader_top_edge" : "fader_bottom_edge",
                            {0.5f, 1.0f - edge}, 1.0f);
    });
    return p;
}

std::shared_ptr<engine::Sprite> FightBanner()
{
    // The fight's only: not kept in the menus.
    static ScenePicture picture;
    return picture.Get([] { return MakeSprite(DrawFightBanner(), "banner_fight", {0.5f, 0.5f}, 1.0f); });
}

std::shared_ptr<engine::Sprite> RoundBanner()
{
    static const std::shared_ptr<engine::Sprite> s =
        MakeSprite(DrawRoundBanner(), "banner_round", {0.5f, 0.5f}, 1.0f);
    return s;
}

std::shared_ptr<engine::Sprite> RoundNumber(int index)
{
    static std::shared_ptr<engine::Sprite> numbers[3];
    static std::once_flag painted[3];
    const int i = index < 0 ? 0 : (index > 2 ? 2 : index);
    std::shared_ptr<engine::Sprite>& s = numbers[i];
    std::call_once(painted[i], [&] {
        s = MakeSprite(DrawRoundNumber(i), "round_" + std::to_string(i + 1), {0.5f, 0.5f}, 1.0f);
    });
    return s;
}

} // namespace content::art
