// The interface gallery (build index 13): every interface picture laid out
// the way its screen will show it, with engine texts where the screens put
// text, in eight groups shown one after another, a second each:
//   0 the fight HUD            4 loading
//   1 result and pause windows 5 the versus lobby
//   2 the main menu            6 versus rounds
//   3 stage selection          7 everything else: dialogs, grades, buttons, marks
// Frame 5 + 60 x n shows group n (--screenshot with --at-frame). The arrow
// keys step through the groups by hand and stop the cycle.

#include "content/art/FightArt.h"
#include "content/art/FighterArt.h"
#include "content/art/InterfaceArt.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/NarrowScreenFit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace content {
namespace {

using namespace engine;
using art::ArtRect;
using art::InterfaceSprite;
using glm::vec2;
using glm::vec4;

// This one number sizes the gallery's arrays and the builder table, and it is the modulus of both
// ways of stepping. A new group needs a higher count, a row in the builder table and its flag in
// onStreet.
constexpr int kGroupCount = 8;
// Counted in Update calls and not in measured time, so a group stays for one second only when the
// scene updates 60 times a second.
constexpr int kFramesPerGroup = 60;

// Shows one group at a time, and the fight's street behind the groups that have it.
class InterfaceGallery : public Component
{
public:
    // Indexed by group number and filled by BuildInterfaceScene. Show skips an entry whose Ref
    // gives null, so a lost group doesn't stop the others from being switched.
    std::array<Ref<GameObject>, kGroupCount> groups;
    // One flag per group, in the same order as groups. The braces start them all at false, so a
    // group without a flag of its own hides the street.
    std::array<bool, kGroupCount> onStreet{};
    Ref<GameObject> street;

