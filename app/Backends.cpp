#include "app/Backends.h"

#include "engine/backend/SdlEventSystem.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace app {

bool AddSystems(engine::Engine& engine, const Options& options, Backends& out, std::string* error)
{
    std::unique_ptr<engine::RenderBackend> render;
    if (!options.headless) {
        engine::SdlWindowSettings settings;
        // A screenshot is drawn in a hidden window that needs no display, at the reference size.
        settings.offscreen = !options.screenshotFile.empty();
        settings.vsync = settings.offscreen ? false : true;
        out.window = engine::SdlWindow::Open(settings, error);
        if (!out.window)
            return false;
        auto sdl = std::make_unique<engine::SdlRenderBackend>(out.window);
        out.render = sdl.get();
        render = std::move(sdl);
    } else {
        render = std::make_unique<engine::NullRenderBackend>();
    }

    // Systems run each phase of a frame in the order they are added here:
    //   1. window events, then input (BeginFrame): SdlEventSystem, then the
    //      input system (engine/input, with the SdlInput back end or none headless)
    //   2. physics (PhysicsStep): the physics world (engine/physics)
    //   3. network dispatch (Update): the transport (engine/net)
    //   4. animation (Animate): the animation controllers (engine/anim)
    //   5. tweens (LateTick): the tween runner (engine/tween)
    //   6. sound: the mixer (engine/audio, with the SdlAudio back end or the null one)
    //   7. drawing (Render), last: the render system
    // The systems that do not exist yet join at their place in this list.
    if (out.window)
        engine.AddSystem<engine::SdlEventSystem>(out.window);
    engine.AddSystem<engine::RenderSystem>(std::move(render));
    return true;
}

} // namespace app
