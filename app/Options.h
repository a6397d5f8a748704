#pragma once
// The command line of the game executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options
{
    bool headless = false;
    std::optional<long> frames; // stop after this many frames
    std::optional<std::uint64_t> seed;
    std::string dataDir;        // empty: the platform's data folder
    std::optional<int> scene;   // start scene; default the main menu
    std::optional<int> stage;   // the chosen boss stage, 0..5 (GameSetting::playId)
    std::string reportFile;     // write the run's report here at exit
    std::string screenshotFile; // save frame screenshotFrame here as a PNG, then exit
    long screenshotFrame = 1;   // the frame --screenshot saves, counted from 1
    bool autoplay = false;      // the built-in player plays the game
    bool help = false;
};

struct ParseResult
{
    Options options;
    std::string error; // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

} // namespace app
