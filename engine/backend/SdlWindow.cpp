/*
 * Opens an SDL window with its renderer, passes SDL's events on to handlers and turns window
 * points into points of the game's letterboxed view. Open works upwards from video to window to
 * renderer, and a failure at any step returns null while the half-built object's destructor undoes
 * the steps already done. PumpEvents updates the quit and background flags that callers read
 * afterwards. The view is worked out from the renderer's output size at each call, and only the
 * last non-empty size is remembered.
 */
#include "engine/backend/SdlWindow.h"

#include "engine/render/DrawList.h"
#include "engine/render/ScreenShape.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// A variable set to an empty string counts as not set, so an empty DISPLAY still means no display.
bool EnvSet(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

std::string NoDisplayMessage(const std::string& detail)
{
    return "cannot open a window: " + detail +
           ". Run with --headless to play without a window and sound, or set SDL_VIDEODRIVER=dummy "
           "to draw without showing anything.";
}

// A null name, which SDL gives when no driver is running, answers false.
bool IsDisplaylessDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

SDL_Rect LetterboxView(int width, int height)
{
    const glm::ivec4 r = FitView({width, height});
    return {r.x, r.y, r.z, r.w};
}

std::shared_ptr<SdlWindow> SdlWindow::Open(const SdlWindowSettings& settings, std::string* error)
{
    auto fail = [&](std::string message) -> std::shared_ptr<SdlWindow> {
        if (error)
            *error = std::move(message);
        return nullptr;
    };
    // Hints give way to the environment variables of the same name.
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
    // Both hints must be in place before SDL reads them: the video one at SDL_InitSubSystem, the
    // render one at SDL_CreateRenderer.
    if (settings.offscreen) {
        // The dummy driver needs no display and no graphics library at all.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software"); // the same picture on every machine
    } else if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        return fail(NoDisplayMessage("there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"));
    }

    // The constructor is private, so make_shared cannot be used here. From now on every failing
    // return destroys `w` and with it whatever has been opened.
    std::shared_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(NoDisplayMessage(std::string("SDL found no video device (") + SDL_GetError() + ")"));
    // Set only once the start has succeeded, so the destructor never quits a subsystem that this
    // window did not start.
    w->m_videoStarted = true;
    // SDL falls back to drivers that show nothing when no display answers.
    if (!settings.offscreen && !driverChosen && IsDisplaylessDriver(SDL_GetCurrentVideoDriver()))
        return fail(NoDisplayMessage("no display answered"));

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->m_window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.size.x, settings.size.y, flags));
    if (!w->m_window)
        return fail(NoDisplayMessage(std::string("the window could not be made (") + SDL_GetError() + ")"));
    SDL_SetWindowMinimumSize(w->m_window.get(), 320, 180);

    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Index -1 lets SDL pick the driver. If no accelerated renderer can be made, the software one
    // is tried without asking for vsync.
    w->m_renderer.reset(SDL_CreateRenderer(w->m_window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!w->m_renderer)
        w->m_renderer.reset(SDL_CreateRenderer(w->m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!w->m_renderer)
        return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // Taken from what the renderer reports, not from the setting, since the request may not have
    // been met. If the query fails it stays false.
    if (SDL_GetRendererInfo(w->m_renderer.get(), &info) == 0)
        w->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // SDL's default for fills and lines is no blending, which would ignore their alpha.
    SDL_SetRenderDrawBlendMode(w->m_renderer.get(), SDL_BLENDMODE_BLEND);
    return w;
}

SdlWindow::~SdlWindow()
{
    // Members would otherwise be destroyed after this body, when video has already been shut down.
    // The renderer goes first because it draws in the window.
    m_renderer.reset();
    m_window.reset();
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::PumpEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Nothing clears this flag again, so a caller may check it at any later time.
            m_quitRequested = true;
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding F11 would flip the mode over and over.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                ToggleFullscreen();
            break;
        // A phone app goes behind another; a desktop window loses the focus.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            m_inBackground = true;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            m_inBackground = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m_inBackground = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                m_inBackground = false;
            break;
        default:
            break; // size changes need nothing: the view is worked out from the window each frame
        }
        // Handlers get the events handled above too, and find the flags already updated for this
        // one.
        m_events.Invoke(e);
    }
}

EventToken SdlWindow::AddEventHandler(std::function<void(const SDL_Event&)> handler)
{
    return m_events.Add(std::move(handler));
}

void SdlWindow::RemoveEventHandler(EventToken token) { m_events.Remove(token); }

SDL_Rect SdlWindow::viewRect() const
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer.get(), &w, &h) != 0)
        return {0, 0, 0, 0};
    const SDL_Rect r = LetterboxView(w, h);
    // An empty view leaves the last good size in place, so viewSize() always has something to
    // divide by.
    if (r.w > 0 && r.h > 0)
        m_lastViewSize = {r.w, r.h};
    return r;
}

glm::ivec2 SdlWindow::viewSize() const
{
    // Called only to refresh m_lastViewSize; the rectangle itself is not needed.
    viewRect();
    return m_lastViewSize;
}

glm::ivec2 SdlWindow::windowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    return {w, h};
}

glm::vec2 SdlWindow::WindowToScreen(glm::vec2 p) const
{
    // Window coordinates and renderer pixels differ on high-density displays.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &ow, &oh);
    const glm::ivec2 ws = windowSize();
    // A 1280x720 window with 2560x1440 pixels of output gives a density of 2. A window without
    // size gets 1, which avoids dividing by zero.
    const glm::vec2 density = (ws.x > 0 && ws.y > 0) ? glm::vec2(ow, oh) / glm::vec2(ws) : glm::vec2(1.0f);
    const glm::vec2 px = p * density;
    const SDL_Rect v = viewRect();
    // y is measured up from the view's bottom edge. At density 1 a 1000x1000 window has a 1000x750
    // view starting at y 125, so the point (300, 200) becomes (300, 675). Points on the bars are
    // not clamped and fall outside the view.
    return {px.x - static_cast<float>(v.x), static_cast<float>(v.y + v.h) - px.y};
}

glm::vec2 SdlWindow::WindowToCanvas(glm::vec2 p) const { return WindowToScreen(p) / CanvasScale(viewSize()); }

bool SdlWindow::fullscreen() const
{
    return (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
           0;
}

void SdlWindow::SetFullscreen(bool on)
{
    // The desktop kind covers the screen without changing the display mode; 0 goes back to a
    // window.
    SDL_SetWindowFullscreen(m_window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int SdlWindow::refreshRate() const
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_window.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

std::string SdlWindow::videoDriver() const
{
    const char* d = SDL_GetCurrentVideoDriver();
    // Building a std::string from null is undefined, so no driver becomes an empty name.
    return d ? d : "";
}

std::string SdlWindow::rendererName() const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer.get(), &info) != 0 || !info.name)
        return "";
    return info.name;
}

} // namespace engine
