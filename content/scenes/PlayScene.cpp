// The fight scene (build index 3). In this order: the fight camera, the actor
// registry (before any fighter exists), the interface (the HUD, then the fight
// intro and the screen fader over it), and the match manager with its start
// points and the joystick, which builds the stage and the two fighters when it
// is created.

#include "content/art/FightArt.h"
#include "content/art/FighterArt.h"
#include "content/art/InterfaceArt.h"
#include "content/art/bosses/BossArt.h"
#include "content/art/fighters/FigureSprites.h"
#include "content/art/hero/HeroEffects.h"
#include "content/art/paint/PaintJobs.h"
#include "content/scenes/ControlsEditor.h"
#include "content/scenes/FightHud.h"
#include "content/scenes/FightTimerSupplies.h"
#include "content/scenes/FightVersus.h"
#include "content/scenes/FightWindows.h"
#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIFight.h"
#include "game/hud/UIScreenView.h"
#include "game/stage/MainCamera.h"

#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::Image;
using glm::vec2;

// Where the fighters start: on the road, facing each other a little apart.
constexpr vec2 kHeroStart{1.6f, -1.35f};
constexpr vec2 kBossStart{4.1f, -1.35f};
constexpr vec2 kHostStart{1.6f, -1.35f};
constexpr vec2 kClientStart{6.4f, -1.35f};
// The camera's wide half-height, from which it zooms in on the hero.
constexpr float kWideSize = 3.6f;

GameObject* Point(const char* name, engine::Transform& parent, vec2 at)
{
    GameObject* go = GameObject::New(name, &parent);
    go->transform().SetLocalPosition({at.x, at.y, 0.0f});
    return go;
}

// An interface picture at its art's size (the art gives pixels per canvas unit).
Image* Picture(const char* name, engine::Transform& parent, std::shared_ptr<engine::Sprite> sprite)
{
    auto* image = GameObject::New(name, &parent)->AddComponent<Image>();
    image->raycastTarget = false;
    if (sprite && sprite->pixelsPerUnit > 0)
        image->rectTransform().SetSize(sprite->pixelSize() / sprite->pixelsPerUnit);
    image->sprite = std::move(sprite);
    return image;
}

