/*
 * Turns SDL events into calls on the engine's InputSystem. HandleSdlInputEvent finds the live
 * SdlInput, which finds the current InputSystem and sorts the event by type. Mouse and finger
 * positions go through ToView, which turns them into view pixels with the origin at the bottom
 * left. Two lists carry state between events: m_controllers ties SDL controller instances to pad
 * numbers, and m_fingers ties SDL fingers to the touch ids InputSystem gave out.
 */
#include "engine/backend/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Does not own the instance. Making another SdlInput replaces it.
SdlInput* g_current = nullptr;

// Sint16 reaches one further below zero than above: -32768 / 32767 is just under -1, so the clamp
// brings it back into range.
float StickValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

} // namespace

void SdlInput::ControllerCloser::operator()(SDL_GameController* c) const
{
    if (c)
        SDL_GameControllerClose(c);
}

SdlInput::SdlInput() { g_current = this; }

SdlInput::~SdlInput()
{
    m_controllers.clear(); // close them while SDL is still up
    if (m_controllerSubsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Destroying an older instance must leave a newer one current.
    if (g_current == this)
        g_current = nullptr;
}

SdlInput* SdlInput::Current() { return g_current; }

bool SdlInput::OpenGameControllers()
{
    // SDL counts subsystem starts and the destructor quits once, so a second call must not start
    // it again.
    if (m_controllerSubsystem)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogError(std::string("Game controllers are not available: ") + SDL_GetError());
        return false;
    }
    m_controllerSubsystem = true;
    return true;
}

// Replaces any mapping set before. The rectangle and size are captured by value, so call this
// again when either changes. With rect (160, 0, 960, 720) and a view of 1920 x 1440, the window
// point (640, 180) gives x = 480 * 1920 / 960 = 960 and y = 1440 - 180 * 1440 / 720 = 1080.
void SdlInput::SetViewRect(glm::vec4 rect, glm::ivec2 viewPixels)
{
    m_mapping = [rect, viewPixels](glm::vec2 p) {
        // An empty rectangle, as a view not laid out yet may have, must not divide by zero.
        const float w = rect.z > 0 ? rect.z : 1.0f;
        const float h = rect.w > 0 ? rect.w : 1.0f;
        const float x = (p.x - rect.x) * static_cast<float>(viewPixels.x) / w;
        const float y = (p.y - rect.y) * static_cast<float>(viewPixels.y) / h;
        return glm::vec2(x, static_cast<float>(viewPixels.y) - y);
    };
}

glm::vec2 SdlInput::ToView(glm::vec2 p) const
{
    if (m_mapping)
        return m_mapping(p);
    // Without a mapping only y is turned over: in a window 720 high, y 100 becomes 620.
    return {p.x, static_cast<float>(m_windowSize.y) - p.y};
}

// Scales the 0..1 position to window coordinates first, so fingers and mouse share one mapping:
// 0.5 across a window 1280 wide is 640. The size is asked of the event's own window; m_windowSize
// serves when the event names no window or SDL no longer knows it.
glm::vec2 SdlInput::FingerToView(const SDL_TouchFingerEvent& f) const
{
    glm::ivec2 size = m_windowSize;
    if (SDL_Window* w = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr)
        SDL_GetWindowSize(w, &size.x, &size.y);
    return ToView({f.x * static_cast<float>(size.x), f.y * static_cast<float>(size.y)});
}

// Letters, digits 1 to 9 and F1 to F12 are translated by their distance from the first of the run,
// so KeyCode must keep each run unbroken and in SDL's order. SDL_SCANCODE_C is two past A and
// becomes KeyCode::A + 2.
KeyCode SdlInput::TranslateScancode(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    // SDL places 0 after 9, outside the run that starts at 1.
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: // the phone's back key
        return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Enter;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
        return KeyCode::Delete;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
        return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
        return KeyCode::RightAlt;
    case SDL_SCANCODE_HOME:
        return KeyCode::Home;
    case SDL_SCANCODE_END:
        return KeyCode::End;
    case SDL_SCANCODE_PAGEUP:
        return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return KeyCode::PageDown;
    default:
        return KeyCode::None;
    }
}

// Buttons without a counterpart become Count, which HandleEvent still passes to
// GamepadButtonEvent.
GamepadButton SdlInput::TranslateButton(Uint8 b)
{
    switch (static_cast<SDL_GameControllerButton>(b)) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return GamepadButton::Count;
    }
}

// Returns the pad of a known instance. A new one gets the lowest number not in use, is recorded
// and is announced to the input system: with pads 0 and 2 taken it becomes pad 1. A controller
// keeps its number until it is removed.
int SdlInput::PadFor(SDL_JoystickID instance, InputSystem& input)
{
    for (const Controller& c : m_controllers)
        if (c.instance == instance)
            return c.pad;
    // Events of a controller we did not open ourselves still count: give it a pad.
    int pad = 0;
    while (std::any_of(m_controllers.begin(), m_controllers.end(),
                       [&](const Controller& c) { return c.pad == pad; }))
        ++pad;
    // The null handle marks a controller known only by its events; ControllerAdded can fill it in
    // later.
    m_controllers.push_back({instance, pad, nullptr});
    input.GamepadConnected(pad);
    return pad;
}

