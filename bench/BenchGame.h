#pragma once
// The game as the executable runs it, for the benchmarks: an engine context
// with every system, the content registered and a private data folder;
// headless (the null back ends), or drawn as a screenshot is drawn (a hidden
// window, SDL's software renderer at 1280 x 720, no sound).
//
// Pictures and sounds are made once a process and kept, so what a cold start
// costs is measured in a fresh process of this executable: a probe (see
// RunProbe), which reports the seconds it measured itself.

#include "app/Backends.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

enum class Drawing
{
    Headless,
    Software,
};

constexpr float kFrame = 1.0f / 60.0f;

class BenchGame
{
public:
    explicit BenchGame(Drawing drawing = Drawing::Headless);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Engine& engine() { return m_engine; }
    // Switches to the scene now; its first frame has not run.
    void Load(int buildIndex);
    // The fight scene against boss 2001 + stage with the built-in pilot at the
    // hero's controls, as the frame budget runs it; then `frames` frames.
    void StartPilotedFight(int stage, int frames);
    void Frames(int n);
    // Frames run since the last Load or StartPilotedFight.
    int frame() const { return m_frame; }

private:
    std::string m_dataDir;
    engine::Engine m_engine;
    app::Backends m_backends;
    int m_frame = 0;
};

// A measurement that needs a fresh process: it returns the seconds it measured.
using ProbeFunction = double (*)();
struct ProbeRegistration
{
    ProbeRegistration(const char* name, ProbeFunction probe);
};
#define SF_BENCH_PROBE(name, function) static const ::bench::ProbeRegistration function##Probe(name, function)

// Runs the probe `name` in a fresh process of this executable and returns the
// seconds it reports, or a negative number when it failed.
double RunProbe(const std::string& name);
// A benchmark whose iterations are runs of the probe `name`, each timed by the probe.
void MeasureByProbe(benchmark::State& state, const std::string& name);
// Called first thing in main(): when the command line asks for a probe, runs
// it, prints its seconds and returns true (the process then ends).
bool RunProbeFromCommandLine(int argc, char** argv);

} // namespace bench
