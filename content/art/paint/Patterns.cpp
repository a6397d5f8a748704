/*
 * Paints brick and asphalt textures pixel by pixel, and neon tubes out of glows and strokes. The
 * two textures clip their area, sample slow noise into a CoarseField, then let ForRows run a row
 * painter, on several threads when the area is big. The row painters share only read-only data and
 * write their own rows, and they draw variation from seeded noise and hashes of position, so the
 * split into bands does not show. Neon instead layers canvas calls from back to front.
 */
#include "content/art/paint/Patterns.h"

#include "content/art/paint/Blend.h"
#include "content/art/paint/Noise.h"
#include "content/art/paint/PaintJobs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace content::art {
namespace {

// Rises from 0 at e0 to 1 at e1 with level ends; the two must differ, since their distance is
// divided by.
float Smoothstep(float e0, float e1, float x)
{
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance to a box of half size `half` with round corners of `r`, centred on the origin.
float RoundBoxDistance(float px, float py, float hx, float hy, float r)
{
    // Measured from a box shrunk by `r`, then pulled back by `r` at the end. For half size 10 x 5
    // and r = 2, the point (10, 0) gives qx = 2 and distance 0, on the edge, while the centre
    // gives -3 - 2 = -5.
    const float qx = std::abs(px) - hx + r;
    const float qy = std::abs(py) - hy + r;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Replaces the pixel outright with alpha 255; nothing of what was underneath is blended in.
[[gnu::always_inline]] inline void Store(Rgba8& p, const Color& c)
{
    p = {detail::UnitToByte(c.r), detail::UnitToByte(c.g), detail::UnitToByte(c.b), 255};
}

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Slow, smooth noise sampled every few pixels over an area and blended
// between: the same look as sampling every pixel at a fraction of the cost.
class CoarseField
{
public:
    // Two extra columns and rows give the last pixel a sample beyond it to blend toward: width 10
    // at step 4 samples at 0, 4, 8 and 12, so pixel 9 lies between the last two.
    template <typename F>
    CoarseField(const IRect& area, int step, F&& sample)
        : m_area(area), m_step(step), m_columns(area.w / step + 2), m_rows(area.h / step + 2),
          m_values(static_cast<std::size_t>(m_columns) * m_rows)
    {
        for (int j = 0; j < m_rows; ++j)
            for (int i = 0; i < m_columns; ++i)
                m_values[static_cast<std::size_t>(j) * m_columns + i] =
                    sample(static_cast<float>(area.x + i * step), static_cast<float>(area.y + j * step));
    }

    float At(int x, int y) const
    {
        const float fx = static_cast<float>(x - m_area.x) / static_cast<float>(m_step);
        const float fy = static_cast<float>(y - m_area.y) / static_cast<float>(m_step);
        // Stops one short of the last column, as the blend also reads the next one.
        const int i = std::clamp(static_cast<int>(fx), 0, m_columns - 2);
        const int j = std::clamp(static_cast<int>(fy), 0, m_rows - 2);
        const float tx = fx - static_cast<float>(i);
        const float ty = fy - static_cast<float>(j);
        const float* v = m_values.data() + static_cast<std::size_t>(j) * m_columns + i;
        const float top = v[0] + (v[1] - v[0]) * tx;
        const float bottom = v[m_columns] + (v[m_columns + 1] - v[m_columns]) * tx;
        return top + (bottom - top) * ty;
    }

private:
    IRect m_area;
    int m_step;
    int m_columns;
    int m_rows;
    // Must stay declared after m_columns and m_rows: members are initialised in this order, and
    // those two size it.
    std::vector<float> m_values;
};

// Every pixel of these textures is worked out from the seed alone, row by
// row: a big area is shared out in bands of rows.
template <typename Rows>
void ForRows(const IRect& box, Rows&& rows)
{
    // Counts four channel values per pixel. `rows` may be running on several threads at once, so
    // it must write only the rows it is given and keep scratch data local.
    if (static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4 >= detail::kValuesWorthSharing)
        PaintInPieces(box.h, [&](int first, int end) { rows(box.y + first, box.y + end); });
    else
        rows(box.y, box.bottom());
}

} // namespace

void DrawBrickWall(Canvas& canvas, const IRect& area, const BrickStyle& style, std::uint32_t seed)
{
    // Only the loops use the clipped box; bricks are laid out from `area`, so a clip does not move
    // them.
    const IRect box = area.Intersect(canvas.clip());
    if (box.empty() || style.brickWidth <= style.mortar || style.brickHeight <= style.mortar)
        return;
    const Noise noise(seed);
    const Noise grit(seed ^ 0x5bd1e995U);
    const float bw = static_cast<float>(style.brickWidth);
    const float bh = static_cast<float>(style.brickHeight);
    // A brick's width and height include its mortar, half on each side: width 32 with mortar 4
    // leaves a face of 28, half of it 14.
    const float halfW = 0.5f * (bw - static_cast<float>(style.mortar));
    const float halfH = 0.5f * (bh - static_cast<float>(style.mortar));
    const float corner = std::min(2.0f, 0.3f * halfH);
    const CoarseField dirt(box, 4, [&](float x, float y) { return noise.Fbm(x / 70.0f, y / 50.0f, 3); });
    Bitmap& target = canvas.target();
    ForRows(box, [&](int firstRow, int endRow) {
        // Allocated inside the lambda so that each band has a buffer of its own.
        std::vector<float> fine(static_cast<std::size_t>(box.w));
        for (int y = firstRow; y < endRow; ++y) {
            const float fy = static_cast<float>(y - area.y) + 0.5f;
            const int row = static_cast<int>(std::floor(fy / bh));
            const float ly = fy - static_cast<float>(row) * bh - 0.5f * bh;
            // Odd rows slide by half a brick, so the upright joints do not line up from row to
            // row.
            const float shift = (row & 1) ? 0.5f * bw : 0.0f;
            const float top = 1.0f - Smoothstep(0.0f, 2.5f, ly + halfH);
            const float bottom = 1.0f - Smoothstep(0.0f, 2.5f, halfH - ly);
            Rgba8* out = target.Row(y);
            grit.ValueRow(static_cast<float>(box.x) * 0.45f, 0.45f, static_cast<float>(y) * 0.45f, box.w,
                          fine.data());
            // A column number that no pixel has, so the first pixel always works out its brick's
            // face.
            int lastCol = std::numeric_limits<int>::min();
            // The brick's face with its lit top edge: the same along a brick's row.
            Color litFace;
            const float shaded = 1.0f - 0.22f * bottom;
            for (int x = box.x; x < box.right(); ++x) {
                const float fx = static_cast<float>(x - area.x) + 0.5f + shift;
                const int col = static_cast<int>(std::floor(fx / bw));
                if (col != lastCol) {
                    // Each brick its own shade; a few run toward soot or toward sun-bleached.
                    lastCol = col;
                    // Hashing the brick's column and row gives all its pixels one shade, even when
                    // two bands split it. The low 16 bits set the brightness, from -1 to 1 times
                    // the variation; the high bits pick the odd sooty or bleached brick.
                    const std::uint32_t h = noise.Hash(col, row);
                    const float jitter = (static_cast<float>(h & 0xFFFF) / 65535.0f - 0.5f) * 2.0f;
                    Color brick = Scaled(style.brick, 1.0f + style.variation * jitter);
                    if ((h >> 16) % 7 == 0)
                        brick = Mix(brick, Hex(0x3A2A26FF), 0.25f);
                    else if ((h >> 16) % 11 == 0)
                        brick = Lighten(brick, 0.12f);
                    litFace = Lighten(brick, 0.18f * top);
                }
                const float lx = fx - static_cast<float>(col) * bw - 0.5f * bw;
                const float d = RoundBoxDistance(lx, ly, halfW, halfH, corner);
                // Turns distance into coverage over one pixel: 0.5 on the edge, full from half a
                // pixel inside, none from half a pixel outside.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                const float grain = fine[static_cast<std::size_t>(x - box.x)];

                const Color mortar = Scaled(style.mortarColor, 0.9f + 0.2f * grain);
                Color c = mortar;
                if (cover > 0.0f) {
                    // Bevel: lit top edge, shaded bottom edge, then surface grit.
                    const Color face = Scaled(litFace, shaded * (0.88f + 0.24f * grain));
                    c = Mix(mortar, face, cover);
                }
                // Dirt noise below 0.45 leaves the colour alone and from 0.8 on takes the full
                // grime, so grime 0.3 darkens to 0.7 at most.
                c = Scaled(c, 1.0f - style.grime * Smoothstep(0.45f, 0.8f, dirt.At(x, y)));
                Store(out[x], c);
            }
        }
    });
}

void DrawAsphalt(Canvas& canvas, const IRect& area, const Color& base, std::uint32_t seed)
{
    const IRect box = area.Intersect(canvas.clip());
    if (box.empty())
        return;
    const Noise noise(seed);
    // Long patches (the road's wear runs along it) and per-pixel grit.
    const CoarseField patches(box, 4, [&](float x, float y) { return noise.Fbm(x / 120.0f, y / 40.0f, 3); });
    Bitmap& target = canvas.target();
    ForRows(box, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            Rgba8* out = target.Row(y);
            for (int x = box.x; x < box.right(); ++x) {
                const float patch = patches.At(x, y);
                const std::uint32_t h = noise.Hash(x, y);
                const float speck = static_cast<float>(h & 0xFF) / 255.0f;
                // The patch sets the broad tone and the speck moves it by up to 0.06 either way:
                // patch 0.5 with speck 1 gives 0.82 + 0.15 + 0.06 = 1.03.
                float k = 0.82f + 0.3f * patch + 0.12f * (speck - 0.5f);
                // Uses bits above the speck's, so a stone can fall on a dark or a light speck;
                // about one pixel in 53 is one.
                if ((h >> 8) % 53 == 0)
                    k += 0.35f; // a light stone in the mix
                Store(out[x], Scaled(base, k));
            }
        }
    });
}

void DrawNeon(Canvas& canvas, const Path& tubes, float width, const Color& color)
{
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Width 6 gives a wide halo of 12 and a tight one of 4; the minimums keep thin tubes glowing.
    const int halo = std::max(2, static_cast<int>(std::lround(width * 2.0f)));
    // The wall lit by the tube, then the tube itself, hot at its core.
    canvas.Glow(tubes.Stroked(width * 2.0f), WithAlpha(color, 0.55f), halo);
    canvas.Glow(tubes.Stroked(width), color, std::max(1, halo / 3));
    canvas.Stroke(tubes, width, Mix(color, white, 0.35f));
    // Must come last: the near-white core, 0.4 of the width, lies on top of the coloured tube and
    // leaves its rim showing.
    canvas.Stroke(tubes, width * 0.4f, Mix(color, white, 0.85f));
}

} // namespace content::art