GameObject* Layer(const char* name, engine::Transform& parent)
{
    GameObject* go = GameObject::New(name, &parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

void BuildCamera()
{
    GameObject* go = GameObject::New("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({kHeroStart.x, art::kStagePictureCentreY, -10.0f});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = kWideSize;
    camera->backgroundColor = {0.06f, 0.06f, 0.09f, 1.0f};
    go->AddComponent<MainCamera>();
}

void BuildInterface()
{
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<engine::Canvas>();
    BuildFightHud(*canvas);
    BuildFightTimerSupplies(*canvas);
    BuildFightVersus(*canvas);

    // The intro's banner rests off screen until the intro sweeps it through:
    // "FIGHT!" in single play, the round and its number in versus (only the
    // one the mode shows is painted).
    GameObject* introLayer = Layer("Intro", canvas->transform());
    auto* intro = introLayer->AddComponent<UIFight>();
    if (GameSetting::gameMode != GameMode::MULTIPLAYER) {
        Image* fight = Picture("fight", introLayer->transform(), art::FightBanner());
        fight->transform().SetLocalPosition({UIFight::kOffScreen, 0.0f, 0.0f});
        intro->fight = &fight->gameObject();
        // It crosses once: then it leaves the frames' layout and drawing too.
        intro->OnFinishedHandle.Add([banner = engine::Ref<GameObject>(&fight->gameObject())] {
            if (GameObject* b = banner.Get())
                b->SetActive(false);
        });
    } else {
        Image* round = Picture("round", introLayer->transform(), art::RoundBanner());
        round->transform().SetLocalPosition({0.0f, UIFight::kOffScreen, 0.0f});
        Image* number = Picture("number", round->transform(), art::RoundNumber(0));
        number->transform().SetLocalPosition({UIFight::kOffScreen, 0.0f, 0.0f});
        intro->RoundObj = &round->gameObject();
        intro->number = number;
        for (int i = 0; i < 3; ++i)
            intro->numberSprites.push_back(art::RoundNumber(i));
    }

    BuildFightWindows(*canvas);
    BuildRoundMenu(*canvas);
    BuildFightControlsEditor(*canvas);

    // The fader covers the screen from the first frame and opens on its first.
    GameObject* faderLayer = Layer("ScreenView", canvas->transform());
    auto* fader = faderLayer->AddComponent<UIScreenView>();
    for (const bool top : {true, false})
        fader->viewPlanes.emplace_back(FaderPanelImage(faderLayer->transform(), top ? "top" : "bottom", top));
    BuildWaitingText(*canvas);
}

void BuildMatch()
{
    GameObject* go = GameObject::New("GameManager");
    GameObject* starts = GameObject::New("CharacterPos", &go->transform());
    Point("hero", starts->transform(), kHeroStart);
    Point("AI", starts->transform(), kBossStart);
    GameObject* versus = GameObject::New("PVPPos", &go->transform());
    GameObject* host = Point("host", versus->transform(), kHostStart);
    GameObject* client = Point("client", versus->transform(), kClientStart);
    auto* manager = go->AddComponent<GameManager>();
    manager->PVP_ActorPos = {host, client};
    manager->myJoystick = engine::FindObjectOfType<engine::Joystick>(true);
    manager->sendMessage = true;
}

// What the fight shows, and what it spawns as it goes (sparks, the hero's
// wave, the mystic's bolts, pickups), is painted before it is built, on the
// loading screen's frames or else here, several pictures at once: a picture
// painted on first use would stall the frame of the blow that shows it. Only
// what this fight's mode and boss show: the intro's "FIGHT!" in single play,
// the round banners and numbers in versus, the bolts against the mystic. The
// longest first; the builders below then find them made. (The street is
// painted when first drawn: the map manager picks one of the three on the
// fight's first frame.)
void PaintFightPictures() { art::PaintAll(FightPictureJobs()); }

} // namespace

std::vector<art::PaintJob> FightPictureJobs()
{
    const bool versus = GameSetting::gameMode == GameMode::MULTIPLAYER;
    const art::FighterLook boss =
        versus ? art::FighterLook::Hero : art::LookOfActor(2001 + GameSetting::playId);
    std::vector<art::PaintJob> jobs = {
        [] { art::FaderPanel(true); },
        [] { art::FaderPanel(false); },
        [] { art::BloodOverlay(); },
        [] { art::FigureSpritesOf(art::FighterLook::Hero); },
        [boss] { art::FigureSpritesOf(boss); },
        [] {
            art::ResultTitle(true);
            art::ResultTitle(false);
        },
        [] { art::WindowPanel(); },
        // The bar groups' portraits: the hero's, and this fight's boss's.
        [] { art::Portrait(art::FighterLook::Hero); },
        [boss] { art::Portrait(boss); },
        [] { art::DarkWave(); },
        [] {
            for (int g = 0; g < art::kGradeCount; ++g)
                art::GradeMark(g);
            art::GradeBackdrop();
        },
        [] {
            art::BarGroupFrame(true);
            art::BarGroupFrame(false);
        },
        // The fighters' effects, spawned with them on the first frame.
        [] { art::FlameColumnFrames(); },
        [] {
            art::SkillBomb();
            art::SkillRing();
            art::DarkOrb();
            art::GroundShadow();
        },
        [] {
            art::CastGlow();
            art::ImpactRing(art::ImpactKind::Dust);
            art::ImpactRing(art::ImpactKind::Gold);
            art::SlashArc();
            art::SpeedLines();
        },
        [] {
            art::HitSparkFrames(true);
            art::HitSparkFrames(false);
        },
        [] {
            PaintControls();
            art::CooldownCover();
        },
        [] {
            for (const bool side : {true, false}) {
                art::SoundIcon(side);
                art::MusicIcon(side);
                art::SupplyArrow(side);
                art::PlayerPointerArrow(side);
                art::ToggleBox(side);
                art::ResultMark(side);
            }
            art::ToggleCheck();
        },
        [] {
            art::TimerPlate();
            art::ComboPlate();
            art::PauseButton();
            art::SupplyPickup();
            art::ResultLinePlate();
            for (const art::ResultLine l :
                 {art::ResultLine::Time, art::ResultLine::Hp, art::ResultLine::Combo, art::ResultLine::Coins})
                art::ResultIcon(l);
            for (const art::RoundMarkState s :
                 {art::RoundMarkState::None, art::RoundMarkState::Won, art::RoundMarkState::Lost})
                art::RoundMark(s);
            for (const art::BarKind k : {art::BarKind::Hp, art::BarKind::Mp}) {
                art::BarBack(k);
                art::BarFill(k);
            }
            art::CloseButton();
            art::ReadyTick();
        },
    };
    if (versus) {
        jobs.emplace_back([] {
            art::RoundBanner();
            for (int i = 0; i < 3; ++i)
                art::RoundNumber(i);
        });
        jobs.emplace_back([] {
            art::RoundOutcomeBanner(true);
            art::RoundOutcomeBanner(false);
        });
    } else {
        jobs.emplace_back([] { art::FightBanner(); });
    }
    if (boss == art::FighterLook::Mystic)
        jobs.emplace_back([] { art::MysticBoltFrames(); });
    return jobs;
}

void BuildPlayScene()
{
    PaintFightPictures();
    BuildCamera();
    GameObject::New("CharacterManager")->AddComponent<CharacterManager>();
    BuildInterface();
    BuildMatch();
    AddFightMusic();
}

} // namespace content
