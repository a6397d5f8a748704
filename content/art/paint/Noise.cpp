#include "content/art/paint/Noise.h"

#include <cmath>

namespace content::art {
namespace {

std::uint32_t Mix(std::uint32_t h)
{
    // A 32-bit finaliser with good avalanche (every input bit flips about half the output bits).
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

std::uint32_t HashCell(int x, int y, std::uint32_t seed)
{
    const std::uint32_t hx = static_cast<std::uint32_t>(x) * 0x9E3779B1U;
    const std::uint32_t hy = static_cast<std::uint32_t>(y) * 0x85EBCA77U;
    return Mix(hx ^ Mix(hy ^ Mix(seed + 0x27D4EB2FU)));
}

float ToUnit(std::uint32_t h)
{
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float Smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

std::uint32_t Noise::Hash(int x, int y) const
{
    return HashCell(x, y, m_seed);
}

float Noise::Cell(int x, int y) const
{
    return ToUnit(Hash(x, y));
}

float Noise::ValueWithSeed(float x, float y, std::uint32_t seed) const
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float v00 = ToUnit(HashCell(ix, iy, seed));
    const float v10 = ToUnit(HashCell(ix + 1, iy, seed));
    const float v01 = ToUnit(HashCell(ix, iy + 1, seed));
    const float v11 = ToUnit(HashCell(ix + 1, iy + 1, seed));
    const float top = v00 + (v10 - v00) * tx;
    const float bottom = v01 + (v11 - v01) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Value(float x, float y) const
{
    return ValueWithSeed(x, y, m_seed);
}

float Noise::Fbm(float x, float y, int octaves, float lacunarity, float gain) const
{
    float sum = 0.0f;
    float weight = 0.0f;
    float amplitude = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave its own seed and a shift, so the lattices never line up at the origin.
        const float shift = 17.31f * static_cast<float>(i);
        sum += amplitude *
               ValueWithSeed(x + shift, y - shift, m_seed + 0x632BE5ABU * static_cast<std::uint32_t>(i));
        weight += amplitude;
        x *= lacunarity;
        y *= lacunarity;
        amplitude *= gain;
    }
    return weight > 0.0f ? sum / weight : 0.0f;
}

} // namespace content::art
