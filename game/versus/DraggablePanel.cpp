/*
 * Adds each drag step, measured in canvas units, to the panel's local position.
 */
#include "game/versus/DraggablePanel.h"

#include "engine/core/Transform.h"

void DraggablePanel::OnDrag(engine::PointerEventData& e)
{
    const glm::vec2 d = e.CanvasDelta(*this);
    transform().SetLocalPosition(transform().localPosition() + glm::vec3(d, 0.0f));
}
