// Pointer routing: the topmost target, clicks, drags, several touches at
// once, exact listeners on buttons, and keys that click.

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

using PointerTest = sftest::UiTest;

// Records what reaches its object.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler
{
public:
    // Each entry is the event's name and the pointer's id, in order of arrival. Comparing the
    // whole vector therefore checks the order of events and also that nothing extra arrived.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData& e) override { log.push_back("down " + std::to_string(e.pointerId)); }
    void OnPointerUp(PointerEventData& e) override { log.push_back("up " + std::to_string(e.pointerId)); }
    void OnPointerClick(PointerEventData& e) override
    {
        log.push_back("click " + std::to_string(e.pointerId));
    }
};

// Counts the phases of a drag and adds up its movement, so a test can check the total path without
// knowing how many events it was split into.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    int begins = 0, ends = 0, drags = 0;
    glm::vec2 moved{0.0f};
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override
    {
        ++drags;
        moved += e.CanvasDelta(*this);
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

// A panel that listens to its button while it is active, as the fight's control panel does.
class Panel : public Component
{
public:
    // Must be set before the panel is first activated, because OnEnable uses it at once.
    Ref<Button> button;
    int clicks = 0;
    void OnClick() { ++clicks; }

protected:
    // The listener is registered as an object and method pair, and OnDisable removes it by the
    // same pair, so no token has to be kept between the two.
    void OnEnable() override { button->onClick.Add(this, &Panel::OnClick); }
    void OnDisable() override { button->onClick.Remove(this, &Panel::OnClick); }
};

TEST_F(PointerTest, ThePointerGoesToTheTopmostTarget)
{
    GameObject* overlay = MakeCanvas("Overlay", 3);
    GameObject* canvas = MakeCanvas();
    Image* low = MakeImage("low", canvas, {300, 300}, {200, 200});
    Image* high = MakeImage("high", canvas, {350, 300}, {200, 200});    // a later sibling: on top
    Image* above = MakeImage("above", overlay, {200, 300}, {100, 100}); // a higher canvas, made first: on top
    Image* ghost = MakeImage("ghost", canvas, {300, 300}, {400, 400});
    // Its rectangle spans 100 to 500 on both axes and it is a later sibling than `low` and `high`,
    // so it would take their hits if this flag were ignored.
    ghost->raycastTarget = false;
    Image* off = MakeImage("off", canvas, {300, 300}, {400, 400});
    off->gameObject().SetActive(false);
    Frames(1);

    struct Case
    {
        glm::vec2 at;
        Graphic* expect;
    };
    // `low` spans x 200..400, `high` x 250..450 and `above` x 150..250, y 250..350. So (240, 380)
    // is left of `high` and over the top of `above`, which leaves `low`; (300, 300) lies in both
    // `low` and `high`; (220, 300) lies in both `low` and `above`; (900, 300) is outside them all.
    const Case cases[] = {{{240, 380}, low}, {{300, 300}, high}, {{220, 300}, above}, {{900, 300}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x);
        EXPECT_EQ(ui.Raycast(c.at), c.expect);
    }
}

TEST_F(PointerTest, ClickNeedsTheReleaseOverThePressedTargetAndClimbsToItsHandler)
{
    GameObject* canvas = MakeCanvas();
    Image* a = MakeImage("a", canvas, {200, 200}, {100, 100});
    auto* ra = a->gameObject().AddComponent<Recorder>();
    Image* b = MakeImage("b", canvas, {500, 200}, {100, 100});
    auto* rb = b->gameObject().AddComponent<Recorder>();
    // A label on `a` takes the hit; the press climbs to `a`'s handler.
    auto* label = MakeElement("label", &a->gameObject(), {0, 0}, {80, 30})->AddComponent<Text>();
    // MakeElement pins to the parent's lower-left corner, which would centre the label on (150,
    // 150) and let the tap miss it. Anchored to the middle it covers x 160..240, y 185..215, so
    // the tap at (200, 200) lands on the label first.
    label->GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});

    Tap({200, 200});
    EXPECT_EQ(ra->log, (std::vector<std::string>{"down 0", "up 0", "click 0"}));

    // Pressed on a, let go over b: a hears its release but nobody clicks.
    ra->log.clear();
    Drag({{200, 200}, {500, 200}}, 3);
    EXPECT_EQ(ra->log, (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_TRUE(rb->log.empty());

    // The mouse is a pointer too (id -1), and a click within one frame still counts.
    ra->log.clear();
    input.MouseMove({210, 190});
    // Press and release both arrive before the frame runs, so looking only at the button's state
    // at that moment would miss the click.
    input.MouseButtonEvent(0, true);
    input.MouseButtonEvent(0, false);
    Frames(1);
    EXPECT_EQ(ra->log, (std::vector<std::string>{"down -1", "up -1", "click -1"}));
}

TEST_F(PointerTest, DragsBeginPastTheThresholdAndReportTheirMovement)
{
    GameObject* canvas = MakeCanvas();
    Image* panel = MakeImage("panel", canvas, {400, 400}, {300, 200});
    auto* drag = panel->gameObject().AddComponent<DragRecorder>();
    auto* rec = panel->gameObject().AddComponent<Recorder>();

    Drag({{400, 400}, {404, 400}}, 2); // 4 units: below the threshold
    EXPECT_EQ(drag->begins, 0);
    EXPECT_EQ(rec->log.back(), "click 0");

    rec->log.clear();
    Drag({{400, 400}, {460, 430}}, 4);
    EXPECT_EQ(drag->begins, 1);
    EXPECT_EQ(drag->ends, 1);
    // Only a lower bound, since the steps before the threshold is passed need not be reported one
    // by one. The sums below still have to reach the full 60 and 30, so the movement made before
    // the drag began is not lost.
    EXPECT_GE(drag->drags, 2);
    EXPECT_NEAR(drag->moved.x, 60, 1e-3);
    EXPECT_NEAR(drag->moved.y, 30, 1e-3);
    // Dragged on the object that took the press: released over it, it still clicks.
    EXPECT_EQ(rec->log.back(), "click 0");
}

TEST_F(PointerTest, AThumbOnTheJoystickAndAFingerOnAButtonAtOnce)
{
    GameObject* canvas = MakeCanvas();
    auto* stick = GameObject::New("Joystick", &canvas->transform())->AddComponent<Joystick>();
    stick->SetPlacement(JoystickPlacement::Dynamic);
    stick->SetTouchArea(JoystickTouchArea::LeftHalf);
    Image* attackImage = MakeImage("attack", canvas, {1100, 150}, {120, 120});
    auto* attack = attackImage->gameObject().AddComponent<Button>();
    int attacks = 0;
    attack->onClick.Add([&] { ++attacks; });

    // The thumb lands and moves right, held; meanwhile a finger taps attack twice.
    const int thumb = input.script().Touch({300, 200}, 0);
    // The press is taken here at (300, 200), which puts the joystick's centre there; the move that
    // follows is then 60 units to the right.
    Frames(1);
    input.script().MoveTouch(thumb, {360, 200});
    input.script().Touch({1100, 150}, 1);
    Frames(1);
    EXPECT_TRUE(attack->isPressed());
    // Written against the radius so that its default value doesn't matter, as long as it is at
    // least 60; below that the axis would be cut at 1.
    EXPECT_NEAR(stick->axisX(), 60 / stick->radius, 1e-4);
    Frames(1);
    EXPECT_EQ(attacks, 1);
    input.script().Touch({1090, 160}, 2);
    // Held for two frames, so the release, and with it the click, needs a third.
    Frames(3);
    EXPECT_EQ(attacks, 2);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(stick->axisX(), 60 / stick->radius, 1e-4);

    input.script().EndTouch(thumb);
    Frames(1);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->axis(), glm::vec2(0.0f));
    EXPECT_EQ(attacks, 2);
}

