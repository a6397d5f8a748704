#include "content/art/paint/Patterns.h"

#include "content/art/paint/Blend.h"
#include "content/art/paint/Noise.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

float Smoothstep(float e0, float e1, float x)
{
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance to a box of half size `half` with round corners of `r`, centred on the origin.
float RoundBoxDistance(float px, float py, float hx, float hy, float r)
{
    const float qx = std::abs(px) - hx + r;
    const float qy = std::abs(py) - hy + r;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void Store(Rgba8& p, const Color& c)
{
    p = {detail::UnitToByte(c.r), detail::UnitToByte(c.g), detail::UnitToByte(c.b), 255};
}

Color Scaled(const Color& c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}

} // namespace

void DrawBrickWall(Canvas& canvas, const IRect& area, const BrickStyle& style, std::uint32_t seed)
{
    const IRect box = area.Intersect(canvas.clip());
    if (box.empty() || style.brickWidth <= style.mortar || style.brickHeight <= style.mortar)
        return;
    const Noise noise(seed);
    const Noise grit(seed ^ 0x5bd1e995U);
    const float bw = static_cast<float>(style.brickWidth);
    const float bh = static_cast<float>(style.brickHeight);
    const float halfW = 0.5f * (bw - static_cast<float>(style.mortar));
    const float halfH = 0.5f * (bh - static_cast<float>(style.mortar));
    const float corner = std::min(2.0f, 0.3f * halfH);
    Bitmap& target = canvas.target();
    for (int y = box.y; y < box.bottom(); ++y) {
        const float fy = static_cast<float>(y - area.y) + 0.5f;
        const int row = static_cast<int>(std::floor(fy / bh));
        const float ly = fy - static_cast<float>(row) * bh - 0.5f * bh;
        const float shift = (row & 1) ? 0.5f * bw : 0.0f;
        Rgba8* out = target.Row(y);
        for (int x = box.x; x < box.right(); ++x) {
            const float fx = static_cast<float>(x - area.x) + 0.5f + shift;
            const int col = static_cast<int>(std::floor(fx / bw));
            const float lx = fx - static_cast<float>(col) * bw - 0.5f * bw;
            const float d = RoundBoxDistance(lx, ly, halfW, halfH, corner);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float fine = grit.Value(static_cast<float>(x) * 0.45f, static_cast<float>(y) * 0.45f);

            Color mortar = Scaled(style.mortarColor, 0.9f + 0.2f * fine);
            Color c = mortar;
            if (cover > 0.0f) {
                const std::uint32_t h = noise.Hash(col, row);
                const float jitter = (static_cast<float>(h & 0xFFFF) / 65535.0f - 0.5f) * 2.0f;
                Color brick = Scaled(style.brick, 1.0f + style.variation * jitter);
                // A few bricks run a shade toward soot or toward sun-bleached.
                if ((h >> 16) % 7 == 0)
                    brick = Mix(brick, Hex(0x3A2A26FF), 0.25f);
                else if ((h >> 16) % 11 == 0)
                    brick = Lighten(brick, 0.12f);
                // Bevel: lit top edge, shaded bottom edge, then surface grit.
                const float top = 1.0f - Smoothstep(0.0f, 2.5f, ly + halfH);
                const float bottom = 1.0f - Smoothstep(0.0f, 2.5f, halfH - ly);
                brick = Lighten(brick, 0.18f * top);
                brick = Scaled(brick, (1.0f - 0.22f * bottom) * (0.88f + 0.24f * fine));
                c = Mix(mortar, brick, cover);
            }
            const float dirt = noise.Fbm(static_cast<float>(x) / 70.0f, static_cast<float>(y) / 50.0f, 3);
            c = Scaled(c, 1.0f - style.grime * Smoothstep(0.45f, 0.8f, dirt));
            Store(out[x], c);
        }
    }
}

void DrawAsphalt(Canvas& canvas, const IRect& area, const Color& base, std::uint32_t seed)
{
    const IRect box = area.Intersect(canvas.clip());
    const Noise noise(seed);
    Bitmap& target = canvas.target();
    for (int y = box.y; y < box.bottom(); ++y) {
        Rgba8* out = target.Row(y);
        for (int x = box.x; x < box.right(); ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // Long patches (the road's wear runs along it) and per-pixel grit.
            const float patch = noise.Fbm(fx / 120.0f, fy / 40.0f, 3);
            const std::uint32_t h = noise.Hash(x, y);
            const float speck = static_cast<float>(h & 0xFF) / 255.0f;
            float k = 0.82f + 0.3f * patch + 0.12f * (speck - 0.5f);
            if ((h >> 8) % 53 == 0)
                k += 0.35f; // a light stone in the mix
            Store(out[x], Scaled(base, k));
        }
    }
}

void DrawNeon(Canvas& canvas, const Path& tubes, float width, const Color& color)
{
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const int halo = std::max(2, static_cast<int>(std::lround(width * 2.0f)));
    // The wall lit by the tube, then the tube itself, hot at its core.
    canvas.Glow(tubes.Stroked(width * 2.0f), WithAlpha(color, 0.55f), halo);
    canvas.Glow(tubes.Stroked(width), color, std::max(1, halo / 3));
    canvas.Stroke(tubes, width, Mix(color, white, 0.35f));
    canvas.Stroke(tubes, width * 0.4f, Mix(color, white, 0.85f));
}

} // namespace content::art
