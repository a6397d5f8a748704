// The fight's HUD, laid out as the interface gallery's fight group shows it:
// the bar groups in the top corners (the hero's left, the boss's right), the
// combo counter under the boss's bars, the control panel at the bottom right
// (attack large, jump, the three skills with their cooldown covers; each
// see-through while nothing presses it, so that a fighter or a pickup behind
// it stays in sight), and the joystick at the bottom left (its resting place
// shown faintly as each fight starts, until a thumb first takes it). The panel
// waits below the screen and slides in when the fight starts. Desktop keys and
// gamepad buttons click the fight buttons: J / X attack, K / A jump, U / Y,
// I / B and O / right shoulder the three skills. The places above are the
// shipped layout ("Controls"); the player's own, from the controls editor,
// moves, sizes and fades them.

#include "content/scenes/FightHud.h"

#include "content/scenes/MenuWidgets.h"

#include "content/art/FightArt.h"
#include "content/art/FighterArt.h"
#include "content/art/InterfaceArt.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/NarrowScreenFit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/JoystickSwitch.h"
#include "game/hud/UIBarManager.h"
#include "game/hud/UIButtonFade.h"
#include "game/hud/UIComboManager.h"
#include "game/hud/UIDisplayBlood.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UIJoystickHint.h"
#include "game/hud/UISkillButton.h"
#include "game/hud/UITipsManager.h"

#include <algorithm>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using glm::vec2;
using glm::vec4;
namespace art = content::art;

constexpr float kMargin = 20.0f;
// The control panel waits this far below its place until the fight starts.
constexpr float kPanelHidden = -420.0f;

using menu::LabelIn;
using menu::PicIn;
using menu::Place;

GameObject* Layer(GameObject& parent, const char* name)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

// A picture centred at `pos` from the parent's `anchor` point, at its own size.
Image* Picture(GameObject& parent, const char* name, const art::InterfaceSprite& sprite, vec2 anchor,
               vec2 pos, bool target = false)
{
    Image* image = menu::Pic(parent, name, sprite, anchor, pos);
    image->raycastTarget = target;
    return image;
}