TEST_F(PointerTest, AReactivatedPanelLeavesOneListener)
{
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage("attack", canvas, {640, 360}, {100, 100});
    auto* button = img->gameObject().AddComponent<Button>();
    GameObject* panelGo = GameObject::New("UIInputController", &canvas->transform());
    // Switched off before the component is added, so that OnEnable does not run while `button` is
    // still unset.
    panelGo->SetActive(false);
    auto* panel = panelGo->AddComponent<Panel>();
    panel->button = button;
    for (int i = 0; i < 3; ++i) {
        panelGo->SetActive(true);
        panelGo->SetActive(false);
    }
    panelGo->SetActive(true);
    // Three on and off rounds cancel out and the last activation adds one. If OnDisable failed to
    // remove its listener, the count would be 4.
    EXPECT_EQ(button->onClick.Count(), 1u);
    Tap({640, 360});
    EXPECT_EQ(panel->clicks, 1);
    panelGo->SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_FALSE(button->onClick.HasHandlers());
}

TEST_F(PointerTest, ButtonsTintWhilePressedAndIgnoreClicksWhenNotInteractable)
{
    GameObject* canvas = MakeCanvas();
    Image* img = MakeImage("jump", canvas, {640, 360}, {100, 100});
    img->SetColor({0.2f, 0.4f, 0.8f, 1});
    auto* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    // Held for two frames, so the button is still down when its tint is checked after the first.
    input.script().Touch({640, 360}, 2);
    Frames(1);
    EXPECT_EQ(img->tint(), button->pressedTint);
    EXPECT_EQ(img->color(), glm::vec4(0.2f, 0.4f, 0.8f, 1)); // the game's colour is left alone
    Frames(2);
    EXPECT_EQ(img->tint(), button->normalTint);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint(), button->disabledTint);

    // On desktop a key clicks it when it goes down.
    button->SetInteractable(true);
    button->SetShortcut(KeyCode::K, GamepadButton::A);
    input.script().PressKey(KeyCode::K, 3);
    Frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(button->isPressed());
    Frames(3);
    // The key has been held and let go by now: neither the repeat frames nor the release adds a
    // click.
    EXPECT_EQ(clicks, 2);
    // The pad button clicks by itself, without K being down.
    input.script().PressGamepadButton(GamepadButton::A);
    Frames(1);
    EXPECT_EQ(clicks, 3);
}

} // namespace
