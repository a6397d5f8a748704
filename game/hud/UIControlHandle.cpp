/*
 * Passes a control's press, drag and release to the editor with the pointer's id, by which the
 * editor tells one finger from another; with no editor set, only the drag threshold is changed.
 */
#include "game/hud/UIControlHandle.h"

#include "game/hud/UIControlsEditor.h"

void UIControlHandle::OnPointerDown(engine::PointerEventData& e)
{
    // The control follows the finger from its first movement.
    e.useDragThreshold = false;
    if (UIControlsEditor* ed = editor.Get())
        ed->Grab(id, e.pointerId, e.CanvasPosition(*this));
}

void UIControlHandle::OnDrag(engine::PointerEventData& e)
{
    if (UIControlsEditor* ed = editor.Get())
        ed->Drag(id, e.pointerId, e.CanvasPosition(*this));
}

void UIControlHandle::OnPointerUp(engine::PointerEventData& e)
{
    if (UIControlsEditor* ed = editor.Get())
        ed->Drop(id, e.pointerId);
}