    // Makes one group active and the rest inactive, then sets the street to suit it. The index
    // must lie in 0 to kGroupCount - 1, because it is used on onStreet without a check.
    void Show(int index)
    {
        // Both the cycle and the arrow keys work from this value: Update compares its computed
        // index with it, and a key press steps on from it.
        m_shown = index;
        for (int i = 0; i < kGroupCount; ++i)
            if (GameObject* g = groups[static_cast<std::size_t>(i)].Get())
                g->SetActive(i == index);
        // The street is a single object shared by several groups and stands outside the canvas, so
        // hiding a group doesn't hide it. It has to be switched here by the shown group's flag.
        if (GameObject* s = street.Get())
            s->SetActive(onStreet[static_cast<std::size_t>(index)]);
    }

protected:
    // Arrow keys are handled first and end the update, so a key press is never overridden by the
    // cycle in the same frame. Without a press the group follows from the frame count alone.
    void Update() override
    {
        const bool next = Input::GetKeyDown(KeyCode::RightArrow);
        const bool back = Input::GetKeyDown(KeyCode::LeftArrow);
        if (next || back) {
            m_pinned = true;
            // Going back adds kGroupCount - 1 instead of subtracting 1, which keeps the remainder
            // from turning negative: from group 0, (0 + 7) % 8 gives 7, and from group 3, 10 % 8
            // gives 2. If both keys go down in one frame, the right arrow wins.
            Show((m_shown + (next ? 1 : kGroupCount - 1)) % kGroupCount);
            return;
        }
        // Nothing in the class clears m_pinned, so after the first arrow key the automatic cycle
        // stays off for the life of the scene. m_frame stops counting too.
        if (m_pinned)
            return;
        // The count is read before it is raised, so the first update uses 0. Counts 0 to 59 give
        // group 0, 60 gives group 1, and 480 gives 8 % 8, which is group 0 again.
        const int index = (m_frame++ / kFramesPerGroup) % kGroupCount;
        // Show runs only when the group changes, so the objects aren't switched again on each of
        // the 60 frames between.
        if (index != m_shown)
            Show(index);
    }

private:
    int m_frame = 0;
    // -1 matches no group, so the first call of Show or the first Update counts as a change.
    int m_shown = -1;
    bool m_pinned = false;
};

// The menus' builders; the gallery's buttons below differ (no click sound).
using menu::FullScreen;
using menu::Label;
using menu::LabelIn;
using menu::Pic;
using menu::PicIn;
using menu::Place;

// A button picture with its caption, raised onto the face above the lip.
GameObject* CaptionButton(GameObject& parent, const char* name, const InterfaceSprite& sprite,
                          const std::string& caption, vec2 anchor, vec2 pos, float fontSize = 28)
{
    Image* image = Pic(parent, name, sprite, anchor, pos);
    // Lets the pointer hit the picture, which the Button on the same object depends on. No click
    // handler is attached here, so pressing the button starts nothing in the gallery.
    image->raycastTarget = true;
    GameObject& go = image->gameObject();
    go.AddComponent<Button>();
    // The caption's box takes the picture's own pixel size, so the same code serves wide and small
    // buttons. The box is then centred 4 units above the picture's middle.
    const vec2 size = sprite->pixelSize();
    Label(go, "Text", caption, {0.5f, 0.5f}, {0, 4}, size, fontSize);
    return &go;
}

// Makes the root object of one group. It is stretched over the whole canvas so that the anchors of
// its children, such as {0, 1} or {1, 0}, mean the canvas's own corners.
GameObject* Group(GameObject& canvas, const char* name)
{
    GameObject* go = GameObject::New(name, &canvas.transform());
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

// ---------------------------------------------------------------------------
// The street behind the fight's groups: the night stage, two fighters and a pickup.

void Fighter(GameObject& street, const char* name, art::FighterLook look, vec2 at, float facing, int order)
{
    // The root carries place and facing, and shadow and body hang under it, so both follow one
    // position and are mirrored together when facing is -1.
    GameObject* root = GameObject::New(name, &street.transform());
    root->transform().SetPosition({at, 0});
    root->transform().SetLocalScale({facing, 1, 1});
    GameObject* shadow = GameObject::New("shadow", &root->transform());
    auto* sr = shadow->AddComponent<SpriteRenderer>();
    sr->sprite = art::GroundShadow();
    sr->sortingLayer = SortingLayer::BackGround;
    // Order 20 within the background layer sets the shadow between the stage pictures, which keep
    // the default order, and the supply pickup at 30.
    sr->sortingOrder = 20;
    GameObject* body = GameObject::New("body", &root->transform());
    // The body stays in the default layer, where order settles which fighter overlaps the other.
    // The hero stands lower on the street, at y -1.35 against -1.1, and gets 2 against the boss's
    // 1.
    body->AddComponent<SpriteRenderer>()->sortingOrder = order;
    art::BuildFigure(look, *body);
}

// Builds the street from sprites in world space, with no tie to the canvas. The returned root is
// what the gallery switches on and off, so everything that belongs to the street must hang under
// it.
GameObject* BuildStreet()
{
    GameObject* street = GameObject::New("Street");
    // Both pieces use the same stage picture at the same height and differ only in x.
    for (int i = 0; i < 2; ++i) {
        GameObject* piece = GameObject::New("stage", &street->transform());
        piece->transform().SetPosition({art::kStagePieceX[i], art::kStagePictureCentreY, 0});
        auto* r = piece->AddComponent<SpriteRenderer>();
        r->sprite = art::StagePicture(2);
        r->sortingLayer = SortingLayer::BackGround;
    }
    Fighter(*street, "Hero", art::FighterLook::Hero, {3.2f, -1.35f}, 1.0f, 2);
    Fighter(*street, "Boss", art::FighterLook::Thug, {4.9f, -1.1f}, -1.0f, 1);
    GameObject* supply = GameObject::New("supplies", &street->transform());
    supply->transform().SetPosition({6.6f, -0.62f, 0});
    auto* pickup = supply->AddComponent<SpriteRenderer>();
    pickup->sprite = art::SupplyPickup();
    pickup->sortingLayer = SortingLayer::BackGround;
    pickup->sortingOrder = 30;
    return street;
}

// ---------------------------------------------------------------------------
// 0: the fight HUD.

void BarGroup(GameObject& hud, bool left, art::FighterLook look, const char* name, float hp, float mp,
              const std::string& hpText, const std::string& mpText)
{
    using namespace art;
    const float w = kBarGroupSize.x;
    // Serves as the x of both anchor and pivot: 0 ties the group to the left edge of the screen, 1
    // to the right.
    const float side = left ? 0.0f : 1.0f;
    Image* frame =
        Pic(hud, left ? "HeroBarManager" : "AIBarManager", BarGroupFrame(left), {side, 1.0f}, {0, 0});
    GameObject& g = frame->gameObject();
    // As the fight hangs them: from their outer corners, shrunk there on a narrow screen.
    frame->rectTransform().pivot = {side, 1.0f};
    // Pivot and anchor are the same corner, so the offset is exactly the gap to that corner: 20
    // units inwards and 20 down. Inwards is negative x on the right-hand side.
    frame->rectTransform().SetAnchoredPosition({left ? 20.0f : -20.0f, -20.0f});
    g.AddComponent<NarrowScreenFit>()->fullWidth = kBarGroupsFullWidth;
    // The layout rectangles are written for the left group. For the right one each is mirrored
    // across the frame's width, so a change to a rectangle moves both groups alike.
    const auto at = [&](const ArtRect& r) { return left ? r : MirrorRect(r, w); };
    Image* icon = PicIn(g, "icon", Portrait(look), at(kBarGroupPortrait));
    icon->rectTransform().SetSize(kBarGroupPortrait.size);
    if (!left)
        icon->gameObject().transform().SetLocalScale({-1, 1, 1}); // faces the hero
    // Within each bar the back is made before the fill, because later children are drawn over
    // earlier ones.
    for (const BarKind kind : {BarKind::Hp, BarKind::Mp}) {
        const ArtRect r = at(kind == BarKind::Hp ? kBarGroupHp : kBarGroupMp);
        PicIn(g, "back", BarBack(kind), r);
        Image* fill = PicIn(g, kind == BarKind::Hp ? "hp_bar" : "mp_bar", BarFill(kind), r);
        fill->fillMethod = FillMethod::Horizontal;
        // Opposite origins make the two groups' bars mirror images, so they empty in opposite
        // directions.
        fill->fillOrigin = left ? 0 : 1;
        fill->SetFillAmount(kind == BarKind::Hp ? hp : mp);
    }
    const ArtRect hpRect = at(kBarGroupHp);
    const ArtRect mpRect = at(kBarGroupMp);
    const TextAnchor inner = left ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    // Moving the left edge by 8 and cutting 16 from the width leaves a margin of 8 at both ends,
    // so the aligned text doesn't touch the bar's end.
    LabelIn(g, "hp_text", hpText, {hpRect.min + vec2{8, 0}, hpRect.size - vec2{16, 0}}, 19, inner);
    LabelIn(g, "mp_text", mpText, {mpRect.min + vec2{8, -1}, mpRect.size - vec2{16, 0}}, 15, inner);
    LabelIn(g, "name", name, at(kBarGroupCaption), 18,
            left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, kTextGold);
}

// Hangs one skill button from the lower right corner, so pos has a negative x. A cooling of 0
// means ready and leaves out both cover and number; seconds is then ignored.
void SkillButton(GameObject& hud, art::ControlButton which, vec2 pos, float cooling, int seconds)
{
    using namespace art;
    Image* back = Pic(hud, "skill", ControlButtonBack(which), {1, 0}, pos);
    Pic(back->gameObject(), "icon", ControlIcon(which), {0.5f, 0.5f}, {0, 0});
    if (cooling > 0.0f) {
        Image* mask = Pic(back->gameObject(), "mask", CooldownCover(), {0.5f, 0.5f}, {0, 0});
        mask->SetRadialFill();
        // The value is the share of the circle still covered: 0.6 covers 60 percent. The number is
        // added after the cover so that it stays readable on top.
        mask->SetFillAmount(cooling);
        Label(back->gameObject(), "Text", std::to_string(seconds), {0.5f, 0.5f}, {0, 0}, {110, 110}, 44);
    }
}

void BuildFightHud(GameObject& hud)
{
    using namespace art;
    // Made first so that the rest of the HUD lies over it, and kept at 20 percent opacity so that
    // the street still shows through.
    FullScreen(hud, "blood", BloodOverlay(), {1, 1, 1, 0.2f});
    // Bar fractions and texts are separate arguments and have to be kept in step by hand: 350/500
    // is 0.7 here, and 304/800 is 0.38 for the boss.
    BarGroup(hud, true, FighterLook::Hero, "HERO", 0.7f, 0.45f, "350/500", "45/100");
    BarGroup(hud, false, FighterLook::Thug, "KNUCKLES BRODY", 0.38f, 0.8f, "304/800", "80/100");
    // The position is that of the plate's centre, so half its height is added to the gap of 20 to
    // leave its top edge 20 units below the screen's. The combo plate does the same sideways with
    // half its width.
    Image* timer = Pic(hud, "UITimeManager", TimerPlate(), {0.5f, 1}, {0, -20 - kTimerPlateSize.y * 0.5f});
    LabelIn(timer->gameObject(), "textTime", "62", kTimerDigits, 54);
    Pic(hud, "pause", PauseButton(), {0.5f, 1}, {0, -kPauseButtonFromTop});

    Image* combo = Pic(hud, "UIComboManager", ComboPlate(), {1, 1}, {-20 - kComboPlateSize.x * 0.5f, -210});
    LabelIn(combo->gameObject(), "count", "12", kComboCount, 72, TextAnchor::MiddleRight, kTextGold);

    // The off-screen pickup's arrow and a floating tip over the boss.
    Pic(hud, "right", SupplyArrow(true), {1, 0.5f}, {-kEdgeArrowPlace.x, kEdgeArrowPlace.y})
        ->rectTransform()
        .SetSize(kEdgeArrowShown);
    // Placed in fixed canvas units from the lower left corner. It isn't tied to the boss's object,
    // so moving the boss in BuildStreet means moving this too.
    Label(hud, "enemyCostHP", "-35", {0, 0}, {800, 420}, {120, 50}, 40, TextAnchor::MiddleCenter,
          {1.0f, 0.35f, 0.25f, 1.0f});

    // The control panel.
    Image* attack = Pic(hud, "attack", ControlButtonBack(ControlButton::Attack), {1, 0}, {-140, 130});
    Pic(attack->gameObject(), "icon", ControlIcon(ControlButton::Attack), {0.5f, 0.5f}, {0, 0});
    Image* jump = Pic(hud, "jump", ControlButtonBack(ControlButton::Jump), {1, 0}, {-320, 70});
    Pic(jump->gameObject(), "icon", ControlIcon(ControlButton::Jump), {0.5f, 0.5f}, {0, 0});
    SkillButton(hud, ControlButton::Skill1, {-315, 205}, 0.0f, 0);
    // The one skill shown cooling down, so that the cover and the number can be seen beside two
    // ready buttons.
    SkillButton(hud, ControlButton::Skill2, {-225, 310}, 0.6f, 3);
    SkillButton(hud, ControlButton::Skill3, {-85, 330}, 0.0f, 0);

    auto* joystick = GameObject::New("Joystick", &hud.transform())->AddComponent<Joystick>();
    joystick->baseSprite = JoystickBase();
    joystick->knobSprite = JoystickKnob();
    // White leaves the joystick pictures in their own colours.
    joystick->baseColor = vec4(1);
    joystick->knobColor = vec4(1);
    joystick->SetAnchor(JoystickAnchor::LowerLeft);
    joystick->SetAnchorOffset({180, 170});
}

// ---------------------------------------------------------------------------
// 1: the result window (a won fight) and the pause window.

void BuildWindows(GameObject& group)
{
    using namespace art;
    // The veil is an Image with a colour and no sprite, stretched over the group. It is made
    // before the windows, so it darkens the street behind them but not the windows themselves.
    GameObject* veil = GameObject::New("veil", &group.transform());
    veil->AddComponent<RectTransform>()->Stretch();
    veil->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.03f, 0.55f});

