// The controls editor end to end, by scripted touches alone: from the main
// menu the player drags the attack button to a new place, sizes the
// joystick, fades every control and leaves; a new run of the game over the
// same data folder lays the fight out that way. The pause window reaches the
// same editor over a frozen fight, whose controls take the new layout at
// once.

#include "app/Backends.h"
#include "app/Options.h"
#include "content/Content.h"
#include "content/scenes/FightHud.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Files.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/SaveNotices.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIButtonFade.h"
#include "game/hud/UIControlsEditor.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UIPauseManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::SceneManager;

// One run of the game: a fresh engine with the executable's systems, over `dataDir`.
class GameRun
{
public:
    explicit GameRun(const std::string& dataDir) : m_engine(std::make_unique<engine::Engine>())
    {
        GameSetting::ResetDefaults();
        SaveNotices::Reset();
        engine::Application::SetPersistentDataPath(dataDir);
        app::Options options;
        options.headless = true;
        std::string error;
        EXPECT_TRUE(app::AddSystems(*m_engine, options, m_backends, &error)) << error;
        content::RegisterAll();
    }
    ~GameRun() { GameSetting::ResetDefaults(); }

    void Frames(int n) { m_engine->RunFrames(n, 1.0f / 60.0f); }
    void Load(int scene)
    {
        SceneManager::LoadScene(scene);
        m_engine->ApplyPendingSceneChange();
        Frames(2);
    }
    static glm::vec2 Screen(glm::vec2 canvas) { return engine::Canvas::Main()->CanvasToScreenPoint(canvas); }
    static glm::vec2 Middle(const engine::RectTransform& r)
    {
        const auto c = r.GetWorldCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    void Tap(glm::vec2 canvas)
    {
        engine::InputSystem::Current()->script().Touch(Screen(canvas), 1);
        Frames(3);
    }
    void Tap(engine::Component& c) { Tap(Middle(*c.gameObject().GetComponent<engine::RectTransform>())); }
    // A finger from `from` to `to` (canvas units) over `frames` frames, then lifted.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 20)
    {
        const std::vector<glm::vec2> path{Screen(from), Screen(to)};
        engine::InputSystem::Current()->script().TouchPath(path, frames);
        Frames(frames + 3);
    }
    // The slider's knob dragged to the point of `value` on its track.
    void Slide(engine::Slider& s, int value)
    {
        const auto c = s.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
        const float share =
            static_cast<float>(value - s.minValue) / static_cast<float>(s.maxValue - s.minValue);
        const glm::vec2 at{c[0].x + (c[1].x - c[0].x) * share, (c[0].y + c[2].y) * 0.5f};
        Drag(Middle(*s.handle), at);
    }

private:
    app::Backends m_backends;
    std::unique_ptr<engine::Engine> m_engine;
};

engine::RectTransform& RectOf(const engine::Button* b)
{
    return *b->gameObject().GetComponent<engine::RectTransform>();
}

class ControlsEditorTest : public ::testing::Test
{
protected:
    static ControlsRoom editorRoom() { return content::FightControlsRoom({1280, 720}); }
    sftest::TempDir dataDir;
};

TEST_F(ControlsEditorTest, ALayoutMadeWithTouchesInTheEditorIsTheFightsAfterARestart)
{
    const glm::vec2 attackTo{900, 420};
    {
        GameRun run(dataDir.path());
        run.Load(GameSetting::level_mianMenu);
        run.Frames(1);
        EXPECT_EQ(UIControlsEditor::share.Get(), nullptr) << "built when CONTROLS first opens it";
        engine::Button& controls =
            *engine::GameObject::Find("Canvas/btn_controls")->GetComponent<engine::Button>();
        run.Tap(controls);
        UIControlsEditor* editor = UIControlsEditor::share.Get();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isOpen());

        // The attack button, taken a little off its centre, goes where the finger takes it.
        const glm::vec2 attack = editor->layout().Centre(ControlId::Attack, editor->room);
        run.Drag(attack + glm::vec2{20, -10}, attackTo + glm::vec2{20, -10});
        EXPECT_NEAR(glm::length(editor->layout().Centre(ControlId::Attack, editor->room) - attackTo), 0.0f,
                    1.0f);
        EXPECT_EQ(editor->chosen(), ControlId::Attack);

        // Pulled onto the pause button, the jump button stops short of it.
        const glm::vec2 jump = editor->layout().Centre(ControlId::Jump, editor->room);
        run.Drag(jump, editor->room.pauseCentre());
        EXPECT_TRUE(editor->layout().Fits(editor->room));
        EXPECT_EQ(editor->chosen(), ControlId::Jump);

        // The mouse stands in for a finger on a desktop.
        const glm::vec2 skill2 = editor->layout().Centre(ControlId::Skill2, editor->room);
        const std::vector<glm::vec2> mousePath{GameRun::Screen(skill2), GameRun::Screen({560, 330})};
        engine::InputSystem::Current()->script().DragMouse(mousePath, 20);
        run.Frames(23);
        EXPECT_NEAR(
            glm::length(editor->layout().Centre(ControlId::Skill2, editor->room) - glm::vec2{560, 330}), 0.0f,
            1.0f);

        // The joystick, chosen with a tap, grows to 140 %; all fade to 70 %.
        run.Tap(editor->layout().Centre(ControlId::Joystick, editor->room));
        ASSERT_EQ(editor->chosen(), ControlId::Joystick);
        run.Slide(*editor->sizeSlider, 140);
        EXPECT_EQ(editor->layout().place(ControlId::Joystick).size, 140);
        run.Slide(*editor->opacitySlider, 70);
        EXPECT_EQ(editor->layout().opacity, 70);

        // Saved as it was made: the file holds it before DONE.
        EXPECT_TRUE(engine::files::FileExists(dataDir.File("Controls.xml")));
        EXPECT_EQ(ControlsLayout::Load(), editor->layout());
        // Enter, SINGLE PLAY's key, does not reach the menu under the editor.
        engine::InputSystem::Current()->script().PressKey(engine::KeyCode::Enter, 1);
        run.Frames(3);
        EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_mianMenu);
        run.Tap(*editor->btn_done);
        EXPECT_FALSE(editor->isOpen());
        // Opened again, it is the same editor, over the menu still.
        run.Tap(controls);
        EXPECT_EQ(UIControlsEditor::share.Get(), editor);
        EXPECT_TRUE(editor->isOpen());
        EXPECT_EQ(editor->transform().GetSiblingIndex() + 1,
                  static_cast<int>(editor->transform().parent()->children().size()));
        run.Tap(*editor->btn_done);
    }

    GameRun again(dataDir.path());
    GameSetting::playId = 0;
    again.Load(GameSetting::level_play);
    again.Frames(200);
    UIInputController* panel = UIInputController::share.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(glm::length(GameRun::Middle(RectOf(panel->btn_attack.Get())) - attackTo), 0.0f, 1.0f)
        << "the panel is in, the attack button where the player put it";
    engine::Joystick* joystick = GameManager::share()->myJoystick.Get();
    ASSERT_NE(joystick, nullptr);
    EXPECT_FLOAT_EQ(joystick->radius, 110.0f * 1.4f);
    EXPECT_FLOAT_EQ(panel->btn_attack->gameObject().GetComponent<UIButtonFade>()->restAlpha, 0.7f);
    EXPECT_FLOAT_EQ(panel->btn_attack->gameObject().GetComponent<engine::Graphic>()->alpha(), 0.7f)
        << "the resting button shows at the chosen opacity";

    // Over the frozen fight, the pause window's CONTROLS reaches the same
    // editor; back from it, the fight's controls take the change at once.
    UIPauseManager* pause = UIPauseManager::share.Get();
    again.Tap(*pause->btn_open);
    ASSERT_TRUE(pause->isPaused());
    again.Frames(30); // the window pops in
    EXPECT_EQ(UIControlsEditor::share.Get(), nullptr) << "built when CONTROLS first opens it";
    again.Tap(*pause->btn_controls);
    UIControlsEditor* editor = UIControlsEditor::share.Get();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isOpen());
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(0.0f)) << "the fight's own controls step aside";
    const glm::vec2 skill3 = editor->layout().Centre(ControlId::Skill3, editor->room);
    again.Drag(skill3, {700, 300});
    // The back key leaves the editor for the window, not the pause.
    engine::InputSystem::Current()->script().PressKey(engine::KeyCode::Escape, 1);
    again.Frames(3);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_TRUE(pause->isPaused());
    EXPECT_NEAR(glm::length(GameRun::Middle(RectOf(panel->btn_skill3.Get())) - glm::vec2{700, 300}), 0.0f,
                1.0f);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/UIPauseManager/pauseWindow")->activeSelf());
    // Again: the same editor, and back from it the window once more.
    again.Tap(*pause->btn_controls);
    EXPECT_EQ(UIControlsEditor::share.Get(), editor);
    ASSERT_TRUE(editor->isOpen());
    engine::InputSystem::Current()->script().PressKey(engine::KeyCode::Escape, 1);
    again.Frames(3);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_TRUE(engine::GameObject::Find("Canvas/UIPauseManager/pauseWindow")->activeSelf());
}

TEST_F(ControlsEditorTest, AVersusFightLaysItsControlsOutFromTheSavedLayoutToo)
{
    GameRun run(dataDir.path());
    ControlsLayout layout = ControlsLayout::Default();
    const ControlsRoom room = editorRoom();
    ASSERT_EQ(layout.MoveTo(ControlId::Jump, {300, 420}, room), ControlsLayout::Refusal::None);
    layout.Resize(ControlId::Jump, 130, room);
    ASSERT_TRUE(layout.Save());

    GameSetting::gameMode = GameMode::MULTIPLAYER;
    run.Load(GameSetting::level_play);
    UIInputController* panel = UIInputController::share.Get();
    ASSERT_NE(panel, nullptr);
    const engine::Button* jump = panel->btn_jump.Get();
    EXPECT_EQ(RectOf(jump).anchorMin.x, 0.0f) << "kept from the left edge, where it now is";
    EXPECT_FLOAT_EQ(jump->transform().localScale().x, 1.3f);
    const glm::vec2 shown =
        GameRun::Middle(RectOf(jump)) - glm::vec2{0, panel->transform().localPosition().y};
    EXPECT_NEAR(glm::length(shown - glm::vec2{300, 420}), 0.0f, 1.0f);
}

} // namespace
