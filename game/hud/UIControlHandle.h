#pragma once
// One control in the controls editor, as the player grabs it: its press,
// drag and release go to the editor, which moves it by the layout's rules.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/hud/ControlsLayout.h"

class UIControlsEditor;

class UIControlHandle : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler
{
public:
    ControlId id = ControlId::Joystick;
    engine::Ref<UIControlsEditor> editor;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
