#pragma once
// Pointer events: what the event system tells interface components about the
// mouse and each touch. A component takes part by deriving from the handler
// interfaces it needs, next to Component (or a Graphic):
//
//   class DraggablePanel : public Component, public IDragHandler { ... };
//
// A pointer goes to the topmost raycast target under it (see UISystem). The
// event climbs from that object to the first object, itself included, with
// an active and enabled component that handles it: a press on a button's
// label reaches the button.

#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {

class Component;
class GameObject;

// The mouse is pointer -1; a touch is its finger id.
constexpr int kMousePointerId = -1;

struct PointerEventData
{
    int pointerId = kMousePointerId;
    glm::vec2 position{0.0f};        // screen pixels, origin lower-left
    glm::vec2 delta{0.0f};           // screen pixels since the last frame
    glm::vec2 pressPosition{0.0f};   // where the press began
    Ref<GameObject> rawPointerPress; // the object hit by the press
    Ref<GameObject> pointerPress;    // the object handling press, release and click
    Ref<GameObject> pointerDrag;     // the object handling the drag
    Ref<GameObject> pointerEnter;    // the object under the pointer
    bool dragging = false;
    // Drags begin once the pointer has moved a little; a press handler may
    // clear this to have every movement reported (a joystick does).
    bool useDragThreshold = true;
    bool eligibleForClick = false;

    // The position in the canvas units of the canvas `c` draws on.
    glm::vec2 CanvasPosition(const Component& c) const;
    glm::vec2 CanvasDelta(const Component& c) const;
};

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Released over the object that took the press.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The selected object (an input field being typed into) changes on a press.
class ISelectHandler
{
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler
{
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace engine
