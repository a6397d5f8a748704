// The main menu (build index 0): the title over the night street, the four
// menu buttons, the music switch, CONTROLS (the controls editor, over the
// menu), and the other-games panel, with the menus' music playing.

#include "content/art/InterfaceArt.h"
#include "content/art/paint/PaintJobs.h"
#include "content/scenes/ControlsEditor.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/Scenes.h"
#include "content/templates/ClipCache.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NarrowScreenFit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/diagnostics/DebugConsole.h"
#include "game/diagnostics/ErrorDisplay.h"
#include "game/hud/UIControlsEditor.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UIPromotionWar.h"

#include <memory>

namespace content {
namespace {

using namespace engine;
using namespace content::menu;
using glm::vec2;

// The other-games panel hangs from its top edge and grows downwards.
constexpr float kPanelTop = 385.0f;
constexpr float kPanelEmptyHeight = 200.0f;
// The narrowest screens that hold the pulsing logo, and the other-games panel
// beside the menu's buttons, at full size.
constexpr float kTitleFullWidth = 1060.0f;
constexpr float kPanelFullWidth = 1340.0f;

// The developer console: the coloured lines and the log view, kept for the whole run.
GameObject* BuildConsole()
{
    GameObject* go = GameObject::New("DebugConsole");
    go->AddComponent<DebugConsole>();
    go->AddComponent<ErrorDisplay>();
    return go;
}

GameObject* BuildOtherGameIcon()
{
    GameObject* go = GameObject::New("icon");
    auto* image = go->AddComponent<Image>();
    image->sprite = art::OtherGameIconFrame();
    image->raycastTarget = false;
    return go;
}

void BuildOtherGames(GameObject& canvas)
{
    Image* panel = Pic(canvas, "UIPromotionWar", art::OtherGamesPanel(), {1, 0}, {-210, kPanelTop});
    RectTransform& rect = panel->rectTransform();
    rect.pivot = {0.5f, 1.0f};
    rect.SetSize({art::kOtherGamesPanelSize.x, kPanelEmptyHeight});
    rect.SetAnchoredPosition({-210, kPanelTop});
    panel->gameObject().AddComponent<NarrowScreenFit>()->fullWidth = kPanelFullWidth;
    GameObject& go = panel->gameObject();
    Label(go, "title", "MORE GAMES", {0.5f, 1}, {0, -45}, {300, 40}, 26, TextAnchor::MiddleCenter,
          art::kTextGold);

    auto* promotion = go.AddComponent<UIPromotionWar>();
    // Four icons of 60 with 10 between them, under the title.
    GameObject* grid = GameObject::New("otherGameIcon", &go.transform());
    RectTransform* gridRect = grid->AddComponent<RectTransform>();
    gridRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    gridRect->pivot = {0.5f, 1};
    gridRect->SetSize({4 * promotion->iconSize + 3 * static_cast<float>(promotion->gridRate), 140});
    gridRect->SetAnchoredPosition({0, -90});
    grid->AddComponent<GridLayoutGroup>();

    Text* hint = Label(go, "empty", "New games coming soon", {0.5f, 1}, {0, -120}, {300, 30}, 18,
                       TextAnchor::MiddleCenter, {0.78f, 0.82f, 0.92f, 1});
    promotion->emptyHint = &hint->gameObject();
    promotion->otherGameIcon = std::make_shared<Template>("UI/otherGameIcon", BuildOtherGameIcon);
}

// The menu's pictures, painted several at once, and its music, made beside
// them: the first frame waits for all of it, so only what it shows. The
// backdrop and the music are the longest by far. The controls editor's
// pictures wait for CONTROLS (BuildEditorOnFirstOpen).
void PaintMenuPictures()
{
    using art::ButtonStyle;
    // Found here: the resource registry is the main thread's.
    const std::shared_ptr<engine::AudioClip> music = CachedClip("Audio/Music/menu");
    const engine::AudioSystem* audio = engine::AudioSystem::Current();
    art::PaintAll({
        [] { art::MenuBackground(); },
        [music, audio] {
            if (music && audio)
                audio->Prepare(*music); // opens its stream, if it will be heard
        },
        [] { art::TitleLogo(); },
        [] {
            for (const ButtonStyle s :
                 {ButtonStyle::Primary, ButtonStyle::Go, ButtonStyle::Secondary, ButtonStyle::Danger})
                art::WideButton(s);
        },
        [] {
            art::OtherGamesPanel();
            art::MusicIcon(true);
            art::MusicIcon(false);
            art::SmallButton(ButtonStyle::Secondary);
        },
    });
}

// The controls editor is built, and its pictures painted, when CONTROLS
// first opens it: the menu's first frame does not show it. It goes last
// under the canvas, so that it covers the whole menu while it is open.
void BuildEditorOnFirstOpen(GameObject& canvas, Button& controls, Button* start)
{
    auto editor = ControlsEditorOnDemand(canvas, true, [startRef = Ref<Button>(start)](UIControlsEditor& e) {
        // Enter is SINGLE PLAY's key: not while the editor covers the menu.
        e.onOpened.Add([startRef] {
            if (Button* b = startRef.Get())
                b->SetInteractable(false);
        });
        e.onClosed.Add([startRef] {
            if (Button* b = startRef.Get())
                b->SetInteractable(true);
        });
    });
    controls.onClick.Add([editor = std::move(editor)] {
        if (UIControlsEditor* e = editor())
            e->Open();
    });
}

} // namespace

void BuildMainMenuScene()
{
    PaintMenuPictures();
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    FullScreen(*canvas, "background", art::MenuBackground());

    // The logo pulses inside a holder that shrinks it on a screen too narrow for it.
    GameObject* title = GameObject::New("title", &canvas->transform());
    Place(*title, {0.5f, 1}, {0, -150}, art::kTitleLogoSize);
    title->AddComponent<NarrowScreenFit>()->fullWidth = kTitleFullWidth;
    Image* logo = Pic(*title, "logo", art::TitleLogo(), {0.5f, 0.5f}, {0, 0});
    Tweens::Scale(logo->transform(), 1.03f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    Button* start = CaptionButton(*canvas, "btn_start", art::WideButton(art::ButtonStyle::Primary),
                                  "SINGLE PLAY", {0.5f, 0}, {0, 350});
    start->SetShortcut(KeyCode::Enter);
    Button* pvp = CaptionButton(*canvas, "btn_pvp", art::WideButton(art::ButtonStyle::Go), "VERSUS",
                                {0.5f, 0}, {0, 265});
    Button* more = CaptionButton(*canvas, "btn_more", art::WideButton(art::ButtonStyle::Secondary),
                                 "MORE GAMES", {0.5f, 0}, {0, 180});
    Button* exit = CaptionButton(*canvas, "btn_exit", art::WideButton(art::ButtonStyle::Danger), "EXIT",
                                 {0.5f, 0}, {0, 95});
    Button* music = IconButton(*canvas, "btn_music", art::MusicIcon(true), {1, 0}, {-70, 70});

    Button* controls = CaptionButton(*canvas, "btn_controls", art::SmallButton(art::ButtonStyle::Secondary),
                                     "CONTROLS", {0, 0}, {115, 78}, 24);

    BuildOtherGames(*canvas);
    Label(*canvas, "version", "v0.1", {0, 0}, {60, 24}, {100, 30}, 16, TextAnchor::MiddleLeft);
    BuildEditorOnFirstOpen(*canvas, *controls, start);

    // The host activity reaches the menu by this object's name.
    auto* menu = GameObject::New("MainMenuManager")->AddComponent<MainMenuManager>();
    menu->btn_start = start;
    menu->btn_pvp = pvp;
    menu->btn_more = more;
    menu->btn_exit = exit;
    menu->btn_music = music;
    menu->sprite_music_on = art::MusicIcon(true);
    menu->sprite_music_off = art::MusicIcon(false);
    menu->audioSource = AddMenuMusic();
    menu->isTest = Application::isDeveloperBuild();
    menu->console = std::make_shared<Template>("Debug/DebugConsole", BuildConsole);
}

} // namespace content