    GameObject& result = Pic(group, "window", WindowPanel(), {0, 0}, {330, 330})->gameObject();
    // Anchored to the window's lower left corner like the other parts, so the title's centre ends
    // up 30 units below the window's top edge.
    Pic(result, "title", ResultTitle(true), {0, 0}, {300, kWindowSize.y - 30});
    // lines, names and values are read with the same index, so their order must agree. The coins
    // must stay last, because the loop tells them by i == 3 for the gold text and the missing
    // mark.
    const std::array<ResultLine, 4> lines{ResultLine::Time, ResultLine::Hp, ResultLine::Combo,
                                          ResultLine::Coins};
    const std::array<const char*, 4> names{"TIME", "HP", "COMBO", "COINS"};
    const std::array<const char*, 4> values{"62", "350", "24", "+300"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Rows go down by 66 units, which puts the four plates at y 330, 264, 198 and 132.
        GameObject& line =
            Pic(result, "line", ResultLinePlate(), {0, 0}, {220, 330 - 66.0f * static_cast<float>(i)})
                ->gameObject();
        PicIn(line, "icon", ResultIcon(lines[i]), kResultLineIcon);
        LabelIn(line, "label", names[i], kResultLineLabel, 24, TextAnchor::MiddleLeft);
        LabelIn(line, "value", values[i], kResultLineValue, 30, TextAnchor::MiddleRight,
                i == 3 ? kTextGold : kTextWhite);
        if (i < 3) // the grade's three goals, all met for an S
            PicIn(line, "mark", ResultMark(true), kResultLineMark);
    }
    GameObject& scoreBg = Pic(result, "score_bg", GradeBackdrop(), {0, 0}, {505, 235})->gameObject();
    Pic(scoreBg, "score", GradeMark(0), {0.5f, 0.5f}, {0, 0});
    CaptionButton(result, "btn_menu", WideButton(ButtonStyle::Secondary), "MENU", {0, 0}, {160, 58});
    CaptionButton(result, "btn_restart", WideButton(ButtonStyle::Primary), "RESTART", {0, 0}, {440, 58});