// The boss's name from its stage's record, for the caption under its bars.
std::string BossName()
{
    const auto records = XMLManager::GetXmlNodeList("LevelLock", "/Infos/Info");
    if (records)
        for (const auto& r : *records)
            if (r.Attribute("id") == std::to_string(GameSetting::playId))
                return r.Attribute("bossName");
    return "";
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// One bar group: frame, portrait, the two bars with their labels, a caption.
void BarGroup(GameObject& bars, bool left, const art::InterfaceSprite& portrait, const std::string& caption)
{
    const float w = art::kBarGroupSize.x;
    const float side = left ? 0.0f : 1.0f;
    Image* frame = Picture(bars, left ? "HeroBarManager" : "AIBarManager", art::BarGroupFrame(left),
                           {side, 1.0f}, {0, 0});
    GameObject& g = frame->gameObject();
    // Hung from its outer corner, so that a narrow screen shrinks it into that corner.
    RectTransform& rect = frame->rectTransform();
    rect.pivot = {side, 1.0f};
    rect.SetAnchoredPosition({left ? kMargin : -kMargin, -kMargin});
    g.AddComponent<engine::NarrowScreenFit>()->fullWidth = art::kBarGroupsFullWidth;
    const auto at = [&](const art::ArtRect& r) { return left ? r : art::MirrorRect(r, w); };
    Image* icon = PicIn(g, "icon", portrait, at(art::kBarGroupPortrait));
    // The portraits face right: the boss's is turned to face the hero.
    if (!left)
        icon->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    for (const art::BarKind kind : {art::BarKind::Hp, art::BarKind::Mp}) {
        const art::ArtRect r = at(kind == art::BarKind::Hp ? art::kBarGroupHp : art::kBarGroupMp);
        PicIn(g, kind == art::BarKind::Hp ? "hp_back" : "mp_back", art::BarBack(kind), r);
        Image* fill = PicIn(g, kind == art::BarKind::Hp ? "hp_bar" : "mp_bar", art::BarFill(kind), r);
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillOrigin = left ? 0 : 1;
        fill->SetFillAmount(1.0f);
    }
    const art::ArtRect hp = at(art::kBarGroupHp);
    const art::ArtRect mp = at(art::kBarGroupMp);
    const TextAnchor inner = left ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    LabelIn(g, "hp_text", "", {hp.min + vec2{8, 0}, hp.size - vec2{16, 0}}, 19, inner);
    LabelIn(g, "mp_text", "", {mp.min + vec2{8, -1}, mp.size - vec2{16, 0}}, 15, inner);
    LabelIn(g, "name", caption, at(art::kBarGroupCaption), 18,
            left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, art::kTextGold);
}

void BuildBars(GameObject& canvas)
{
    const bool versus = GameSetting::gameMode == GameMode::MULTIPLAYER;
    GameObject* bars = Layer(canvas, "UIBarManager");
    BarGroup(*bars, true, art::Portrait(art::FighterLook::Hero), versus ? "PLAYER 1" : "HERO");
    // In single play the boss's portrait comes with its first bar update.
    BarGroup(*bars, false,
             art::Portrait(versus ? art::FighterLook::Hero : art::LookOfActor(2001 + GameSetting::playId)),
             versus ? "PLAYER 2" : Upper(BossName()));
    auto* manager = bars->AddComponent<UIBarManager>();
    // A single fight's boss is the one of its stage; versus shows no boss.
    // The other bosses' portraits are not painted.
    for (int id = 2001; id <= 2006; ++id)
        manager->iconSprites.push_back(
            !versus && id == 2001 + GameSetting::playId ? art::Portrait(art::LookOfActor(id)) : nullptr);
}

void BuildCombo(GameObject& canvas)
{
    const vec2 plate = art::kComboPlateSize;
    Image* image =
        Picture(canvas, "UIComboManager", art::ComboPlate(), {1, 1},
                {-kMargin - plate.x * 0.5f, -kMargin - art::kBarGroupSize.y - 20.0f - plate.y * 0.5f});
    GameObject& go = image->gameObject();
    LabelIn(go, "count", "0", art::kComboCount, 72, TextAnchor::MiddleRight, art::kTextGold);
    auto* pop = go.AddComponent<engine::TweenComponent>();
    pop->kind = engine::TweenComponent::Kind::Scale;
    pop->endVector = glm::vec3(1.0f);
    pop->duration = 0.25f;
    pop->ease = engine::Ease::OutBack;
    pop->autoPlay = false;
    go.AddComponent<UIComboManager>();
}

// A round control button with its icon; skill buttons add the cooldown cover and its seconds.
engine::Button* ControlButton(GameObject& panel, const char* name, art::ControlButton which, vec2 pos,
                              engine::KeyCode key, engine::GamepadButton pad, bool skill)
{
    Image* back = Picture(panel, name, art::ControlButtonBack(which), {1, 0}, pos, true);
    GameObject& go = back->gameObject();
    Picture(go, "icon", art::ControlIcon(which), {0.5f, 0.5f}, {0, 0});
    auto* button = go.AddComponent<engine::Button>();
    button->SetShortcut(key, pad);
    go.AddComponent<UIButtonFade>();
    // Out of reach, keys included, until the panel comes in.
    button->SetInteractable(false);
    if (skill) {
        Image* mask = Picture(go, "mask", art::CooldownCover(), {0.5f, 0.5f}, {0, 0});
        mask->SetRadialFill();
        const vec2 size = art::kSmallButtonSize;
        LabelIn(go, "Text", "", {{0, 0}, size}, 44, TextAnchor::MiddleCenter);
        go.AddComponent<UISkillButton>();
    }
    return button;
}

void BuildControls(GameObject& canvas, const ControlsLayout& layout)
{
    using engine::GamepadButton;
    using engine::KeyCode;
    GameObject* panel = Layer(canvas, "UIInputController");
    panel->transform().SetLocalPosition({0.0f, kPanelHidden, 0.0f});
    ControlButton(*panel, "attack", art::ControlButton::Attack, {-140, 130}, KeyCode::J, GamepadButton::X,
                  false);
    ControlButton(*panel, "jump", art::ControlButton::Jump, {-320, 70}, KeyCode::K, GamepadButton::A, false);
    const struct
    {
        const char* name;
        art::ControlButton which;
        vec2 pos;
        KeyCode key;
        GamepadButton pad;
    } skills[] = {
        {"skill1", art::ControlButton::Skill1, {-315, 205}, KeyCode::U, GamepadButton::Y},
        {"skill2", art::ControlButton::Skill2, {-225, 310}, KeyCode::I, GamepadButton::B},
        {"skill3", art::ControlButton::Skill3, {-85, 330}, KeyCode::O, GamepadButton::RightShoulder},
    };
    std::vector<engine::Ref<UISkillButton>> cooldowns;
    for (const auto& s : skills) {
        engine::Button* b = ControlButton(*panel, s.name, s.which, s.pos, s.key, s.pad, true);
        cooldowns.emplace_back(b->gameObject().GetComponent<UISkillButton>());
    }
    // In from below when the fight starts, out again when it ends.
    auto* slide = panel->AddComponent<engine::TweenComponent>();
    slide->kind = engine::TweenComponent::Kind::LocalMoveY;
    slide->endFloat = 0.0f;
    slide->duration = 0.35f;
    slide->ease = engine::Ease::OutBack;
    slide->autoPlay = false;
    auto* controller = panel->AddComponent<UIInputController>();
    controller->skillButtons = std::move(cooldowns);
    controller->ApplyLayout(layout);
}

void BuildJoystick(GameObject& canvas, const ControlsLayout& layout, const ControlsRoom& room)
{
    auto* joystick = GameObject::New("Joystick", &canvas.transform())->AddComponent<engine::Joystick>();
    joystick->baseSprite = art::JoystickBase();
    joystick->knobSprite = art::JoystickKnob();
    joystick->baseColor = vec4(1.0f);
    joystick->knobColor = vec4(1.0f);
    joystick->radius = art::kJoystickBaseSize.x * 0.5f;
    joystick->knobRadius = art::kJoystickKnobSize.x * 0.5f;
    joystick->SetAnchor(engine::JoystickAnchor::LowerLeft);
    joystick->SetAnchorOffset({180, 170});
    JoystickSwitch::ApplyLayout(*joystick, layout, room);
    joystick->gameObject().AddComponent<UIJoystickHint>();
}

} // namespace

