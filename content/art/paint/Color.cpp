/*
 * Converts straight colours between float, byte and HSV forms, and builds tonal changes on those
 * conversions. Darken goes out through ToHsv, adjusts the three parts and returns through FromHsv,
 * while Desaturate mixes toward a grey taken from Luminance. Nothing is kept between calls, and
 * both tonal changes carry alpha through.
 */
#include "content/art/paint/Color.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t ToByte(float v)
{
    // Clamping first keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 becomes
    // 128.
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Turns a hue (degrees) toward `target` by at most `step` degrees, the short way round.
float TurnHue(float h, float target, float step)
{
    // The difference is wrapped into -180..180. From 30 toward 240 it is -150, so a step of 12
    // turns down to 18; from 5 the result wraps to 353.
    float d = std::fmod(target - h + 540.0f, 360.0f) - 180.0f;
    d = std::clamp(d, -step, step);
    return std::fmod(h + d + 360.0f, 360.0f);
}

} // namespace

Rgba8 ToRgba8(const Color& c)
{
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color FromRgba8(const Rgba8& p)
{
    return {static_cast<float>(p.r) / 255.0f, static_cast<float>(p.g) / 255.0f,
            static_cast<float>(p.b) / 255.0f, static_cast<float>(p.a) / 255.0f};
}

Color FromHsv(const Hsv& hsv, float alpha)
{
    // The second fmod brings negative hues into range, so -30 becomes 330.
    const float h = std::fmod(std::fmod(hsv.h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float s = Clamp01(hsv.s);
    const float v = Clamp01(hsv.v);
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, alpha};
    case 1:
        return {q, v, p, alpha};
    case 2:
        return {p, v, t, alpha};
    case 3:
        return {p, q, v, alpha};
    case 4:
        return {t, p, v, alpha};
    default:
        return {v, p, q, alpha};
    }
}

Hsv ToHsv(const Color& c)
{
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f)
        return out;
    // Adding 6 keeps hues just below red positive: (1, 0, 0.5) gives 5.5, or 330 degrees.
    if (mx == c.r)
        out.h = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (mx == c.g)
        out.h = 60.0f * ((c.b - c.r) / d + 2.0f);
    else
        out.h = 60.0f * ((c.r - c.g) / d + 4.0f);
    return out;
}

Color Darken(const Color& c, float amount)
{
    amount = Clamp01(amount);
    Hsv hsv = ToHsv(c);
    // The hue of a near-grey carries little meaning, so it is not turned and gets no fixed
    // saturation boost.
    if (hsv.s > 0.05f)
        hsv.h = TurnHue(hsv.h, 240.0f, 12.0f * amount);
    hsv.s = Clamp01(hsv.s * (1.0f + 0.25f * amount) + (hsv.s > 0.05f ? 0.05f * amount : 0.0f));
    hsv.v *= 1.0f - amount;
    return FromHsv(hsv, c.a);
}

Color Desaturate(const Color& c, float amount)
{
    const float y = Luminance(c);
    return Mix(c, Color{y, y, y, c.a}, Clamp01(amount));
}

float Luminance(const Color& c)
{
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

} // namespace content::art