    GameObject& pause = Pic(group, "pauseWindow", WindowPanel(), {0, 0}, {950, 330})->gameObject();
    LabelIn(pause, "title", "PAUSE", kWindowTitle, 40);
    Pic(pause, "btn_close", CloseButton(), {0, 0}, {kWindowSize.x - 22, kWindowSize.y - 20});
    // Sound is shown on and music off, so that the window presents an icon in each state.
    Pic(pause, "btn_sound", SoundIcon(true), {0, 0}, {90, 300});
    Label(pause, "sound", "SOUND", {0, 0}, {200, 300}, {130, 40}, 24, TextAnchor::MiddleLeft);
    Pic(pause, "btn_music", MusicIcon(false), {0, 0}, {340, 300});
    Label(pause, "music", "MUSIC", {0, 0}, {450, 300}, {130, 40}, 24, TextAnchor::MiddleLeft);
    Label(pause, "joystick", "JOYSTICK", {0, 0}, {300, 236}, {400, 30}, 20, TextAnchor::MiddleCenter,
          kTextGold);
    Pic(pause, "tog_static", ToggleBox(false), {0, 0}, {90, 196});
    Label(pause, "static", "STATIC", {0, 0}, {190, 196}, {130, 40}, 24, TextAnchor::MiddleLeft);
    GameObject& dynamic = Pic(pause, "tog_dynamic", ToggleBox(true), {0, 0}, {340, 196})->gameObject();
    // The tick is a picture of its own laid on the box, so a chosen toggle needs both
    // ToggleBox(true) and this child. The static toggle above has neither.
    Pic(dynamic, "check", ToggleCheck(), {0.5f, 0.5f}, {0, 0});
    Label(pause, "dynamic", "DYNAMIC", {0, 0}, {450, 196}, {130, 40}, 24, TextAnchor::MiddleLeft);
    CaptionButton(pause, "btn_resume", WideButton(ButtonStyle::Primary), "RESUME", {0, 0}, {160, 122});
    CaptionButton(pause, "btn_controls", WideButton(ButtonStyle::Go), "CONTROLS", {0, 0}, {440, 122});
    CaptionButton(pause, "btn_menu", WideButton(ButtonStyle::Secondary), "MENU", {0, 0}, {160, 46});
    CaptionButton(pause, "btn_restart", WideButton(ButtonStyle::Danger), "RESTART", {0, 0}, {440, 46});
}

