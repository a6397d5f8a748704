#pragma once
// The application around the game: quitting, which platform we are on, and
// the writable data folder.

#include <string>

namespace engine {

enum class RuntimePlatform
{
    LinuxPlayer,
    Android,
};

class Application
{
public:
    static void Quit();
    static bool isQuitRequested();
    static RuntimePlatform platform();
    static bool isMobilePlatform();

    // Writable per-user folder: $XDG_DATA_HOME/streetfight, else
    // ~/.local/share/streetfight; --data-dir replaces it.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string DefaultDataPath();

    // Developer builds show the debug overlays' switches.
    static bool isDeveloperBuild();
    static void SetDeveloperBuild(bool on);
    // No window and no sound device: the null back ends.
    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Behind another app (a call came in, the player switched away) or, on a
    // desktop, the window has lost the focus. The back end sets it from the
    // system's events at the start of a frame; sound is silent meanwhile.
    static bool isInBackground();
    static void SetInBackground(bool background);
};

} // namespace engine
