// How long the cast takes to draw; a measurement, not a check, so it is
// disabled. Run it in a Release build:
//   build/bin/test_engine_cast --gtest_also_run_disabled_tests --gtest_filter='*Timing*'

#include "content/art/fighters/FigureSprites.h"
#include "content/art/fighters/Portraits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

using namespace content::art;

// Times the drawing functions directly for each look, then the sprite lookup that the game's
// figures go through. The pictures are thrown away, since the elapsed time is the result.
TEST(CastTimingTest, DISABLED_PrintsDrawingTimes)
{
    using Clock = std::chrono::steady_clock;
    double parts = 0.0, portraits = 0.0;
    for (const FighterLook look : kAllLooks) {
        const auto t0 = Clock::now();
        for (int p = 0; p < kPartPictureCount; ++p)
            (void)DrawPartPicture(look, static_cast<PartPicture>(p));
        // This one reading ends the parts' time and starts the portrait's, so nothing falls
        // between the two.
        const auto t1 = Clock::now();
        (void)DrawPortraitPicture(look);
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double b = std::chrono::duration<double, std::milli>(t2 - t1).count();
        std::printf("%-10s parts %7.2f ms   portrait %7.2f ms\n", LookName(look), a, b);
        parts += a;
        portraits += b;
    }
    // FigureSpritesOf hands back the same object on later calls, so this is a first-use time only
    // if nothing earlier in the process has asked for these looks. Run it apart from tests that
    // build figures.
    const auto t0 = Clock::now();
    for (const FighterLook look : kAllLooks)
        (void)FigureSpritesOf(look);
    const double first = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::printf("all parts %7.2f ms, all portraits %7.2f ms; first use of all eight figures (atlases, "
                "sprites) %7.2f ms\n",
                parts, portraits, first);
}

} // namespace
