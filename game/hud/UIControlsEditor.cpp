/*
 * Lets the player drag, size and fade the fight's controls on a working copy of the layout. Open
 * loads the copy for the current screen; handles come in through Grab, Drag and Drop, sliders
 * through their listeners, and each change goes through m_layout before it is shown. Changes are
 * saved by Keep when a finger lifts, on reset and on closing, not during a movement. One pointer
 * at a time may hold a control, and m_pointer names it.
 */
#include "game/hud/UIControlsEditor.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/UIButtonFade.h"

#include <algorithm>
#include <string>

namespace {

std::string Percent(int v) { return std::to_string(v) + "%"; }

} // namespace

void UIControlsEditor::Awake()
{
    share = this;
    if (engine::Transform* t = transform().Find("editor"))
        m_screen = &t->gameObject();
    // Gathered once for each control, so that ShowControl can set opacities without searching the
    // children.
    for (int i = 0; i < kControlCount; ++i)
        if (engine::RectTransform* c = controls[static_cast<std::size_t>(i)].Get())
            for (engine::Graphic* g : c->gameObject().GetComponentsInChildren<engine::Graphic>(true))
                m_graphics[static_cast<std::size_t>(i)].push_back(g);
    if (engine::Slider* s = sizeSlider.Get()) {
        s->minValue = ControlsLayout::kMinSize;
        s->maxValue = ControlsLayout::kMaxSize;
    }
    if (engine::Slider* s = opacitySlider.Get()) {
        s->minValue = ControlsLayout::kMinOpacity;
        s->maxValue = ControlsLayout::kMaxOpacity;
    }
    if (engine::GameObject* screen = m_screen.Get())
        screen->SetActive(false);
}

void UIControlsEditor::OnEnable() { Listen(true); }

void UIControlsEditor::OnDisable() { Listen(false); }

// Adds and removes the same set of listeners, so what OnEnable attaches OnDisable detaches.
void UIControlsEditor::Listen(bool on)
{
    if (engine::Button* b = btn_reset.Get())
        b->onClick.Listen(on, this, &UIControlsEditor::OnClick_Reset);
    if (engine::Button* b = btn_done.Get())
        b->onClick.Listen(on, this, &UIControlsEditor::OnClick_Done);
    if (engine::Slider* s = sizeSlider.Get()) {
        s->onValueChanged.Listen(on, this, &UIControlsEditor::OnSizeChanged);
        s->onRelease.Listen(on, this, &UIControlsEditor::OnSliderReleased);
    }
    if (engine::Slider* s = opacitySlider.Get()) {
        s->onValueChanged.Listen(on, this, &UIControlsEditor::OnOpacityChanged);
        s->onRelease.Listen(on, this, &UIControlsEditor::OnSliderReleased);
    }
}