ControlsRoom FightControlsRoom(vec2 canvas)
{
    ControlsRoom room;
    room.canvas = canvas;
    // The row of the bar groups and the clock; the pause button hangs below it.
    room.topBand = kMargin + art::kBarGroupSize.y;
    room.pauseBelowTop = art::kPauseButtonFromTop;
    room.pauseRadius = art::kPauseButtonSize.x * 0.5f;
    const float small = art::kSmallButtonSize.x * 0.5f;
    room.baseRadius = {
        art::kJoystickBaseSize.x * 0.5f, art::kAttackButtonSize.x * 0.5f, small, small, small, small};
    return room;
}

ControlsRoom FightControlsRoom()
{
    const engine::Canvas* canvas = engine::Canvas::Main();
    return FightControlsRoom(canvas ? canvas->size() : vec2{engine::kCanvasWidth, engine::kCanvasHeight});
}

engine::Image* FaderPanelImage(engine::Transform& parent, const char* name, bool top)
{
    const art::FaderPanelPictures pictures = art::FaderPanel(top);
    const float edge = top ? 1.0f : 0.0f;
    auto* panel = GameObject::New(name, &parent)->AddComponent<Image>();
    panel->sprite = pictures.body;
    panel->raycastTarget = false;
    engine::RectTransform& r = panel->rectTransform();
    r.SetAnchors({0.5f, edge}, {0.5f, edge});
    r.pivot = {0.5f, edge};
    r.SetSize(art::kFaderPanelSize);
    r.SetAnchoredPosition({0.0f, 0.0f});

    auto* seam = GameObject::New("edge", &panel->transform())->AddComponent<Image>();
    seam->sprite = pictures.edge;
    seam->raycastTarget = false;
    engine::RectTransform& e = seam->rectTransform();
    e.SetAnchors({0.0f, 1.0f - edge}, {1.0f, 1.0f - edge});
    e.pivot = {0.5f, 1.0f - edge};
    e.sizeDelta = {0.0f, art::kFaderEdgeHeight};
    e.SetAnchoredPosition({0.0f, 0.0f});
    return panel;
}

void BuildFightHud(GameObject& canvas)
{
    GameObject* blood = Layer(canvas, "UIDisplayBlood");
    auto* overlay = blood->AddComponent<Image>();
    overlay->sprite = art::BloodOverlay();
    overlay->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    overlay->raycastTarget = false;
    blood->AddComponent<UIDisplayBlood>();

    // The tips stay under the HUD: the bar groups at the sides, the clock and
    // the pause button under it in the middle.
    auto* tips = Layer(canvas, "UITipsManager")->AddComponent<UITipsManager>();
    tips->playTop =
        engine::kCanvasHeight -
        std::max(kMargin + art::kBarGroupSize.y, art::kPauseButtonFromTop + art::kPauseButtonSize.y * 0.5f) -
        8.0f;
    BuildBars(canvas);
    BuildCombo(canvas);
    const ControlsRoom room = FightControlsRoom();
    const ControlsLayout layout = ControlsLayout::LoadFor(room);
    BuildJoystick(canvas, layout, room);
    BuildControls(canvas, layout);
}

} // namespace content
