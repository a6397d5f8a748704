// Painting and synthesis from cold, each in a fresh process: every interface
// picture, and every sound the game ships.

#include "bench/BenchGame.h"
#include "content/art/InterfaceArt.h"
#include "content/audio/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Every interface picture, as the loading of the first screens draws them.
double PaintInterface()
{
    bench::BenchGame game;
    const auto t = Clock::now();
    content::art::PreloadInterfaceArt();
    return std::chrono::duration<double>(Clock::now() - t).count();
}
SF_BENCH_PROBE("paint-interface", PaintInterface);

// Every sound the game ships, effects and music.
double SynthesiseSounds()
{
    bench::BenchGame game;
    const auto t = Clock::now();
    // Music is synthesised when first played: made here, so that all of it is counted.
    for (const std::string& path : content::SoundPaths())
        if (const auto clip = engine::Resources::Load<engine::AudioClip>(path))
            clip->Make();
    return std::chrono::duration<double>(Clock::now() - t).count();
}
SF_BENCH_PROBE("synthesise-sounds", SynthesiseSounds);

void BM_PaintInterface(benchmark::State& state) { bench::MeasureByProbe(state, "paint-interface"); }
BENCHMARK(BM_PaintInterface)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SynthesiseSounds(benchmark::State& state) { bench::MeasureByProbe(state, "synthesise-sounds"); }
BENCHMARK(BM_SynthesiseSounds)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
