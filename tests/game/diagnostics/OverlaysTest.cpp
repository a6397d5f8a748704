// The debug overlays: the trace box, the log view and the console.

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/diagnostics/DebugConsole.h"
#include "game/diagnostics/ErrorDisplay.h"
#include "game/diagnostics/MyDebugLog.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks three debug views that show log lines inside the game, with a UI system and a render
// system on a null backend so that no window is needed. The trace box and the console are made by
// their first use, while the log view is added by hand and hears the engine's log for as long as
// its object is active. The fixture's log capture keeps the test output quiet and also lets a test
// see which lines reached the engine log.
class OverlaysTest : public sftest::EngineTest
{
protected:
    OverlaysTest()
    {
        engine().AddSystem<engine::UISystem>();
        engine().AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>());
    }
    sftest::LogCapture log; // quiet
};

TEST_F(OverlaysTest, TraceBoxIsMadeOnceAndCollectsLines)
{
    MyDebugLog::Log("getUp");
    MyDebugLog::Log("again");
    int made = 0;
    // Nothing made the box beforehand, so the first Log call did. Counting over all the engine's
    // objects shows that the second call found that box again.
    for (const auto& o : engine().objects())
        made += o->name() == "logLeton" ? 1 : 0;
    EXPECT_EQ(made, 1);
    EXPECT_EQ(MyDebugLog::leton->str, "getUp\nagain\n");
    EXPECT_TRUE(log.Contains("getUp")) << "trace lines go to the engine log too";
}

TEST_F(OverlaysTest, LogViewTakesEverythingButWarnings)
{
    auto* view = engine::GameObject::New("ErrorDisplay")->AddComponent<ErrorDisplay>();
    engine::Debug::LogWarning("careful");
    engine::Debug::LogError("broken");
    engine::Debug::LogAssertion("assumed");
    engine::Debug::Log("plain");
    engine::Debug::LogException("thrown");
    // Lines stand in the order they were logged, each as type, colon, message and line break. The
    // warning was logged first and is the one left out.
    EXPECT_EQ(view->m_logs, "Error:broken\nAssert:assumed\nLog:plain\nException:thrown\n");
    // An inactive view must stop listening, so the next error never reaches its text.
    view->gameObject().SetActive(false);
    engine::Debug::LogError("unheard");
    EXPECT_EQ(view->m_logs.find("unheard"), std::string::npos);
}

TEST_F(OverlaysTest, ConsoleKeepsTheNewestThirtyInTheirColours)
{
    DebugConsole* console = DebugConsole::instance();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->gameObject().name(), "DebugConsoleController");
    EXPECT_EQ(DebugConsole::instance(), console);
    ASSERT_EQ(console->guis.size(), 30u);
    EXPECT_EQ(console->guis[0]->name(), "DebugGUI(0)");
    EXPECT_EQ(console->guis[29]->name(), "DebugGUI(29)");

    for (int i = 1; i <= 30; ++i)
        DebugConsole::Log("line " + std::to_string(i), i == 30 ? "error" : "normal");
    EXPECT_EQ(console->messages.front(), "line 1");
    DebugConsole::Log("line 31", "warning");
    EXPECT_EQ(console->messages.size(), 30u);
    EXPECT_EQ(console->messages.front(), "line 2");
    auto* first = console->guis[0]->GetComponent<engine::Text>();
    auto* last = console->guis[29]->GetComponent<engine::Text>();
    EXPECT_EQ(first->text(), "line 2");
    EXPECT_EQ(last->text(), "line 31");
    EXPECT_EQ(last->color(), console->warning);
    EXPECT_EQ(console->guis[28]->GetComponent<engine::Text>()->color(), console->error);

    DebugConsole::SetIsVisible(false);
    EXPECT_EQ(first->text(), "");
    DebugConsole::SetIsVisible(true);
    EXPECT_EQ(first->text(), "line 2");
    // Unlike hiding, this drops the messages as well as the shown text.
    DebugConsole::Clear();
    EXPECT_TRUE(console->messages.empty());
    EXPECT_EQ(last->text(), "");
}

} // namespace
