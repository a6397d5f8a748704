// The sky over the street and the city far behind it.

#include "content/Math.h"
#include "content/art/fight/Street.h"
#include "content/art/paint/Noise.h"

#include <cmath>
#include <vector>

namespace content::art::street {
namespace {

using glm::vec2;
using P = StagePainter;

// Nothing of the sky shows below this: the street stands in front of it.
constexpr float kSkyFoot = 1.4f;

void Gradient(StagePainter& p, const StageLight& l)
{
    // The fold band is added to the picture's width so that the extra strip of the layer is filled
    // too. The gradient is the base that the clouds, stars and towers are painted over, so it has
    // to be drawn first.
    const float w = static_cast<float>(P::kWidth + P::kFoldBand);
    p.sky().Fill(Path::Rect({0, 0}, {w, P::Y(kSkyFoot)}),
                 Paint::Linear(P::P(0, P::kTop), P::P(0, kSkyFoot),
                               {{0.0f, l.skyTop}, {0.55f, l.skyMiddle}, {1.0f, l.skyLow}}));
}

// A heap of round puffs, flat underneath.
Path Cloud(vec2 base, float width, float height, std::uint32_t seed)
{
    const Noise n(seed);
    Path cloud;
    const int puffs = 5;
    // Puffs sit at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, and the sine makes the middle ones
    // largest. For a height of 50 and a cell of 0.5, the middle radius is 50 * 0.8 * 1.0 = 40,
    // with its centre 32 above the base.
    for (int i = 0; i < puffs; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / puffs;
        const float bulge = std::sin(t * kPi);
        const float r = height * (0.35f + 0.45f * bulge) * (0.85f + 0.3f * n.Cell(i, 1));
        cloud.Append(Path::Circle(base + vec2{(t - 0.5f) * width, -r * 0.8f}, r));
    }
    // A low rounded slab along the base closes the gaps between the puffs and evens out the
    // underside.
    cloud.Append(Path::RoundedRect(base + vec2{-0.5f * width, -height * 0.35f}, {width, height * 0.35f},
                                   height * 0.17f));
    return cloud;
}

void DayClouds(StagePainter& p, const StageLight& l)
{
    struct C
    {
        float u, y, w, h;
    };
    constexpr C clouds[] = {{0.9f, 2.55f, 1.5f, 0.42f},
                            {4.3f, 3.05f, 1.9f, 0.5f},
                            {6.9f, 2.35f, 1.1f, 0.32f},
                            {9.6f, 2.8f, 1.7f, 0.46f}};
    int i = 0;
    for (const C& c : clouds) {
        // The seed is taken once per cloud, outside the wrapped call. Counting up inside it could
        // give a cloud and its shifted copy different puffs, and they would not match at the seam.
        const std::uint32_t seed = 300u + static_cast<std::uint32_t>(i++);
        p.Wrapped(c.u - c.w, c.u + c.w, [&](float du) {
            const vec2 base = P::P(c.u + du, c.y);
            const float w = P::S(c.w);
            const float h = P::S(c.h);
            const Path body = Cloud(base, w, h, seed);
            const Color white = WithAlpha(Mix(l.skyLow, Hex(0xFFFFFFFF), 0.75f), 0.92f);
            p.sky().Fill(body, white);
            // A soft grey-blue underside: the cloud's shadow side.
            p.sky().SoftShadow(Path::Ellipse(base + vec2{0, -0.05f * h}, {0.42f * w, 0.12f * h}),
                               WithAlpha(Mix(l.skyMiddle, Hex(0x6F8DB0FF), 0.5f), 0.35f), 6);
        });
    }
}

void DuskStreaks(StagePainter& p, const StageLight& l)
{
    struct S
    {
        float u, y, w, h;
    };
    constexpr S streaks[] = {{1.5f, 2.95f, 3.2f, 0.09f},
                             {5.6f, 3.2f, 2.6f, 0.07f},
                             {8.9f, 2.72f, 3.6f, 0.1f},
                             {3.6f, 2.45f, 2.2f, 0.06f}};
    for (const S& s : streaks)
        p.Wrapped(s.u - s.w, s.u + s.w, [&](float du) {
            const vec2 c = P::P(s.u + du, s.y);
            // The width is halved into a radius but the height is used as one, so a streak listed
            // as 0.09 is 0.18 tall.
            const vec2 r{P::S(s.w) * 0.5f, P::S(s.h)};
            p.sky().Fill(Path::Ellipse(c, r), WithAlpha(Hex(0x8C5A86FF), 0.55f));
            // Lit from below by the sun under the horizon.
            p.sky().Fill(Path::Ellipse(c + vec2{0, 0.45f * r.y}, {r.x * 0.92f, r.y * 0.5f}),
                         WithAlpha(Mix(l.skyLow, Hex(0xFFE0B0FF), 0.4f), 0.6f));
        });
    // The glow where the sun went down, low and wide.
    const float w = static_cast<float>(P::kWidth + P::kFoldBand);
    p.sky().Fill(Path::Rect(P::P(0, 2.4f), {w, P::S(2.4f - kSkyFoot)}),
                 Paint::Linear(P::P(0, 2.4f), P::P(0, kSkyFoot), WithAlpha(Hex(0xFFC27AFF), 0.0f),
                               WithAlpha(Hex(0xFFC27AFF), 0.6f)));
}

void Stars(StagePainter& p, const StageLight& l)
{
    const Noise n(77);
    for (int i = 0; i < 90; ++i) {
        const float u = n.Cell(i, 0) * kStagePictureWidth;
        // Stars start at 1.6, and the alpha below fades them in over the next 0.8: at 2.0 a star
        // has half its brightness, so none stands out sharply near the roofs.
        const float y = 1.6f + n.Cell(i, 1) * (P::kTop - 1.6f);
        // Squaring the cell makes large stars rare: 0.5 gives 1.4, and only a cell above about
        // 0.79 passes the 2.0 that earns a glow below.
        const float size = 1.0f + 1.6f * n.Cell(i, 2) * n.Cell(i, 2);
        const float a = (0.35f + 0.65f * n.Cell(i, 3)) * l.stars * std::min(1.0f, (y - 1.6f) / 0.8f);
        p.Wrapped(u, u, [&](float du) {
            const vec2 c = P::P(u + du, y);
            p.sky().Fill(Path::Circle(c, size), WithAlpha(Hex(0xF4F2FFFF), a));
            if (size > 2.0f)
                p.sky().Glow(Path::Circle(c, size), WithAlpha(Hex(0x9FB0FFFF), a), 3, 0.5f);
        });
    }
    // The city's glow on the haze above the roofs.
    const float w = static_cast<float>(P::kWidth + P::kFoldBand);
    p.sky().Fill(Path::Rect(P::P(0, 2.8f), {w, P::S(2.8f - kSkyFoot)}),
                 Paint::Linear(P::P(0, 2.8f), P::P(0, kSkyFoot), WithAlpha(Hex(0x7A4E8AFF), 0.0f),
                               WithAlpha(Hex(0x7A4E8AFF), 0.55f)));
}

// A row of towers across the picture, periodic, with windows in a grid.
void Skyline(StagePainter& p, const StageLight& l, const Color& color, float low, float high, float minW,
             float maxW, std::uint32_t seed, float windowShare)
{
    const Noise n(seed);
    // Widths that add up to exactly one picture, so the row repeats.
    std::vector<float> widths;
    float total = 0.0f;
    // Stops once no more than maxW is left, and the last tower takes that remainder. With a width
    // of 12 and a maxW of 1.1, a total of 11.7 leaves a tower of 0.3, so the last one can be
    // narrower than minW.
    for (int i = 0; total < kStagePictureWidth - maxW; ++i) {
        widths.push_back(minW + (maxW - minW) * n.Cell(i, 0));
        total += widths.back();
    }
    widths.push_back(kStagePictureWidth - total);
    float u = 0.0f;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int k = static_cast<int>(i);
        const float w = widths[i];
        const float top = low + (high - low) * n.Cell(k, 1);
        const bool stepped = n.Cell(k, 2) > 0.6f;
        const bool mast = n.Cell(k, 3) > 0.75f;
        // A roof carries a mast or a tank, not both, as they would stand in each other's way.
        const bool tank = !mast && n.Cell(k, 4) > 0.7f;
        const float u0 = u;
        p.Wrapped(u0, u0 + w, [&](float du) {
            Canvas& c = p.sky();
            const float a = u0 + du;
            c.Fill(P::Box(a, kSkyFoot, a + w, top), color);
            if (stepped)
                c.Fill(P::Box(a + w * 0.2f, top, a + w * 0.8f, top + 0.14f), color);
            if (mast)
                c.Fill(P::Box(a + w * 0.48f, top, a + w * 0.52f, top + 0.35f), color);
            if (tank) {
                const float tu = a + w * 0.3f;
                c.Fill(P::Box(tu, top, tu + 0.03f, top + 0.1f), color);
                c.Fill(P::Box(tu + 0.16f, top, tu + 0.19f, top + 0.1f), color);
                c.Fill(Path::RoundedRect(P::P(tu - 0.02f, top + 0.3f), {P::S(0.23f), P::S(0.2f)}, 3), color);
                c.Fill(Path::Polygon(std::array<vec2, 3>{P::P(tu - 0.04f, top + 0.3f),
                                                         P::P(tu + 0.095f, top + 0.38f),
                                                         P::P(tu + 0.23f, top + 0.3f)}),
                       color);
            }
            // Leaves only this call for this tower; the loop goes on to the next. A fully
            // transparent window colour means there is nothing to draw.
            if (l.cityWindows.a <= 0.0f)
                return;
            // Windows: a grid of small dots, some lit.
            const float step = 0.11f;
            int row = 0;
            for (float y = top - 0.12f; y > kSkyFoot + 0.1f; y -= 0.13f, ++row) {
                int col = 0;
                for (float x = a + 0.07f; x < a + w - 0.09f; x += step, ++col) {
                    // The roll depends on the tower, column and row, not on the position, so a
                    // shifted copy lights the same windows. 64 columns per tower are ample: at
                    // 0.11 apart they would span 7 units. The 500 keeps these cells apart from
                    // those that shaped the tower.
                    const float pick = n.Cell(k * 64 + col, row + 500);
                    if (pick > windowShare)
                        continue;
                    // The roll that lit the window also sets its brightness, from half to full: a
                    // pick of 0.15 with a share of 0.3 gives 0.75. The share is a divisor here, so
                    // it must be above zero.
                    c.Fill(P::Box(x, y, x + 0.05f, y - 0.06f),
                           WithAlpha(l.cityWindows, l.cityWindows.a * (0.5f + 0.5f * pick / windowShare)));
                }
            }
        });
        u += w;
    }
}

} // namespace

void DrawSky(StagePainter& p, const StageLight& l)
{
    // Painted from the back to the front, so that the towers cover the clouds, streaks and stars
    // behind them.
    Gradient(p, l);
    if (l.clouds > 0.0f && l.hour == Hour::Day)
        DayClouds(p, l);
    if (l.hour == Hour::Dusk)
        DuskStreaks(p, l);
    if (l.stars > 0.0f)
        Stars(p, l);
    const float windows = l.hour == Hour::Night ? 0.3f : (l.hour == Hour::Dusk ? 0.12f : 0.5f);
    // The far row comes first and reaches higher, so it shows above the near one. It has fewer lit
    // windows: at night 0.3 * 0.7 = 0.21 of them against 0.3.
    Skyline(p, l, l.farCity, 2.4f, 3.45f, 0.55f, 1.1f, 5, windows * 0.7f);
    Skyline(p, l, l.nearCity, 1.9f, 2.95f, 0.7f, 1.4f, 9, windows);
}

} // namespace content::art::street
