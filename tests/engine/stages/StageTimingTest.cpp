// How long each street picture takes to draw; a measurement, not a check, so it
// is disabled. Run it in a Release build:
//   build/bin/test_engine_stages --gtest_also_run_disabled_tests --gtest_filter='*Timing*'

#include "content/art/fight/Street.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

TEST(StageTimingTest, DISABLED_PrintsDrawingTimes)
{
    using content::art::Hour;
    for (const Hour hour : {Hour::Day, Hour::Dusk, Hour::Night}) {
        double best = 1e30;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const content::art::Bitmap b = content::art::street::PaintStreet(hour);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
            EXPECT_FALSE(b.empty());
        }
        std::printf("street picture %d: %7.1f ms (best of 5)\n", static_cast<int>(hour), best);
    }
}

} // namespace
