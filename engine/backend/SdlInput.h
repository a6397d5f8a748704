#pragma once
// SDL's input events into the input system: keyboard (physical keys), typed
// text, mouse, touch and game controllers (opened when plugged in, closed
// when pulled out). The app owns one SdlInput for the life of its window and
// passes it every event it polls:
//
//   engine::SdlInput input;                // after SDL_Init
//   input.OpenGameControllers();
//   input.SetWindowToView(videoBackend.windowToView());
//   ... while (SDL_PollEvent(&e)) engine::HandleSdlInputEvent(e);
//
// Points: SDL reports the mouse in window coordinates (origin top-left) and
// fingers normalised 0..1 over the window. The game reads screen pixels of
// its view, origin bottom-left. The video back end knows where the view
// sits in the window (between bars, on a window too narrow or too wide);
// give its mapping to SetWindowToView, or give the view's rectangle with
// SetViewRect. Without either the window is taken to be the view.

#include "engine/input/InputTypes.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class InputSystem;

class SdlInput
{
public:
    // Window coordinates (as SDL reports the mouse) to screen pixels of the view.
    using WindowToView = std::function<glm::vec2(glm::vec2 windowPoint)>;

    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The live instance (the last one made), or null.
    static SdlInput* Current();

    // Starts SDL's controller support; controllers plugged in now or later are
    // opened as their events arrive. Returns false (and logs) when it cannot.
    bool OpenGameControllers();

    void SetWindowToView(WindowToView mapping) { m_mapping = std::move(mapping); }
    // The view's rectangle in window coordinates (x, y from the top-left, w, h)
    // and the view's size in pixels.
    void SetViewRect(glm::vec4 rectInWindow, glm::ivec2 viewPixels);
    // The window's size in window coordinates, for fingers when SDL cannot say.
    void SetWindowSize(glm::ivec2 size) { m_windowSize = size; }

    // Feeds one event to the input system; returns whether it was an input event.
    bool HandleEvent(const SDL_Event& e, InputSystem& input);
    // The same, to the current context's input system (none: ignored).
    bool HandleEvent(const SDL_Event& e);

    static KeyCode TranslateScancode(SDL_Scancode code);
    static GamepadButton TranslateButton(Uint8 sdlButton); // Count when unknown

private:
    struct ControllerCloser
    {
        void operator()(SDL_GameController* c) const;
    };
    struct Controller
    {
        SDL_JoystickID instance = -1;
        int pad = 0;
        std::unique_ptr<SDL_GameController, ControllerCloser> handle;
    };
    struct Finger
    {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int id = 0;
    };

    glm::vec2 ToView(glm::vec2 windowPoint) const;
    glm::vec2 FingerToView(const SDL_TouchFingerEvent& f) const;
    int PadFor(SDL_JoystickID instance, InputSystem& input);
    void ControllerAdded(int deviceIndex, InputSystem& input);
    void ControllerRemoved(SDL_JoystickID instance, InputSystem& input);

    WindowToView m_mapping;
    glm::ivec2 m_windowSize{1280, 720};
    std::vector<Controller> m_controllers;
    std::vector<Finger> m_fingers;
    bool m_controllerSubsystem = false;
};

// Passes an event to the live SdlInput (none: ignored). This is the handler
// the video back end's event loop calls.
void HandleSdlInputEvent(const SDL_Event& e);

} // namespace engine
