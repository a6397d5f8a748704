// The game executable: options, the engine context and its back ends, the
// content, the loop.

#include "app/Backends.h"
#include "app/FrameClock.h"
#include "app/Options.h"
#include "app/Report.h"
#include "content/Content.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/diagnostics/AutoPlayer.h"
#include "game/diagnostics/VersusLauncher.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UISaveNotice.h"
#include "game/versus/VersusSettings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// "0, 1, 2, 3, 4, 10": the build indices there are.
std::string SceneList()
{
    std::string out;
    for (int i = 0; i <= 1000; ++i)
        if (engine::SceneManager::HasScene(i))
            out += (out.empty() ? "" : ", ") + std::to_string(i);
    return out;
}

void ApplyVersusOptions(const app::Options& opt)
{
    VersusSettings::start = opt.versus == app::VersusStart::Host   ? VersusSettings::Start::Host
                            : opt.versus == app::VersusStart::Join ? VersusSettings::Start::Join
                                                                   : VersusSettings::Start::None;
    VersusSettings::joinAddress = opt.joinAddress;
    if (opt.port)
        VersusSettings::gamePort = *opt.port;
    if (opt.discoveryPort)
        VersusSettings::discoveryPort = *opt.discoveryPort;
    VersusSettings::discoveryAddress = opt.discoveryAddress;
    if (opt.versus != app::VersusStart::None) {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        VersusLauncher::Create();
    }
}

// The built-in player's skill: a practised player, who gets through the ladder
// in a few fights a boss.
constexpr float kAutoplaySkill = 0.8f;

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "streetfight: %s\nTry 'streetfight --help'.\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& opt = parsed.options;
    if (opt.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (const std::string why = app::CheckOutputPaths(opt); !why.empty()) {
        std::fprintf(stderr, "streetfight: cannot write %s\n", why.c_str());
        return 2;
    }
    const bool screenshot = !opt.screenshotFile.empty();

    engine::Engine engine;
    // A screenshot is the same picture every time unless a seed says otherwise.
    const std::uint64_t seed =
        opt.seed ? *opt.seed
        : screenshot
            ? 1
            : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    engine::Application::SetHeadless(opt.headless);
#if defined(STREETFIGHT_DEVELOPER_BUILD)
    engine::Application::SetDeveloperBuild(true);
#endif
    if (!opt.dataDir.empty())
        engine::Application::SetPersistentDataPath(opt.dataDir);

    app::Backends backends;
    std::string error;
    if (!app::AddSystems(engine, opt, backends, &error)) {
        std::fprintf(stderr, "streetfight: %s\n", error.c_str());
        return 1;
    }

    content::RegisterAll();
    // Tells the player, on whatever screen is up, when their save was mended or not saved.
    UISaveNotice::Create();
    if (opt.stage)
        GameSetting::playId = *opt.stage;
    if (opt.autoplay)
        AutoPlayer::Create(kAutoplaySkill, seed)->leaveRound = opt.leaveRound.value_or(0);
    ApplyVersusOptions(opt);
    const bool versus = opt.versus != app::VersusStart::None;
    const int startScene =
        opt.scene.value_or(versus ? GameSetting::level_lobby : GameSetting::level_mianMenu);
    if (!engine::SceneManager::HasScene(startScene)) {
        std::fprintf(stderr, "streetfight: there is no scene %d (scenes: %s)\n", startScene,
                     SceneList().c_str());
        return 2;
    }
    engine::SceneManager::LoadScene(startScene);
    engine.ApplyPendingSceneChange();

    // Headless runs and screenshots step fixed frames as fast as they can; a window keeps real time.
    constexpr float kFrame = 1.0f / 60.0f;
    const bool fixedFrames = opt.headless || screenshot;
    const bool displayPaces =
        backends.window && backends.window->vsync() && std::abs(backends.window->refreshRate() - 60) <= 1;
    app::FrameClock clock(displayPaces);
    // Two devices share the wall clock: a versus run steps fixed frames at
    // `speed` times real time instead of as fast as it can.
    const bool pacedFrames = fixedFrames && versus;
    const auto pacingStart = std::chrono::steady_clock::now();
    const double frameSeconds = 1.0 / (60.0 * opt.speed);
    bool shotTaken = false;
    // Only the frame it saves is drawn: a large picture costs a fraction of a second a frame.
    if (screenshot)
        backends.render->SetPresenting(false);
    for (long frame = 1; !opt.frames || frame <= *opt.frames; ++frame) {
        if (engine::Application::isQuitRequested())
            break;
        const bool shootNow = screenshot && frame == opt.screenshotFrame;
        if (shootNow)
            backends.render->CaptureNextFrame();
        engine.Frame(fixedFrames ? kFrame : clock.Tick());
        if (shootNow) {
            const auto& shot = backends.render->capture();
            if (!shot || !shot->SavePng(opt.screenshotFile, &error)) {
                std::fprintf(stderr, "streetfight: cannot save the screenshot to %s: %s\n",
                             opt.screenshotFile.c_str(),
                             shot ? error.c_str() : "the frame could not be read");
                return 1;
            }
            shotTaken = true;
            break;
        }
        if (!fixedFrames)
            clock.Wait();
        else if (pacedFrames)
            std::this_thread::sleep_until(pacingStart +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(frame * frameSeconds)));
    }
    if (screenshot && !shotTaken) {
        std::fprintf(stderr, "streetfight: the run ended before frame %ld; no screenshot was saved\n",
                     opt.screenshotFrame);
        return 1;
    }

    if (!opt.reportFile.empty()) {
        if (!app::WriteReport(opt.reportFile, app::RunInfo{seed}, &error)) {
            std::fprintf(stderr, "streetfight: cannot write the report: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
