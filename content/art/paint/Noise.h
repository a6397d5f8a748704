#pragma once
// Deterministic noise for textures (brick, asphalt, grime): the same seed
// gives the same picture on every run and machine. Integer hashing only, no
// global random state, so drawing order does not matter.

#include <cstdint>

namespace content::art {

class Noise
{
public:
    explicit Noise(std::uint32_t seed);

    std::uint32_t seed() const { return m_seed; }
    // A well-mixed 32-bit hash of a lattice cell: per-brick or per-window choices.
    std::uint32_t Hash(int x, int y) const;
    // The same as a float in [0, 1).
    float Cell(int x, int y) const;
    // Smooth value noise in [0, 1]: random values on the integer lattice,
    // blended with a smoothstep.
    float Value(float x, float y) const;
    // Value noise along a row: out[i] = Value(x + i * dx, y). Faster than one
    // call per pixel, as lattice corners are shared while they last.
    void ValueRow(float x, float dx, float y, int count, float* out) const;
    // Fractal sum of `octaves` value noises, each `lacunarity` times finer and
    // `gain` times weaker than the last; normalised to [0, 1].
    float Fbm(float x, float y, int octaves = 4, float lacunarity = 2.0f, float gain = 0.5f) const;

private:
    static constexpr int kOctaves = 8;

    float ValueWithKey(float x, float y, std::uint32_t key) const;

    std::uint32_t m_seed;
    std::uint32_t m_keys[kOctaves]; // the seed mixed once per octave
};

} // namespace content::art
