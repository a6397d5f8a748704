#pragma once
// The interface's part of the frame loop.
//
// BeginFrame (after the input system has latched the frame): canvases take
// the screen's size, then every pointer — the mouse and each touch — is
// routed to the topmost raycast target under it (highest canvas sort order,
// then latest in hierarchy order; inactive objects and disabled graphics
// take no part, and neither do objects outside a canvas). Press, release,
// click (release over the object that took the press), enter, exit and drag
// begin / drag / drag end go to the handlers of PointerEvents.h. Each pointer
// is followed on its own, so a thumb on the joystick and a finger on a button
// work at once.
//
// LateTick (after the LateUpdate hooks): the immediate-mode GUI — every
// active GuiBehaviour's OnGUI, whose controls answer this frame's pointers
// and whose items join the frame's draw list on top of every canvas.
//
// Add it after the input system and before drawing:
//   engine.AddSystem<InputSystem>(); engine.AddSystem<UISystem>();
//   engine.AddSystem<RenderSystem>(...);

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class GuiBehaviour;
class RectTransform;

// One pointer this frame, as the GUI and the router see it.
struct PointerFrame
{
    int id = kMousePointerId;
    glm::vec2 position{0.0f}; // screen pixels
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
    bool held = false;     // down now (also on the frame it went down)
    bool canceled = false;
    bool dragged = false; // moved past the drag threshold since it went down
};

class UISystem : public EngineSystem
{
public:
    UISystem();
    ~UISystem() override;

    static UISystem* Current();

    void BeginFrame() override;
    void LateTick() override;
    void SceneUnloaded() override;

    // The topmost raycast target at a screen point, or null.
    Graphic* Raycast(glm::vec2 screen);
    // Whether a pointer is over (or holding) an interface element.
    bool IsPointerOverUI(int pointerId) const;

    GameObject* selected() const { return m_selected.Get(); }
    // Moves the selection (deselect handlers of the old object, then select
    // handlers of the new one).
    void SetSelected(GameObject* object);

    // This frame's pointers.
    const std::vector<PointerFrame>& pointers() const { return m_pointers; }
    // Screen pixels a pointer moves before a drag begins.
    float dragThreshold() const;

    // Registration (graphics, canvases and GUI behaviours do it themselves).
    void Register(Graphic& g);
    void Unregister(Graphic& g);
    void Register(Canvas& c);
    void Unregister(Canvas& c);
    void Register(GuiBehaviour& b);
    void Unregister(GuiBehaviour& b);

    // Lays the canvases out top-down and brings the hierarchy order up to
    // date for drawing, once for each draw list built (`listBuild`,
    // DrawList::build()) and when something changed; false when the graphic
    // is under no canvas.
    bool PrepareToDraw(Graphic& g, std::uint64_t listBuild);
    // The same, now (tests and code that reads positions right after a change).
    void RefreshLayout();
    // The pass RefreshLayout made last; graphics read their corners from it.
    std::uint64_t layoutPass() const { return m_stamp; }

    // Rectangles of last frame's immediate-mode controls, in GUI coordinates;
    // pointers pressed on them do not reach the canvases.
    void AddGuiBlocker(const Rect& canvasRect) { m_guiBlockersNext.push_back(canvasRect); }

private:
    struct PointerState
    {
        int id = kMousePointerId;
        bool live = false;
        PointerEventData data;
    };

    void BuildPointers();
    void Route(const PointerFrame& p);
    PointerState& State(int id);
    void UpdateEnter(PointerState& s, GameObject* hit);
    void Press(PointerState& s, GameObject* hit);
    void Drag(PointerState& s, const PointerFrame& p);
    void Release(PointerState& s, GameObject* hit, bool canceled);
    bool BlockedByGui(glm::vec2 screen) const;
    void Visit(GameObject& go, Canvas* canvas, int layer, const RectTransform* parentRect, bool top);

    std::vector<Graphic*> m_graphics;
    std::vector<Canvas*> m_canvases;
    std::vector<GuiBehaviour*> m_guis;
    std::vector<PointerFrame> m_pointers;
    std::vector<PointerState> m_states;
    std::vector<Rect> m_guiBlockers;
    std::vector<Rect> m_guiBlockersNext;
    std::vector<GameObject*> m_chainA;
    std::vector<GameObject*> m_chainB;
    Ref<GameObject> m_selected;
    std::uint64_t m_stamp = 0;
    int m_order = 0;
    std::uint64_t m_drawnList = 0;
    bool m_dirty = true;
    bool m_mouseSeen = false;
};

} // namespace engine
