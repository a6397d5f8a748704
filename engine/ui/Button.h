#pragma once
// A push button: onClick is raised when a pointer that went down on it is let
// go over it, while it is interactable. Its target graphic (the graphic on the
// same object unless set) is tinted: pressed while held under a pointer,
// highlighted under the mouse, dimmed when not interactable. The tint leaves
// the graphic's own colour alone.
//
// Listeners are added and removed exactly (engine::Event): a panel that adds
// its listener when it becomes active and removes the same one when it
// becomes inactive is heard once per click however often it comes back.
//
// On desktop a button can also answer a key or a gamepad button (the fight
// buttons do): onClick is raised when the key goes down.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler
{
public:
    Event<> onClick;

    Ref<Graphic> targetGraphic;
    glm::vec4 normalTint{1.0f};
    glm::vec4 highlightedTint{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);

    // A key (and optionally a gamepad button) that clicks it too.
    void SetShortcut(KeyCode key, GamepadButton pad = GamepadButton::Count);

    // Raises onClick as a click would (nothing while not interactable).
    void Click();

    bool isPressed() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateTint();

    std::vector<int> m_pressing; // pointers that went down on it and are held
    std::vector<int> m_inside;   // pointers over it
    KeyCode m_key = KeyCode::None;
    GamepadButton m_pad = GamepadButton::Count;
    bool m_shortcutHeld = false;
    bool m_interactable = true;
};

} // namespace engine
