// The immediate-mode GUI: button clicks, its items in the draw list, the
// scroll view, and pointers it keeps from the canvases beneath.

#include "engine/ui/Gui.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GuiBehaviour.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

using GuiTest = sftest::UiTest;

// A log box with a Clear button, as the trace overlay draws it.
class LogBox : public GuiBehaviour
{
public:
    std::string str = "getUp\n";
    int clears = 0;

protected:
    void OnGUI() override
    {
        if (Gui::Button({10, 10, 120, 40}, "Clear")) {
            str.clear();
            ++clears;
        }
        Gui::Box({10, 60, 400, 200}, str);
    }
};

// A scrolling view of many lines.
class LogView : public GuiBehaviour
{
public:
    glm::vec2 scroll{0.0f};
    float contentHeight = 1000;
    int clears = 0;

protected:
    void OnGUI() override
    {
        scroll = Gui::BeginScrollView({100, 100, 300, 200}, scroll, {0, 0, 280, contentHeight});
        if (Gui::Button({0, 0, 100, 30}, "Clear"))
            ++clears;
        Gui::Label({0, 40, 280, contentHeight - 40}, "lines");
        Gui::EndScrollView();
    }
};

TEST_F(GuiTest, ButtonClicksOnceWhenLetGoOverIt)
{
    auto* box = GameObject::New("logLeton")->AddComponent<LogBox>();
    Frames(1);

    // Its items: canvas space, on top of every canvas; (10, 10) from the top-left is y 670..710.
    const DrawList& list = Draw();
    ASSERT_GE(list.size(), 4u);
    const DrawItem& button = list.items()[0];
    EXPECT_EQ(button.space, DrawSpace::Canvas);
    EXPECT_EQ(button.layer, Gui::kLayer);
    EXPECT_EQ(button.corners[0], glm::vec2(10, 670));
    EXPECT_EQ(button.corners[2], glm::vec2(130, 710));
    EXPECT_EQ(list.items()[1].kind, DrawItem::Kind::Text);
    ASSERT_NE(list.items()[1].text, nullptr);
    EXPECT_EQ(list.items()[1].text->runs.at(0).text, "Clear");
    EXPECT_EQ(list.items()[3].text->runs.at(0).text, "getUp\n");

    Tap({70, 690});
    EXPECT_EQ(box->clears, 1);
    EXPECT_EQ(box->str, "");

    // Pressed on it and let go elsewhere: no click. The mouse clicks like a finger.
    Drag({{70, 690}, {600, 300}}, 3);
    EXPECT_EQ(box->clears, 1);
    input.script().PressMouse({20, 700});
    Frames(2);
    EXPECT_EQ(box->clears, 2);
}

TEST_F(GuiTest, ControlsKeepTheirPointersFromTheCanvasBeneath)
{
    GameObject* canvas = MakeCanvas("Canvas", 100);
    Image* img = MakeImage("under", canvas, {70, 690}, {200, 100});
    auto* under = img->gameObject().AddComponent<Button>();
    int underClicks = 0;
    under->onClick.Add([&] { ++underClicks; });
    auto* box = GameObject::New("logLeton")->AddComponent<LogBox>();
    Frames(1);
    Tap({70, 690});
    EXPECT_EQ(box->clears, 1);
    EXPECT_EQ(underClicks, 0);
    // Outside the GUI the canvas gets its touches as before.
    Tap({150, 700});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(GuiTest, ScrollViewClipsAndScrollsByDrag)
{
    auto* view = GameObject::New("ErrorDisplay")->AddComponent<LogView>();
    Frames(1);
    for (const DrawItem& i : Draw().items()) {
        if (i.kind == DrawItem::Kind::Text) {
            EXPECT_TRUE(i.clip);
            EXPECT_EQ(i.clipRect, glm::vec4(100, 420, 400, 620)); // the view, in canvas units
        }
    }

    // Dragging up by 60 moves the content up: the scroll grows by 60.
    Drag({{250, 450}, {250, 510}}, 4);
    EXPECT_NEAR(view->scroll.y, 60, 1e-3);
    EXPECT_EQ(view->clears, 0);

    // It stops at the end of the content.
    Drag({{250, 430}, {250, 1400}}, 4);
    EXPECT_FLOAT_EQ(view->scroll.y, 800);
    // Scrolled away, the Clear button is outside the view and cannot be pressed.
    Tap({150, 605});
    EXPECT_EQ(view->clears, 0);
    view->scroll = {0, 0};
    Frames(1);
    Tap({150, 605});
    EXPECT_EQ(view->clears, 1);
}

TEST_F(GuiTest, EngineLogReachesAnOverlay)
{
    // The error overlay's feed: the log event hears every message with its type.
    std::string logs;
    const EventToken token =
        Debug::logMessageReceived().Add([&](const std::string& msg, const std::string&, LogType type) {
            if (type != LogType::Warning)
                logs += std::string(LogTypeName(type)) + ":" + msg + "\n";
        });
    const bool echo = Debug::Echo();
    Debug::SetEcho(false);
    Debug::LogWarning("quiet");
    Debug::LogError("boom");
    Debug::SetEcho(echo);
    Debug::logMessageReceived().Remove(token);
    EXPECT_EQ(logs, "Error:boom\n");
}

} // namespace