void UIControlsEditor::Update()
{
    if (!m_open)
        return;
    // A window made wider or narrower: the controls keep to their sides.
    if (CanvasSize() != room.canvas) {
        FitScreen();
        ShowAll();
    }
    if (closesOnBack && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
}

void UIControlsEditor::FitScreen()
{
    room.canvas = CanvasSize();
    if (engine::RectTransform* bg = background.Get()) {
        // Cover the screen, neither stretched nor leaving a bar.
        const float height = std::max(room.canvas.y, room.canvas.x / backgroundAspect);
        // With an aspect of 2, a 1600 x 720 canvas needs a height of max(720, 800), so 1600 x 800;
        // 1280 x 720 gives 1440 x 720.
        bg->SetSize({height * backgroundAspect, height});
    }
}

glm::vec2 UIControlsEditor::CanvasSize() const
{
    const engine::Canvas* canvas = engine::Canvas::Of(*this);
    // With no canvas the last known size is returned, so Update sees no change.
    return canvas ? canvas->rootCanvas()->size() : room.canvas;
}

void UIControlsEditor::Open()
{
    if (m_open)
        return;
    m_open = true;
    // Comes before LoadFor, which judges the saved layout against room.
    FitScreen();
    m_layout = ControlsLayout::LoadFor(room);
    // The layout as it is on file, which may differ from the one shown: when LoadFor fell back to
    // the default, Keep finds a difference and saves the default, even if the player changed
    // nothing.
    m_saved = ControlsLayout::Load();
    m_pointer = kNoPointer;
    if (engine::GameObject* screen = m_screen.Get())
        screen->SetActive(true);
    ShowAll();
    onOpened.Invoke();
}

void UIControlsEditor::Close()
{
    if (!m_open)
        return;
    // A finger still on a control or a slider: what it did is kept.
    Keep();
    m_open = false;
    m_pointer = kNoPointer;
    if (engine::GameObject* screen = m_screen.Get())
        screen->SetActive(false);
    onClosed.Invoke();
}

void UIControlsEditor::Choose(ControlId id)
{
    m_chosen = id;
    ShowTools();
}

void UIControlsEditor::Grab(ControlId id, int pointer, glm::vec2 canvasPoint)
{
    // A second finger is ignored until the first lets go.
    if (!m_open || m_pointer != kNoPointer)
        return;
    m_pointer = pointer;
    // Keeps the control from jumping to the finger: a centre at x 200 grabbed at 230 gives -30, so
    // a finger at 300 asks for 270.
    m_grab = m_layout.Centre(id, room) - canvasPoint;
    Choose(id);
}

void UIControlsEditor::Drag(ControlId id, int pointer, glm::vec2 canvasPoint)
{
    if (!m_open || pointer != m_pointer || id != m_chosen)
        return;
    m_layout.MoveTo(id, canvasPoint + m_grab, room);
    ShowControl(id);
}

void UIControlsEditor::Drop(ControlId id, int pointer)
{
    if (pointer != m_pointer || id != m_chosen)
        return;
    m_pointer = kNoPointer;
    Keep();
}

void UIControlsEditor::OnSizeChanged(int percent)
{
    // If 140 is asked for and there is room only for 120, the slider and its label go back to 120.
    const int size = m_layout.Resize(m_chosen, percent, room);
    // Refused past the room there is: the slider stops where the size did.
    if (size != percent)
        if (engine::Slider* s = sizeSlider.Get())
            s->SetValueWithoutNotify(size);
    ShowControl(m_chosen);
    if (engine::Text* t = sizeValue.Get())
        t->SetText(Percent(size));
}

void UIControlsEditor::OnOpacityChanged(int percent)
{
    m_layout.SetOpacity(percent);
    // The opacity is shared, so all the controls are drawn again.
    ShowAll();
}

void UIControlsEditor::OnClick_Reset()
{
    m_layout = ControlsLayout::Default();
    ShowAll();
    Keep();
}

void UIControlsEditor::Keep()
{
    // A tap that moved nothing ends here without writing the file.
    if (m_layout == m_saved)
        return;
    // A layout that cannot be saved is told once (UISaveNotice) and tried
    // again with the next change.
    if (m_layout.Save())
        m_saved = m_layout;
}

void UIControlsEditor::ShowAll()
{
    for (int i = 0; i < kControlCount; ++i)
        ShowControl(static_cast<ControlId>(i));
    ShowTools();
}

void UIControlsEditor::ShowControl(ControlId id)
{
    const std::size_t i = static_cast<std::size_t>(id);
    engine::RectTransform* c = controls[i].Get();
    if (!c)
        return;
    const glm::vec2 centre = m_layout.Centre(id, room);
    // Anchored to the lower-left corner, so the centre serves as the position as it is, even for a
    // control kept on the right.
    c->SetAnchors({0, 0}, {0, 0});
    c->SetAnchoredPosition(centre);
    const float scale = static_cast<float>(m_layout.place(id).size) / 100.0f;
    c->transform().SetLocalScale({scale, scale, 1.0f});
    // As it rests in a fight (UIButtonFade; JoystickSwitch::ApplyLayout).
    const float opacity = static_cast<float>(m_layout.opacity) / 100.0f;
    // At 30 % the buttons show at 0.3 and the joystick at about 0.67; at 60 % they show at 0.6 and
    // it at 1.
    const float shown =
        id == ControlId::Joystick ? std::min(1.0f, opacity / UIButtonFade::kRestAlpha) : opacity;
    for (const auto& g : m_graphics[i])
        if (engine::Graphic* graphic = g.Get())
            graphic->SetAlpha(shown);
    if (id == m_chosen)
        if (engine::RectTransform* r = ring.Get()) {
            r->SetAnchors({0, 0}, {0, 0});
            r->SetAnchoredPosition(centre);
            // A little outside the control's edge.
            const float ringScale = (m_layout.Radius(id, room) + 10.0f) / ringRadius;
            // A radius of 60 with a ringRadius of 100 gives a scale of 0.7.
            r->transform().SetLocalScale({ringScale, ringScale, 1.0f});
        }
}

void UIControlsEditor::ShowTools()
{
    // Brings the ring to a newly chosen control.
    ShowControl(m_chosen);
    const int size = m_layout.place(m_chosen).size;
    // Set without notifying, so that showing a value does not come back through OnSizeChanged as a
    // change by the player.
    if (engine::Slider* s = sizeSlider.Get())
        s->SetValueWithoutNotify(size);
    if (engine::Text* t = sizeValue.Get())
        t->SetText(Percent(size));
    if (engine::Slider* s = opacitySlider.Get())
        s->SetValueWithoutNotify(m_layout.opacity);
    if (engine::Text* t = opacityValue.Get())
        t->SetText(Percent(m_layout.opacity));
}
