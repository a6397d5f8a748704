/*
 * Builds the versus pieces of the fight scene through three separate entry points, so that the
 * scene can place each at its own depth on the canvas. The round marks, arrows and controller are
 * made in either game mode, while the round menu's window and the waiting text depend on
 * GameSetting::gameMode, which must therefore be set before the scene is built. Once running, the
 * waiting text decides by itself whether to show, from the heroes GameManager holds and the state
 * of the round menu.
 */
#include "content/scenes/FightVersus.h"

#include "content/art/InterfaceArt.h"
#include "content/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/versus/RoundController.h"
#include "game/versus/UIRoundMenu.h"
#include "game/versus/UIRoundResult.h"
#include "game/versus/UITipPlayers.h"
#include "game/versus/UIWaitForPlayer.h"

namespace content {
namespace {

using namespace engine;
using namespace content::menu;
using glm::vec2;

constexpr int kRounds = 3;
// The marks sit under the bar groups, inwards from the screen's edges.
constexpr float kMarksFromTop = -170.0f;
constexpr float kFirstMarkIn = 150.0f;
// Added for each further mark, so a row's marks stand 150, 202 and 254 in from its edge.
constexpr float kMarkStep = 52.0f;

// Stretched over its parent, so that the anchors of its children refer to the parent's own edges.
GameObject* Layer(GameObject& parent, const char* name)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

// Fills both players' rows with empty marks and hands the component the three sprites a mark can
// take. The marks in a row share one name, so they are told apart by their index in the row, where
// 0 is nearest the screen's edge.
void BuildRoundMarks(GameObject& canvas)
{
    GameObject* layer = Layer(canvas, "UIRoundResult");
    auto* result = layer->AddComponent<UIRoundResult>();
    result->itemNoneSprite = art::RoundMark(art::RoundMarkState::None);
    result->itemWinSprite = art::RoundMark(art::RoundMarkState::Won);
    result->itemLoseSprite = art::RoundMark(art::RoundMarkState::Lost);
    for (const bool left : {true, false}) {
        // A reference, so that the marks land in the component's own list.
        auto& row = left ? result->Player_1Items : result->Player_2Items;
        for (int i = 0; i < kRounds; ++i) {
            const float x = kFirstMarkIn + kMarkStep * static_cast<float>(i);
            row.emplace_back(Pic(*layer, left ? "item1" : "item2", art::RoundMark(art::RoundMarkState::None),
                                 {left ? 0.0f : 1.0f, 1}, {left ? x : -x, kMarksFromTop}));
        }
    }
}

void BuildArrows(GameObject& canvas)
{
    GameObject* layer = Layer(canvas, "UITipPlayers");
    auto* tips = layer->AddComponent<UITipPlayers>();
    for (const bool right : {false, true}) {
        Image* arrow =
            Pic(*layer, right ? "arrowTip_right" : "arrowTip_left", art::PlayerPointerArrow(right),
                {right ? 1.0f : 0.0f, 0.5f},
                {right ? -art::kEdgeArrowPlace.x : art::kEdgeArrowPlace.x, art::kEdgeArrowPlace.y});
        // Overrides the size the arrow was created with.
        arrow->rectTransform().SetSize(art::kEdgeArrowShown);
        (right ? tips->arrowTip_right : tips->arrowTip_left) = &arrow->gameObject();
    }
}

// The waiting text is on show while this device waits for the other: until
// both heroes stand on the stage, and after Next until the other presses it.
class WaitingTextShown : public Component
{
public:
    // Read through Get() and checked on each update, so a text that is gone is skipped.
    Ref<Text> text;

protected:
    // Without a manager, or with either hero absent, the text shows. With both present it hides,
    // unless the local hero is ready and the round menu is still open.
    void Update() override
    {
        const GameManager* manager = GameManager::share();
        const ACTHero* mine = manager ? manager->myLocalPlayer.Get() : nullptr;
        const bool bothHere = manager && manager->Player1 && manager->Player2;
        const UIRoundMenu* menu = UIRoundMenu::Instance();
        // The ready flag counts only while the menu is shown, so a flag still set after it closes
        // does not bring the text back.
        const bool waitingForNext = mine && mine->isRoundReady && menu && menu->shown();
        // Only the text component is switched: deactivating the object would also put this
        // component to sleep, and nothing here would show the text again.
        if (Text* t = text.Get())
            t->SetEnabled(!bothHere || waitingForNext);
    }
};

void BuildWaiting(GameObject& canvas)
{
    Text* text = Label(canvas, "UIWaitForPlayer", "Waitting for players", {0.5f, 0}, {0, 40}, {600, 40}, 26);
    auto* wait = text->gameObject().AddComponent<UIWaitForPlayer>();
    wait->myText = text;
    text->gameObject().AddComponent<WaitingTextShown>()->text = text;
}

} // namespace

// Outside versus this leaves a UIRoundMenu whose object fields are unset, so code using them must
// allow for null.
void BuildRoundMenu(GameObject& canvas)
{
    using namespace art;
    GameObject* layer = Layer(canvas, "UIRoundMenu");
    auto* menu = layer->AddComponent<UIRoundMenu>();
    // Rounds are played in versus only: a single fight keeps the menu without
    // its window, which would sit off screen, laid out and drawn, all fight.
    if (GameSetting::gameMode != GameMode::MULTIPLAYER)
        return;
    GameObject& panel = Pic(*layer, "mainObj", WindowPanel(), {0.5f, 0.5f}, {0, -60})->gameObject();
    // Touches on the window stop here instead of reaching what lies under it.
    panel.GetComponent<Image>()->raycastTarget = true;
    LabelIn(panel, "title", "ROUND OVER", kWindowTitle, 38);
    menu->mainObj = &panel;
    // Both banners take the same spot, so they would overlap if shown together.
    menu->winObj = &Pic(panel, "winObj", RoundOutcomeBanner(true), {0, 0}, {300, 270})->gameObject();
    menu->loseObj = &Pic(panel, "loseObj", RoundOutcomeBanner(false), {0, 0}, {300, 270})->gameObject();
    Button* next = CaptionButton(panel, "btn_next", WideButton(ButtonStyle::Go), "NEXT", {0, 0}, {440, 70});
    next->onClick.Add(menu, &UIRoundMenu::OnClick_Next);
    menu->btn_nextObj = &next->gameObject();
    GameObject* ready = GameObject::New("readyObj", &panel.transform());
    // Same place and size as the NEXT button, so that the tick and READY can stand in for it.
    Place(*ready, {0, 0}, {440, 70}, kWideButtonSize);
    Pic(*ready, "mark", ReadyTick(), {0, 0.5f}, {60, 0});
    Label(*ready, "word", "READY", {0, 0.5f}, {160, 0}, {150, 40}, 26, TextAnchor::MiddleLeft,
          {0.5f, 0.95f, 0.55f, 1});
    // Starts hidden, leaving the NEXT button in view.
    ready->SetActive(false);
    menu->readyObj = ready;
    CaptionButton(panel, "btn_back", WideButton(ButtonStyle::Secondary), "BACK", {0, 0}, {160, 70})
        ->onClick.Add(menu, &UIRoundMenu::OnClick_Back);
}

void BuildWaitingText(GameObject& canvas)
{
    // The mode is read once, at building time; a single fight gets no waiting object at all.
    if (GameSetting::gameMode == GameMode::MULTIPLAYER)
        BuildWaiting(canvas);
}

void BuildFightVersus(GameObject& canvas)
{
    // Marks first, then arrows, so an arrow draws over a mark where they meet.
    BuildRoundMarks(canvas);
    BuildArrows(canvas);
    GameObject::New("RoundController", &canvas.transform())->AddComponent<RoundController>();
}

} // namespace content
