#pragma once
// The one seedable random source of the game. Tests seed it.

#include <cstdint>
#include <random>

namespace engine {

class Random
{
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed();

    // Uniform integer from a to b, both included (a <= b; a > b gives a).
    static int Range(int a, int b);
    // Uniform integer from 0 to n - 1 (n > 0; n <= 0 gives 0): an index.
    static int Index(int n);
    // Uniform float from a to b, both ends possible.
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float Value();

    static std::mt19937_64& Generator();
};

} // namespace engine
