/*
 * Turns the command line into an Options value, and can ask the file system whether the paths a
 * run will write are writable. ParseOptions goes through the arguments once; each branch fetches
 * and checks its own value, and the first bad one ends the parse. Rules that tie options together
 * wait until the loop is over, so they hold whatever order the options come in. Errors come back
 * as text in ParseResult::error. Parsing looks only at the strings and does not call
 * CheckOutputPaths, so the caller has to make both calls.
 */
#include "app/Options.h"

#include "engine/data/Files.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace app {
namespace {

// Stages 0..5: the six bosses 2001..2006.
constexpr int kLastStage = 5;

// The whole text must be the number: from_chars skips no spaces and takes no plus sign, and the
// test of p against end refuses "12x". Empty text, a number too big for T, and "-5" for an
// unsigned T come back as an error code. Both limits are inclusive, and out keeps its old value on
// failure.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || value < min || value > max)
        return false;
    out = value;
    return true;
}

// UsageText spells both numbers out by hand, and the --speed message repeats the 8, so a change
// here needs the same change there.
constexpr int kLobbyScene = 4;
constexpr float kMaxSpeed = 8.0f;

// Four numbers from 0 to 255 with dots between them.
bool IsIpv4(const std::string& text)
{
    int parts = 0;
    std::size_t at = 0;
    // The test is <= so that an empty part after a last dot is still seen: in "1.2.3." the last
    // dot is at 5, at becomes 6, the size, and the empty part is refused. With no dot left, at
    // ends one past the size and the loop stops.
    while (at <= text.size()) {
        const std::size_t dot = std::min(text.find('.', at), text.size());
        const std::string part = text.substr(at, dot - at);
        int n = 0;
        if (part.empty() || part.size() > 3 || !ParseNumber<int>(part, n, 0, 255))
            return false;
        ++parts;
        at = dot + 1;
    }
    // Good parts alone are not enough: "10.0.1" gets here with three.
    return parts == 4;
}

// "WxH" with both in range, such as 1920x1080.
bool ParseSize(const std::string& text, glm::ivec2& out)
{
    // Splits at the first x, so "800x600x2" leaves "600x2" for the height, which ParseNumber
    // refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // A local value, so that a good width with a bad height leaves out unchanged.
    glm::ivec2 size{0};
    if (!ParseNumber<int>(text.substr(0, x), size.x, kMinWindowSize.x, kMaxWindowSize.x) ||
        !ParseNumber<int>(text.substr(x + 1), size.y, kMinWindowSize.y, kMaxWindowSize.y))
        return false;
    out = size;
    return true;
}

} // namespace

// The default is filled in here and not while parsing, so Options still tells whether a size was
// given.
glm::ivec2 WindowSize(const Options& options) { return options.windowSize.value_or(glm::ivec2{1280, 720}); }

// The limits and defaults below are typed in, not built from the constants. The stage range, the
// window sizes, the top speed and the default size of WindowSize have copies here that must change
// with them.
std::string UsageText()
{
    return "Usage: streetfight [options]\n"
           "\n"
           "A side-view street-fighting game.\n"
           "\n"
           "Options:\n"
           "  --headless        no window and no sound; runs as fast as it can, each frame 1/60 s\n"
           "  --frames N        stop after N frames\n"
           "  --seed N          seed of the random source (default: from the clock)\n"
           "  --data-dir DIR    keep the saved data files in DIR\n"
           "                    (default: $XDG_DATA_HOME/streetfight or ~/.local/share/streetfight)\n"
           "  --scene N         start in scene N: 0 main menu, 1 stage selection, 2 loading,\n"
           "                    3 fight, 4 lobby (default 0); developer scenes: 10 showcase,\n"
           "                    11 cast, 12 stages, 13 interface, 14 and 15 the controls\n"
           "                    editor over the main menu and over a paused fight\n"
           "  --stage N         the boss to fight: stage 0 (the street thug) to 5 (the crime boss)\n"
           "  --autoplay        a built-in player plays from the main menu: it fights each boss,\n"
           "                    goes back to the stage selection and buys the next boss when it can\n"
           "  --report FILE     write a JSON report of the run to FILE when it ends\n"
           "  --screenshot FILE save frame N (see --at-frame) as a PNG picture and exit;\n"
           "                    frames are a fixed 1/60 s, and no display is needed\n"
           "  --at-frame N      the frame --screenshot saves, from 1 (default 1)\n"
           "  --window-size WxH the window's size in pixels, from 320x240 to 7680x4320 (default\n"
           "                    1280x720); also the screen of --headless and the picture of\n"
           "                    --screenshot. 4:3 to 21:9 fill it; other shapes show bars\n"
           "\n"
           "Versus play (two copies of the game on one local network):\n"
           "  --versus host|join   start in the lobby and press Host or Join\n"
           "  --join-address ADDR  with --versus join: join the host at ADDR without listening\n"
           "                       for its broadcast\n"
           "  --port N             the port the host listens on (default 7777)\n"
           "  --discovery-port N   the port of the host's broadcasts (default 47777)\n"
           "  --discovery-address ADDR\n"
           "                       where the host broadcasts (default: the environment variable\n"
           "                       STREETFIGHT_DISCOVERY_ADDRESS, else the local network's\n"
           "                       broadcast address)\n"
           "  --speed X            with --versus and --headless or --screenshot: run X times\n"
           "                       real time, from 1 to 8 (default 1)\n"
           "  --leave-round N      with --versus and --autoplay: the built-in player leaves the\n"
           "                       match from the pause menu a few seconds into round N\n"
           "  --help            show this text\n";
}

