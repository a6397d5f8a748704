#pragma once
// The controls editor ("CONTROLS"), reached from the main menu and the pause
// window: the fight's joystick and five buttons over a fight, which the
// player drags to new places (UIControlHandle), sizes one at a time and fades
// all together, as ControlsLayout's rules allow: a control stops at the
// screen's edges, under the tool bar, at the pause button and at the other
// controls. The tool bar holds the size of the chosen control (ringed), the
// opacity of all, RESET (the shipped layout) and DONE.
//
// Every finished change is saved at once: a control let go, a slider let go,
// a reset. Nothing waits for DONE, so leaving the app in the middle loses
// nothing. DONE, or the back key where the editor's owner leaves it that key
// (closesOnBack), closes it; onClosed then tells the owner, which lays the
// fight's controls out anew.
//
// The controls show as they rest in a fight: the buttons at the chosen
// opacity, the joystick as JoystickSwitch::ApplyLayout shows it.
//
// The component sits on an object that stays active; its child "editor"
// (the screen itself) shows while it is open.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/hud/ControlsLayout.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Graphic;
class RectTransform;
class Slider;
class Text;
} // namespace engine

class UIControlsEditor : public engine::Component
{
public:
    static inline engine::Ref<UIControlsEditor> share; // set when created

    // The room the controls have (the canvas size is read when it opens).
    ControlsRoom room;
    bool closesOnBack = true;

    // Each control's picture, its centre at the control's place, drawn at
    // 100 % (its scale gives the size); the graphics are faded together.
    std::array<engine::Ref<engine::RectTransform>, kControlCount> controls;
    engine::Ref<engine::RectTransform> ring;       // round the chosen control
    float ringRadius = 100.0f;                     // the ring's at scale 1
    engine::Ref<engine::RectTransform> background; // the fight behind, where there is none
    float backgroundAspect = 1.0f;                 // its width over its height: it covers the screen
    engine::Ref<engine::Slider> sizeSlider;
    engine::Ref<engine::Slider> opacitySlider;
    engine::Ref<engine::Text> sizeValue;
    engine::Ref<engine::Text> opacityValue;
    engine::Ref<engine::Button> btn_reset;
    engine::Ref<engine::Button> btn_done;

    engine::Event<> onOpened;
    engine::Event<> onClosed;

    void Open();
    void Close();
    bool isOpen() const { return m_open; }

    const ControlsLayout& layout() const { return m_layout; }
    ControlId chosen() const { return m_chosen; }
    void Choose(ControlId id);

    // From the controls' handles: a finger takes a control, moves it, lets go.
    void Grab(ControlId id, int pointer, glm::vec2 canvasPoint);
    void Drag(ControlId id, int pointer, glm::vec2 canvasPoint);
    void Drop(ControlId id, int pointer);

    void OnClick_Reset();
    void OnClick_Done() { Close(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static constexpr int kNoPointer = -1000;

    void Listen(bool on);
    void OnSizeChanged(int percent);
    void OnOpacityChanged(int percent);
    void OnSliderReleased(int) { Keep(); }
    void Keep();
    void ShowAll();
    void ShowControl(ControlId id);
    void ShowTools();
    glm::vec2 CanvasSize() const;
    void FitScreen();

    engine::Ref<engine::GameObject> m_screen;
    std::array<std::vector<engine::Ref<engine::Graphic>>, kControlCount> m_graphics;
    ControlsLayout m_layout;
    ControlsLayout m_saved; // as on file
    ControlId m_chosen = ControlId::Attack;
    int m_pointer = kNoPointer;
    glm::vec2 m_grab{0.0f}; // the control's centre from the finger
    bool m_open = false;
};
