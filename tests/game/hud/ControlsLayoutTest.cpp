// The player's layout of the fight's controls: the rules that keep every
// control on the screen, off the pause button and clear of the others, and
// the "Controls" file it is kept in, and the fight laid out from it.

#include "game/hud/ControlsLayout.h"
#include "content/Content.h"
#include "content/scenes/FightHud.h"
#include "engine/core/GameObject.h"
#include "engine/data/Files.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveNotices.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/JoystickSwitch.h"
#include "game/hud/UIInputController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using Refusal = ControlsLayout::Refusal;

class ControlsLayoutTest : public sftest::EngineTest
{
protected:
    ControlsLayoutTest() { content::RegisterShippedData(); }
    const ControlsRoom room = content::FightControlsRoom({1280, 720});
};

TEST_F(ControlsLayoutTest, TheShippedLayoutFitsEveryScreenFromFourByThreeToTwentyOneByNine)
{
    const ControlsLayout layout = ControlsLayout::Default();
    EXPECT_EQ(layout.opacity, 45);
    EXPECT_EQ(layout.place(ControlId::Joystick).offset, glm::vec2(180, 170));
    for (const float width : {960.0f, 1280.0f, 1600.0f, 1680.0f})
        EXPECT_TRUE(layout.Fits(content::FightControlsRoom({width, 720}))) << width;
}

