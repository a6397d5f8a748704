/*
 * Draws all values from one generator shared by the process, so the same seed and the same order
 * of calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint64_t g_seed = 1;
std::mt19937_64 g_rng(1);
} // namespace

void Random::InitState(std::uint64_t seed)
{
    g_seed = seed;
    g_rng.seed(seed);
}

std::uint64_t Random::Seed() { return g_seed; }

std::mt19937_64& Random::Generator() { return g_rng; }

int Random::Range(int a, int b)
{
    // Returns without drawing, so Range(5, 5) leaves the sequence where it was; the distribution
    // below requires a <= b.
    if (a >= b)
        return a;
    std::uniform_int_distribution<int> d(a, b);
    return d(g_rng);
}

int Random::Index(int n) { return n <= 0 ? 0 : Range(0, n - 1); }

float Random::Value()
{
    // 24 random bits over 2^24 - 1 gives every float step in [0, 1], both ends included.
    const std::uint64_t bits = g_rng() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

} // namespace engine
