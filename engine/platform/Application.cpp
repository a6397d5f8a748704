/*
 * Reads and changes the application state owned by the current engine, so the flags and the data
 * path belong to that engine, not to the process. Quitting just raises a flag here, which whoever
 * runs the loop has to poll.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"

#include <cstdlib>

namespace engine {

static ApplicationState& App() { return Engine::Current().application(); }

void Application::Quit() { App().quitRequested = true; }
bool Application::isQuitRequested() { return App().quitRequested; }

RuntimePlatform Application::platform()
{
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isMobilePlatform() { return platform() == RuntimePlatform::Android; }

std::string Application::DefaultDataPath()
{
    // A relative value such as "data" is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/streetfight";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/streetfight";
    return "./streetfight-data";
}

const std::string& Application::persistentDataPath()
{
    ApplicationState& a = App();
    // Worked out on first use and then kept, so later changes to the environment have no effect.
    // Setting an empty path brings the default back.
    if (a.persistentDataPath.empty())
        a.persistentDataPath = DefaultDataPath();
    return a.persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path)
{
    // "/saves//" becomes "/saves", while a lone "/" stays, as the root must not turn into an empty
    // path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    App().persistentDataPath = std::move(path);
}

bool Application::isDeveloperBuild() { return App().developerBuild; }
void Application::SetDeveloperBuild(bool on) { App().developerBuild = on; }
bool Application::isHeadless() { return App().headless; }
void Application::SetHeadless(bool headless) { App().headless = headless; }
bool Application::isInBackground() { return App().inBackground; }
void Application::SetInBackground(bool background) { App().inBackground = background; }

} // namespace engine
