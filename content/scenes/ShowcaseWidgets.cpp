/*
 * Builds a small set of on-screen widgets under a canvas and wires them to one component that acts
 * on them. AddShowcaseWidgets creates the button, toggle and joystick, then hands references to
 * them to a ShowcaseControls on the canvas object. From there input takes two paths: the joystick
 * is polled in each Update, while the button and toggle call back through their events. The hero
 * is not passed in but looked up by the name "Hero". PlaceSprite stands apart and shares no state
 * with the widgets.
 */
#include "content/scenes/ShowcaseWidgets.h"

#include "content/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace content {
namespace {

using namespace engine;
using menu::Place;

// Walks the hero with the joystick, counts button presses, slows time with the toggle.
class ShowcaseControls : public Component
{
public:
    Ref<Joystick> joystick;
    Ref<Button> button;
    Ref<Text> buttonLabel;
    Ref<Toggle> slow;

    // A widget whose reference is empty when this runs gets no handler.
    void OnEnable() override
    {
        if (button)
            button->onClick.Add(this, &ShowcaseControls::OnPress);
        if (slow)
            slow->onValueChanged.Add(this, &ShowcaseControls::OnSlow);
    }
    // Mirrors OnEnable, so that switching the component off and on again does not leave two
    // handlers that would count one press twice.
    void OnDisable() override
    {
        if (button)
            button->onClick.Remove(this, &ShowcaseControls::OnPress);
        if (slow)
            slow->onValueChanged.Remove(this, &ShowcaseControls::OnSlow);
    }
    void Update() override
    {
        // The search repeats each frame until an object named "Hero" exists, so the hero may be
        // created after the widgets; once found, it is kept.
        if (!m_hero)
            m_hero = GameObject::Find("Hero");
        if (!m_hero || !joystick)
            return;
        const glm::vec2 a = joystick->axis();
        glm::vec3 p = m_hero->transform().position();
        // Speed is per second, not per frame: with a.x at 1, a 0.02 s frame moves the hero 0.04
        // units, and depth changes at half that rate.
        p.x += a.x * 2.0f * Time::deltaTime();
        p.y += a.y * 1.0f * Time::deltaTime();
        // Clamping follows the step, so 2.99 + 0.04 ends at 3.0 rather than 3.03; z passes through
        // unchanged.
        p.x = glm::clamp(p.x, -3.0f, 3.0f);
        p.y = glm::clamp(p.y, -1.9f, -1.0f);
        m_hero->transform().SetPosition(p);
    }

private:
    void OnPress()
    {
        // Counted before the text is built, so the first press shows "PRESSED 1"; presses count
        // even without a label.
        ++m_presses;
        if (buttonLabel)
            buttonLabel->SetText("PRESSED " + std::to_string(m_presses));
    }
    void OnSlow(bool on) { Time::SetTimeScale(on ? 0.3f : 1.0f); }

    Ref<GameObject> m_hero;
    int m_presses = 0;
};

} // namespace

void AddShowcaseWidgets(GameObject& canvas, const std::shared_ptr<Sprite>& panel,
                        const std::shared_ptr<Sprite>& disc)
{
    // The caller may pass an object with or without a Canvas.
    if (!canvas.GetComponent<Canvas>())
        canvas.AddComponent<Canvas>();

    // A button with a label.
    GameObject* buttonGo = GameObject::New("Button", &canvas.transform());
    auto* buttonImage = buttonGo->AddComponent<Image>();
    buttonImage->sprite = panel;
    buttonImage->SetColor({0.93f, 0.42f, 0.16f, 0.95f});
    Place(*buttonGo, {1, 0}, {-640, 60}, {220, 70});
    auto* button = buttonGo->AddComponent<Button>();
    GameObject* labelGo = GameObject::New("Text", &buttonGo->transform());
    auto* label = labelGo->AddComponent<Text>();
    label->SetText("PRESS ME");
    label->fontSize = 26;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    Place(*labelGo, {0.5f, 0.5f}, {0, 0}, {220, 70});

    // A toggle: a box with a check that shows while on.
    GameObject* toggleGo = GameObject::New("Toggle", &canvas.transform());
    auto* box = toggleGo->AddComponent<Image>();
    box->sprite = panel;
    box->SetColor({0.1f, 0.1f, 0.14f, 0.8f});
    // Shares the button's corner and x but sits 90 units higher, more than either one's height, so
    // the two do not overlap.
    Place(*toggleGo, {1, 0}, {-640, 150}, {220, 60});
    auto* toggle = toggleGo->AddComponent<Toggle>();
    GameObject* checkGo = GameObject::New("Check", &toggleGo->transform());
    auto* check = checkGo->AddComponent<Image>();
    check->sprite = disc;
    check->SetColor({0.3f, 0.85f, 0.35f, 1});
    check->raycastTarget = false;
    Place(*checkGo, {0, 0.5f}, {34, 0}, {36, 36});
    toggle->graphic = check;
    GameObject* toggleLabelGo = GameObject::New("Text", &toggleGo->transform());
    auto* toggleLabel = toggleLabelGo->AddComponent<Text>();
    toggleLabel->SetText("SLOW");
    toggleLabel->fontSize = 24;
    toggleLabel->alignment = TextAnchor::MiddleCenter;
    toggleLabel->raycastTarget = false;
    Place(*toggleLabelGo, {0.5f, 0.5f}, {25, 0}, {150, 60});

    // The joystick, bottom left.
    auto* joystick = GameObject::New("Joystick", &canvas.transform())->AddComponent<Joystick>();
    joystick->baseSprite = disc;
    joystick->knobSprite = disc;
    joystick->SetAnchor(JoystickAnchor::LowerLeft);
    joystick->SetAnchorOffset({170, 230});

    auto* controls = canvas.AddComponent<ShowcaseControls>();
    controls->joystick = joystick;
    controls->button = button;
    controls->buttonLabel = label;
    controls->slow = toggle;
}

SpriteRenderer* PlaceSprite(const char* name, const std::shared_ptr<Sprite>& sprite, SortingLayer layer,
                            int order, glm::vec2 at, Transform* parent)
{
    GameObject* go = GameObject::New(name, parent);
    // The position is local: under an unscaled, unrotated parent at x = 2, an `at.x` of 1 puts the
    // sprite at x = 3.
    go->transform().SetLocalPosition({at, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

} // namespace content