// ---------------------------------------------------------------------------
// 2: the main menu, with the other-games panel.

void BuildMainMenu(GameObject& group)
{
    using namespace art;
    // The background has to come first, since everything made later in the group is drawn over it.
    FullScreen(group, "background", MenuBackground());
    Pic(group, "title", TitleLogo(), {0.5f, 1}, {0, -150});
    CaptionButton(group, "btn_start", WideButton(ButtonStyle::Primary), "SINGLE PLAY", {0.5f, 0}, {0, 350},
                  30);
    CaptionButton(group, "btn_pvp", WideButton(ButtonStyle::Go), "VERSUS", {0.5f, 0}, {0, 265}, 30);
    CaptionButton(group, "btn_more", WideButton(ButtonStyle::Secondary), "MORE GAMES", {0.5f, 0}, {0, 180},
                  30);
    CaptionButton(group, "btn_exit", WideButton(ButtonStyle::Danger), "EXIT", {0.5f, 0}, {0, 95}, 30);
    Pic(group, "btn_music", MusicIcon(true), {1, 0}, {-70, 70});

    GameObject& more = Pic(group, "UIPromotionWar", OtherGamesPanel(), {1, 0}, {-210, 250})->gameObject();
    Label(more, "title", "MORE GAMES", {0.5f, 1}, {0, -36}, {300, 40}, 26, TextAnchor::MiddleCenter,
          kTextGold);
    // Four icons to a row: i % 4 gives the column and i / 4 the row. Icon 5 is in column 1 of row
    // 1, at x 130 and y 90.
    for (int i = 0; i < 6; ++i)
        Pic(more, "icon", OtherGameIconFrame(), {0, 0},
            {60.0f + 70.0f * static_cast<float>(i % 4), 160.0f - 70.0f * static_cast<float>(i / 4)});
    Label(group, "version", "v1.0", {0, 0}, {60, 24}, {100, 30}, 16, TextAnchor::MiddleLeft);
}

// ---------------------------------------------------------------------------
// 3: stage selection, the first two bosses open, the rest locked.

void BuildStageSelect(GameObject& group)
{
    using namespace art;
    FullScreen(group, "background", MenuBackground());
    Pic(group, "btn_menu", BackButton(), {0, 1}, {64, -60});
    Label(group, "title", "CHOOSE YOUR OPPONENT", {0.5f, 1}, {0, -60}, {700, 60}, 40);
    GameObject& coin = Pic(group, "Coin", CoinPlate(), {1, 1}, {-140, -60})->gameObject();
    LabelIn(coin, "coin_text", "1250", kCoinPlateText, 32, TextAnchor::MiddleLeft, kTextGold);

    // One price per card, and 0 stands for a free boss: that card gets the free badge instead of a
    // price.
    const std::array<int, 6> prices{0, 500, 900, 1400, 2000, 2800};
    for (int i = 0; i < 6; ++i) {
        // Open and free are separate matters. Card 1 is open yet still carries its price of 500,
        // while cards 2 to 5 are dimmed and locked.
        const bool open = i < 2;
        const vec2 at{140.0f + 200.0f * static_cast<float>(i), 380};
        GameObject& card = Pic(group, "stage", BossCardFrame(), {0, 0}, at)->gameObject();
        // Card 1 plays the selected one. The scale is set on the card itself, so its portrait,
        // badge and glow grow by the same 6 percent.
        if (i == 1)
            card.transform().SetLocalScale({1.06f, 1.06f, 1});
        Image* icon = PicIn(card, "icon", Portrait(LookOfActor(2001 + i)), kBossCardPortrait);
        icon->rectTransform().SetSize(kBossCardPortrait.size);
        icon->SetColor(open ? vec4(1) : vec4(0.5f, 0.5f, 0.5f, 1));
        // Made after the portrait so that the lock lies over the dimmed picture in the same
        // rectangle.
        if (!open)
            PicIn(card, "lock", LockOverlay(), kBossCardPortrait);
        if (i == 1)
            Pic(card, "glow", SelectionGlow(), {0.5f, 0.5f}, {0, 0});
        if (prices[static_cast<std::size_t>(i)] == 0) {
            PicIn(card, "free", FreeBadge(), kBossCardBadge);
        } else {
            GameObject& badge = PicIn(card, "coinbg", PriceBadge(), kBossCardBadge)->gameObject();
            LabelIn(badge, "coin", std::to_string(prices[static_cast<std::size_t>(i)]), kPriceBadgeText, 24,
                    TextAnchor::MiddleCenter, kTextGold);
        }
    }
    CaptionButton(group, "btn_fight", WideButton(ButtonStyle::Primary), "FIGHT!", {0.5f, 0}, {0, 110}, 34);
}

