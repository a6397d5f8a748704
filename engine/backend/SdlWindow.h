#pragma once
// The game's window: SDL video, a resizable window and its renderer. The
// game's view fills a window from 4:3 to 21:9 and sits letterboxed in one of
// another shape (engine/render/ScreenShape.h); F11 toggles full screen. Each
// frame PumpEvents reads SDL's events, handles quitting and window changes,
// and hands every event on to the registered handlers (the input back end
// registers one).
//
// Without a display, Open fails with a message that says so and points to
// --headless. An offscreen window (screenshots, tests) needs no display: it
// uses SDL's dummy video driver and its software renderer unless
// SDL_VIDEODRIVER or SDL_RENDER_DRIVER say otherwise.

#include "engine/backend/SdlHandles.h"
#include "engine/core/Event.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct SdlWindowSettings
{
    std::string title = "Streetfight";
    glm::ivec2 size{1280, 720}; // window size at start, in screen coordinates
    bool vsync = true;
    bool offscreen = false; // a hidden window that needs no display
};

class SdlWindow
{
public:
    // Opens the window; on failure returns null and says why in `error`.
    static std::shared_ptr<SdlWindow> Open(const SdlWindowSettings& settings, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return m_window.get(); }
    SDL_Renderer* renderer() const { return m_renderer.get(); }

    // Reads every pending event. Call once a frame, first thing.
    void PumpEvents();
    // The player closed the window.
    bool quitRequested() const { return m_quitRequested; }
    // Behind another app, or the window without the focus (from the last events pumped).
    bool inBackground() const { return m_inBackground; }
    // Every event PumpEvents reads, after the window has handled its own.
    Event<const SDL_Event&>& events() { return m_events; }
    EventToken AddEventHandler(std::function<void(const SDL_Event&)> handler);
    void RemoveEventHandler(EventToken token);

    // The game's view inside the window, in renderer pixels (the whole window
    // from 4:3 to 21:9, else centred between bars).
    SDL_Rect viewRect() const;
    // Its size; never zero, even while the window is minimised.
    glm::ivec2 viewSize() const;
    // A window point (as mouse events give it) in the game's screen pixels,
    // origin bottom-left, and in canvas units (720 high over the view).
    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;
    glm::vec2 WindowToCanvas(glm::vec2 windowPoint) const;
    // The window's size in screen coordinates (touch events come as 0..1 of it).
    glm::ivec2 windowSize() const;

    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    // Whether presenting waits for the display, and the display's refresh rate (0: unknown).
    bool vsync() const { return m_vsync; }
    int refreshRate() const;
    std::string videoDriver() const;
    std::string rendererName() const;

private:
    SdlWindow() = default;

    sdl::WindowPtr m_window;
    sdl::RendererPtr m_renderer;
    Event<const SDL_Event&> m_events;
    bool m_quitRequested = false;
    bool m_inBackground = false;
    bool m_vsync = false;
    bool m_videoStarted = false;
    mutable glm::ivec2 m_lastViewSize{1280, 720};
};

// The game's view in an area of this size: all of it from 4:3 to 21:9, else
// the largest rectangle of the nearest of those shapes, centred.
SDL_Rect LetterboxView(int width, int height);

} // namespace engine
