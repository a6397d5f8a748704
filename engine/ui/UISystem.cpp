/*
 * Turns the frame's mouse and touch input into interface events and keeps the layout and order
 * that picking and drawing rely on. BeginFrame builds the pointer list, lays out the canvases,
 * then routes pointers one by one: a raycast finds the topmost graphic, and the enter, press, drag
 * and release steps search upward from it for handlers. What a pointer entered, pressed or drags
 * is kept per id between frames. LateTick runs the immediate-mode GUI and gathers the rectangles
 * that block presses in the next BeginFrame. A layout pass stamps the graphics it reaches, and a
 * graphic with an older stamp is neither hit nor drawn.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// The first object from `go` up whose active, enabled components handle H.
template <class H>
GameObject* FindHandler(GameObject* go)
{
    // The search starts at the object itself, so a press on a label inside a button finds the
    // button when the label has no handler of its own. A null start gives null.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && ComponentCast<H>(c.get()))
                return &t->gameObject();
    return nullptr;
}

// Calls `f` on every active, enabled handler of H on `go`.
template <class H, class F>
void Execute(GameObject* go, F&& f)
{
    // Callers pass the result of a lookup unchecked, so null simply means nobody hears the event.
    if (!go)
        return;
    const auto& comps = go->components();
    for (std::size_t i = 0; i < comps.size(); ++i) // index: a handler may add components
        if (Component* c = comps[i].get(); c->isActiveAndEnabled())
            if (H* h = ComponentCast<H>(c))
                f(*h);
}

void Chain(GameObject* go, std::vector<GameObject*>& out)
{
    out.clear();
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        out.push_back(&t->gameObject());
}

bool InChain(const std::vector<GameObject*>& chain, GameObject* go)
{
    return std::find(chain.begin(), chain.end(), go) != chain.end();
}

} // namespace

glm::vec2 PointerEventData::CanvasPosition(const Component& c) const
{
    const Canvas* canvas = Canvas::Of(c);
    return canvas ? canvas->ScreenToCanvasPoint(position) : position;
}

glm::vec2 PointerEventData::CanvasDelta(const Component& c) const
{
    const Canvas* canvas = Canvas::Of(c);
    return canvas ? canvas->ScreenToCanvasPoint(delta) : delta;
}

UISystem::UISystem()
{
    // State() hands out references into m_states that Route holds while handlers run. The reserved
    // room keeps them valid as states are added, as long as no more than 11 exist.
    m_pointers.reserve(11);
    m_states.reserve(11);
    // Every graphic a scene shows, its windows opened in a fight's last frames included.
    m_graphics.reserve(1024);
}

UISystem::~UISystem() = default;

UISystem* UISystem::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr;
}

// ---------------------------------------------------------------- registration

void UISystem::Register(Graphic& g)
{
    m_graphics.push_back(&g);
    m_dirty = true;
}

// The lists hold raw pointers, so an object must be unregistered before it is destroyed.
void UISystem::Unregister(Graphic& g)
{
    std::erase(m_graphics, &g);
    m_dirty = true;
}

void UISystem::Register(Canvas& c)
{
    m_canvases.push_back(&c);
    m_dirty = true;
}

void UISystem::Unregister(Canvas& c)
{
    std::erase(m_canvases, &c);
    m_dirty = true;
}

void UISystem::Register(GuiBehaviour& b)
{
    m_guis.push_back(&b);
}
void UISystem::Unregister(GuiBehaviour& b)
{
    std::erase(m_guis, &b);
}

// Hover, press and drag are dropped without up, exit or end-drag calls.
void UISystem::SceneUnloaded()
{
    // Persistent objects keep their registrations; pointers start afresh.
    m_states.clear();
    // Left in place, the old scene's rectangles would block presses until the next LateTick
    // replaces them.
    m_guiBlockers.clear();
    m_dirty = true;
}

// ---------------------------------------------------------------- layout and order

void UISystem::Visit(GameObject& go, Canvas* canvas, int layer, const RectTransform* parentRect, bool top)
{
    if (!go.activeSelf())
        return;
    // The root canvas arrives as `canvas` and was checked by RefreshLayout, so only nested ones
    // are handled here. A nested canvas keeps the layer it inherits unless it overrides sorting.
    if (Canvas* c = go.GetComponent<Canvas>(); c && c != canvas) {
        if (!c->isActiveAndEnabled())
            return;
        canvas = c;
        if (c->overrideSorting)
            layer = c->sortOrder;
    }
    const RectTransform* rect = go.GetComponent<RectTransform>();
    if (rect)
        rect->LayOut(parentRect, top, m_stamp);
    for (const auto& comp : go.components()) {
        auto* g = ComponentCast<Graphic>(comp.get());
        if (!g || !g->isActiveAndEnabled())
            continue;
        g->m_canvas = canvas;
        g->m_layer = layer;
        // Numbers rise in visiting order: a panel gets 0, its button 1, the button's label 2 and
        // the panel's next child 3, so later ones lie on top within a layer.
        g->m_order = m_order++;
        g->m_stamp = m_stamp;
    }
    for (Transform* child : go.transform().children())
        Visit(child->gameObject(), canvas, layer, rect, false);
}

void UISystem::RefreshLayout()
{
    // A new stamp outdates every graphic at once, with no need to clear those the walk won't
    // reach.
    ++m_stamp;
    // The count runs on across canvases, so between root canvases of equal sort order the one
    // registered later is on top.
    m_order = 0;
    m_dirty = false;
    for (std::size_t i = 0; i < m_canvases.size(); ++i) {
        Canvas* c = m_canvases[i];
        // Nested canvases are reached by Visit from their root. Starting from them too would lay
        // them out twice and without their parent's rectangle.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas() || !c->gameObject().activeInHierarchy())
            continue;
        Visit(c->gameObject(), c, c->sortOrder, nullptr, true);
    }
}

bool UISystem::PrepareToDraw(Graphic& g, std::uint64_t listBuild)
{
    // Once for each list the render system builds: nothing moves while it draws.
    if (m_drawnList != listBuild || m_dirty) {
        RefreshLayout();
        m_drawnList = listBuild;
    }
    // An old stamp means the last pass did not reach the graphic, as under an inactive parent.
    return g.m_stamp == m_stamp && g.m_canvas;
}

// ---------------------------------------------------------------- pointers

float UISystem::dragThreshold() const
{
    // Scales with screen height so the distance feels alike on any resolution: 10 pixels at 720
    // high, 15 at 1080.
    return 10.0f * static_cast<float>(Screen::height()) / 720.0f;
}

void UISystem::BuildPointers()
{
    m_pointers.clear();
    InputSystem* in = InputSystem::Current();
    if (!in)
        return;
    in->BeginFrame(); // latched already when it runs first; harmless otherwise

    // The mouse joins only once it has moved or been pressed, so on a touch-only device no idle
    // mouse hovers over whatever lies at its resting position. From then on it stays in the list.
    if (in->mouseDelta() != glm::vec2(0.0f) || in->GetMouseButton(0) || in->GetMouseButtonDown(0))
        m_mouseSeen = true;
    if (m_mouseSeen) {
        PointerFrame p;
        p.id = kMousePointerId;
        p.position = in->mousePosition();
        p.delta = in->mouseDelta();
        p.pressed = in->GetMouseButtonDown(0);
        p.released = in->GetMouseButtonUp(0);
        p.held = in->GetMouseButton(0);
        m_pointers.push_back(p);
    }
    for (const Touch& t : in->touches()) {
        PointerFrame p;
        p.id = t.fingerId;
        p.position = t.position;
        p.delta = t.deltaPosition;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.canceled = t.phase == TouchPhase::Canceled;
        p.held = !p.released;
        m_pointers.push_back(p);
    }
    // Press positions and drag flags live in the pointers' states.
    const float threshold = dragThreshold();
    for (PointerFrame& p : m_pointers) {
        PointerState& s = State(p.id);
        // `live` marks that a press was seen since the state was made. Without it, a mouse held
        // across a scene change would measure its drag from a press position that was never set.
        if (p.pressed) {
            s.data.pressPosition = p.position;
            s.live = true;
        }
        p.pressPosition = s.data.pressPosition;
        // The release frame counts too, so a GUI control can still tell a drag's end from a click.
        p.dragged =
            (p.held || p.released) && s.live && glm::length(p.position - p.pressPosition) >= threshold;
    }
}

UISystem::PointerState& UISystem::State(int id)
{
    for (PointerState& s : m_states)
        if (s.id == id)
            return s;
    PointerState s;
    s.id = id;
    s.data.pointerId = id;
    m_states.push_back(s);
    return m_states.back();
}

bool UISystem::BlockedByGui(glm::vec2 screen) const
{
    if (m_guiBlockers.empty())
        return false;
    const glm::vec2 p = Gui::ScreenToGui(screen);
    return std::any_of(m_guiBlockers.begin(), m_guiBlockers.end(),
                       [&](const Rect& r) { return r.Contains(p); });
}

Graphic* UISystem::Raycast(glm::vec2 screen)
{
    if (m_dirty)
        RefreshLayout();
    Graphic* best = nullptr;
    for (Graphic* g : m_graphics) {
        if (!g->raycastTarget || g->m_stamp != m_stamp || !g->m_canvas)
            continue;
        // The order test comes before the hit test, so graphics below the best hit so far skip the
        // costlier check.
        if (best && std::tie(g->m_layer, g->m_order) < std::tie(best->m_layer, best->m_order))
            continue;
        if (g->Raycast(g->m_canvas->ScreenToCanvasPoint(screen)))
            best = g;
    }
    return best;
}

bool UISystem::IsPointerOverUI(int pointerId) const
{
    // Press and drag targets count as well, so a finger that slid off a joystick it still holds is
    // reported as over the interface.
    for (const PointerState& s : m_states)
        if (s.id == pointerId)
            return s.data.pointerEnter || s.data.pointerPress || s.data.pointerDrag;
    return false;
}

void UISystem::SetSelected(GameObject* object)
{
    GameObject* old = m_selected.Get();
    if (old == object)
        return;
    // Stored before the handlers run, so they already see the new selection, and selecting the
    // same object again from one returns at once.
    m_selected = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Tells only the objects whose state changes. Moving from button A to button B in one panel sends
// exit to A and enter to B, while the panel, being in both chains, hears nothing. Both chains run
// from the object up to the root, so the innermost is told first.
void UISystem::UpdateEnter(PointerState& s, GameObject* hit)
{
    GameObject* old = s.data.pointerEnter.Get();
    if (old == hit)
        return;
    Chain(old, m_chainA);
    Chain(hit, m_chainB);
    s.data.pointerEnter = hit;
    for (GameObject* go : m_chainA)
        if (!InChain(m_chainB, go))
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    for (GameObject* go : m_chainB)
        if (!InChain(m_chainA, go))
            Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void UISystem::Press(PointerState& s, GameObject* hit)
{
    PointerEventData& d = s.data;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    // Reset before the down handlers run, so one of them can turn the threshold off for this
    // press.
    d.useDragThreshold = true;
    d.rawPointerPress = hit;

    // A press elsewhere ends the selection first (an input field ends its edit).
    SetSelected(FindHandler<ISelectHandler>(hit));

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    // An object that handles only clicks must still be recorded as pressed, or Release would have
    // nothing to compare with. It gets no down call, since `press` stays null.
    d.pointerPress = press ? press : FindHandler<IPointerClickHandler>(hit);
    d.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void UISystem::Drag(PointerState& s, const PointerFrame& p)
{
    PointerEventData& d = s.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag)
        return;
    if (!d.dragging) {
        // Once dragging has begun the distance is no longer tested, so moving back near the press
        // position does not stop the drag.
        if (d.useDragThreshold && glm::length(p.position - d.pressPosition) < dragThreshold())
            return;
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Dragging something else than what took the press cancels the press.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Ends a press in the order up, click, end of drag. A canceled touch gets up and end of drag but
// no click. The fields are cleared last because the handlers are given this same data.
void UISystem::Release(PointerState& s, GameObject* hit, bool canceled)
{
    PointerEventData& d = s.data;
    GameObject* press = d.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The hit is resolved to its click handler before comparing, so pressing a button's label and
    // releasing on its icon still clicks the button.
    if (!canceled && press && d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.rawPointerPress = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
}

void UISystem::Route(const PointerFrame& p)
{
    PointerState& s = State(p.id);
    s.data.position = p.position;
    s.data.delta = p.delta;

    GameObject* hit = nullptr;
    // A GUI control hides the canvases from new presses and from hovering, but a press already
    // held by a canvas object keeps raycasting, so it can still be released and clicked there.
    if (!BlockedByGui(p.position) || (!p.pressed && s.data.pointerPress))
        if (Graphic* g = Raycast(p.position))
            hit = &g->gameObject();

    const bool isMouse = p.id == kMousePointerId;
    if (p.pressed) {
        UpdateEnter(s, hit);
        Press(s, hit);
    } else if (isMouse || p.held) {
        UpdateEnter(s, hit);
    }
    // Runs before Release, so movement on the last frame reaches the drag handlers ahead of the
    // end of the drag. A pointer that stands still sends no drag calls.
    if (!p.pressed && (p.held || p.released) && p.delta != glm::vec2(0.0f))
        Drag(s, p);
    if (p.released) {
        Release(s, hit, p.canceled);
        if (!isMouse)
            UpdateEnter(s, nullptr); // a lifted finger is nowhere
    }
}

void UISystem::BeginFrame()
{
    BuildPointers();
    RefreshLayout();
    // Index loop: handlers may start new pointers' states; the frame's list stays.
    for (std::size_t i = 0; i < m_pointers.size(); ++i)
        Route(m_pointers[i]);
    // Fingers that were lifted are forgotten; their ids come back for new touches.
    std::erase_if(m_states, [this](const PointerState& s) {
        if (s.id == kMousePointerId)
            return false;
        // Matches both fingers released this frame and ids absent from the list, so a reused id
        // starts with an empty state. The mouse's state is kept for its hover.
        return std::none_of(m_pointers.begin(), m_pointers.end(),
                            [&](const PointerFrame& p) { return p.id == s.id && !p.released; });
    });
}

void UISystem::LateTick()
{
    // After the last swap this holds an older frame's rectangles, which must go before the
    // controls add theirs.
    m_guiBlockersNext.clear();
    for (std::size_t i = 0; i < m_guis.size(); ++i) { // index: a GUI may enable another
        GuiBehaviour* b = m_guis[i];
        if (b->isActiveAndEnabled())
            Gui::Run(*b);
    }
    // Swapped only after every GUI has run, so routing sees a complete set. With no GUI active the
    // set is empty and nothing is blocked.
    m_guiBlockers.swap(m_guiBlockersNext);
}

} // namespace engine