// ---------------------------------------------------------------------------
// 4: loading.

void BuildLoading(GameObject& group)
{
    using namespace art;
    FullScreen(group, "background", LoadingBackground());
    Image* logo = Pic(group, "title", TitleLogo(), {0.5f, 0.5f}, {0, 150});
    // Both sides are scaled by 0.7, so the logo keeps its proportions.
    logo->rectTransform().SetSize(kTitleLogoSize * 0.7f);
    Label(group, "LoadingText", "Loading...", {0.5f, 0}, {-250, 262}, {300, 40}, 30, TextAnchor::MiddleLeft);
    Label(group, "ProgressText", "57/%", {0.5f, 0}, {300, 262}, {200, 40}, 30, TextAnchor::MiddleRight,
          kTextGold);
    Pic(group, "frame", LoadingBarFrame(), {0.5f, 0}, {0, 215});
    // Fill and frame share one anchor and position, and the fill comes second so that it is drawn
    // over the frame. Move one and the other must follow.
    Image* bar = Pic(group, "ProcessBar", LoadingBarFill(), {0.5f, 0}, {0, 215});
    bar->fillMethod = FillMethod::Horizontal;
    // Set by hand to agree with the 57 in the progress text; nothing links the two.
    bar->SetFillAmount(0.57f);
    GameObject& tip = Pic(group, "tip", TipPlate(), {0.5f, 0}, {0, 100})->gameObject();
    LabelIn(tip, "TipText", "Skills cost energy. You gain energy with every blow that lands.", kTipPlateText,
            22, TextAnchor::MiddleLeft);
}

// ---------------------------------------------------------------------------
// 5: the lobby, hosting, one player ready and the match about to start.

void LobbyEntry(GameObject& panel, int slot, vec2 at, const char* name, bool ready)
{
    using namespace art;
    // Builds one player's row. The slot chooses the icon's back and its facing, and ready decides
    // whether the right end holds a tick with a word or a button to press.
    GameObject& entry = Pic(panel, "LobbyPlayer", LobbyEntryPlate(), {0, 0}, at)->gameObject();
    GameObject& back = PicIn(entry, "playerIconBg", PlayerIconBack(slot), kLobbyEntryIcon)->gameObject();
    Image* icon = Pic(back, "playerIcon", Portrait(FighterLook::Hero), {0.5f, 0.5f}, {0, 0});
    icon->rectTransform().SetSize({70, 70});
    // Both rows use the same hero portrait, and mirroring slot 0 alone makes the two look in
    // opposite directions.
    if (slot == 0)
        icon->gameObject().transform().SetLocalScale({-1, 1, 1});
    LabelIn(entry, "playerName", name, kLobbyEntryName, 28, TextAnchor::MiddleLeft);
    // Both states are laid out from this one rectangle: tick and word are measured from its left
    // edge, the button sits at its centre.
    const ArtRect r = kLobbyEntryReady;
    if (ready) {
        Pic(entry, "readyImage", ReadyTick(), {0, 0}, {r.min.x + 36, r.center().y});
        Label(entry, "ready", "READY", {0, 0}, {r.min.x + 118, r.center().y}, {110, 40}, 26,
              TextAnchor::MiddleLeft, {0.5f, 0.95f, 0.55f, 1});
    } else {
        CaptionButton(entry, "readyButton", SmallButton(ButtonStyle::Go), "READY", {0, 0}, r.center(), 26);
    }
}

