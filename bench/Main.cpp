// sf_bench: the benchmarks, or one probe when run as `sf_bench --probe NAME`
// (the benchmarks that need a fresh process run themselves that way).
//
//   make bench                        build, then run every benchmark
//   build/bin/sf_bench --benchmark_filter=Fight

#include "bench/BenchGame.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (bench::RunProbeFromCommandLine(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
