// The fight's controls as the fight scene builds them: the five buttons and
// their events (clicks, desktop keys, gamepad buttons), see-through until
// pressed, the panel coming in and going out, the skill buttons' cooldowns, and the joystick switched on
// and off with the match.

#include "content/scenes/FightHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/JoystickSwitch.h"
#include "game/hud/UIButtonFade.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UIJoystickHint.h"
#include "game/hud/UISkillButton.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::GamepadButton;
using engine::KeyCode;

// The HUD on a canvas of its own, with nothing else of the fight.
class ControlsTest : public sftest::GameTest
{
protected:
    ControlsTest()
    {
        StartScene(30, [] {
            engine::GameObject* canvas = engine::GameObject::New("Canvas");
            canvas->AddComponent<engine::Canvas>();
            content::BuildFightHud(*canvas);
        });
        panel = UIInputController::share.Get();
        EXPECT_NE(panel, nullptr);
    }
    engine::InputScript& Keys() { return engine().GetSystem<engine::InputSystem>()->script(); }
    UISkillButton& Skill(int n) const { return *panel->skillButton(n); }
    std::string Label(int n) const { return Skill(n).mText->text(); }
    float Cover(int n) const { return Skill(n).mask->fillAmount(); }

    UIInputController* panel = nullptr;
};

TEST_F(ControlsTest, EachButtonRaisesItsOwnEventFromAClickItsKeyAndItsGamepadButton)
{
    struct Case
    {
        const char* button;
        UIInputController::ClikButton UIInputController::*event;
        KeyCode key;
        GamepadButton pad;
    };
    const Case cases[] = {
        {"attack", &UIInputController::OnClikAttackButton, KeyCode::J, GamepadButton::X},
        {"jump", &UIInputController::OnClikJumpButton, KeyCode::K, GamepadButton::A},
        {"skill1", &UIInputController::OnClikSkill1Button, KeyCode::U, GamepadButton::Y},
        {"skill2", &UIInputController::OnClikSkill2Button, KeyCode::I, GamepadButton::B},
        {"skill3", &UIInputController::OnClikSkill3Button, KeyCode::O, GamepadButton::RightShoulder},
    };
    std::vector<int> raised(std::size(cases), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        (panel->*cases[i].event).Add([&raised, i] { ++raised[i]; });
    // While the panel is out nothing reaches the buttons, keys neither.
    for (const Case& c : cases)
        Keys().PressKey(c.key, 1);
    Frames(2);
    EXPECT_EQ(raised, std::vector<int>(std::size(cases), 0));
    panel->Show();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.button);
        panel->transform().Find(c.button)->gameObject().GetComponent<engine::Button>()->Click();
        Keys().PressKey(c.key, 1);
        Frames(2);
        Keys().PressGamepadButton(c.pad, 1);
        Frames(2);
        std::vector<int> expected(std::size(cases), 0);
        for (std::size_t j = 0; j <= i; ++j)
            expected[j] = 3;
        EXPECT_EQ(raised, expected) << "three each, and only its own";
    }
}

// See-through while nothing presses a button, so that a fighter or a pickup
// behind the panel shows; opaque while a finger or its key holds it.
TEST_F(ControlsTest, TheButtonsAreSeeThroughUntilPressedAndOpaqueWhilePressed)
{
    panel->Show();
    Frames(40);
    const auto alphas = [&](const char* name) {
        std::vector<float> out;
        for (const engine::Graphic* g :
             panel->transform().Find(name)->gameObject().GetComponentsInChildren<engine::Graphic>(true))
            out.push_back(g->alpha());
        return out;
    };
    std::map<std::string, std::vector<float>> resting;
    for (const char* name : {"attack", "jump", "skill1", "skill2", "skill3"}) {
        SCOPED_TRACE(name);
        resting[name] = alphas(name);
        ASSERT_GE(resting[name].size(), 2u) << "the face and its icon";
        EXPECT_NEAR(resting[name][0], UIButtonFade::kRestAlpha, 1e-5f) << "the face";
        EXPECT_NEAR(resting[name][1], UIButtonFade::kRestAlpha, 1e-5f) << "the icon";
    }
    const auto opaque = [&](const char* name) {
        const std::vector<float> now = alphas(name);
        for (std::size_t i = 0; i < now.size(); ++i)
            if (std::abs(now[i] - resting[name][i] / UIButtonFade::kRestAlpha) > 1e-5f)
                return false;
        return true;
    };

    // Held by its key: opaque, the others stay see-through; let go: see-through again.
    Keys().PressKey(KeyCode::J, 5);
    Frames(3);
    EXPECT_TRUE(opaque("attack"));
    EXPECT_EQ(alphas("jump"), resting["jump"]);
    Frames(5);
    EXPECT_EQ(alphas("attack"), resting["attack"]);

    // Held by a finger.
    const auto corners = panel->transform()
                             .Find("skill3")
                             ->gameObject()
                             .GetComponent<engine::RectTransform>()
                             ->GetWorldCorners();
    const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
    Keys().Touch(engine::Canvas::Main()->CanvasToScreenPoint(middle), 4);
    Frames(2);
    EXPECT_TRUE(opaque("skill3"));
    EXPECT_EQ(alphas("skill1"), resting["skill1"]);
    Frames(5);
    EXPECT_EQ(alphas("skill3"), resting["skill3"]);
}

