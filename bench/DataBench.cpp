// The XML store: a read of "LevelLock" through the writable copy (the file
// read, parsed and its records selected) and a write of one attribute (read,
// changed, saved through a temporary file and a rename).

#include "bench/BenchGame.h"
#include "game/data/XMLManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_XmlRead(benchmark::State& state)
{
    bench::BenchGame game;
    XMLManager::GetXmlNodeListFromCache("LevelLock", "/Infos/Info"); // the copy is made
    for (auto _ : state) {
        auto list = XMLManager::GetXmlNodeListFromCache("LevelLock", "/Infos/Info");
        benchmark::DoNotOptimize(list->size());
    }
}
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMicrosecond);

void BM_XmlWrite(benchmark::State& state)
{
    bench::BenchGame game;
    XMLManager::GetXmlNodeListFromCache("LevelLock", "/Infos/Info");
    int score = 0;
    for (auto _ : state)
        XMLManager::SetXml("LevelLock", "/Infos/Info", 2, "score", std::to_string(++score % 4));
}
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMicrosecond);

} // namespace
