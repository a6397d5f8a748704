#pragma once
// The fight's control panel: five buttons, children "attack", "skill1",
// "skill2", "skill3" and "jump". It does nothing to the hero itself: each
// button raises its event, to which the hero's combat component listens. The
// skill buttons also show their cooldowns (UISkillButton, index 0 = skill 1).
// The panel's tween comes in when a match starts and goes out when it ends.
// On desktop each button also answers its key and gamepad button (set in the
// scene), which raise the same events; like a finger, a key reaches a button
// only while the panel is in (the buttons take nothing while it is out).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Button;
class TweenComponent;
} // namespace engine
class ControlsLayout;
class UISkillButton;

class UIInputController : public engine::Component
{
public:
    using ClikButton = engine::Event<>;

    static inline engine::Ref<UIInputController> share; // set when created

    engine::Ref<engine::Button> btn_attack;
    engine::Ref<engine::Button> btn_skill1;
    engine::Ref<engine::Button> btn_skill2;
    engine::Ref<engine::Button> btn_skill3;
    engine::Ref<engine::Button> btn_jump;
    ClikButton OnClikAttackButton;
    ClikButton OnClikSkill1Button;
    ClikButton OnClikSkill2Button;
    ClikButton OnClikSkill3Button;
    ClikButton OnClikJumpButton;
    std::vector<engine::Ref<UISkillButton>> skillButtons; // filled in the scene
    engine::Ref<engine::TweenComponent> mTween;

    // The cooldown display of skill 1..3 (null when the scene has none).
    UISkillButton* skillButton(int skill) const;

    void OnClik_Attack();
    void OnClik_Skill1();
    void OnClik_Skill2();
    void OnClik_Skill3();
    void OnClik_Jump();

    // Puts the buttons where the player's layout has them, at its sizes, and
    // at its opacity while nothing presses them.
    void ApplyLayout(const ControlsLayout& layout);

    // The panel comes in (a match starts) and goes out (it ends).
    void Show();
    void Hide();
    void Reset() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    void SetButtonsOn(bool on);
};
