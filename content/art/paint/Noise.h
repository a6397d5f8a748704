#pragma once
// Deterministic noise for textures (brick, asphalt, grime): the same seed
// gives the same picture on every run and machine. Integer hashing only, no
// global random state, so drawing order does not matter.

#include <cstdint>

namespace content::art {

class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_seed(seed) {}

    std::uint32_t seed() const { return m_seed; }
    // A well-mixed 32-bit hash of a lattice cell: per-brick or per-window choices.
    std::uint32_t Hash(int x, int y) const;
    // The same as a float in [0, 1).
    float Cell(int x, int y) const;
    // Smooth value noise in [0, 1]: random values on the integer lattice,
    // blended with a smoothstep.
    float Value(float x, float y) const;
    // Fractal sum of `octaves` value noises, each `lacunarity` times finer and
    // `gain` times weaker than the last; normalised to [0, 1].
    float Fbm(float x, float y, int octaves = 4, float lacunarity = 2.0f, float gain = 0.5f) const;

private:
    float ValueWithSeed(float x, float y, std::uint32_t seed) const;

    std::uint32_t m_seed;
};

} // namespace content::art
