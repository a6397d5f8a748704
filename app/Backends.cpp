#include "app/Backends.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/AndroidHostBridge.h"
#include "engine/backend/SdlAudioOutput.h"
#include "engine/backend/SdlEventSystem.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetworkManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HostActivity.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenShape.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/data/SaveQueue.h"

namespace app {

Backends::Backends() = default;
Backends::~Backends() = default;

bool AddSystems(engine::Engine& engine, const Options& options, Backends& out, std::string* error)
{
    std::unique_ptr<engine::RenderBackend> render;
    if (!options.headless) {
        engine::SdlWindowSettings settings;
        // A screenshot is drawn in a hidden window that needs no display.
        settings.offscreen = !options.screenshotFile.empty();
        settings.size = WindowSize(options);
        settings.vsync = settings.offscreen ? false : true;
        out.window = engine::SdlWindow::Open(settings, error);
        if (!out.window)
            return false;
        auto sdl = std::make_unique<engine::SdlRenderBackend>(out.window);
        out.render = sdl.get();
        render = std::move(sdl);
    } else {
        // The screen a window of that size would show.
        const glm::ivec4 view = engine::FitView(WindowSize(options));
        render = std::make_unique<engine::NullRenderBackend>(glm::ivec2{view.z, view.w});
    }

    // Systems run each phase of a frame in the order they are added here:
    // window events, then input (BeginFrame); physics (PhysicsStep); network
    // dispatch (Update); animation controllers (Animate); tweens (LateTick);
    // the interface's immediate GUI and the mixer; drawing last (Render).
    if (out.window) {
        engine.AddSystem<engine::SdlEventSystem>(out.window);
        out.input = std::make_unique<engine::SdlInput>();
        out.input->OpenGameControllers();
        out.input->SetWindowSize(out.window->windowSize());
        std::weak_ptr<engine::SdlWindow> window = out.window;
        out.input->SetWindowToView([window](glm::vec2 p) {
            auto w = window.lock();
            return w ? w->WindowToScreen(p) : p;
        });
        engine::SdlInput* input = out.input.get();
        out.window->AddEventHandler([input](const SDL_Event& e) { input->HandleEvent(e); });
    }
    engine::InstallPlatformHostBridge();
    engine.AddSystem<engine::HostActivitySystem>();
    engine.AddSystem<engine::InputSystem>();
    engine.AddSystem<engine::UISystem>();
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<engine::NetworkManager>();
    engine.AddSystem<engine::AnimationSystem>();
    engine.AddSystem<engine::TweenSystem>();
    // Screenshots and headless runs are silent; a missing sound device is not an error.
    const bool sound = !options.headless && options.screenshotFile.empty();
    engine.AddSystem<engine::AudioSystem>(sound ? engine::SdlAudioOutput::Open() : nullptr);
    engine.AddSystem<engine::RenderSystem>(std::move(render));
    // The saves a fight makes, finished on a thread of their own.
    engine.AddSystem<SaveQueue>();
    return true;
}

} // namespace app
