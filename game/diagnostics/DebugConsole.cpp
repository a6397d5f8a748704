/*
 * Shows logged messages as lines of text on a canvas of its own, which can be dragged with the
 * pointer. The static calls go through instance(), which finds or builds the one console they
 * share. Messages and their color names sit in two parallel lists, and Display copies them onto a
 * fixed set of text lines that InitGuis builds once. Each line carries a DebugConsoleLine that
 * passes pointer events back, so dragging any line moves them all.
 */
#include "game/diagnostics/DebugConsole.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

DebugConsole* DebugConsole::instance()
{
    if (s_Instance)
        return s_Instance.Get();
    // A console already in the scene is preferred to a new one; its lines are built later, by the
    // first Display.
    if (auto* found = engine::FindObjectOfType<DebugConsole>()) {
        s_Instance = found;
        return found;
    }
    auto* made = engine::GameObject::New("DebugConsoleController")->AddComponent<DebugConsole>();
    made->InitGuis();
    s_Instance = made;
    return made;
}

bool DebugConsole::isVisible() { return instance()->visible; }

void DebugConsole::SetIsVisible(bool value)
{
    DebugConsole* c = instance();
    c->visible = value;
    c->Display();
}

bool DebugConsole::isDraggable() { return instance()->draggable; }
void DebugConsole::SetIsDraggable(bool value) { instance()->draggable = value; }
void DebugConsole::Log(const std::string& message, const std::string& color)
{
    instance()->AddMessage(message, color);
}
void DebugConsole::Log(const std::string& message) { instance()->AddMessage(message, "normal"); }
void DebugConsole::Clear() { instance()->ClearMessages(); }

void DebugConsole::Awake()
{
    // The first console to register stays the shared one; a later one does not replace it.
    if (!s_Instance)
        s_Instance = this;
}

void DebugConsole::AddMessage(const std::string& message, const std::string& color)
{
    // Both lists grow together, so that an index names a message and its color.
    messages.push_back(message);
    colors.push_back(color);
    Display();
}

// Blanks the lines directly instead of through Display, so clearing does not build the lines if
// they do not exist yet.
void DebugConsole::ClearMessages()
{
    messages.clear();
    colors.clear();
    for (auto& g : guis)
        if (g)
            if (auto* t = g->GetComponent<engine::Text>())
                t->SetText("");
}

void DebugConsole::Prune()
{
    if (static_cast<int>(messages.size()) <= maxMessages)
        return;
    // The oldest entries go first: with maxMessages 10 and 12 messages, the first 2 are dropped
    // from both lists.
    const auto drop = messages.size() - static_cast<std::size_t>(maxMessages);
    messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(drop));
    colors.erase(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(std::min(drop, colors.size())));
}

glm::vec4 DebugConsole::ColorNamed(const std::string& name) const
{
    if (name == "warning")
        return warning;
    if (name == "error")
        return error;
    // Names are matched exactly, so "Error" or an unknown name gets the normal color.
    return normal;
}

void DebugConsole::Display()
{
    if (!guisCreated)
        InitGuis();
    if (!visible) {
        for (auto& g : guis)
            if (g)
                if (auto* t = g->GetComponent<engine::Text>())
                    t->SetText("");
        return;
    }
    // Trimming before the loop lets line i show message i, with the newest messages still among
    // those shown.
    Prune();
    for (std::size_t i = 0; i < guis.size(); ++i) {
        if (!guis[i])
            continue;
        auto* t = guis[i]->GetComponent<engine::Text>();
        if (!t)
            continue;
        if (i < messages.size()) {
            t->SetText(messages[i]);
            t->SetColor(ColorNamed(i < colors.size() ? colors[i] : "normal"));
        } else {
            t->SetText("");
        }
    }
}

void DebugConsole::InitGuis()
{
    if (guisCreated)
        return;
    // Display and instance() both call this method; the flag keeps a second call from adding
    // another set of lines.
    guisCreated = true;
    // Its own canvas on top of the game's, named apart from the scene's "Canvas".
    engine::GameObject* canvasGo = engine::GameObject::New("DebugConsoleCanvas", &transform());
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->sortOrder = 1000;
    m_canvas = canvasGo;
    const glm::vec2 size{engine::kCanvasWidth, engine::kCanvasHeight};
    // The number of lines is fixed here; changing maxMessages afterwards affects Prune but adds no
    // lines.
    for (int i = 0; i < maxMessages; ++i) {
        const std::string name = "DebugGUI(" + std::to_string(i) + ")";
        engine::GameObject* line = DebugGui ? engine::Instantiate(*DebugGui, &canvasGo->transform())
                                            : engine::GameObject::New(name, &canvasGo->transform());
        line->SetName(name);
        auto* text = line->GetComponent<engine::Text>();
        if (!text)
            text = line->AddComponent<engine::Text>();
        text->fontSize = 40.0f * defaultGuiScale.y;
        text->alignment = engine::TextAnchor::UpperLeft;
        auto* rt = line->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->pivot = {0, 1};
        rt->SetSize({size.x * 0.9f, size.y * lineSpacing});
        // Position and spacing are fractions of the canvas. On a canvas 1000 high, a start of 0.9
        // and a spacing of 0.05 put the lines at 900, 850, 800 and so on downwards.
        rt->SetAnchoredPosition({defaultGuiPosition.x * size.x,
                                 (defaultGuiPosition.y - lineSpacing * static_cast<float>(i)) * size.y});
        line->AddComponent<DebugConsoleLine>()->console = this;
        guis.emplace_back(line);
    }
}

void DebugConsole::BeginDrag()
{
    // draggable is checked only at the press, so turning it off during a drag takes effect from
    // the next press.
    if (draggable)
        connectedToMouse = true;
}

void DebugConsole::DragBy(glm::vec2 screenDelta)
{
    if (!connectedToMouse || !m_canvas)
        return;
    engine::Canvas* canvas = m_canvas->GetComponent<engine::Canvas>();
    // Pointer movement is in screen pixels and the lines are in canvas units: at scale 2, a move
    // of 30 pixels shifts them by 15. Without a usable scale, 1 avoids a division by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    for (auto& g : guis)
        if (g)
            g->transform().Translate(glm::vec3(screenDelta / scale, 0.0f), false);
}

void DebugConsole::EndDrag() { connectedToMouse = false; }

void DebugConsoleLine::OnPointerDown(engine::PointerEventData& e)
{
    // Without the threshold the drag follows the pointer from its first movement.
    e.useDragThreshold = false;
    if (console)
        console->BeginDrag();
}

void DebugConsoleLine::OnDrag(engine::PointerEventData& e)
{
    if (console)
        console->DragBy(e.delta);
}

void DebugConsoleLine::OnPointerUp(engine::PointerEventData&)
{
    if (console)
        console->EndDrag();
}