// The added event carries a device index, good only for opening. Later events carry the instance
// id, so that is what gets stored.
void SdlInput::ControllerAdded(int deviceIndex, InputSystem& input)
{
    SDL_GameController* raw = SDL_GameControllerOpen(deviceIndex);
    if (!raw) {
        Debug::LogError(std::string("A game controller was plugged in but cannot be used: ") +
                        SDL_GetError());
        return;
    }
    std::unique_ptr<SDL_GameController, ControllerCloser> handle(raw);
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(raw));
    const int pad = PadFor(instance, input);
    // PadFor has made sure the entry exists. If it already holds a handle, this extra one is
    // closed on return; SDL counts opens, so the stored handle stays valid.
    for (Controller& c : m_controllers)
        if (c.instance == instance && !c.handle)
            c.handle = std::move(handle);
    Debug::Log(std::string("Game controller connected: ") +
               (SDL_GameControllerName(raw) ? SDL_GameControllerName(raw) : "?") + " (pad " +
               std::to_string(pad) + ")");
}

void SdlInput::ControllerRemoved(SDL_JoystickID instance, InputSystem& input)
{
    auto it = std::find_if(m_controllers.begin(), m_controllers.end(),
                           [&](const Controller& c) { return c.instance == instance; });
    if (it == m_controllers.end())
        return;
    // Report the pad before erasing, while the entry can still be read. Erasing closes the
    // controller and frees its number for the next one.
    input.GamepadDisconnected(it->pad);
    m_controllers.erase(it);
}

bool SdlInput::HandleEvent(const SDL_Event& e)
{
    InputSystem* input = InputSystem::Current();
    return input ? HandleEvent(e, *input) : false;
}

// True means the event was of an input kind, even if it was dropped as a duplicate or belonged to
// an unknown finger.
bool SdlInput::HandleEvent(const SDL_Event& e, InputSystem& input)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        input.KeyEvent(TranslateScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
        return true;
    case SDL_TEXTINPUT:
        input.TextEvent(e.text.text);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) // a finger's copy: the finger itself comes as a touch
            return true;
        input.MouseMove(ToView({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // As with motion, a click SDL made from a touch is dropped, or one tap would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return true;
        // Buttons other than these three are passed on as -1.
        const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                           : e.button.button == SDL_BUTTON_RIGHT  ? 1
                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : -1;
        // The position goes first, so the press or release happens where this event says, even if
        // no motion event came before it.
        input.MouseMove(ToView({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        input.MouseButtonEvent(button, e.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return true;
        // A flipped wheel reports its values reversed; multiplying by -1 turns them back, so y = 1
        // becomes -1.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.MouseWheel({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
        return true;
    }
    case SDL_FINGERDOWN: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) // the mouse's copy
            return true;
        const int id = input.TouchDown(FingerToView(e.tfinger));
        // Motion and release events carry SDL's ids only, so the touch id is kept here to find the
        // same touch again.
        m_fingers.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) {
            return f.touch == e.tfinger.touchId && f.finger == e.tfinger.fingerId;
        });
        // A finger that was down when the list was cleared is ignored until it touches again.
        if (it == m_fingers.end())
            return true;
        if (e.type == SDL_FINGERMOTION) {
            input.TouchMove(it->id, FingerToView(e.tfinger));
        } else {
            // The touch id is read from the entry, so the erase must come after.
            input.TouchUp(it->id, FingerToView(e.tfinger));
            m_fingers.erase(it);
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        ControllerAdded(e.cdevice.which, input);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        ControllerRemoved(e.cdevice.which, input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // PadFor may announce a new pad here, before its first button event.
        input.GamepadButtonEvent(PadFor(e.cbutton.which, input), TranslateButton(e.cbutton.button),
                                 e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const int pad = PadFor(e.caxis.which, input);
        const float v = StickValue(e.caxis.value);
        switch (static_cast<SDL_GameControllerAxis>(e.caxis.axis)) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            input.GamepadAxisEvent(pad, GamepadAxis::LeftX, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            input.GamepadAxisEvent(pad, GamepadAxis::LeftY, -v); // SDL's y points down
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            input.GamepadAxisEvent(pad, GamepadAxis::RightX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            input.GamepadAxisEvent(pad, GamepadAxis::RightY, -v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers rest at 0 and have no negative side, so anything below 0 is cut off.
            input.GamepadAxisEvent(pad, GamepadAxis::LeftTrigger, std::max(v, 0.0f));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            input.GamepadAxisEvent(pad, GamepadAxis::RightTrigger, std::max(v, 0.0f));
            break;
        default:
            break;
        }
        return true;
    }
    // Window events update state here but return false, since they are not input events.
    case SDL_WINDOWEVENT:
        // Fingers come as 0..1 of the window, whatever its size now.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m_windowSize = {e.window.data1, e.window.data2};
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys let go while another window has the keyboard never come back up.
            input.ReleaseDevices();
            m_fingers.clear();
        }
        return false;
    // Going to the background lets go of everything, as losing focus does, and the finger list is
    // cleared with it so that no old touch id is used again.
    case SDL_APP_WILLENTERBACKGROUND:
        input.ReleaseDevices();
        m_fingers.clear();
        return false;
    default:
        return false;
    }
}

void HandleSdlInputEvent(const SDL_Event& e)
{
    // With no live SdlInput the event is dropped; the result of HandleEvent is not passed back.
    if (SdlInput* in = SdlInput::Current())
        in->HandleEvent(e);
}

} // namespace engine