TEST_F(ControlsTest, ThePanelComingBackKeepsOneListenerPerButton)
{
    int attacks = 0;
    panel->OnClikAttackButton.Add([&] { ++attacks; });
    panel->Show();
    for (int i = 0; i < 3; ++i) {
        panel->gameObject().SetActive(false);
        panel->gameObject().SetActive(true);
    }
    panel->btn_attack->Click();
    EXPECT_EQ(attacks, 1);
    // With nobody listening a click does nothing at all.
    panel->OnClikJumpButton.Clear();
    panel->btn_jump->Click();
    panel->OnClik_Jump();
}

TEST_F(ControlsTest, ThePanelWaitsBelowTheScreenComesInAndGoesOut)
{
    const float hidden = panel->transform().localPosition().y;
    EXPECT_LT(hidden, -300.0f) << "out of sight until the fight starts";
    panel->Show();
    Frames(40);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 0.0f);
    panel->Hide();
    Frames(40);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, hidden);
}

TEST_F(ControlsTest, ACooldownCountsWholeSecondsDownWhileItsCoverShrinks)
{
    EXPECT_FLOAT_EQ(Cover(1), 0.0f);
    EXPECT_EQ(Label(1), "");
    Skill(1).Execute(5);
    EXPECT_TRUE(Skill(1).isExecute());
    EXPECT_FLOAT_EQ(Cover(1), 1.0f);
    // Labels read at the middle of each second: 5 in the first, 1 in the last.
    std::vector<std::string> labels;
    float lastCover = 1.0f;
    for (int second = 0; second < 5; ++second) {
        Frames(30);
        labels.push_back(Label(1));
        EXPECT_LT(Cover(1), lastCover);
        EXPECT_NEAR(Cover(1), Skill(1).ctTimer / 5.0f, 1e-6f);
        lastCover = Cover(1);
        Frames(30);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    Frames(2);
    EXPECT_FALSE(Skill(1).isExecute());
    EXPECT_EQ(Label(1), "");
    EXPECT_FLOAT_EQ(Cover(1), 0.0f);
}

TEST_F(ControlsTest, ASecondStartChangesNothingAndAZeroCooldownEndsNextFrame)
{
    Skill(2).Execute(5);
    Frames(60);
    const float left = Skill(2).ctTimer;
    Skill(2).Execute(8);
    EXPECT_EQ(Skill(2).CT, 5);
    EXPECT_FLOAT_EQ(Skill(2).ctTimer, left);

    Skill(3).Execute(0);
    EXPECT_TRUE(Skill(3).isExecute());
    Frames(1);
    EXPECT_FALSE(Skill(3).isExecute());
    EXPECT_EQ(Label(3), "");
    EXPECT_FLOAT_EQ(Cover(3), 0.0f);
}

TEST_F(ControlsTest, APauseFreezesTheCountdown)
{
    Skill(1).Execute(3);
    Frames(30);
    const float left = Skill(1).ctTimer;
    const std::string label = Label(1);
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_FLOAT_EQ(Skill(1).ctTimer, left);
    EXPECT_EQ(Label(1), label);
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_LT(Skill(1).ctTimer, left);
}

// The joystick with the match, in the fight scene.
class FightJoystickTest : public sftest::GameTest
{
protected:
    // What the joystick drew last frame.
    std::vector<engine::DrawItem> Drawn(const engine::Joystick& stick)
    {
        auto& backend = engine().GetSystem<engine::RenderSystem>()->backend();
        std::vector<engine::DrawItem> out;
        for (const engine::DrawItem& item :
             static_cast<engine::NullRenderBackend&>(backend).lastList().items())
            if (item.sprite &&
                (item.sprite == stick.baseSprite.get() || item.sprite == stick.knobSprite.get()))
                out.push_back(item);
        return out;
    }
};

TEST_F(FightJoystickTest, OffUntilTheFightStartsThenDynamicOrStaticAsChosen)
{
    StartFight();
    engine::Joystick* stick = GameManager::share()->myJoystick.Get();
    ASSERT_NE(stick, nullptr);
    const glm::vec2 rest = stick->restCenter();
    EXPECT_FALSE(stick->inputEnabled()) << "off when the match manager is made";
    EXPECT_EQ(stick->anchor(), engine::JoystickAnchor::MiddleCenter);
    EXPECT_EQ(stick->restCenter(), rest) << "anchored at the centre, it stays where it was";
    for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
        Frames(1);
    ASSERT_TRUE(GameManager::share()->IsGame);
    EXPECT_TRUE(stick->inputEnabled());
    EXPECT_EQ(stick->placement(), engine::JoystickPlacement::Dynamic);
    EXPECT_EQ(stick->touchArea(), engine::JoystickTouchArea::LeftHalf);
    // Its resting place shows faintly from the next frame until a thumb first takes it (below).
    Frames(1);
    EXPECT_TRUE(stick->isShown());
    EXPECT_FLOAT_EQ(stick->alpha(), UIJoystickHint::kHintAlpha);

    JoystickSwitch::SetDynamic(*stick, false);
    EXPECT_FALSE(GameSetting::isJoystickDynamic);
    EXPECT_EQ(stick->placement(), engine::JoystickPlacement::Static);
    JoystickSwitch::SetEnable(*stick, true);
    EXPECT_TRUE(stick->visible());
    EXPECT_EQ(stick->anchorOffset(), stick->initialAnchorOffset());
    JoystickSwitch::SetEnable(*stick, false);
    EXPECT_FALSE(stick->visible()) << "a static joystick shows exactly while it is on";
    EXPECT_FALSE(stick->inputEnabled());
}

} // namespace

