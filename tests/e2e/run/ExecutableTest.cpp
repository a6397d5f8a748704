// The game executable, run as a player or a script would run it.

#include "engine/data/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using sftest::RunGame;
using sftest::RunResult;

// Started in scene 2, the run must finish loading and switch to scene 0 within its 200 frames,
// because the report names the scene the run ends in and not the one it was started with.
TEST(ExecutableTest, LoadingSceneRunsToItsSwitchAndIsReported)
{
    sftest::TempDir dir;
    const std::string report = dir.File("r.json");
    const RunResult r = RunGame({"--headless", "--scene", "2", "--frames", "200", "--seed", "3", "--data-dir",
                                 dir.path(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    auto json = engine::files::ReadText(report);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"scene\":0"), std::string::npos) << *json; // the loading scene went on to the menu
    EXPECT_NE(json->find("\"frame\":200"), std::string::npos) << *json;
    EXPECT_NE(json->find("\"seed\":3"), std::string::npos) << *json;
    // 200 frames of 1/60 s make 3.3333... s. The text has no closing character after the digits,
    // so a report printing more of them still matches.
    EXPECT_NE(json->find("\"time\":3.33333"), std::string::npos) << *json;
}

// The report is searched as plain text with no spaces, so each piece fixes both the spelling and
// the order of the fields inside it. The pieces are looked for separately, so their order among
// themselves is not checked.
TEST(ExecutableTest, TheFightSceneReportsTheMatchAndTheFighters)
{
    sftest::TempDir dir;
    const std::string report = dir.File("r.json");
    const RunResult r = RunGame({"--headless", "--scene", "3", "--frames", "300", "--seed", "5", "--data-dir",
                                 dir.path(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    auto json = engine::files::ReadText(report);
    ASSERT_TRUE(json);
    // Five seconds in, the intro is over and the fight is on (the boss is at the hero already).
    for (const char* part : {"\"scene\":3", "\"match\":{\"isGame\":true,\"result\":\"None\"",
                             "\"currentGetCoin\":0", "\"fighters\":[{\"id\":5001,",
                             "\"startHP\":1000,\"startMP\":100,", "{\"id\":2001,", "\"combo\":{\"current\":"})
        EXPECT_NE(json->find(part), std::string::npos) << part << " in " << *json;
    // The purse was read: the data folder has its copy.
    EXPECT_TRUE(engine::files::FileExists(dir.File("Data.xml")));
}

// The number after "key": at or after `from` in a report.
double NumberAfter(const std::string& json, const std::string& key, std::size_t from = 0)
{
    // The search text is the key with two quotes and a colon, hence size + 3 to step over it: for
    // "x" that is 4 characters. The first match at or after `from` wins, so callers pass the
    // offset of the object they mean.
    const std::size_t at = json.find("\"" + key + "\":", from);
    // A key that is not found gives NAN, which fails every near, greater or less check made on it,
    // so an absent figure cannot pass as a real one. A `from` of npos finds nothing either and
    // ends the same way.
    return at == std::string::npos ? NAN : std::stod(json.substr(at + key.size() + 3));
}

// The fight the issue found the hero off screen in: the thug has knocked the
// idle hero to the street's left end (x = -4) by frame 1500. The camera's view
// holds both fighters.
TEST(ExecutableTest, TheFightSceneReportsTheCameraWithBothFightersInIt)
{
    sftest::TempDir dir;
    const std::string report = dir.File("r.json");
    const RunResult r = RunGame({"--headless", "--scene", "3", "--stage", "0", "--seed", "3", "--frames",
                                 "1500", "--data-dir", dir.path(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    auto json = engine::files::ReadText(report);
    ASSERT_TRUE(json);
    // Fighters have an "x" too, so the camera's figures are read from where its own object begins.
    const std::size_t camera = json->find("\"camera\":{");
    ASSERT_NE(camera, std::string::npos) << *json;
    const double x = NumberAfter(*json, "x", camera);
    const double halfWidth = NumberAfter(*json, "halfWidth", camera);
    EXPECT_NEAR(NumberAfter(*json, "y", camera), -0.4, 1e-4);
    // The view is 16:9, so a half height of 4.5 would need a half width of 8. The tolerance leaves
    // room for the rounding of printed figures.
    EXPECT_NEAR(halfWidth, NumberAfter(*json, "halfHeight", camera) * 16.0 / 9.0, 1e-3);
    const std::size_t fighters = json->find("\"fighters\":[");
    ASSERT_NE(fighters, std::string::npos);
    // The first "x" after the list opens belongs to the first fighter listed, which is taken as
    // the hero; the boss is found by its id.
    const double hero = NumberAfter(*json, "x", fighters);
    const double boss = NumberAfter(*json, "x", json->find("\"id\":2001", fighters));
    EXPECT_DOUBLE_EQ(hero, -4.0) << "the scene the fault was seen in";
    // Each fighter needs half a unit of view on either side: for the hero at -4 the left edge must
    // lie below -4.5 and the right edge above -3.5.
    for (const double f : {hero, boss}) {
        EXPECT_GT(f - 0.5, x - halfWidth) << *json;
        EXPECT_LT(f + 0.5, x + halfWidth) << *json;
    }
}

// The game's trace lines ("StartTime" as each match's clock starts, "getUp"
// for a fighter killed lying down) stay in the log at the debug level: a
// normal run prints none of them; STREETFIGHT_DEBUG_LOG=1 prints them.
TEST(ExecutableTest, ANormalRunPrintsNoTraceLines)
{
    sftest::TempDir dir;
    // The data folder has to stay the last argument, because the second run swaps it through
    // back().
    const std::vector<std::string> args{"--headless", "--autoplay", "--seed",     "3",
                                        "--frames",   "6000",       "--data-dir", dir.path()};
    const RunResult quiet = RunGame(args);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("StartTime"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("getUp"), std::string::npos) << quiet.output;

    // The traced run gets a copy of this process's whole environment plus the one variable, so
    // nothing else differs between the two. The environ array ends with a null pointer, which
    // stops the loop.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back("STREETFIGHT_DEBUG_LOG=1");
    // The second run needs an empty folder of its own: on the first one's saves it would carry on
    // from there and not play the same fights.
    sftest::TempDir again;
    std::vector<std::string> sameRun = args;
    sameRun.back() = again.path();
    const RunResult traced = RunGame(sameRun, &env);
    ASSERT_EQ(traced.status, 0) << traced.output;
    // With the same seed and arguments, finding both lines here shows that the quiet run reached
    // these moments too and merely kept silent about them.
    EXPECT_NE(traced.output.find("[Debug] StartTime"), std::string::npos) << traced.output;
    EXPECT_NE(traced.output.find("[Debug] getUp"), std::string::npos) << traced.output;
}

TEST(ExecutableTest, TheFightSceneTakesItsPicture)
{
    sftest::TempDir dir;
    const std::string shot = dir.File("shot.png");
    // No --frames is given, so the run has to end by itself once the picture of frame 120 is
    // taken.
    const RunResult r =
        RunGame({"--scene", "3", "--screenshot", shot, "--at-frame", "120", "--data-dir", dir.path()});
    ASSERT_EQ(r.status, 0) << r.output;
    auto bytes = engine::files::ReadText(shot);
    ASSERT_TRUE(bytes);
    // Every PNG file opens with these eight bytes.
    EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(bytes->size(), 10000u) << "a stage and two fighters, not a blank frame";
}

// The first five are wrong as text: an unknown option, an absent value, a word for a number, a
// negative scene, and digits with a letter after them. The last parses well but names a scene that
// does not exist.
TEST(ExecutableTest, BadCommandLinesExitWithStatusTwo)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                                 {"--frames"},
                                                 {"--frames", "ten"},
                                                 {"--scene", "-1"},
                                                 {"--seed", "1x"},
                                                 {"--headless", "--scene", "99", "--frames", "1"}}) {
        const RunResult r = RunGame(args);
        EXPECT_EQ(r.status, 2) << args[0] << ": " << r.output;
        EXPECT_FALSE(r.output.empty());
    }
}

TEST(ExecutableTest, OutputPathsThatCannotBeWrittenStopTheRunAtItsStart)
{
    // Once such a run went to its end and failed there, or wrote over a device.
    sftest::TempDir dir;
    // A regular file, used first where a folder is needed and at the end as a report to be
    // replaced. The `data` folder is only named, not created, so that its appearance would betray
    // a run that had started.
    ASSERT_TRUE(engine::files::WriteTextAtomic(dir.File("plain"), "x"));
    const std::string data = dir.File("data");
    struct Case
    {
        // `why` is a part of the expected message, not the whole of it.
        std::vector<std::string> args;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--report", "/dev/full"}, "--report /dev/full: it is not a regular file"},
        {{"--scene", "10", "--screenshot", "/dev/full"}, "--screenshot /dev/full: it is not a regular file"},
        {{"--headless", "--report", dir.path()}, "it is a folder"},
        {{"--headless", "--report", dir.File("missing/r.json")}, "does not exist"},
        {{"--headless", "--data-dir", dir.File("plain")}, "--data-dir"},
        {{"--headless", "--data-dir", "/dev/null/saves"}, "--data-dir"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        for (const char* more : {"--frames", "30"})
            args.push_back(more);
        // Cases about the data folder bring their own; the others get `data`, which must still not
        // exist after the refusal.
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
            args.insert(args.end(), {"--data-dir", data});
        const RunResult r = RunGame(args);
        EXPECT_EQ(r.status, 2) << c.why << ": " << r.output;
        EXPECT_NE(r.output.find("streetfight: cannot write"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
        EXPECT_FALSE(engine::files::FolderExists(data)) << "nothing ran";
    }

    // A regular file is replaced, whole.
    const RunResult r =
        RunGame({"--headless", "--frames", "2", "--data-dir", data, "--report", dir.File("plain")});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(engine::files::ReadText(dir.File("plain"))->find("\"frame\":2"), std::string::npos);
}

TEST(ExecutableTest, AMendedSaveIsToldAndReported)
{
    sftest::TempDir dir;
    // The record is damaged twice over: the root element is never closed and the coin is not a
    // number.
    ASSERT_TRUE(engine::files::WriteTextAtomic(dir.File("Data.xml"), "<Infos><Info coin=\"x\"/>"));
    const std::string report = dir.File("r.json");
    const RunResult r = RunGame(
        {"--headless", "--scene", "1", "--frames", "30", "--data-dir", dir.path(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto json = engine::files::ReadText(report).value_or("");
    // The brackets are part of the searched text, so this must be the only notice.
    EXPECT_NE(json.find(R"("notices":["Your save was damaged and has been mended. Lost: your coins."])"),
              std::string::npos)
        << json;
    // The lost purse is replaced by one of 100 coins, and the damaged file is kept beside it under
    // the .bad name.
    EXPECT_NE(json.find(R"("coins":100)"), std::string::npos) << json;
    EXPECT_TRUE(engine::files::FileExists(dir.File("Data.xml.bad")));
}

// Asking for help counts as success, status 0, unlike the 2 of a bad command line.
TEST(ExecutableTest, HelpListsTheOptions)
{
    const RunResult r = RunGame({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* o : {"--headless", "--frames", "--seed", "--data-dir", "--scene", "--report"})
        EXPECT_NE(r.output.find(o), std::string::npos) << o;
}

} // namespace
