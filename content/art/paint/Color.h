#pragma once
// Colours for drawing: straight (not premultiplied) RGBA in 0..1, in the
// display's own (sRGB) values, and the helpers that make the house look: the
// shadow tone and highlight of a surface, mixing, and HSV.

#include <cstdint>

namespace content::art {

// One stored pixel: straight RGBA8, in memory order r, g, b, a.
struct Rgba8
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Rgba8&) const = default;
};

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

struct Hsv
{
    float h = 0.0f; // degrees, 0..360
    float s = 0.0f; // 0..1
    float v = 0.0f; // 0..1
};

// 0xRRGGBBAA, as designers write it.
constexpr Color Hex(std::uint32_t rrggbbaa)
{
    return {static_cast<float>((rrggbbaa >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rrggbbaa >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rrggbbaa >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rrggbbaa & 0xFF) / 255.0f};
}

Rgba8 ToRgba8(const Color& c);
Color FromRgba8(const Rgba8& p);

Color FromHsv(const Hsv& hsv, float alpha = 1.0f);
Hsv ToHsv(const Color& c);

inline Color WithAlpha(const Color& c, float alpha)
{
    return {c.r, c.g, c.b, alpha};
}
// Straight interpolation, t = 0 gives a, 1 gives b (alpha too).
inline Color Mix(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The shadow side of a surface: less value, a little more saturation and a
// slight turn of hue toward blue, so shadows stay rich instead of going grey.
// amount 0 leaves the colour, 1 makes it black.
Color Darken(const Color& c, float amount);
// The lit side or highlight: toward white (amount 0..1).
inline Color Lighten(const Color& c, float amount)
{
    amount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    return Mix(c, Color{1.0f, 1.0f, 1.0f, c.a}, amount);
}
// Toward its own grey (amount 1 = grey): calmer stage colours.
Color Desaturate(const Color& c, float amount);
// Perceived brightness (Rec. 601 weights), 0..1.
float Luminance(const Color& c);

} // namespace content::art
