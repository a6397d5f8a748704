// The game executable with the SDL back end: screenshots without a display,
// the message when there is no display, and the screenshot options.

#include "app/Options.h"
#include "engine/data/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunGame.h"

#include <SDL2/SDL_image.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// POSIX's array of NAME=value strings, ended by a null pointer. Programs have to declare it
// themselves.
extern char** environ;

namespace {

using sftest::RunGame;
using sftest::RunResult;

// The environment of this test without the variables that point SDL at a display or a driver.
std::vector<std::string> EnvironmentWithoutDisplay()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool drop = false;
        // rfind from position 0 can only match at the start, so this is a prefix test. The "=" in
        // each name makes it match the whole variable name: DISPLAY=:0 is dropped, DISPLAY_MODE=1
        // would stay.
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_RENDER_DRIVER="})
            drop = drop || v.rfind(name, 0) == 0;
        if (!drop)
            env.push_back(v);
    }
    return env;
}

TEST(ScreenshotTest, TheShowcaseScreenshotIsTheSamePictureWithOrWithoutADriverSet)
{
    sftest::TempDir dir;
    const std::string a = dir.File("a.png"), b = dir.File("b.png");
    // Under CTest SDL_VIDEODRIVER is dummy; the second run has no video variables and no display at all.
    const RunResult first =
        RunGame({"--scene", "10", "--screenshot", a, "--at-frame", "2", "--data-dir", dir.path()});
    // Without a successful run there may be no picture to compare, so the test ends here and shows
    // the game's output.
    ASSERT_EQ(first.status, 0) << first.output;
    const std::vector<std::string> bare = EnvironmentWithoutDisplay();
    const RunResult second =
        RunGame({"--scene", "10", "--screenshot", b, "--at-frame", "2", "--data-dir", dir.path()}, &bare);
    ASSERT_EQ(second.status, 0) << second.output;

    const auto bytesA = engine::files::ReadText(a), bytesB = engine::files::ReadText(b);
    ASSERT_TRUE(bytesA && bytesB);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PNG files, as EXPECT_EQ
    // would.
    EXPECT_TRUE(*bytesA == *bytesB) << "the same frame is the same picture";

    SDL_Surface* raw = IMG_Load(a.c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    // A PNG can load as 24-bit, palette or other layouts. RGBA32 puts the bytes in memory as r, g,
    // b, a on any host, which the pixel lookup below relies on.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, which is in bytes and may be larger than width times 4
        // because of padding.
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // The hero's HP bar (red) at the top left, the sky (blue above green) behind the skyline.
    const glm::ivec3 hp = pixel(200, 40);
    EXPECT_GT(hp.r, 180);
    EXPECT_LT(hp.g, 80);
    const glm::ivec3 sky = pixel(640, 100);
    EXPECT_GT(sky.b, sky.r);
    SDL_FreeSurface(shot);
}

TEST(ScreenshotTest, WithoutADisplayTheGameSaysSoAndPointsToHeadless)
{
    const std::vector<std::string> bare = EnvironmentWithoutDisplay();
    const RunResult r = RunGame({"--frames", "1"}, &bare);
    // Failing is not enough: the output must also name the cause and the option that gets round
    // it, so both texts are looked for.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    // And --headless still runs there.
    EXPECT_EQ(RunGame({"--headless", "--frames", "2"}, &bare).status, 0);
}

TEST(ScreenshotTest, AScreenshotThatCannotBeSavedStopsTheRunBeforeItStarts)
{
    const RunResult r = RunGame({"--scene", "2", "--screenshot", "/nonexistent-folder/x.png"});
    // The same status that an unknown scene and a bad window size give in the tests below.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("cannot write --screenshot"), std::string::npos) << r.output;
}

TEST(ScreenshotTest, TheShowcaseIsSceneTenAndRunsHeadless)
{
    sftest::TempDir dir;
    const std::string report = dir.File("r.json");
    const RunResult r = RunGame(
        {"--headless", "--scene", "10", "--frames", "5", "--data-dir", dir.path(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto json = engine::files::ReadText(report);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"scene\":10"), std::string::npos) << *json;
    // Scene 7 lies in the gap between 4 and 10, so a check against the highest number alone would
    // let it through. The message has to list the scenes that exist.
    const RunResult missing = RunGame({"--headless", "--scene", "7", "--frames", "1"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("0, 1, 2, 3, 4, 10"), std::string::npos) << missing.output;
}

TEST(ScreenshotTest, ScreenshotOptionsAreChecked)
{
    struct Case
    {
        std::vector<std::string> args;
        bool ok;
    };
    // The rules behind the cases: --at-frame needs --screenshot, frames count from 1, a screenshot
    // needs a file name and excludes --headless, and the frame must fall within --frames. Of 10
    // frames, frame 11 is refused; of 11, it is the last one and passes.
    for (const Case& c :
         {Case{{"--screenshot", "s.png"}, true}, Case{{"--screenshot", "s.png", "--at-frame", "30"}, true},
          Case{{"--at-frame", "30"}, false}, Case{{"--screenshot"}, false}, Case{{"--screenshot", ""}, false},
          Case{{"--screenshot", "s.png", "--at-frame", "0"}, false},
          Case{{"--screenshot", "s.png", "--headless"}, false},
          Case{{"--screenshot", "s.png", "--frames", "10", "--at-frame", "11"}, false},
          Case{{"--screenshot", "s.png", "--frames", "11", "--at-frame", "11"}, true}}) {
        const app::ParseResult r = app::ParseOptions(c.args);
        // An empty error means the options were accepted. The message checks the size first
        // because one case has a single argument.
        EXPECT_EQ(r.error.empty(), c.ok)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": " << r.error;
    }
    const app::ParseResult r = app::ParseOptions({"--screenshot", "s.png", "--at-frame", "30"});
    EXPECT_EQ(r.options.screenshotFile, "s.png");
    EXPECT_EQ(r.options.screenshotFrame, 30);
    // With no --at-frame the first frame is the one saved.
    EXPECT_EQ(app::ParseOptions({"--screenshot", "s.png"}).options.screenshotFrame, 1);
    for (const char* o : {"--screenshot", "--at-frame"})
        EXPECT_NE(app::UsageText().find(o), std::string::npos) << o;
}

TEST(ScreenshotTest, WindowSizesAreCheckedAndSizeTheScreenshotAndTheHeadlessScreen)
{
    struct Case
    {
        const char* value;
        bool ok;
    };
    // Both limits are inclusive: 320x240 and 7680x4320 pass, while one pixel outside in a
    // dimension fails. The remaining cases are malformed: a missing number, a third number, a
    // sign, a capital X, or nothing.
    for (const Case& c :
         {Case{"1920x1080", true}, Case{"320x240", true}, Case{"7680x4320", true}, Case{"319x240", false},
          Case{"320x239", false}, Case{"7681x4320", false}, Case{"1920", false}, Case{"1920x", false},
          Case{"x1080", false}, Case{"1920x1080x2", false}, Case{"-1920x1080", false},
          Case{"1920X1080", false}, Case{"", false}}) {
        const app::ParseResult r = app::ParseOptions({"--window-size", c.value});
        EXPECT_EQ(r.error.empty(), c.ok) << c.value << ": " << r.error;
    }
    EXPECT_EQ(app::ParseOptions({"--window-size", "2400x1080"}).options.windowSize, glm::ivec2(2400, 1080));
    // Options left untouched give the size that the first test expects of its screenshot.
    EXPECT_EQ(app::WindowSize(app::Options{}), glm::ivec2(1280, 720));
    EXPECT_NE(app::UsageText().find("--window-size"), std::string::npos);

    sftest::TempDir dir;
    // Well formed but under the minimum, so it is the range check that has to stop the game and
    // name the option.
    const RunResult bad = RunGame({"--headless", "--frames", "1", "--window-size", "100x100"});
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("--window-size"), std::string::npos) << bad.output;

    // The picture is the window, bars and all.
    const std::string shot = dir.File("s.png");
    // A square window is narrower than 4:3, so the view takes 1000x750 of it with 125 pixels of
    // bar above and below. A picture of the view alone would be 750 high and fail the size check.
    const RunResult drawn = RunGame(
        {"--scene", "1", "--screenshot", shot, "--window-size", "1000x1000", "--data-dir", dir.path()});
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(glm::ivec2(png->w, png->h), glm::ivec2(1000, 1000));
    SDL_FreeSurface(png);

    // Headless, the fight's camera sees the screen's shape: 21:9 is all street.
    const std::string report = dir.File("r.json");
    const RunResult run = RunGame({"--headless", "--scene", "3", "--frames", "3", "--window-size",
                                   "2520x1080", "--data-dir", dir.path(), "--report", report});
    ASSERT_EQ(run.status, 0) << run.output;
    // A report that cannot be read becomes empty text. Each lookup then gives 0, and the assertion
    // below fails with a message.
    const std::string json = engine::files::ReadText(report).value_or("");
    const auto number = [&](const std::string& key) {
        // Finds the first "key": in the text and skips the key, its two quotes and the colon: 9 +
        // 3 = 12 characters for halfWidth. stof stops at the first character that is not part of
        // the number, so the rest of the report does no harm.
        const std::size_t at = json.find("\"" + key + "\":");
        return at == std::string::npos ? 0.0f : std::stof(json.substr(at + key.size() + 3));
    };
    // Must come before the division: a missing key reads as 0.
    ASSERT_GT(number("halfHeight"), 0.0f) << json;
    // 2520 / 1080 and 21 / 9 are both 2.3333; the tolerance allows for rounding in the reported
    // numbers.
    EXPECT_NEAR(number("halfWidth") / number("halfHeight"), 21.0f / 9.0f, 1e-3f) << json;
}

} // namespace