void BuildLobby(GameObject& group)
{
    using namespace art;
    FullScreen(group, "background", MenuBackground());
    // With its centre half its own height below the top, the bar lies flush with the upper edge of
    // the screen.
    GameObject& top =
        Pic(group, "TopPanel", StatusBar(), {0.5f, 1}, {0, -kStatusBarSize.y * 0.5f})->gameObject();
    Pic(top, "backButton", BackButton(), {0, 0.5f}, {50, 2})->rectTransform().SetSize({56, 56});
    Label(top, "statusInfo", "Hosting", {0, 0.5f}, {230, 2}, {260, 40}, 24, TextAnchor::MiddleLeft);
    Label(top, "hostInfo", "127.0.0.1", {1, 0.5f}, {-180, 2}, {320, 40}, 24, TextAnchor::MiddleRight,
          kTextGold);

    GameObject& panel = Pic(group, "LobbyPanel", WindowPanel(), {0, 0}, {350, 330})->gameObject();
    LabelIn(panel, "title", "VERSUS LOBBY", kWindowTitle, 36);
    // One row ready and one not, so both forms of LobbyEntry are on view, even though the
    // countdown panel is shown at the same time.
    LobbyEntry(panel, 0, {300, 300}, "Player0", true);
    LobbyEntry(panel, 1, {300, 180}, "Player1", false);
    Label(panel, "warning", "Both players press READY to start", {0, 0}, {300, 72}, {540, 40}, 20,
          TextAnchor::MiddleCenter, {0.8f, 0.84f, 0.92f, 1});

    GameObject& countdown = Pic(group, "CountdownPanel", DialogPanel(), {0, 0}, {960, 330})->gameObject();
    Label(countdown, "UIText", "Match Starting in 3", {0.5f, 0.5f}, {0, 0}, {480, 60}, 34);
}

// ---------------------------------------------------------------------------
// 6: versus rounds: round marks under the bars, the pointer to the other
// player, and the between-rounds menu after a won round.

void RoundRow(GameObject& hud, bool left, const std::array<art::RoundMarkState, 3>& marks)
{
    for (int i = 0; i < 3; ++i) {
        // Distances are measured from the player's own edge of the screen: 150, 202 and 254. The
        // right side uses them as negatives, so marks[0] is the outermost on both sides.
        const float x = 150.0f + 52.0f * static_cast<float>(i);
        Pic(hud, "item", art::RoundMark(marks[static_cast<std::size_t>(i)]), {left ? 0.0f : 1.0f, 1},
            {left ? x : -x, -170});
    }
}

void BuildVersus(GameObject& group)
{
    using namespace art;
    // The fight's bar group is reused for two players. The fractions again match the texts by
    // hand: 275/500 is 0.55 and 100/500 is 0.2.
    BarGroup(group, true, FighterLook::Hero, "PLAYER0", 0.55f, 0.3f, "275/500", "30/100");
    BarGroup(group, false, FighterLook::Hero, "PLAYER1", 0.2f, 0.9f, "100/500", "90/100");
    Image* timer = Pic(group, "UITimeManager", TimerPlate(), {0.5f, 1}, {0, -20 - kTimerPlateSize.y * 0.5f});
    LabelIn(timer->gameObject(), "textTime", "0", kTimerDigits, 54);
    // The same round is a win on the left and a loss on the right, in line with the 1 - 0 in the
    // window below.
    RoundRow(group, true, {RoundMarkState::Won, RoundMarkState::None, RoundMarkState::None});
    RoundRow(group, false, {RoundMarkState::Lost, RoundMarkState::None, RoundMarkState::None});
    Pic(group, "arrowTip_right", PlayerPointerArrow(true), {1, 0.5f}, {-60, 40});

    GameObject& menu = Pic(group, "mainObj", WindowPanel(), {0.5f, 0.5f}, {0, -60})->gameObject();
    LabelIn(menu, "title", "ROUND 1", kWindowTitle, 38);
    Pic(menu, "winObj", RoundOutcomeBanner(true), {0, 0}, {300, 290});
    Label(menu, "score", "1 - 0", {0, 0}, {300, 195}, {300, 60}, 48, TextAnchor::MiddleCenter, kTextGold);
    CaptionButton(menu, "btn_next", WideButton(ButtonStyle::Go), "NEXT", {0, 0}, {440, 70});
    CaptionButton(menu, "btn_back", WideButton(ButtonStyle::Secondary), "BACK", {0, 0}, {160, 70});
    Label(group, "waitText", "Waitting for players...", {0.5f, 0}, {0, 40}, {600, 40}, 26);
}

// ---------------------------------------------------------------------------
// 7: the rest: the unlock and info dialogs, the lost title, every grade, the
// button styles, the marks and switches.

