#pragma once
// The toolkit's own random source: the same seed gives the same sound on
// every run and every standard library (the std distributions do not promise that).

#include <cstdint>

namespace content::synth {

class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    // Mixes several numbers into one seed (a sound's seed with a track and a step).
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b)
    {
        std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
        return Finalise(z);
    }

    std::uint64_t NextU64()
    {
        m_state += 0x9E3779B97F4A7C15ull; // splitmix64
        return Finalise(m_state);
    }
    // Uniform in [0, 1).
    float Uniform() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float Bipolar() { return 2.0f * Uniform() - 1.0f; }
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
    // Uniform integer from 0 to n - 1.
    int Index(int n) { return n <= 0 ? 0 : static_cast<int>(NextU64() % static_cast<std::uint64_t>(n)); }

private:
    static std::uint64_t Finalise(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t m_state;
};

} // namespace content::synth
