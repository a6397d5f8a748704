/*
 * Turns clicks on the five fight buttons into this component's events, and places, sizes and
 * switches those buttons. Awake must find the buttons before OnEnable subscribes to them, since
 * Listen passes over empty references. Disabling the component stops clicks from raising events,
 * while Show and Hide leave it enabled and change whether the buttons themselves take input.
 * ApplyLayout looks the buttons up afresh and so does not depend on Awake.
 */
#include "game/hud/UIInputController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/ControlsLayout.h"
#include "game/hud/UIButtonFade.h"
#include "game/hud/UISkillButton.h"

#include <string>

namespace {

// A missing child and a child without a Button both give null, which the callers pass over, so a
// panel may lack a button.
engine::Button* ButtonAt(const engine::Transform& panel, const char* name)
{
    const engine::Transform* child = panel.Find(name);
    return child ? child->gameObject().GetComponent<engine::Button>() : nullptr;
}

} // namespace

void UIInputController::Awake()
{
    btn_attack = ButtonAt(transform(), "attack");
    btn_skill1 = ButtonAt(transform(), "skill1");
    btn_skill2 = ButtonAt(transform(), "skill2");
    btn_skill3 = ButtonAt(transform(), "skill3");
    btn_jump = ButtonAt(transform(), "jump");
    mTween = GetComponent<engine::TweenComponent>();
    share = this;
}

void UIInputController::OnEnable() { Listen(true); }

void UIInputController::OnDisable() { Listen(false); }

// One table serves both directions, so what was subscribed is also removed. A new button needs a
// row here and an entry in SetButtonsOn and ApplyLayout.
void UIInputController::Listen(bool on)
{
    using Handler = void (UIInputController::*)();
    const std::pair<engine::Button*, Handler> buttons[] = {
        {btn_attack.Get(), &UIInputController::OnClik_Attack},
        {btn_skill1.Get(), &UIInputController::OnClik_Skill1},
        {btn_skill2.Get(), &UIInputController::OnClik_Skill2},
        {btn_skill3.Get(), &UIInputController::OnClik_Skill3},
        {btn_jump.Get(), &UIInputController::OnClik_Jump},
    };
    for (const auto& [button, handler] : buttons) {
        if (button)
            button->onClick.Listen(on, this, handler);
    }
}

UISkillButton* UIInputController::skillButton(int skill) const
{
    // Skills count from 1 and the vector from 0: skill 3 reads entry 2, while 0, or 4 with three
    // entries, gives null.
    if (skill < 1 || skill > static_cast<int>(skillButtons.size()))
        return nullptr;
    return skillButtons[static_cast<std::size_t>(skill - 1)].Get();
}

// Calling one of these handlers directly raises its event even if the button is not interactable
// or the component is disabled.
void UIInputController::OnClik_Attack() { OnClikAttackButton.Invoke(); }
void UIInputController::OnClik_Skill1() { OnClikSkill1Button.Invoke(); }
void UIInputController::OnClik_Skill2() { OnClikSkill2Button.Invoke(); }
void UIInputController::OnClik_Skill3() { OnClikSkill3Button.Invoke(); }
void UIInputController::OnClik_Jump() { OnClikJumpButton.Invoke(); }

void UIInputController::Show()
{
    SetButtonsOn(true);
    if (engine::TweenComponent* tween = mTween.Get())
        tween->PlayForward();
}

void UIInputController::Hide()
{
    // Input stops before the tween starts, so the buttons take nothing while the panel is still on
    // its way out.
    SetButtonsOn(false);
    if (engine::TweenComponent* tween = mTween.Get())
        tween->PlayBackwards();
}

void UIInputController::SetButtonsOn(bool on)
{
    for (engine::Button* b :
         {btn_attack.Get(), btn_skill1.Get(), btn_skill2.Get(), btn_skill3.Get(), btn_jump.Get()})
        if (b)
            b->SetInteractable(on);
}

void UIInputController::ApplyLayout(const ControlsLayout& layout)
{
    // By name: the scene lays the panel out before it wakes.
    for (const ControlId id :
         {ControlId::Attack, ControlId::Jump, ControlId::Skill1, ControlId::Skill2, ControlId::Skill3}) {
        // The temporary string lives until the end of this statement, which is long enough for the
        // lookup.
        engine::Button* button = ButtonAt(transform(), std::string(ControlsLayout::Name(id)).c_str());
        if (!button)
            continue;
        const ControlPlace& p = layout.place(id);
        engine::GameObject& go = button->gameObject();
        if (auto* rect = go.GetComponent<engine::RectTransform>()) {
            // Both anchors sit on the same point, so the button does not stretch with the panel,
            // and the offset counts from the corner on the control's own side.
            const glm::vec2 corner{p.fromRight ? 1.0f : 0.0f, 0.0f};
            rect->SetAnchors(corner, corner);
            rect->SetAnchoredPosition(p.offset);
        }
        // Size and opacity are percentages: a size of 80 gives a scale of 0.8.
        const float scale = static_cast<float>(p.size) / 100.0f;
        go.transform().SetLocalScale({scale, scale, 1.0f});
        if (auto* fade = go.GetComponent<UIButtonFade>())
            fade->restAlpha = static_cast<float>(layout.opacity) / 100.0f;
    }
}