void BuildSheet(GameObject& group)
{
    using namespace art;
    // The grey tint darkens the menu background to 60 percent, so the loose pictures stand out
    // from it.
    FullScreen(group, "background", MenuBackground(), {0.6f, 0.6f, 0.6f, 1});
    GameObject& unlock = Pic(group, "Dialogue", DialogPanel(), {0, 1}, {290, -180})->gameObject();
    Label(unlock, "contents", "Need <color=#FFC300FF>900</color> coins unlock the Boss?", {0.5f, 0.5f},
          {0, 50}, {460, 120}, 28)
        ->wrap = true;
    CaptionButton(unlock, "btn_ok_AskMenu", SmallButton(ButtonStyle::Primary), "OK", {0, 0}, {150, 70});
    CaptionButton(unlock, "btn_cancel_AskMenu", SmallButton(ButtonStyle::Secondary), "CANCEL", {0, 0},
                  {370, 70});

    Pic(group, "lose", ResultTitle(false), {0, 1}, {900, -100});
    // One mark for every grade, 160 units apart from x 700. A higher kGradeCount makes the row
    // grow to the right.
    for (int g = 0; g < kGradeCount; ++g)
        Pic(group, "grade", GradeMark(g), {0, 1}, {700.0f + 160.0f * static_cast<float>(g), -260});

    // Styles and captions are paired by index. Each pair makes a column with the wide button above
    // the small one, at x 160, 460, 760 and 1060.
    const std::array<ButtonStyle, 4> styles{ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Danger,
                                            ButtonStyle::Go};
    const std::array<const char*, 4> captions{"PRIMARY", "SECONDARY", "DANGER", "GO"};
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const float x = 160.0f + 300.0f * static_cast<float>(i);
        CaptionButton(group, "button", WideButton(styles[i]), captions[i], {0, 0}, {x, 300});
        CaptionButton(group, "small", SmallButton(styles[i]), "OK", {0, 0}, {x, 215}, 26);
    }
    // Holds the left edge of the next picture, not its centre.
    float x = 100;
    for (const InterfaceSprite& s :
         {SoundIcon(true), SoundIcon(false), MusicIcon(true), MusicIcon(false), CloseButton(), BackButton(),
          ToggleBox(false), ToggleBox(true), ToggleCheck(), ReadyTick(), WaitingMark(),
          RoundMark(RoundMarkState::None), RoundMark(RoundMarkState::Won), RoundMark(RoundMarkState::Lost),
          CoinIcon()}) {
        // Half the width leads to the centre, where the picture is placed; the other half and a
        // gap of 12 lead to the next left edge. A picture 40 wide starting at 100 is centred at
        // 120, and the next begins at 152.
        x += s->pixelSize().x * 0.5f;
        Pic(group, "piece", s, {0, 0}, {x, 100});
        x += s->pixelSize().x * 0.5f + 12;
    }
    Label(group, "caption", "Interface pictures: arrow keys step through the groups", {0, 0}, {640, 30},
          {1200, 30}, 18);
}

} // namespace

// Builds the camera, the street and all eight groups at once, then hands them to the gallery,
// which from then on only switches objects on and off. Nothing is built or destroyed when the
// group changes.
void BuildInterfaceScene()
{
    GameObject* camGo = GameObject::New("Main Camera");
    camGo->SetTag("MainCamera");
    // The x lies about midway between the hero at 3.2 and the boss at 4.9, and the height is that
    // of the stage picture's centre.
    camGo->transform().SetPosition({4.1f, art::kStagePictureCentreY, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 2.5f;
    cam->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
    GameObject* street = BuildStreet();

    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    // The gallery sits on the canvas and not on a group, because groups are made inactive and the
    // component has to go on updating.
    auto* gallery = canvas->AddComponent<InterfaceGallery>();
    struct Builder
    {
        const char* name;
        void (*build)(GameObject&);
    };
    // The row's place in this table is its group number. It must agree with the order of the
    // onStreet flags below.
    const std::array<Builder, kGroupCount> builders{{{"FightHud", BuildFightHud},
                                                     {"Windows", BuildWindows},
                                                     {"MainMenu", BuildMainMenu},
                                                     {"StageSelect", BuildStageSelect},
                                                     {"Loading", BuildLoading},
                                                     {"Lobby", BuildLobby},
                                                     {"Versus", BuildVersus},
                                                     {"Sheet", BuildSheet}}};
    for (std::size_t i = 0; i < builders.size(); ++i) {
        GameObject* g = Group(*canvas, builders[i].name);
        builders[i].build(*g);
        gallery->groups[i] = g;
    }
    // True for groups 0, 1 and 6, the ones without a full-screen background of their own, so the
    // street can be seen behind them.
    gallery->onStreet = {true, true, false, false, false, false, true, false};
    gallery->street = street;
    // Has to come after groups, onStreet and street are filled in. Show skips empty Refs and still
    // records group 0 as shown, so the first Update would see no change and leave all the groups
    // active together.
    gallery->Show(0);
}

} // namespace content
