#pragma once
// The per-pixel blend shared by blits and shape fills. Not part of the public
// surface: callers use Bitmap::Blit and Canvas.

#include "content/art/paint/Bitmap.h"

#include <algorithm>

namespace content::art::detail {

inline float ByteToUnit(std::uint8_t v) { return static_cast<float>(v) * (1.0f / 255.0f); }
inline std::uint8_t UnitToByte(float v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Blends a straight colour (r, g, b) with effective alpha `a` (colour alpha
// times coverage) into a straight pixel. Colour maths is done premultiplied.
inline void BlendPixel(Rgba8& dst, float r, float g, float b, float a, BlendMode mode)
{
    if (a <= 0.0f)
        return;
    const float da = ByteToUnit(dst.a);
    if (mode == BlendMode::Normal && (a >= 1.0f || da <= 0.0f)) {
        dst = {UnitToByte(r), UnitToByte(g), UnitToByte(b), UnitToByte(a)};
        return;
    }
    const float dr = ByteToUnit(dst.r);
    const float dg = ByteToUnit(dst.g);
    const float db = ByteToUnit(dst.b);
    float outA = 0.0f;
    float pr = 0.0f;
    float pg = 0.0f;
    float pb = 0.0f;
    switch (mode) {
    case BlendMode::Normal: {
        const float k = da * (1.0f - a);
        outA = a + k;
        pr = r * a + dr * k;
        pg = g * a + dg * k;
        pb = b * a + db * k;
        break;
    }
    case BlendMode::Add:
        outA = std::min(1.0f, a + da);
        pr = r * a + dr * da;
        pg = g * a + dg * da;
        pb = b * a + db * da;
        break;
    case BlendMode::Multiply: {
        // The separable "multiply" of compositing: source over, with the source
        // replaced by source x backdrop where the backdrop is.
        const float k = da * (1.0f - a);
        const float s = a * (1.0f - da);
        const float m = a * da;
        outA = a + k;
        pr = r * s + dr * k + r * dr * m;
        pg = g * s + dg * k + g * dg * m;
        pb = b * s + db * k + b * db * m;
        break;
    }
    }
    if (outA <= 0.0f) {
        dst = {};
        return;
    }
    const float inv = 1.0f / outA;
    dst = {UnitToByte(pr * inv), UnitToByte(pg * inv), UnitToByte(pb * inv), UnitToByte(outA)};
}

// Below this many values a blur is done on one thread: a helper costs more than it saves.
inline constexpr std::size_t kValuesWorthSharing = std::size_t{1} << 17;

// Blurs a float plane of `channels` interleaved values in place: `passes`
// running-sum box blurs of radius r, across then down. Values past the
// edges count as zero.
void BoxBlurPlane(float* data, int width, int height, int channels, int radius, int passes);

} // namespace content::art::detail
