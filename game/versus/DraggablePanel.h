#pragma once
// A panel the pointer drags around.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class DraggablePanel : public engine::Component, public engine::IDragHandler
{
public:
    void OnDrag(engine::PointerEventData& e) override;
};