// A move that breaks a rule is refused as a shipped game refuses it: the
// control stops at what is in its way, and never ends where the rule forbids.
TEST_F(ControlsLayoutTest, AMoveStopsAtTheEdgeThePauseButtonAndTheOtherControls)
{
    struct Case
    {
        const char* what;
        ControlId id;
        glm::vec2 to;
        Refusal refusal;
    };
    const Case cases[] = {
        {"a free place", ControlId::Jump, {700, 250}, Refusal::None},
        {"past the right edge", ControlId::Attack, {1400, 130}, Refusal::OffScreen},
        {"below the bottom", ControlId::Joystick, {180, -50}, Refusal::OffScreen},
        {"up among the bars", ControlId::Skill3, {1195, 620}, Refusal::TopBand},
        {"onto the pause button", ControlId::Jump, {640, 520}, Refusal::PauseButton},
        {"onto another control", ControlId::Skill1, {1140, 130}, Refusal::Overlap},
        {"onto the joystick", ControlId::Jump, {190, 180}, Refusal::Overlap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlsLayout layout = ControlsLayout::Default();
        const glm::vec2 from = layout.Centre(c.id, room);
        EXPECT_EQ(layout.MoveTo(c.id, c.to, room), c.refusal);
        EXPECT_TRUE(layout.Fits(room)) << "no rule is broken after any move";
        const glm::vec2 at = layout.Centre(c.id, room);
        if (c.refusal == Refusal::None) {
            EXPECT_NEAR(glm::length(at - c.to), 0.0f, 1e-3f);
            continue;
        }
        EXPECT_LT(glm::length(at - c.to), glm::length(from - c.to)) << "it went as far as it could";
        const float r = layout.Radius(c.id, room);
        if (c.refusal == Refusal::OffScreen && c.to.x > 1280) {
            EXPECT_NEAR(at.x, 1280 - r, 0.5f) << "held at the edge";
        }
        if (c.refusal == Refusal::TopBand) {
            EXPECT_NEAR(at.y + r, 720 - room.topBand, 0.5f) << "held under the band";
        }
    }
}

TEST_F(ControlsLayoutTest, AControlAnchorsToTheSideItIsOnSoItKeepsItsEdgeOnAnotherScreen)
{
    ControlsLayout layout = ControlsLayout::Default();
    ASSERT_EQ(layout.MoveTo(ControlId::Jump, {1100, 450}, room), Refusal::None);
    EXPECT_TRUE(layout.place(ControlId::Jump).fromRight);
    EXPECT_EQ(layout.place(ControlId::Jump).offset, glm::vec2(-180, 450));
    ASSERT_EQ(layout.MoveTo(ControlId::Jump, {400, 450}, room), Refusal::None);
    EXPECT_FALSE(layout.place(ControlId::Jump).fromRight);
    EXPECT_EQ(layout.Centre(ControlId::Jump, content::FightControlsRoom({1680, 720})), glm::vec2(400, 450));
}

TEST_F(ControlsLayoutTest, SizesGrowOnlyAsFarAsThereIsRoomAndOpacityKeepsToItsRange)
{
    ControlsLayout layout = ControlsLayout::Default();
    EXPECT_EQ(layout.Resize(ControlId::Joystick, 150, room), 150) << "room enough at the lower left";
    EXPECT_EQ(layout.Resize(ControlId::Joystick, 10, room), ControlsLayout::kMinSize);
    // The attack button's neighbours stop it short of 150 %, and no further.
    const int grown = layout.Resize(ControlId::Attack, 150, room);
    EXPECT_GT(grown, 100);
    EXPECT_LT(grown, 150);
    EXPECT_TRUE(layout.Fits(room));
    // At an edge, a bigger control is moved in rather than cut off.
    ASSERT_EQ(layout.MoveTo(ControlId::Joystick, {55, 55}, room), Refusal::None);
    EXPECT_EQ(layout.Resize(ControlId::Joystick, 120, room), 120);
    EXPECT_TRUE(layout.Fits(room));

    layout.SetOpacity(5);
    EXPECT_EQ(layout.opacity, ControlsLayout::kMinOpacity);
    layout.SetOpacity(250);
    EXPECT_EQ(layout.opacity, ControlsLayout::kMaxOpacity);
}

TEST_F(ControlsLayoutTest, ASavedLayoutIsReadBackExactlyAndOneThatDoesNotFitIsNotUsed)
{
    ControlsLayout layout = ControlsLayout::Default();
    layout.MoveTo(ControlId::Attack, {1000.37f, 300.5f}, room);
    layout.Resize(ControlId::Skill2, 73, room);
    layout.SetOpacity(80);
    ASSERT_TRUE(layout.Save());
    EXPECT_TRUE(engine::files::FileExists(dataDir().File("Controls.xml")));
    EXPECT_EQ(ControlsLayout::Load(), layout);
    EXPECT_EQ(ControlsLayout::LoadFor(room), layout);

    // On a screen too narrow for it, the default serves: the jump button,
    // kept from the right edge, would land on the joystick at 4:3.
    ControlsLayout wide = ControlsLayout::Default();
    ASSERT_EQ(wide.MoveTo(ControlId::Jump, {650, 170}, room), Refusal::None);
    ASSERT_TRUE(wide.Save());
    EXPECT_EQ(ControlsLayout::LoadFor(content::FightControlsRoom({960, 720})), ControlsLayout::Default());
    EXPECT_FALSE(SaveNotices::HasPending());
}

TEST_F(ControlsLayoutTest, ADamagedFileIsKeptAsideTheDefaultIsUsedAndThePlayerTold)
{
    ControlsLayout moved = ControlsLayout::Default();
    moved.MoveTo(ControlId::Jump, {700, 250}, room);
    ASSERT_TRUE(moved.Save());
    const std::string path = dataDir().File("Controls.xml");
    const std::string damaged = "<Infos><Info id=\"0\" right=\"0\" x=\"18";
    ASSERT_TRUE(engine::files::WriteTextAtomic(path, damaged));

    EXPECT_EQ(ControlsLayout::LoadFor(room), ControlsLayout::Default());
    EXPECT_EQ(engine::files::ReadText(path + ".bad"), damaged);
    EXPECT_EQ(
        SaveNotices::Take(),
        std::vector<std::string>{"Your save was damaged and has been mended. Lost: your control layout."});
    // The mended copy is whole again, and saving goes on from it.
    EXPECT_EQ(ControlsLayout::Load(), ControlsLayout::Default());
    EXPECT_TRUE(moved.Save());
    EXPECT_EQ(ControlsLayout::Load(), moved);
}

// The fight's HUD on a canvas of its own, laid out from the saved layout.
class LaidOutHudTest : public sftest::GameTest
{
protected:
    void Build()
    {
        StartScene(30, [] {
            engine::GameObject* canvas = engine::GameObject::New("Canvas");
            canvas->AddComponent<engine::Canvas>();
            content::BuildFightHud(*canvas);
        });
    }
    static glm::vec2 Screen(glm::vec2 canvas) { return engine::Canvas::Main()->CanvasToScreenPoint(canvas); }
};

TEST_F(LaidOutHudTest, AButtonPutInTheDynamicJoysticksHalfKeepsItsTouches)
{
    const ControlsRoom room = content::FightControlsRoom({1280, 720});
    ControlsLayout layout = ControlsLayout::Default();
    ASSERT_EQ(layout.MoveTo(ControlId::Skill2, {450, 200}, room), Refusal::None);
    ASSERT_TRUE(layout.Save());
    GameSetting::isJoystickDynamic = true;
    Build();
    UIInputController* panel = UIInputController::share.Get();
    auto* joystick = engine::GameObject::Find("Canvas/Joystick")->GetComponent<engine::Joystick>();
    panel->Show();
    JoystickSwitch::SetEnable(*joystick, true);
    Frames(40);
    int skill2 = 0;
    panel->OnClikSkill2Button.Add([&] { ++skill2; });
    engine::InputScript& input = engine::InputSystem::Current()->script();

    input.Touch(Screen({450, 200}), 3);
    Frames(2);
    EXPECT_FALSE(joystick->isHeld()) << "the button, not the joystick, took the finger";
    Frames(4);
    EXPECT_EQ(skill2, 1);

    // Elsewhere in its half the joystick takes the thumb as before.
    input.Touch(Screen({250, 350}), 3);
    Frames(2);
    EXPECT_TRUE(joystick->isHeld());
    Frames(4);
    EXPECT_EQ(skill2, 1);
}

} // namespace
