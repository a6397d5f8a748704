/*
 * Builds the controls editor's screen as a tree of UI objects and connects it to its
 * UIControlsEditor component. BuildControlsEditor has the pictures painted first, then adds the
 * layers from back to front: street, veil, hint, controls, ring, tool bar and pause button. The
 * component is given its parts through its public fields, and each control's handle points back at
 * it. ControlsEditorOnDemand puts the same build into a template and remembers the result, so that
 * the work waits for the first call.
 */
#include "content/scenes/ControlsEditor.h"

#include "content/art/FightArt.h"
#include "content/art/InterfaceArt.h"
#include "content/art/paint/PaintJobs.h"
#include "content/scenes/FightHud.h"
#include "content/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/UIControlHandle.h"
#include "game/hud/UIControlsEditor.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Image;
using engine::TextAnchor;
using glm::vec2;
namespace art = content::art;
using namespace content::menu;

// The tool bar's two rows, from the top of the screen.
constexpr float kTitleRow = -38.0f;
constexpr float kSliderRow = -104.0f;
constexpr float kEdge = 30.0f;
// A slider takes a finger a little above and below its track.
constexpr vec2 kSliderReach{art::kSliderTrackSize.x + 20.0f, 56.0f};

// Stretched over its parent, so that anchors given to its children refer to the parent's whole
// area.
GameObject* Layer(GameObject& parent, const char* name)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

// A slider centred at `pos` from the parent's `anchor`: its track, the fill
// over it and the knob.
engine::Slider* ToolSlider(GameObject& parent, const char* name, vec2 anchor, vec2 pos)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    // A picture with zero alpha: it shows nothing and is there to take the touches around the
    // track.
    auto* reach = go->AddComponent<Image>();
    reach->SetColor({0, 0, 0, 0});
    reach->raycastTarget = true;
    Place(*go, anchor, pos, kSliderReach);
    Pic(*go, "track", art::SliderTrack(), {0.5f, 0.5f}, {0, 0});
    Image* fill = Pic(*go, "fill", art::SliderFill(), {0.5f, 0.5f}, {0, 0});
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    Image* knob = Pic(*go, "handle", art::SliderKnob(), {0.5f, 0.5f}, {0, 0});
    auto* slider = go->AddComponent<engine::Slider>();
    slider->fill = fill;
    slider->handle = &knob->rectTransform();
    // The track's length, not the reach's, is the slider's travel.
    go->GetComponent<engine::RectTransform>()->SetSize({art::kSliderTrackSize.x, kSliderReach.y});
    return slider;
}

// One control as the fight draws it, at 100 %, with its handle.
engine::RectTransform& Control(GameObject& parent, UIControlsEditor& editor, ControlId id)
{
    // Held in a string of its own, so that c_str() stays valid through the Pic calls below.
    const std::string name(ControlsLayout::Name(id));
    Image* face = nullptr;
    if (id == ControlId::Joystick) {
        face = Pic(parent, name.c_str(), art::JoystickBase(), {0, 0}, {0, 0});
        Pic(face->gameObject(), "knob", art::JoystickKnob(), {0.5f, 0.5f}, {0, 0});
    } else {
        // The last case catches everything else: a ControlId added without a line here would show
        // as the third skill.
        const art::ControlButton which = id == ControlId::Attack   ? art::ControlButton::Attack
                                         : id == ControlId::Jump   ? art::ControlButton::Jump
                                         : id == ControlId::Skill1 ? art::ControlButton::Skill1
                                         : id == ControlId::Skill2 ? art::ControlButton::Skill2
                                                                   : art::ControlButton::Skill3;
        // Control leaves each face at the parent's lower-left corner, the joystick's too; it sets
        // no place or size from the layout.
        face = Pic(parent, name.c_str(), art::ControlButtonBack(which), {0, 0}, {0, 0});
        Pic(face->gameObject(), "icon", art::ControlIcon(which), {0.5f, 0.5f}, {0, 0});
    }
    // The face carries the handle, so it is the face that has to take the touch.
    face->raycastTarget = true;
    auto* handle = face->gameObject().AddComponent<UIControlHandle>();
    handle->id = id;
    handle->editor = &editor;
    return face->rectTransform();
}

