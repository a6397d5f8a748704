/*
 * Runs the game inside the benchmark executable and, for figures that need a cold start, runs that
 * executable again as a child process. A BenchGame sets process-wide state first (environment, log
 * echo, game settings, data path), then adds the systems and registers the content. Probes put
 * themselves in a name table during static initialisation. RunProbe starts the child with --probe
 * and a name, RunProbeFromCommandLine finds the name in the child's table and prints the seconds,
 * and the parent reads them back through a pipe.
 */
#include "bench/BenchGame.h"

#include "app/Options.h"
#include "bench/balance/PilotedFight.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/flow/GameSetting.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

// The pilot of the frame budget: a practised player, the autoplay's skill.
constexpr float kPilotSkill = 0.8f;
constexpr std::uint64_t kSeed = 1;

app::Options OptionsFor(Drawing drawing)
{
    app::Options options;
    options.headless = drawing == Drawing::Headless;
    // Drawn as a screenshot is: a hidden window, the software renderer, no sound.
    if (drawing == Drawing::Software)
        options.screenshotFile = "bench.png";
    return options;
}

// mkdtemp writes the unique name over the X's in place, so the path must be a modifiable string;
// the result is empty when no folder could be made.
std::string MakeDataDir()
{
    std::string path = (std::filesystem::temp_directory_path() / "streetfight-bench-XXXXXX").string();
    return mkdtemp(path.data()) ? path : std::string();
}

// A local static is built on first use, so the table exists even when another source file's
// ProbeRegistration is constructed before this file's own statics.
std::map<std::string, ProbeFunction>& Probes()
{
    static std::map<std::string, ProbeFunction> probes;
    return probes;
}

} // namespace

BenchGame::BenchGame(Drawing drawing) : m_dataDir(MakeDataDir())
{
    // A hidden window needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 in both calls keeps a value that is already in the environment.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Debug::SetEcho(false);
    GameSetting::ResetDefaults();
    engine::Application::SetHeadless(drawing == Drawing::Headless);
    engine::Application::SetPersistentDataPath(m_dataDir);
    std::string error;
    if (!app::AddSystems(m_engine, OptionsFor(drawing), m_backends, &error)) {
        std::fprintf(stderr, "sf_bench: %s\n", error.c_str());
        std::exit(1);
    }
    content::RegisterAll();
}

BenchGame::~BenchGame()
{
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

void BenchGame::Load(int buildIndex)
{
    engine::SceneManager::LoadScene(buildIndex);
    m_engine.ApplyPendingSceneChange();
    m_frame = 0;
}

void BenchGame::StartPilotedFight(int stage, int frames)
{
    pilotfight::StartFight(m_engine, stage, kPilotSkill, kSeed);
    m_frame = 0;
    // Frames adds to the counter, so the reset comes first: after a start with 299 frames, frame()
    // is 299.
    Frames(frames);
}

void BenchGame::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        m_engine.Frame(kFrame);
    m_frame += n;
}

ProbeRegistration::ProbeRegistration(const char* name, ProbeFunction probe) { Probes()[name] = probe; }

double RunProbe(const std::string& name)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string flag = "--probe";
    std::string probe = name;
    char* argv[] = {const_cast<char*>(self.c_str()), flag.data(), probe.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end, or the read below would never see the end of the
    // output.
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n = 0;
    // Reading to the end before waitpid keeps a child with much output from blocking on a full
    // pipe while the parent waits for it.
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty())
        return -1;
    // The figure is the last line.
    const std::size_t end = out.find_last_not_of('\n');
    // For "ok\n0.5\n", end is 5 (the last digit) and start is 2, so parsing begins at index 3 and
    // gives 0.5.
    const std::size_t start = out.find_last_of('\n', end);
    return std::strtod(out.c_str() + (start == std::string::npos ? 0 : start + 1), nullptr);
}

void MeasureByProbe(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        const double seconds = RunProbe(name);
        if (seconds < 0) {
            state.SkipWithError("the probe failed");
            return;
        }
        // This time counts only for benchmarks registered with UseManualTime.
        state.SetIterationTime(seconds);
    }
}

bool RunProbeFromCommandLine(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--probe")
        return false;
    const auto it = Probes().find(argv[2]);
    if (it == Probes().end()) {
        std::fprintf(stderr, "sf_bench: no probe %s\n", argv[2]);
        std::exit(2);
    }
    // Printed after the probe has returned, so it is the last line. A probe that returns -1 still
    // exits normally, and RunProbe passes the negative figure on as a failure.
    std::printf("%.9f\n", it->second());
    std::fflush(stdout);
    return true;
}

} // namespace bench
