// The fight's windows, laid out as the interface gallery's window group shows
// them. The pause button sits under the match clock. Its window pops in on
// real time over a dark veil: the sound and music switches, the static /
// dynamic joystick pair, resume, controls (the controls editor, which opens
// over the frozen fight, on top of everything), menu and restart, and a
// close cross. The
// result window waits hidden until the fight is decided; then the veil
// fades in, the window pops, the title, the four lines one after another and
// the grade land, and last the back and restart buttons.

#include "content/scenes/FightWindows.h"

#include "content/art/InterfaceArt.h"
#include "content/scenes/ControlsEditor.h"
#include "content/scenes/FightHud.h"
#include "content/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/flow/GameSetting.h"
#include "game/hud/JoystickSwitch.h"
#include "game/hud/UIControlsEditor.h"
#include "game/hud/UIGameResult.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UIPauseManager.h"
#include "game/hud/UIResultItem.h"

#include <array>

namespace content {
namespace {

using engine::GameObject;
using engine::Image;
using engine::TextAnchor;
using engine::TweenComponent;
using glm::vec2;
using glm::vec3;
namespace art = content::art;
using namespace content::menu;

constexpr float kVeilAlpha = 0.6f;

GameObject* Layer(GameObject& parent, const char* name)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

// A pop from nothing to full size, played when its object first shows
// (autoPlay) or by code.
TweenComponent* Pop(GameObject& go, float duration, float delay, bool autoPlay, bool realTime = false)
{
    go.transform().SetLocalScale(vec3(0.0f));
    auto* pop = go.AddComponent<TweenComponent>();
    pop->kind = TweenComponent::Kind::Scale;
    pop->endVector = vec3(1.0f);
    pop->duration = duration;
    pop->delay = delay;
    pop->ease = engine::Ease::OutBack;
    pop->autoPlay = autoPlay;
    pop->ignoreTimeScale = realTime;
    return pop;
}

Image* Veil(GameObject& parent, float alpha)
{
    GameObject* veil = Layer(parent, "veil");
    auto* image = veil->AddComponent<Image>();
    image->SetColor({0.0f, 0.0f, 0.03f, alpha});
    // It takes the touches meant for the fight under it.
    image->raycastTarget = true;
    return image;
}

// One joystick choice: its box (gold-rimmed while on), the check and its caption.
engine::Toggle* JoystickChoice(GameObject& window, engine::ToggleGroup& group, const char* name,
                               const char* caption, vec2 at, bool on)
{
    Image* box = Pic(window, name, art::ToggleBox(on), {0, 0}, at);
    box->raycastTarget = true;
    GameObject& go = box->gameObject();
    Image* check = Pic(go, "check", art::ToggleCheck(), {0.5f, 0.5f}, {0, 0});
    auto* toggle = go.AddComponent<engine::Toggle>();
    toggle->graphic = check;
    toggle->SetGroup(&group);
    toggle->SetIsOnWithoutNotify(on);
    engine::Ref<Image> boxRef(box);
    toggle->onValueChanged.Add([boxRef](bool nowOn) {
        if (Image* b = boxRef.Get())
            b->sprite = art::ToggleBox(nowOn);
    });
    Label(window, caption, caption, {0, 0}, at + vec2{100, 0}, {130, 40}, 24, TextAnchor::MiddleLeft);
    return toggle;
}

void BuildPause(GameObject& canvas)
{
    GameObject* root = Layer(canvas, "UIPauseManager");
    engine::Button* open =
        IconButton(*root, "btnPause", art::PauseButton(), {0.5f, 1}, {0, -art::kPauseButtonFromTop});
    Veil(*root, kVeilAlpha);

    Image* panel = Pic(*root, "pauseWindow", art::WindowPanel(), {0.5f, 0.5f}, {0, 0});
    panel->raycastTarget = true;
    GameObject& window = panel->gameObject();
    LabelIn(window, "title", "PAUSE", art::kWindowTitle, 40);
    engine::Button* close = IconButton(window, "btnClose", art::CloseButton(), {0, 0},
                                       {art::kWindowSize.x - 22, art::kWindowSize.y - 20});
    engine::Button* sound =
        IconButton(window, "btnSound", art::SoundIcon(GameSetting::isSound), {0, 0}, {90, 300});
    Label(window, "sound", "SOUND", {0, 0}, {200, 300}, {130, 40}, 24, TextAnchor::MiddleLeft);
    engine::Button* music =
        IconButton(window, "btnMusic", art::MusicIcon(GameSetting::isMusic), {0, 0}, {340, 300});
    Label(window, "music", "MUSIC", {0, 0}, {450, 300}, {130, 40}, 24, TextAnchor::MiddleLeft);
    Label(window, "joystick", "JOYSTICK", {0, 0}, {300, 236}, {400, 30}, 20, TextAnchor::MiddleCenter,
          art::kTextGold);
    auto* group = window.AddComponent<engine::ToggleGroup>();
    const bool dynamic = GameSetting::isJoystickDynamic;
    engine::Toggle* staticChoice = JoystickChoice(window, *group, "togStatic", "STATIC", {90, 196}, !dynamic);
    engine::Toggle* dynamicChoice =
        JoystickChoice(window, *group, "togDynamic", "DYNAMIC", {340, 196}, dynamic);
    engine::Button* resume = CaptionButton(window, "btnResume", art::WideButton(art::ButtonStyle::Primary),
                                           "RESUME", {0, 0}, {160, 122}, 28);
    engine::Button* controls = CaptionButton(window, "btnControls", art::WideButton(art::ButtonStyle::Go),
                                             "CONTROLS", {0, 0}, {440, 122}, 28);
    engine::Button* menu = CaptionButton(window, "btnMenu", art::WideButton(art::ButtonStyle::Secondary),
                                         "MENU", {0, 0}, {160, 46}, 28);
    engine::Button* restart = CaptionButton(window, "btnRestart", art::WideButton(art::ButtonStyle::Danger),
                                            "RESTART", {0, 0}, {440, 46}, 28);
    // The game is frozen while the window is out: its pop runs on real time.
    Pop(window, 0.25f, 0.0f, false, true);

    auto* pause = root->AddComponent<UIPauseManager>();
    pause->sprite_on = art::SoundIcon(true);
    pause->sprite_off = art::SoundIcon(false);
    pause->sprite_music_on = art::MusicIcon(true);
    pause->sprite_music_off = art::MusicIcon(false);
    pause->btn_sound = sound;
    pause->btn_music = music;
    pause->tog_static = staticChoice;
    pause->tog_dynamic = dynamicChoice;
    pause->btn_open = open;
    pause->btn_close = close;
    pause->btn_menu = menu;
    pause->btn_restart = restart;
    pause->btn_resume = resume;
    pause->btn_controls = controls;
}

UIResultItem* ResultLine(GameObject& window, const char* name, art::ResultLine line, const char* caption,
                         int row)
{
    Image* plate =
        Pic(window, name, art::ResultLinePlate(), {0, 0}, {220, 330 - 66.0f * static_cast<float>(row)});
    GameObject& go = plate->gameObject();
    Image* icon = PicIn(go, "icon", art::ResultIcon(line), art::kResultLineIcon);
    LabelIn(go, "label", caption, art::kResultLineLabel, 24, TextAnchor::MiddleLeft);
    LabelIn(go, "value", "", art::kResultLineValue, 30, TextAnchor::MiddleRight,
            line == art::ResultLine::Coins ? art::kTextGold : art::kTextWhite);
    // The three lines the grade counts show whether their goal was met.
    const bool goal = line != art::ResultLine::Coins;
    if (goal)
        PicIn(go, "mark", art::ResultMark(false), art::kResultLineMark)->gameObject().SetActive(false);
    // One after another, once the window has landed.
    Pop(go, 0.3f, 0.35f + 0.12f * static_cast<float>(row), false);
    auto* item = go.AddComponent<UIResultItem>();
    item->fire = &icon->gameObject();
    if (goal) {
        item->metSprite = art::ResultMark(true);
        item->missedSprite = art::ResultMark(false);
    }
    return item;
}

void BuildResult(GameObject& canvas, engine::Button& pauseButton)
{
    GameObject* root = Layer(canvas, "UIGameResult");
    // Hidden, and asleep, until the fight is decided: the pops below play when
    // the window first shows.
    Image* veil = Veil(*root, 0.0f);
    veil->gameObject().SetActive(false);
    auto* fade = veil->gameObject().AddComponent<TweenComponent>();
    fade->kind = TweenComponent::Kind::Fade;
    fade->endFloat = kVeilAlpha;
    fade->duration = 0.4f;

    Image* panel = Pic(*root, "window", art::WindowPanel(), {0.5f, 0.5f}, {-20, -30});
    panel->raycastTarget = true;
    GameObject& window = panel->gameObject();
    window.SetActive(false);
    Image* title = Pic(window, "title", art::ResultTitle(false), {0, 0}, {300, art::kWindowSize.y - 30});
    Pop(title->gameObject(), 0.35f, 0.2f, true);
    UIResultItem* time = ResultLine(window, "lineTime", art::ResultLine::Time, "TIME", 0);
    UIResultItem* hp = ResultLine(window, "lineHp", art::ResultLine::Hp, "HP", 1);
    UIResultItem* combo = ResultLine(window, "lineCombo", art::ResultLine::Combo, "COMBO", 2);
    UIResultItem* coins = ResultLine(window, "lineCoins", art::ResultLine::Coins, "COINS", 3);
    GameObject& backdrop = Pic(window, "score_bg", art::GradeBackdrop(), {0, 0}, {505, 235})->gameObject();
    Pop(backdrop, 0.35f, 0.85f, true);
    // The grade is stamped on: large, then down onto its backdrop.
    GameObject& grade = Pic(backdrop, "score", art::GradeMark(0), {0.5f, 0.5f}, {0, 0})->gameObject();
    grade.transform().SetLocalScale(vec3(2.6f));
    auto* stamp = grade.AddComponent<TweenComponent>();
    stamp->kind = TweenComponent::Kind::Scale;
    stamp->endVector = vec3(1.0f);
    stamp->duration = 0.3f;
    stamp->delay = 1.05f;
    stamp->ease = engine::Ease::OutBounce;
    engine::Button* back = CaptionButton(window, "btnBack", art::WideButton(art::ButtonStyle::Secondary),
                                         "MENU", {0, 0}, {160, 58}, 28);
    engine::Button* again = CaptionButton(window, "btnRestart", art::WideButton(art::ButtonStyle::Primary),
                                          "RESTART", {0, 0}, {440, 58}, 28);
    Pop(back->gameObject(), 0.25f, 0.0f, true);
    Pop(again->gameObject(), 0.25f, 0.1f, true);
    Pop(window, 0.45f, 0.0f, false);

    auto* result = root->AddComponent<UIGameResult>();
    result->TimeItem = time;
    result->HPItem = hp;
    result->ComboItem = combo;
    result->AddCoinItem = coins;
    result->winSprite = art::ResultTitle(true);
    result->loseSprite = art::ResultTitle(false);
    for (int g = 0; g < art::kGradeCount; ++g)
        result->scoreSprites.push_back(art::GradeMark(g));
    result->btn_menu = &back->gameObject();
    result->btn_restart = &again->gameObject();
    back->onClick.Add(result, &UIGameResult::OnClick_BackMenu);
    again->onClick.Add(result, &UIGameResult::OnClick_Restart);

    // Once the window has landed: the host hears the outcome, the buttons come.
    auto* show = window.GetComponent<TweenComponent>();
    show->onComplete.Add(result, &UIGameResult::ShowMessage);
    show->onComplete.Add(result, &UIGameResult::ShowButtons);
    // The fight is over: no pausing on top of its result.
    engine::Ref<GameObject> pauseRef(&pauseButton.gameObject());
    show->onPlay.Add([pauseRef] {
        if (GameObject* p = pauseRef.Get())
            p->SetActive(false);
    });
}

} // namespace

void BuildFightWindows(GameObject& canvas)
{
    BuildPause(canvas);
    const auto* pause = canvas.transform().Find("UIPauseManager/btnPause");
    BuildResult(canvas, *pause->gameObject().GetComponent<engine::Button>());
}

// The controls editor over the frozen fight: the fight's own controls step
// aside while it is open and come back laid out as the player left them. It
// is built, and its pictures painted, the first time the pause window's
// CONTROLS opens it (a fight that never opens it paints none of them), in a
// layer kept for it here, over every window and under the fader.
void BuildFightControlsEditor(GameObject& canvas)
{
    GameObject* layer = Layer(canvas, "ControlsEditor");
    auto* pause = canvas.transform().Find("UIPauseManager");
    if (!pause)
        return;
    const engine::Ref<GameObject> canvasRef(&canvas);
    pause->gameObject().GetComponent<UIPauseManager>()->buildControlsEditor =
        ControlsEditorOnDemand(*layer, false, [canvasRef](UIControlsEditor& editor) {
            // The pause window hands it the back key.
            editor.closesOnBack = false;
            const engine::Ref<UIControlsEditor> editorRef(&editor);
            const auto hud = [canvasRef](const char* name) -> GameObject* {
                GameObject* c = canvasRef.Get();
                engine::Transform* t = c ? c->transform().Find(name) : nullptr;
                return t ? &t->gameObject() : nullptr;
            };
            // Folded away rather than switched off, so that nothing of the panel
            // (a versus fight's cooldowns, its slide) stops meanwhile.
            editor.onOpened.Add([hud] {
                if (GameObject* panel = hud("UIInputController"))
                    panel->transform().SetLocalScale(glm::vec3(0.0f));
            });
            editor.onClosed.Add([hud, editorRef] {
                const UIControlsEditor* e = editorRef.Get();
                if (!e)
                    return;
                if (GameObject* panel = hud("UIInputController")) {
                    panel->transform().SetLocalScale(glm::vec3(1.0f));
                    if (auto* controller = panel->GetComponent<UIInputController>())
                        controller->ApplyLayout(e->layout());
                }
                if (GameObject* stick = hud("Joystick"))
                    if (auto* joystick = stick->GetComponent<engine::Joystick>())
                        JoystickSwitch::ApplyLayout(*joystick, e->layout(), e->room);
            });
        });
}

} // namespace content