namespace {

// A new player sees where the thumb goes: at the start of each fight the
// dynamic joystick's resting place shows faintly; a thumb in the left half
// takes it (drawn in full under the thumb), and once the thumb lifts it is
// hidden at rest. After a pause the hint comes back until the next touch.
TEST_F(FightJoystickTest, ItsRestingPlaceShowsFaintlyAtTheStartOfEachFightUntilAThumbTakesIt)
{
    StartFight();
    engine::Joystick* stick = GameManager::share()->myJoystick.Get();
    ASSERT_NE(stick, nullptr);
    EXPECT_FALSE(stick->isShown()) << "nothing during the intro";
    for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
        Frames(1);
    ASSERT_TRUE(GameManager::share()->IsGame);
    Frames(1);
    EXPECT_TRUE(stick->isShown());
    EXPECT_EQ(stick->center(), stick->restCenter());
    EXPECT_FLOAT_EQ(stick->alpha(), UIJoystickHint::kHintAlpha);
    const std::vector<engine::DrawItem> faint = Drawn(*stick);
    ASSERT_EQ(faint.size(), 2u) << "the base and the knob";
    EXPECT_NEAR(faint[0].color.a, stick->baseColor.a * UIJoystickHint::kHintAlpha, 1e-5f);

    // A thumb lands in the left half, away from the rest: the joystick follows it, in full.
    engine::InputScript& input = engine().GetSystem<engine::InputSystem>()->script();
    const glm::vec2 thumb = engine::Canvas::Main()->CanvasToScreenPoint({400.0f, 300.0f});
    input.Touch(thumb, 10);
    Frames(3);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_FLOAT_EQ(stick->alpha(), 1.0f);
    Frames(12);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FALSE(stick->isShown()) << "learnt: hidden at rest, as a dynamic joystick is";

    // A pause and back: the hint again.
    JoystickSwitch::SetEnable(*stick, false);
    Frames(2);
    JoystickSwitch::SetEnable(*stick, true);
    Frames(1);
    EXPECT_TRUE(stick->isShown());
    EXPECT_FLOAT_EQ(stick->alpha(), UIJoystickHint::kHintAlpha);

    // A static joystick shows in full while on.
    JoystickSwitch::SetDynamic(*stick, false);
    JoystickSwitch::SetEnable(*stick, true);
    Frames(1);
    EXPECT_TRUE(stick->isShown());
    EXPECT_FLOAT_EQ(stick->alpha(), 1.0f);
    GameSetting::isJoystickDynamic = true;
}

} // namespace
