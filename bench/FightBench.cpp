// What the fight costs: a frame of a piloted fight against the crime boss,
// headless (its draw list built and handed to the null back end) and drawn by
// SDL's software renderer at 1280 x 720; the longest frame after the intro;
// building the fight scene (the loading screen's wait); and the start, to the
// first drawn frame of the main menu.

#include "bench/BenchGame.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameSetting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStage = 5; // boss 2006
// The frames the frame budget counts: the intro is over, the fight is on.
constexpr int kFirstFightFrame = 300;
constexpr int kLastFightFrame = 3000;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void FightFrames(benchmark::State& state, bench::Drawing drawing)
{
    bench::BenchGame game(drawing);
    game.StartPilotedFight(kStage, kFirstFightFrame - 1);
    for (auto _ : state) {
        if (game.frame() >= kLastFightFrame) {
            state.PauseTiming();
            game.StartPilotedFight(kStage, kFirstFightFrame - 1);
            state.ResumeTiming();
        }
        game.Frames(1);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FightFrame(benchmark::State& state) { FightFrames(state, bench::Drawing::Headless); }
BENCHMARK(BM_FightFrame)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

void BM_FightFrameSoftwareDrawn(benchmark::State& state) { FightFrames(state, bench::Drawing::Software); }
// Enough frames to see the fight, not just its first blows.
BENCHMARK(BM_FightFrameSoftwareDrawn)->Iterations(600)->Unit(benchmark::kMillisecond);

// The slowest frame from the end of the intro to frame 3,000 of a fresh process's first fight.
double LongestFightFrame()
{
    bench::BenchGame game;
    game.StartPilotedFight(kStage, kFirstFightFrame - 1);
    double longest = 0;
    while (game.frame() < kLastFightFrame) {
        const auto t = Clock::now();
        game.Frames(1);
        longest = std::max(longest, Seconds(t));
    }
    return longest;
}
SF_BENCH_PROBE("longest-fight-frame", LongestFightFrame);

// The fight scene built in a fresh process, after the loading scene has been shown.
double BuildFightScene()
{
    bench::BenchGame game;
    game.Load(GameSetting::level_mianMenu);
    game.Frames(1);
    game.Load(GameSetting::level_loading);
    game.Frames(1);
    const auto t = Clock::now();
    game.Load(GameSetting::level_play);
    return Seconds(t);
}
SF_BENCH_PROBE("build-fight-scene", BuildFightScene);

// The same as the game goes there: the loading screen's frames run until its
// bar is full and the fight is built; the figure is that last frame, the
// build in it (the frames before paint the fight's pictures ahead).
// Runs the loading screen on its way to the fight, from the menu, frame by
// frame: the seconds of the frame that built the fight, and of the longest
// frame before it; false if the loading screen never went on.
bool LoadTheFight(double& buildFrame, double& longestBefore)
{
    bench::BenchGame game;
    game.Load(GameSetting::level_mianMenu);
    game.Frames(1);
    GameSetting::nextLevelIndex = GameSetting::level_play;
    game.Load(GameSetting::level_loading);
    longestBefore = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const auto t = Clock::now();
        game.Frames(1);
        buildFrame = Seconds(t);
        if (engine::SceneManager::activeSceneIndex() == GameSetting::level_play)
            return true;
        longestBefore = std::max(longestBefore, buildFrame);
    }
    return false;
}

double BuildFightSceneAfterLoading()
{
    double build = 0, longest = 0;
    return LoadTheFight(build, longest) ? build : -1;
}
SF_BENCH_PROBE("build-fight-scene-after-loading", BuildFightSceneAfterLoading);

// The longest of the loading screen's frames before the one that builds the
// fight: they paint the fight's pictures, a batch each.
double LongestLoadingFrame()
{
    double build = 0, longest = 0;
    return LoadTheFight(build, longest) ? longest : -1;
}
SF_BENCH_PROBE("longest-loading-frame", LongestLoadingFrame);

// The fight's first frame, drawn: the street it shows is painted in it (the
// map manager picks one of the three then), and every picture uploaded.
double FirstDrawnFightFrame()
{
    bench::BenchGame game(bench::Drawing::Software);
    game.Load(GameSetting::level_mianMenu);
    game.Frames(1);
    game.Load(GameSetting::level_loading);
    game.Frames(1);
    game.Load(GameSetting::level_play);
    const auto t = Clock::now();
    game.Frames(1);
    return Seconds(t);
}
SF_BENCH_PROBE("first-drawn-fight-frame", FirstDrawnFightFrame);

// From the start of the process's work to the end of the main menu's first frame, drawn.
double StartToMenu()
{
    const auto t = Clock::now();
    bench::BenchGame game(bench::Drawing::Software);
    game.Load(GameSetting::level_mianMenu);
    game.Frames(1);
    return Seconds(t);
}
SF_BENCH_PROBE("start-to-menu", StartToMenu);

void BM_LongestFightFrame(benchmark::State& state) { bench::MeasureByProbe(state, "longest-fight-frame"); }
BENCHMARK(BM_LongestFightFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BuildFightScene(benchmark::State& state) { bench::MeasureByProbe(state, "build-fight-scene"); }
BENCHMARK(BM_BuildFightScene)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BuildFightSceneAfterLoading(benchmark::State& state)
{
    bench::MeasureByProbe(state, "build-fight-scene-after-loading");
}
BENCHMARK(BM_BuildFightSceneAfterLoading)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LongestLoadingFrame(benchmark::State& state)
{
    bench::MeasureByProbe(state, "longest-loading-frame");
}
BENCHMARK(BM_LongestLoadingFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FirstDrawnFightFrame(benchmark::State& state)
{
    bench::MeasureByProbe(state, "first-drawn-fight-frame");
}
BENCHMARK(BM_FirstDrawnFightFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Again in the same process: the pictures and sounds are made.
void BM_BuildFightSceneAgain(benchmark::State& state)
{
    bench::BenchGame game;
    game.Load(GameSetting::level_play);
    for (auto _ : state)
        game.Load(GameSetting::level_play);
}
BENCHMARK(BM_BuildFightSceneAgain)->Unit(benchmark::kMillisecond);

void BM_StartToMenu(benchmark::State& state) { bench::MeasureByProbe(state, "start-to-menu"); }
BENCHMARK(BM_StartToMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
