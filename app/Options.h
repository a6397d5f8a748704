#pragma once
// The command line of the game executable.

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Which button of the lobby a versus run presses at its start.
enum class VersusStart
{
    None,
    Host,
    Join,
};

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
    // The window's size in pixels (a headless run's screen, a screenshot's picture).
    std::optional<glm::ivec2> windowSize;
    bool autoplay = false; // the built-in player plays the game
    // Versus: the run starts in the lobby and presses Host or Join.
    VersusStart versus = VersusStart::None;
    std::string joinAddress;          // join this address instead of listening for a host
    std::optional<int> port;          // the host's game port
    std::optional<int> discoveryPort; // the port of the discovery broadcasts
    std::string discoveryAddress;     // where the host broadcasts
    float speed = 1.0f;               // a versus run without a window paces its frames at speed x 60 a second
    std::optional<int> leaveRound;    // --autoplay in versus: leave from the pause menu in this round
    bool help = false;
};

struct ParseResult
{
    Options options;
    std::string error; // empty when the command line is good
};

// The sizes --window-size takes, in pixels.
inline constexpr glm::ivec2 kMinWindowSize{320, 240};
inline constexpr glm::ivec2 kMaxWindowSize{7680, 4320};
// The window's size at start: 1280 x 720 unless the command line says.
glm::ivec2 WindowSize(const Options& options);

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// Why one of the paths the run will write cannot be written ("--report
// /dev/full: it is not a regular file"), or empty. Checked at the start, so
// that a run never ends in a write that was bound to fail.
std::string CheckOutputPaths(const Options& options);

} // namespace app
