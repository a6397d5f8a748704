// The game executable: options, the engine context, the content, the loop.

#include "app/Options.h"
#include "app/Report.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/flow/GameSetting.h"

#include <chrono>
#include <cstdio>
#include <thread>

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

    engine::Engine engine;
    const std::uint64_t seed =
        opt.seed ? *opt.seed
                 : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    engine::Application::SetHeadless(opt.headless);
    if (!opt.dataDir.empty())
        engine::Application::SetPersistentDataPath(opt.dataDir);
    if (!opt.headless)
        engine::Debug::Log("No window back end in this build yet: running without a window.");

    content::RegisterAll();
    const int startScene = opt.scene.value_or(GameSetting::level_mianMenu);
    if (startScene >= engine::SceneManager::sceneCountInBuildSettings()) {
        std::fprintf(stderr, "streetfight: there is no scene %d (scenes 0 to %d)\n", startScene,
                     engine::SceneManager::sceneCountInBuildSettings() - 1);
        return 2;
    }
    engine::SceneManager::LoadScene(startScene);
    engine.ApplyPendingSceneChange();

    constexpr float kFrame = 1.0f / 60.0f;
    auto next = std::chrono::steady_clock::now();
    for (long frame = 0; !opt.frames || frame < *opt.frames; ++frame) {
        if (engine::Application::isQuitRequested())
            break;
        engine.Frame(kFrame);
        if (!opt.headless) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }

    if (!opt.reportFile.empty()) {
        std::string error;
        if (!app::WriteReport(opt.reportFile, app::RunInfo{seed}, &error)) {
            std::fprintf(stderr, "streetfight: cannot write the report: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