// The tools at the left are anchored to the bar's top left corner and those at the right to its
// top right, so a wider screen only widens the gap between them. Label positions are centres,
// which is why half widths turn up in the sums.
void BuildToolBar(GameObject& screen, UIControlsEditor& editor)
{
    Image* bar = Pic(screen, "toolBar", art::ToolBar(), {0.5f, 1}, {0, 0});
    engine::RectTransform& rect = bar->rectTransform();
    // Replaces the single anchor point Pic was given. With the anchors at both top corners, a
    // sizeDelta.x of 0 means as wide as the screen, and the pivot at the top hangs the bar from
    // the upper edge.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, art::kToolBarSize.y};
    rect.SetAnchoredPosition({0, 0});
    // It takes the touches that miss its tools.
    bar->raycastTarget = true;
    GameObject& go = bar->gameObject();

    // Centred at 180 and 300 wide, so the text starts at 30, which is kEdge.
    Label(go, "title", "CONTROLS", {0, 1}, {kEdge + 150, kTitleRow}, {300, 56}, 40, TextAnchor::MiddleLeft);
    // The centres lie at -305 for RESET and -115 for DONE, 190 apart.
    engine::Button* reset = CaptionButton(go, "btnReset", art::SmallButton(art::ButtonStyle::Danger), "RESET",
                                          {1, 1}, {-kEdge - 85 - 190, kTitleRow}, 26);
    engine::Button* done = CaptionButton(go, "btnDone", art::SmallButton(art::ButtonStyle::Primary), "DONE",
                                         {1, 1}, {-kEdge - 85, kTitleRow}, 26);

    // The chosen control's size at the left, the opacity of all at the right.
    const float half = art::kSliderTrackSize.x * 0.5f;
    Label(go, "sizeLabel", "SIZE", {0, 1}, {kEdge + 35, kSliderRow}, {70, 40}, 24, TextAnchor::MiddleLeft,
          art::kTextGold);
    // The label ends at 100 and the track starts at 110, leaving a gap of 10; the value's box
    // starts 10 past the track's other end.
    const float sizeAt = kEdge + 80 + half;
    engine::Slider* size = ToolSlider(go, "sizeSlider", {0, 1}, {sizeAt, kSliderRow});
    engine::Text* sizeValue = Label(go, "sizeValue", "100%", {0, 1}, {sizeAt + half + 50, kSliderRow},
                                    {80, 40}, 24, TextAnchor::MiddleRight);
    engine::Text* opacityValue = Label(go, "opacityValue", "45%", {1, 1}, {-kEdge - 40, kSliderRow}, {80, 40},
                                       24, TextAnchor::MiddleRight);
    // The mirror of the left side: the value's box covers -110 to -30, so the track ends at -120,
    // and the OPACITY label ends 10 before the track begins.
    const float opacityAt = -kEdge - 90 - half;
    engine::Slider* opacity = ToolSlider(go, "opacitySlider", {1, 1}, {opacityAt, kSliderRow});
    Label(go, "opacityLabel", "OPACITY", {1, 1}, {opacityAt - half - 70, kSliderRow}, {120, 40}, 24,
          TextAnchor::MiddleRight, art::kTextGold);

    editor.sizeSlider = size;
    editor.opacitySlider = opacity;
    editor.sizeValue = sizeValue;
    editor.opacityValue = opacityValue;
    editor.btn_reset = reset;
    editor.btn_done = done;
}

// The editor's pictures, several at once (the fight has painted its
// controls already; the builders below then find them all made).
void PaintEditorPictures()
{
    // No picture appears in two of these jobs, so no two of them paint the same one at once; keep
    // it so when adding more. The street is left out, as BuildControlsEditor needs it only with
    // streetBehind.
    art::PaintAll({
        [] { PaintControls(); },
        [] {
            art::ToolBar();
            art::ControlRing();
            art::PauseButton();
        },
        [] {
            art::SliderTrack();
            art::SliderFill();
            art::SliderKnob();
            art::SmallButton(art::ButtonStyle::Danger);
            art::SmallButton(art::ButtonStyle::Primary);
        },
    });
}

} // namespace

// The returned pictures are dropped: the calls are made for the painting alone, which later calls
// for the same pictures then find done.
void PaintControls()
{
    for (const art::ControlButton b :
         {art::ControlButton::Attack, art::ControlButton::Jump, art::ControlButton::Skill1,
          art::ControlButton::Skill2, art::ControlButton::Skill3}) {
        art::ControlButtonBack(b);
        art::ControlIcon(b);
    }
    art::JoystickBase();
    art::JoystickKnob();
}

