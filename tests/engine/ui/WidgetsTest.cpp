// Toggles in a group, the input field and the grid layout.

#include "engine/input/Input.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

using WidgetsTest = sftest::UiTest;

TEST_F(WidgetsTest, TheToggleSwitchedOnIsAppliedLast)
{
    GameObject* canvas = MakeCanvas();
    auto* group = GameObject::New("joystickToggles", &canvas->transform())->AddComponent<ToggleGroup>();
    auto makeToggle = [&](const char* name, glm::vec2 at) {
        Image* bg = MakeImage(name, canvas, at, {80, 80});
        Image* check = MakeImage("check", &bg->gameObject(), {40, 40}, {40, 40});
        auto* t = bg->gameObject().AddComponent<Toggle>();
        t->graphic = check;
        t->SetGroup(group);
        return t;
    };
    Toggle* tStatic = makeToggle("tog_static", {300, 300});
    Toggle* tDynamic = makeToggle("tog_dynamic", {500, 300});
    tDynamic->SetIsOnWithoutNotify(true); // set-up: no listener hears it
    tStatic->SetIsOnWithoutNotify(false);

    // Both listeners set the same switch whatever the value, as the pause menu does.
    bool isDynamic = true;
    std::vector<std::string> heard;
    tStatic->onValueChanged.Add([&](bool on) {
        heard.push_back(std::string("static ") + (on ? "on" : "off"));
        isDynamic = false;
    });
    tDynamic->onValueChanged.Add([&](bool on) {
        heard.push_back(std::string("dynamic ") + (on ? "on" : "off"));
        isDynamic = true;
    });

    Tap({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"dynamic off", "static on"}));
    EXPECT_FALSE(isDynamic);
    EXPECT_TRUE(tStatic->isOn());
    EXPECT_FALSE(tDynamic->isOn());
    EXPECT_TRUE(tStatic->graphic->enabled());
    EXPECT_FALSE(tDynamic->graphic->enabled());

    // Touching the one that is on leaves it on.
    heard.clear();
    Tap({300, 300});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(tStatic->isOn());

    heard.clear();
    Tap({500, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"static off", "dynamic on"}));
    EXPECT_TRUE(isDynamic);
    EXPECT_EQ(group->ActiveToggle(), tDynamic);

    // A group that allows it lets the last one go off.
    group->allowSwitchOff = true;
    Tap({500, 300});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, InputFieldTypesAndEndsItsEditOnEnter)
{
    GameObject* canvas = MakeCanvas();
    Image* box = MakeImage("ipInput", canvas, {640, 400}, {300, 50});
    auto* label = MakeElement("Text", &box->gameObject(), {150, 25}, {280, 40})->AddComponent<Text>();
    auto* hint = MakeElement("Placeholder", &box->gameObject(), {150, 25}, {280, 40})->AddComponent<Text>();
    hint->SetText("Enter IP...");
    auto* field = box->gameObject().AddComponent<InputField>();
    field->placeholder = hint;
    field->textComponent = label;
    field->characterLimit = 15;

    // Ended with Enter pressed in that very frame, as the lobby's join check reads it.
    std::vector<std::string> ended;
    bool enterDown = false;
    field->onEndEdit.Add([&](const std::string& s) {
        ended.push_back(s);
        enterDown = Input::GetKeyDown(KeyCode::Enter);
    });

    EXPECT_TRUE(hint->enabled());
    Tap({640, 400});
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(hint->enabled());
    input.script().TypeText("127.0.0.100<x");
    Frames(1);
    input.script().PressKey(KeyCode::Backspace);
    input.script().TypeText("00000"); // over the limit of 15
    Frames(1);
    EXPECT_EQ(field->text(), "127.0.0.100<000");                                // 15 characters
    EXPECT_EQ(label->block().runs.at(0).text.substr(0, 15), "127.0.0.100<000"); // a '<' stays a '<'
    EXPECT_TRUE(ended.empty());

    input.script().PressKey(KeyCode::Enter);
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"127.0.0.100<000"}));
    EXPECT_TRUE(enterDown);
    EXPECT_FALSE(field->isFocused());
    input.script().TypeText("zz");
    Frames(1);
    EXPECT_EQ(field->text(), "127.0.0.100<000");

    // Focus taken away by a press elsewhere ends the edit too, without Enter.
    Tap({640, 400});
    input.script().PressKey(KeyCode::Backspace);
    Frames(1);
    Tap({100, 100});
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.back(), "127.0.0.100<00");
    EXPECT_FALSE(enterDown);
}

TEST_F(WidgetsTest, GridLaysOutActiveChildrenFromTheUpperLeft)
{
    GameObject* canvas = MakeCanvas();
    // A 300 x 200 panel whose upper-left corner is at (100, 600).
    GameObject* parent = MakeElement("otherGameIcon", canvas, {250, 500}, {300, 200});
    auto* grid = parent->AddComponent<GridLayoutGroup>();
    grid->cellSize = {60, 60};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->padding.left = 5;
    std::vector<RectTransform*> icons;
    for (int i = 0; i < 6; ++i)
        icons.push_back(MakeElement("icon", parent, {0, 0}, {10, 10})->GetComponent<RectTransform>());
    icons[2]->gameObject().SetActive(false);
    Frames(1); // laid out after the LateUpdate hooks

    const glm::vec2 expected[] = {{105, 600}, {175, 600}, {245, 600}, {315, 600}, {105, 530}};
    const std::size_t active[] = {0, 1, 3, 4, 5};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const auto c = icons[active[k]]->GetWorldCorners();
        EXPECT_EQ(c[3], expected[k]); // upper-left corner
        EXPECT_EQ(c[1] - c[3], glm::vec2(60, -60));
    }
    EXPECT_EQ(grid->gridSize(), glm::ivec2(4, 2));

    // Flexible: as many columns as fit 300 - 5 with spacing 10 -> 4.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    EXPECT_EQ(grid->gridSize().x, 4);
}

} // namespace
