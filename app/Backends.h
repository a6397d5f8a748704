#pragma once
// The engine systems of a run and the back ends under them: the null back
// ends with --headless, the SDL window otherwise.

#include "app/Options.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class SdlInput;
class SdlRenderBackend;
class SdlWindow;
} // namespace engine

namespace app {

struct Backends
{
    Backends();
    ~Backends();
    Backends(const Backends&) = delete;
    Backends& operator=(const Backends&) = delete;

    std::shared_ptr<engine::SdlWindow> window;  // null when headless
    engine::SdlRenderBackend* render = nullptr; // owned by the render system; null when headless
    std::unique_ptr<engine::SdlInput> input;    // goes before the window
};

// Adds the engine's systems in frame-loop order. Fails, saying why, when the
// window cannot be opened.
bool AddSystems(engine::Engine& engine, const Options& options, Backends& out, std::string* error);

} // namespace app