UIControlsEditor* BuildControlsEditor(GameObject& canvas, bool streetBehind)
{
    // Has to come before the builders, which would otherwise have each picture painted singly as
    // they reach it.
    PaintEditorPictures();
    GameObject* root = Layer(canvas, "UIControlsEditor");
    // Added before the screen is filled, because every control's handle needs the component's
    // address.
    auto* editor = root->AddComponent<UIControlsEditor>();
    // Taken from the main canvas's size at this moment, or from the default canvas size when there
    // is none.
    editor->room = FightControlsRoom();
    editor->closesOnBack = true;
    GameObject* screen = Layer(*root, "editor");

    // Behind the controls, a fight: the street, or the frozen fight dimmed.
    if (streetBehind) {
        // Without a street, background and backgroundAspect keep their defaults.
        Image* street = Pic(*screen, "street", art::StagePicture(0), {0.5f, 0.5f}, {0, 0});
        street->raycastTarget = true;
        editor->background = &street->rectTransform();
        editor->backgroundAspect = art::kStagePictureWidth / art::kStagePictureHeight;
    }
    auto* veil = Layer(*screen, "veil")->AddComponent<Image>();
    // Lighter over the street, 0.2, than over the frozen fight, 0.45.
    veil->SetColor({0.0f, 0.0f, 0.03f, streetBehind ? 0.2f : 0.45f});
    // It takes the touches meant for what is under the editor.
    veil->raycastTarget = true;
    Label(*screen, "hint", "Drag a control to move it", {0.5f, 1}, {0, -250}, {700, 40}, 26,
          TextAnchor::MiddleCenter, {0.85f, 0.88f, 0.95f, 0.9f});

    GameObject* controls = Layer(*screen, "controls");
    // The index is the ControlId, so controls[i] is the control whose id is i. This relies on the
    // ids running from 0 to kControlCount - 1 without a gap.
    for (int i = 0; i < kControlCount; ++i) {
        const auto id = static_cast<ControlId>(i);
        editor->controls[static_cast<std::size_t>(i)] = &Control(*controls, *editor, id);
    }
    // Added after the controls' layer, so that it is drawn over whichever control it surrounds.
    Image* ring = Pic(*screen, "ring", art::ControlRing(), {0, 0}, {0, 0});
    editor->ring = &ring->rectTransform();
    editor->ringRadius = art::kControlRingRadius;

    // Comes after the controls, so that a control lying under the bar does not cover the tools.
    BuildToolBar(*screen, *editor);
    // The pause button the controls keep off, where the fight shows it.
    Pic(*screen, "pause", art::PauseButton(), {0.5f, 1}, {0, -art::kPauseButtonFromTop});
    return editor;
}

std::function<UIControlsEditor*()> ControlsEditorOnDemand(GameObject& canvas, bool streetBehind,
                                                          std::function<void(UIControlsEditor&)> wire)
{
    // Made as a template's copy, so that it wakes once it is whole.
    auto editorTemplate =
        std::make_shared<engine::Template>("UI/UIControlsEditor",
                                           [canvasRef = engine::Ref<GameObject>(&canvas), streetBehind,
                                            wire = std::move(wire)]() -> GameObject* {
                                               // The canvas is held by a Ref, not a pointer, since
                                               // the first call may come long after this function
                                               // returned. If it is gone, nothing is built and the
                                               // caller gets null.
                                               GameObject* c = canvasRef.Get();
                                               if (!c)
                                                   return nullptr;
                                               UIControlsEditor* editor =
                                                   BuildControlsEditor(*c, streetBehind);
                                               // Called inside the template's build, so the hooks
                                               // are set before the editor wakes. An empty function
                                               // is allowed and skipped.
                                               if (wire)
                                                   wire(*editor);
                                               return &editor->gameObject();
                                           });
    // Both captures are shared pointers, so copies of the returned function share one editor
    // instead of building one each.
    return
        [editorTemplate, built = std::make_shared<engine::Ref<UIControlsEditor>>()]() -> UIControlsEditor* {
            // Null before the first build, after a failed one, and once the editor has been
            // destroyed; in each case the call tries to build it again.
            if (!built->Get())
                if (GameObject* root = engine::Instantiate(*editorTemplate))
                    *built = root->GetComponent<UIControlsEditor>();
            return built->Get();
        };
}

} // namespace content
