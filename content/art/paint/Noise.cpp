/*
 * Turns integer lattice cells into repeatable pseudo-random values and interpolates between them.
 * The constructor derives a set of keys from the seed, and nothing changes them afterwards, so
 * calls may come in any order. Hash, Cell, Value and ValueRow all use the first key and therefore
 * sample the same lattice, while Fbm moves through the keys octave by octave.
 */
#include "content/art/paint/Noise.h"

#include <cmath>
#include <limits>

namespace content::art {
namespace {

// Each step is invertible on 32 bits, so different inputs give different outputs, and zero stays
// zero.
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

// The cell's coordinates spread by two odd constants, joined with the mixed
// seed, then one finalising round.
std::uint32_t HashCell(int x, int y, std::uint32_t key)
{
    // Negative coordinates wrap to unsigned before multiplying, which keeps the overflow well
    // defined.
    const std::uint32_t hx = static_cast<std::uint32_t>(x) * 0x8DA6B343U;
    const std::uint32_t hy = static_cast<std::uint32_t>(y) * 0xD8163841U;
    return Mix(hx ^ (hy + key));
}

float ToUnit(std::uint32_t h)
{
    // Only the top 24 bits are used because a float holds them exactly; the largest result is
    // 16777215/16777216, just under 1. Converting all 32 bits could round up to 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float Smooth(float t)
{
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease. An input of 0.25
    // gives 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

Noise::Noise(std::uint32_t seed) : m_seed(seed)
{
    for (int i = 0; i < kOctaves; ++i)
        m_keys[i] = Mix(Mix(seed + 0x27D4EB2FU) + 0x632BE5ABU * static_cast<std::uint32_t>(i));
}

std::uint32_t Noise::Hash(int x, int y) const
{
    return HashCell(x, y, m_keys[0]);
}

float Noise::Cell(int x, int y) const
{
    return ToUnit(Hash(x, y));
}

float Noise::ValueWithKey(float x, float y, std::uint32_t key) const
{
    // Floor, unlike a plain cast, keeps the fraction in range below zero: -0.25 lies in cell -1 at
    // 0.75. The floored values must fit an int.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float v00 = ToUnit(HashCell(ix, iy, key));
    const float v10 = ToUnit(HashCell(ix + 1, iy, key));
    const float v01 = ToUnit(HashCell(ix, iy + 1, key));
    const float v11 = ToUnit(HashCell(ix + 1, iy + 1, key));
    const float top = v00 + (v10 - v00) * tx;
    const float bottom = v01 + (v11 - v01) * tx;
    return top + (bottom - top) * ty;
}

void Noise::ValueRow(float x, float dx, float y, int count, float* out) const
{
    const float fy = std::floor(y);
    const int iy = static_cast<int>(fy);
    const float ty = Smooth(y - fy);
    int cached = std::numeric_limits<int>::min();
    float left = 0.0f;
    float right = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float px = x + dx * static_cast<float>(i);
        const float fx = std::floor(px);
        const int ix = static_cast<int>(fx);
        if (ix != cached) {
            // The two lattice columns either side, already blended down to this row.
            const std::uint32_t key = m_keys[0];
            // Moving one cell right makes the old right column the new left one, saving two
            // hashes. Longer or backward steps rebuild both columns. With dx = 0.25, a pair serves
            // about four pixels before it changes.
            if (ix == cached + 1) {
                left = right;
            } else {
                const float a = ToUnit(HashCell(ix, iy, key));
                left = a + (ToUnit(HashCell(ix, iy + 1, key)) - a) * ty;
            }
            const float b = ToUnit(HashCell(ix + 1, iy, key));
            right = b + (ToUnit(HashCell(ix + 1, iy + 1, key)) - b) * ty;
            cached = ix;
        }
        out[i] = left + (right - left) * Smooth(px - fx);
    }
}

float Noise::Value(float x, float y) const
{
    return ValueWithKey(x, y, m_keys[0]);
}

float Noise::Fbm(float x, float y, int octaves, float lacunarity, float gain) const
{
    float sum = 0.0f;
    float weight = 0.0f;
    float amplitude = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave its own key and a shift, so the lattices never line up at the origin.
        const float shift = 17.31f * static_cast<float>(i);
        // From the ninth octave on, keys repeat, though the shift still differs.
        sum += amplitude * ValueWithKey(x + shift, y - shift, m_keys[i % kOctaves]);
        weight += amplitude;
        x *= lacunarity;
        y *= lacunarity;
        amplitude *= gain;
    }
    // Dividing by the summed amplitudes restores the range: four octaves at gain 0.5 weigh 1.875
    // together. With no octaves the result is 0.
    return weight > 0.0f ? sum / weight : 0.0f;
}

} // namespace content::art
