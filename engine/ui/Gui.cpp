/*
 * Runs immediate-mode controls: Run calls a behaviour's OnGUI, and the controls called there read
 * the pointers and record draw items on that behaviour. Coordinates are canvas units with y
 * running down from the top, turned over when an item is made. The shared g_rec holds the running
 * behaviour, its counters and a stack of clips that scroll views push and pop. Buttons held by
 * pointers must outlast the frame, so they are kept in the behaviour's m_active.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenShape.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine {
namespace {

const glm::vec4 kButtonColor{0.22f, 0.24f, 0.30f, 0.92f};
const glm::vec4 kButtonPressedColor{0.42f, 0.46f, 0.56f, 0.95f};
const glm::vec4 kBoxColor{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kScrollTrackColor{1.0f, 1.0f, 1.0f, 0.12f};
const glm::vec4 kScrollThumbColor{1.0f, 1.0f, 1.0f, 0.45f};
constexpr float kPadding = 6.0f;
constexpr float kScrollbarWidth = 8.0f;
constexpr float kWheelStep = 40.0f;

// The bottom of the stack is the whole screen with no offset, and each open scroll view adds one
// entry.
struct Clip
{
    Rect rect;        // visible area, GUI units
    glm::vec2 offset; // added to the rectangles of the controls inside
};

// The behaviour whose OnGUI is running and what it has done so far.
struct Recorder
{
    GuiBehaviour* behaviour = nullptr;
    // Counts buttons in call order. The number identifies a held button from frame to frame, so
    // OnGUI must call its buttons in the same order while one is held.
    int control = 0;
    int order = 0;
    glm::vec4 color{1.0f};
    std::vector<Clip> clips;
    std::vector<int> claimed; // pointers whose press a control took this frame
};
Recorder g_rec;

Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get a width or height of zero, not a negative one. AddQuad and
    // AddText test for this and draw nothing.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen pixels per GUI unit: GUI units are canvas units.
float Scale() { return CanvasScale({Screen::width(), Screen::height()}); }

Recorder& Rec()
{
    assert(g_rec.behaviour && "Gui calls belong in OnGUI");
    return g_rec;
}

// A control's rectangle placed in its scroll view, and the part of it that shows.
Rect Placed(const Rect& r)
{
    const Clip& c = Rec().clips.back();
    return {r.x + c.offset.x, r.y + c.offset.y, r.width, r.height};
}
Rect Visible(const Rect& placed) { return Intersect(placed, Rec().clips.back().rect); }

DrawItem MakeItem(const Rect& placed)
{
    Recorder& rec = Rec();
    const float h = Gui::size().y;
    const float x0 = placed.x, x1 = placed.x + placed.width;
    // Turns y over: with h at 720, a rectangle at y 10 and 30 high spans 680 to 710 from the
    // bottom.
    const float y0 = h - (placed.y + placed.height), y1 = h - placed.y;
    DrawItem item;
    item.space = DrawSpace::Canvas;
    // A smaller guiDepth gives a higher layer.
    item.layer = Gui::kLayer - rec.behaviour->guiDepth;
    item.order = rec.order++;
    item.stableKey = rec.behaviour->drawKey();
    item.corners = {glm::vec2{x0, y0}, glm::vec2{x1, y0}, glm::vec2{x1, y1}, glm::vec2{x0, y1}};
    // Outside a scroll view the only clip is the whole screen, so the item needs none.
    if (rec.clips.size() > 1) {
        const Rect& c = rec.clips.back().rect;
        item.clip = true;
        item.clipRect = {c.x, h - (c.y + c.height), c.x + c.width, h - c.y};
    }
    return item;
}

const std::vector<PointerFrame>& Pointers()
{
    static const std::vector<PointerFrame> none;
    const UISystem* ui = UISystem::Current();
    return ui ? ui->pointers() : none;
}

void Block(const Rect& visible)
{
    if (UISystem* ui = UISystem::Current())
        ui->AddGuiBlocker(visible);
}

} // namespace

void Gui::AddQuad(const Rect& placed, const glm::vec4& color)
{
    if (Visible(placed).width <= 0 || Visible(placed).height <= 0)
        return;
    DrawItem item = MakeItem(placed);
    item.kind = DrawItem::Kind::Quad;
    item.color = color * Rec().color;
    // -1 marks an item without text; text items carry their index in m_texts.
    Rec().behaviour->m_items.push_back({item, -1});
}

void Gui::AddText(const Rect& placed, std::string_view text, const GuiStyle& style)
{
    if (text.empty() || Visible(placed).width <= 0 || Visible(placed).height <= 0)
        return;
    GuiBehaviour& b = *Rec().behaviour;
    // Blocks are reused between frames, since Run resets the count but keeps the list. The fields
    // below are therefore set every time, or old settings would carry over.
    if (b.m_textCount == b.m_texts.size())
        b.m_texts.emplace_back();
    TextBlock& block = b.m_texts[b.m_textCount];
    block.runs.resize(1);
    block.runs[0].text.assign(text);
    block.runs[0].color = style.textColor * Rec().color;
    block.fontSize = style.fontSize;
    block.alignment = style.alignment;
    block.wrap = style.wrap;
    block.bold = true;
    block.outlineColor = {0.0f, 0.0f, 0.0f, 0.0f};
    block.outlineWidth = 0.0f;
    DrawItem item = MakeItem(placed);
    item.kind = DrawItem::Kind::Text;
    b.m_items.push_back({item, static_cast<int>(b.m_textCount)});
    ++b.m_textCount;
}

glm::vec2 Gui::size()
{
    const float s = Scale();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

glm::vec2 Gui::ScreenToGui(glm::vec2 screen)
{
    const float s = Scale();
    // On a 1920 x 1080 screen the scale is 1.5, so pixel (300, 900) becomes (200, 720 - 600) =
    // (200, 120).
    return {screen.x / s, size().y - screen.y / s};
}

void Gui::SetColor(const glm::vec4& c) { Rec().color = c; }

float Gui::CalcHeight(std::string_view text, float width, float fontSize)
{
    TextBlock block;
    block.runs.push_back({std::string(text), glm::vec4(1.0f)});
    block.fontSize = fontSize;
    block.wrap = true;
    if (RenderSystem* r = RenderSystem::Current())
        return r->backend().MeasureText(block, width).y;
    return NullRenderBackend().MeasureText(block, width).y;
}

void Gui::Run(GuiBehaviour& b)
{
    const std::vector<PointerFrame>& pointers = Pointers();
    // Controls held by pointers that have gone are let go.
    std::erase_if(b.m_active, [&](const GuiBehaviour::Active& a) {
        return std::none_of(pointers.begin(), pointers.end(),
                            [&](const PointerFrame& p) { return p.id == a.pointer; });
    });
    // Items and the text count start anew each run, while m_active is kept, as a press may last
    // many frames.
    b.m_items.clear();
    b.m_textCount = 0;
    g_rec.behaviour = &b;
    g_rec.control = 0;
    g_rec.order = 0;
    g_rec.color = glm::vec4(1.0f);
    g_rec.clips.clear();
    g_rec.clips.push_back({Rect{0.0f, 0.0f, size().x, size().y}, glm::vec2(0.0f)});
    g_rec.claimed.clear();
    b.OnGUI();
    assert(g_rec.clips.size() == 1 && "a scroll view was not ended");
    g_rec.behaviour = nullptr;
}

bool Gui::Button(const Rect& r, std::string_view text)
{
    Recorder& rec = Rec();
    GuiBehaviour& b = *rec.behaviour;
    // Taken even when the button is clipped away, so that later buttons keep their numbers.
    const int id = ++rec.control;
    const Rect placed = Placed(r);
    const Rect visible = Visible(placed);
    bool clicked = false;
    bool down = false;
    for (const PointerFrame& p : Pointers()) {
        // Tested against the visible part, so a button scrolled out of view cannot be pressed.
        const bool inside = visible.Contains(ScreenToGui(p.position));
        auto active = std::find_if(b.m_active.begin(), b.m_active.end(),
                                   [&](const GuiBehaviour::Active& a) { return a.pointer == p.id; });
        const bool claimed = std::find(rec.claimed.begin(), rec.claimed.end(), p.id) != rec.claimed.end();
        // The first button called under a pointer takes the press. The claimed list matters when
        // press and release come in one frame: the release erases the active entry, and without
        // the list an overlapping button called later could take the same press.
        if (p.pressed && inside && !claimed && active == b.m_active.end()) {
            b.m_active.push_back({p.id, id});
            rec.claimed.push_back(p.id);
            // push_back may move the elements, so the iterator is taken again.
            active = b.m_active.end() - 1;
        }
        if (active == b.m_active.end() || active->control != id)
            continue;
        if (p.released) {
            // A dragged pointer does not click, so scrolling a view by dragging from a button does
            // not set it off.
            clicked = clicked || (inside && !p.canceled && !p.dragged);
            b.m_active.erase(active);
        } else if (inside) {
            down = true;
        }
    }
    AddQuad(placed, down ? kButtonPressedColor : kButtonColor);
    GuiStyle style;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrap = false;
    AddText(placed, text, style);
    Block(visible);
    return clicked;
}

void Gui::Box(const Rect& r, std::string_view text)
{
    const Rect placed = Placed(r);
    AddQuad(placed, kBoxColor);
    GuiStyle style;
    style.alignment = TextAnchor::UpperCenter;
    const Rect inner{placed.x + kPadding, placed.y + kPadding, placed.width - 2 * kPadding,
                     placed.height - 2 * kPadding};
    AddText(inner, text, style);
    Block(Visible(placed));
}

void Gui::Label(const Rect& r, std::string_view text) { Label(r, text, GuiStyle{}); }

void Gui::Label(const Rect& r, std::string_view text, const GuiStyle& style)
{
    AddText(Placed(r), text, style);
}

// The scroll is returned and not stored here, so the caller keeps it and passes it in again next
// frame. Controls called before EndScrollView give their rectangles in content coordinates.
glm::vec2 Gui::BeginScrollView(const Rect& view, glm::vec2 scroll, const Rect& content)
{
    Recorder& rec = Rec();
    const Rect placed = Placed(view);
    const Rect visible = Visible(placed);
    const float s = Scale();
    for (const PointerFrame& p : Pointers()) {
        // A pointer that went down in the view and is dragged scrolls it.
        if ((p.held || p.released) && p.dragged && visible.Contains(ScreenToGui(p.pressPosition))) {
            // Deltas are in pixels, hence the division. The signs differ because screen y runs up
            // and GUI y down.
            scroll.x -= p.delta.x / s;
            scroll.y += p.delta.y / s; // finger up: content up
        }
        if (p.id == kMousePointerId && visible.Contains(ScreenToGui(p.position)))
            if (const InputSystem* in = InputSystem::Current())
                scroll.y -= in->mouseScrollDelta().y * kWheelStep;
    }
    const glm::vec2 maxScroll{std::max(0.0f, content.width - view.width),
                              std::max(0.0f, content.height - view.height)};
    // maxScroll is zero on an axis where the content fits, which holds that axis at 0.
    scroll = glm::clamp(scroll, glm::vec2(0.0f), maxScroll);

    if (maxScroll.y > 0.0f) {
        const Rect track{placed.x + placed.width - kScrollbarWidth, placed.y, kScrollbarWidth, placed.height};
        // A view 200 high over content 800 high gets a thumb of 200 * 200 / 800 = 50. At scroll
        // 300 of 600 it sits 75 down, half of the spare 150.
        const float thumbH = std::max(20.0f, placed.height * view.height / content.height);
        const Rect thumb{track.x, placed.y + (placed.height - thumbH) * scroll.y / maxScroll.y,
                         kScrollbarWidth, thumbH};
        AddQuad(track, kScrollTrackColor);
        AddQuad(thumb, kScrollThumbColor);
    }
    Block(visible);
    // outer points into clips and may dangle once the push grows the vector, so do not use it
    // after that; the new clip is built first. With the view at y 100, content at 0 and scroll 30,
    // the offset is 70, and a control at y 40 lands at 110.
    const Clip& outer = rec.clips.back();
    rec.clips.push_back(
        {visible, outer.offset + glm::vec2(view.x - scroll.x - content.x, view.y - scroll.y - content.y)});
    return scroll;
}

void Gui::EndScrollView()
{
    Recorder& rec = Rec();
    assert(rec.clips.size() > 1 && "EndScrollView without BeginScrollView");
    rec.clips.pop_back();
}

} // namespace engine
