// What a phone's touch screen sends during a fight, and that no control is
// left pressed after it: several fingers at once, a finger that slides from
// the joystick onto a button, a finger lifted outside the window, and a touch
// the system takes back (a call coming in).

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIInputController.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TouchCasesTest : public sftest::GameTest
{
protected:
    TouchCasesTest()
    {
        StartFight();
        for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
            Frames(1);
        EXPECT_TRUE(GameManager::share()->IsGame);
        Frames(40); // the control panel is in
        input = engine::InputSystem::Current();
        stick = GameManager::share()->myJoystick.Get();
        attacks = 0;
        UIInputController::share->OnClikAttackButton.Add([this] { ++attacks; });
    }

    glm::vec2 ScreenPointOf(const engine::Component& c) const
    {
        const auto corners = c.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return engine::Canvas::Main()->CanvasToScreenPoint((corners[0] + corners[2]) * 0.5f);
    }
    engine::Button& AttackButton() const { return *UIInputController::share->btn_attack; }
    // A point on the left half of the screen, where the dynamic joystick answers.
    glm::vec2 LeftThumb() const
    {
        const glm::vec2 size = engine::Canvas::Main()->CanvasToScreenPoint({1280.0f, 720.0f});
        return {size.x * 0.2f, size.y * 0.3f};
    }
    bool NothingHeld() const
    {
        return stick->axisX() == 0.0f && stick->axisY() == 0.0f && !AttackButton().isPressed();
    }

    engine::InputSystem* input = nullptr;
    engine::Joystick* stick = nullptr;
    int attacks = 0;
};

TEST_F(TouchCasesTest, TheThumbOnTheStickAndAFingerOnAButtonAtOnce)
{
    const int thumb = input->script().Touch(LeftThumb(), 0);
    Frames(2);
    input->script().MoveTouch(thumb, LeftThumb() + glm::vec2(80.0f, 0.0f));
    Frames(2);
    EXPECT_GT(stick->axisX(), 0.5f);
    input->script().Touch(ScreenPointOf(AttackButton()), 2);
    Frames(4);
    EXPECT_EQ(attacks, 1) << "the button answers while the thumb holds the stick";
    EXPECT_GT(stick->axisX(), 0.5f) << "and the stick keeps its thumb";
    input->script().EndTouch(thumb);
    Frames(2);
    EXPECT_TRUE(NothingHeld());
}

TEST_F(TouchCasesTest, AThumbThatSlidesFromTheStickOntoAButtonPressesNothing)
{
    const int thumb = input->script().Touch(LeftThumb(), 0);
    Frames(2);
    input->script().MoveTouch(thumb, ScreenPointOf(AttackButton()));
    Frames(2);
    EXPECT_FALSE(AttackButton().isPressed()) << "the stick keeps the finger it took";
    input->script().EndTouch(thumb);
    Frames(2);
    EXPECT_EQ(attacks, 0);
    EXPECT_TRUE(NothingHeld());
}

TEST_F(TouchCasesTest, AFingerLiftedOutsideTheWindowOrTakenBackByTheSystemLeavesNothingHeld)
{
    // Lifted past the window's edge.
    const int thumb = input->script().Touch(LeftThumb(), 0);
    Frames(2);
    input->script().MoveTouch(thumb, {-300.0f, -200.0f});
    Frames(2);
    input->script().EndTouch(thumb);
    Frames(2);
    EXPECT_TRUE(NothingHeld());

    // The system takes every touch back (a call comes in): the stick and a held button let go.
    const int finger = input->TouchDown(LeftThumb());
    Frames(2);
    input->TouchMove(finger, LeftThumb() + glm::vec2(0.0f, 90.0f));
    const int press = input->TouchDown(ScreenPointOf(AttackButton()));
    Frames(2);
    EXPECT_TRUE(AttackButton().isPressed());
    EXPECT_NE(stick->axisY(), 0.0f);
    (void)press;
    input->ReleaseDevices();
    Frames(2);
    EXPECT_TRUE(NothingHeld());
    EXPECT_EQ(attacks, 0) << "a touch taken back is not a click";
}

} // namespace