// Expects the arguments without the program's name, since the first element is already read as an
// option. Names are compared whole, so "--frames=5" is an unknown option. A repeated option keeps
// its last value. After an error the options read so far stay in the result, so the caller has to
// look at error before using them.
ParseResult ParseOptions(const std::vector<std::string>& args)
{
    ParseResult r;
    Options& o = r.options;
    // These two flags are needed because screenshotFrame and speed start at 1: by its value alone,
    // "--at-frame 1" could not be told from no option.
    bool atFrameGiven = false;
    bool speedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so the loop does not read it as an option. The reference a stays on the option's own
        // element, so messages can still name it afterwards.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v))
                return r;
            // Zero is accepted: frames then holds 0, which is not the same as being unset.
            if (!ParseNumber<long>(v, n, 0, std::numeric_limits<long>::max())) {
                r.error = "--frames needs a whole number of frames, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v))
                return r;
            if (!ParseNumber<std::uint64_t>(v, n, 0, std::numeric_limits<std::uint64_t>::max())) {
                r.error = "--seed needs a whole number, not '" + v + "'";
                return r;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(v))
                return r;
            // An empty string in Options means that the option was not given, so an empty value
            // would be dropped without a word. --report and --screenshot refuse one for the same
            // reason.
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--scene") {
            int n = 0;
            if (!value(v))
                return r;
            // Only a rough range; whether a scene with that number exists is not checked here.
            if (!ParseNumber<int>(v, n, 0, 1000)) {
                r.error = "--scene needs a scene number, not '" + v + "'";
                return r;
            }
            o.scene = n;
        } else if (a == "--stage") {
            int n = 0;
            if (!value(v))
                return r;
            if (!ParseNumber<int>(v, n, 0, kLastStage)) {
                r.error = "--stage needs a stage number from 0 to " + std::to_string(kLastStage) + ", not '" +
                          v + "'";
                return r;
            }
            o.stage = n;
        } else if (a == "--report") {
            if (!value(v))
                return r;
            if (v.empty()) {
                r.error = "--report needs a file name";
                return r;
            }
            o.reportFile = v;
        } else if (a == "--screenshot") {
            if (!value(v))
                return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshotFile = v;
        } else if (a == "--at-frame") {
            long n = 0;
            if (!value(v))
                return r;
            if (!ParseNumber<long>(v, n, 1, std::numeric_limits<long>::max())) {
                r.error = "--at-frame needs a frame number from 1, not '" + v + "'";
                return r;
            }
            o.screenshotFrame = n;
            atFrameGiven = true;
        } else if (a == "--window-size") {
            if (!value(v))
                return r;
            glm::ivec2 size{0};
            if (!ParseSize(v, size)) {
                r.error = "--window-size needs a width and a height in pixels such as 1920x1080, from " +
                          std::to_string(kMinWindowSize.x) + "x" + std::to_string(kMinWindowSize.y) + " to " +
                          std::to_string(kMaxWindowSize.x) + "x" + std::to_string(kMaxWindowSize.y) +
                          ", not '" + v + "'";
                return r;
            }
            o.windowSize = size;
        } else if (a == "--versus") {
            if (!value(v))
                return r;
            if (v == "host") {
                o.versus = VersusStart::Host;
            } else if (v == "join") {
                o.versus = VersusStart::Join;
            } else {
                r.error = "--versus takes host or join, not '" + v + "'";
                return r;
            }
        } else if (a == "--join-address" || a == "--discovery-address") {
            if (!value(v))
                return r;
            // Only dotted numbers pass: "localhost" is refused, being a single part longer than
            // three characters.
            if (!IsIpv4(v)) {
                r.error = a + " needs an IPv4 address such as 127.0.0.1, not '" + v + "'";
                return r;
            }
            (a == "--join-address" ? o.joinAddress : o.discoveryAddress) = v;
        } else if (a == "--port" || a == "--discovery-port") {
            int n = 0;
            if (!value(v))
                return r;
            // Port 0 is refused because sockets take it as "let the system choose", and the other
            // side could not know the choice.
            if (!ParseNumber<int>(v, n, 1, 65535)) {
                r.error = a + " needs a port from 1 to 65535, not '" + v + "'";
                return r;
            }
            (a == "--port" ? o.port : o.discoveryPort) = n;
        } else if (a == "--leave-round") {
            int n = 0;
            if (!value(v))
                return r;
            if (!ParseNumber<int>(v, n, 1, 99)) {
                r.error = "--leave-round needs a round number from 1, not '" + v + "'";
                return r;
            }
            o.leaveRound = n;
        } else if (a == "--speed") {
            if (!value(v))
                return r;
            char* end = nullptr;
            const float x = std::strtof(v.c_str(), &end);
            // strtof stops at the first character it cannot use, so end must be at the end of the
            // text, which refuses "2x". The range test is a negated "inside" because strtof also
            // reads "nan": both comparisons are then false and the value is refused, while x < 1
            // || x > 8 would let it through.
            if (v.empty() || end != v.c_str() + v.size() || !(x >= 1.0f && x <= kMaxSpeed)) {
                r.error = "--speed needs a number from 1 to 8, not '" + v + "'";
                return r;
            }
            o.speed = x;
            speedGiven = true;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // The rules between options; only the first broken one is reported. The saved frame must be
    // reached: --frames 5 with --at-frame 10 fails, 10 with 10 passes, and --frames 0 fails
    // against the default frame 1. --speed wants a versus run that is headless or takes a
    // screenshot, and --versus allows --scene only when it names the lobby.
    if (atFrameGiven && o.screenshotFile.empty())
        r.error = "--at-frame goes with --screenshot FILE";
    else if (!o.screenshotFile.empty() && o.headless)
        r.error = "--screenshot draws the frame, so it cannot go with --headless";
    else if (!o.screenshotFile.empty() && o.frames && *o.frames < o.screenshotFrame)
        r.error = "--frames " + std::to_string(*o.frames) + " ends the run before --at-frame " +
                  std::to_string(o.screenshotFrame);
    else if (!o.joinAddress.empty() && o.versus != VersusStart::Join)
        r.error = "--join-address goes with --versus join";
    else if (speedGiven && (o.versus == VersusStart::None || (!o.headless && o.screenshotFile.empty())))
        r.error = "--speed goes with --versus and --headless or --screenshot";
    else if (o.leaveRound && (o.versus == VersusStart::None || !o.autoplay))
        r.error = "--leave-round goes with --versus and --autoplay";
    else if (o.versus != VersusStart::None && o.scene && *o.scene != kLobbyScene)
        r.error = "--versus starts in the lobby (scene " + std::to_string(kLobbyScene) + ")";
    return r;
}

std::string CheckOutputPaths(const Options& o)
{
    // The pairs hold references to the strings in o, not copies. The first unwritable path ends
    // the check, so later ones go unmentioned until it is put right.
    for (const auto& [option, path] : {std::pair<const char*, const std::string&>{"--report", o.reportFile},
                                       {"--screenshot", o.screenshotFile}}) {
        if (path.empty())
            continue;
        if (const std::string why = engine::files::WhyNotWritable(path); !why.empty())
            return std::string(option) + " " + path + ": " + why;
    }
    // Only a folder named with --data-dir is checked, not the platform's default one.
    if (!o.dataDir.empty())
        if (const std::string why = engine::files::WhyNotWritableFolder(o.dataDir); !why.empty())
            return "--data-dir " + o.dataDir + ": " + why;
    return {};
}

} // namespace app
