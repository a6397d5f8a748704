// Stage selection (build index 1): the six boss cards with their portraits,
// locks, prices and best grades, the coin total, the unlock dialog, and the
// fight and back buttons, with the menus' music playing.

#include "content/art/FighterArt.h"
#include "content/art/InterfaceArt.h"
#include "content/art/paint/PaintJobs.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/Scenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NarrowScreenFit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/UISelectManager.h"
#include "game/menus/UIShopManager.h"
#include "game/menus/UIStage.h"

namespace content {
namespace {

using namespace engine;
using namespace content::menu;
using glm::vec2;
using glm::vec4;

// Boss ids run on from kFirstBossId without gaps, so card 0 is 2001 and card 5 is 2006. Portraits,
// cards and icons all derive the id from the card index this way.
constexpr int kStageCount = 6;
constexpr int kFirstBossId = 2001;
constexpr float kCardsY = 395.0f;
constexpr float kCardPitch = 200.0f;
constexpr vec2 kGradeSize{64, 64};
// Room kept beside the row of cards on a narrow screen.
constexpr float kRowMargin = 40.0f;
// The narrowest screen whose title clears the back button and the purse at full size.
constexpr float kTitleFullWidth = 1400.0f;

// One card; UIStage finds its parts by these names.
UIStage* BuildCard(GameObject& row, int index)
{
    const std::string name = "stage" + std::to_string(index);
    // The offset is measured from the row's left edge to the card's centre: half a card width for
    // card 0, then 200 units more per index, so card 5 sits 1000 units right of card 0.
    Image* frame = Pic(row, name.c_str(), art::BossCardFrame(), {0, 0.5f},
                       {art::kBossCardSize.x * 0.5f + kCardPitch * static_cast<float>(index), 0});
    GameObject& card = frame->gameObject();

    // The portrait, not the frame, is the clickable part: it takes the pointer hits and carries
    // the Button.
    Image* icon =
        PicIn(card, "icon", art::Portrait(art::LookOfActor(kFirstBossId + index)), art::kBossCardPortrait);
    icon->raycastTarget = true;
    AddClickSound(*icon->gameObject().AddComponent<Button>());
    PicIn(card, "lock", art::LockOverlay(), art::kBossCardPortrait);
    // Placed from the card's corner at the portrait's far corner, pulled in by 8 units on both
    // axes. The size is then fixed at 64 by 64, whatever size the grade picture has.
    Image* grade = Pic(card, "grade", art::GradeMark(0), {0, 0},
                       art::kBossCardPortrait.min + art::kBossCardPortrait.size - vec2{8, 8});
    grade->rectTransform().SetSize(kGradeSize);
    // The free badge and the price badge share one rectangle, so they are alternatives and would
    // overlap if both were shown.
    PicIn(card, "free", art::FreeBadge(), art::kBossCardBadge);
    GameObject& badge = PicIn(card, "coinbg", art::PriceBadge(), art::kBossCardBadge)->gameObject();
    LabelIn(badge, "coin", "", art::kPriceBadgeText, 24, TextAnchor::MiddleCenter, art::kTextGold);
    Pic(card, "glow", art::SelectionGlow(), {0.5f, 0.5f}, {0, 0});
    Label(card, "name", "", {0.5f, 0}, {0, -26}, {200, 30}, 19);
    // Added last, so that the named parts already exist whenever UIStage looks for them.
    return card.AddComponent<UIStage>();
}

// The purse and the unlock dialog, drawn over the cards.
void BuildShop(GameObject& canvas)
{
    GameObject* go = GameObject::New("UIShopManager", &canvas.transform());
    go->AddComponent<RectTransform>()->Stretch();

    GameObject& coin = Pic(*go, "Coin", art::CoinPlate(), {1, 1}, {-140, -60})->gameObject();
    LabelIn(coin, "coin_text", "0", art::kCoinPlateText, 32, TextAnchor::MiddleLeft, art::kTextGold);

    // The veil starts fully transparent and ignores the pointer; otherwise this full-screen image
    // would take the clicks meant for the cards beneath it.
    GameObject* veilGo = GameObject::New("veil", &go->transform());
    veilGo->AddComponent<RectTransform>()->Stretch();
    auto* veil = veilGo->AddComponent<Image>();
    veil->SetColor({0.0f, 0.0f, 0.03f, 0.0f});
    veil->raycastTarget = false;

    Image* panel = Pic(*go, "Dialogue", art::DialogPanel(), {0.5f, 0.5f}, {0, 10});
    GameObject& dialog = panel->gameObject();
    // Zero scale on x and y hides the dialog together with its text and buttons while the objects
    // stay in place.
    dialog.transform().SetLocalScale({0, 0, 1});
    Text* contents = Label(dialog, "contents", "", {0.5f, 0.5f}, {0, 45}, {460, 150}, 28);
    contents->wrap = true;
    // The dialog's buttons share one baseline and text size, so a caller chooses just the style,
    // caption and horizontal position.
    const auto small = [&](const char* name, art::ButtonStyle style, const char* caption, float x) {
        return CaptionButton(dialog, name, art::SmallButton(style), caption, {0, 0}, {x, 70}, 26);
    };

    auto* shop = go->AddComponent<UIShopManager>();
    shop->btn_ok_AskMenu = small("btn_ok_AskMenu", art::ButtonStyle::Primary, "OK", 150);
    shop->btn_cancel_AskMenu = small("btn_cancel_AskMenu", art::ButtonStyle::Secondary, "CANCEL", 370);
    // Both result buttons stand at the dialog's middle, on the same spot, whereas OK and CANCEL of
    // the question stand side by side at 150 and 370.
    shop->btn_unLockSeccess =
        small("btn_unLockSeccess", art::ButtonStyle::Go, "OK", art::kDialogSize.x * 0.5f);
    shop->btn_unLockFail =
        small("btn_unLockFail", art::ButtonStyle::Secondary, "OK", art::kDialogSize.x * 0.5f);
    shop->veil = veil;
}

// The cards' pictures, painted several at once: the six portraits are the
// longest, one job each.
void PaintSelectPictures()
{
    // The jobs drop the pictures they get back: they are run so that the same requests made later
    // by the build find the work done. A picture newly used in this scene belongs in one of these
    // jobs too.
    std::vector<art::PaintJob> jobs;
    // The index is captured by value, since the jobs run after the loop and a reference would
    // dangle.
    for (int i = 0; i < kStageCount; ++i)
        jobs.push_back([i] { art::Portrait(art::LookOfActor(kFirstBossId + i)); });
    jobs.push_back([] {
        art::MenuBackground();
        art::BossCardFrame();
        art::LockOverlay();
        art::SelectionGlow();
    });
    jobs.push_back([] {
        for (int g = 0; g < art::kGradeCount; ++g)
            art::GradeMark(g);
        art::FreeBadge();
        art::PriceBadge();
        art::CoinPlate();
    });
    jobs.push_back([] {
        art::DialogPanel();
        art::BackButton();
        art::WideButton(art::ButtonStyle::Primary);
        for (const art::ButtonStyle s :
             {art::ButtonStyle::Primary, art::ButtonStyle::Secondary, art::ButtonStyle::Go})
            art::SmallButton(s);
    });
    art::PaintAll(jobs);
}

} // namespace

// Paints first, then builds the canvas from back to front, with the shop after the cards so that
// it covers them. The manager comes last because it needs the finished cards and the fight button.
void BuildSelectScene()
{
    PaintSelectPictures();
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    FullScreen(*canvas, "background", art::MenuBackground());
    Button* back = IconButton(*canvas, "btn_menu", art::BackButton(), {0, 1}, {64, -60});
    Text* title = Label(*canvas, "title", "CHOOSE YOUR OPPONENT", {0.5f, 1}, {0, -60}, {600, 60}, 40);
    title->gameObject().AddComponent<NarrowScreenFit>()->fullWidth = kTitleFullWidth;

    // The cards in a row at the screen's centre, shrunk on a screen too narrow for it.
    GameObject* row = GameObject::New("stages", &canvas->transform());
    // Five pitches between the first and last card centres plus half a card at either end: 1000
    // units and one card width.
    const float rowWidth = kCardPitch * (kStageCount - 1) + art::kBossCardSize.x;
    Place(*row, {0.5f, 0}, {0, kCardsY}, {rowWidth, art::kBossCardSize.y});
    row->AddComponent<NarrowScreenFit>()->fullWidth = rowWidth + 2 * kRowMargin;
    // Filled in card order; the boss icons below are pushed in the same order, so one index
    // addresses both the card and its icon.
    std::vector<Ref<UIStage>> stages;
    for (int i = 0; i < kStageCount; ++i)
        stages.emplace_back(BuildCard(*row, i));
    Button* fight = CaptionButton(*canvas, "btn_fight", art::WideButton(art::ButtonStyle::Primary), "FIGHT!",
                                  {0.5f, 0}, {0, 110}, 34);
    BuildShop(*canvas);

    auto* select = GameObject::New("UISelectManager")->AddComponent<UISelectManager>();
    select->audioSources = AddMenuMusic();
    // Pushed in ascending order, so a grade's number is also its index in the list.
    for (int g = 0; g < art::kGradeCount; ++g)
        select->scoreSprites.push_back(art::GradeMark(g));
    for (int i = 0; i < kStageCount; ++i)
        select->bossIconSprites.push_back(art::Portrait(art::LookOfActor(kFirstBossId + i)));
    // The local list is given away here and must not be read afterwards.
    select->uiStages = std::move(stages);
    select->btn_fight = fight;
    back->onClick.Add(select, &UISelectManager::OnClick_Menu);
    fight->onClick.Add(select, &UISelectManager::OnClick_Fight);
}

} // namespace content
