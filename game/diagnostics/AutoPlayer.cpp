/*
 * Plays the menus and fights by turning what the UI currently shows into scripted touches. Update
 * notices a scene change, keeps a fight pilot for as long as the fight scene lasts, and hands each
 * frame to the handler for that scene. The menu handlers take one step per call and look at the
 * screen again the next time, so a tap that changed nothing is simply repeated. They share m_wait,
 * a countdown in frames that Tap sets and that must run out before the next tap. The loss streak
 * kept by OnFight decides which stage OnSelect picks.
 */
#include "game/diagnostics/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ParseNumber.h"
#include "game/diagnostics/FightPilot.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIGameResult.h"
#include "game/menus/UISelectManager.h"
#include "game/menus/UIShopManager.h"
#include "game/menus/UIStage.h"
#include "game/stage/MapManager.h"
#include "game/versus/LobbyPlayer.h"
#include "game/versus/UIRoundMenu.h"
#include "game/versus/RoundController.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIPauseManager.h"

#include <string>

namespace {

// A player's pauses, in frames: a look at a new screen, between two taps, at the result.
constexpr int kLookAtScreen = 45;
constexpr int kBetweenTaps = 20;
constexpr int kReadResult = 120;
// Losses in a row against one boss before a fight one stage back, for coins.
constexpr int kLossesBeforeAStepBack = 2;
// Frames of a round before a player who leaves from the pause menu does.
constexpr int kIntoTheRound = 300;

// Accepts null, so callers can pass the result of an unchecked Get().
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// The number a label shows, or -1.
int NumberOn(const engine::Text* text) { return text ? ParseInt(text->text()).value_or(-1) : -1; }

} // namespace

// Constructor and destructor are defined here because the header only forward-declares FightPilot,
// and the unique_ptr member needs the complete type to delete it.
AutoPlayer::AutoPlayer() = default;
AutoPlayer::~AutoPlayer() = default;

AutoPlayer* AutoPlayer::Create(float skill, std::uint64_t seed)
{
    // The settings are assigned after AddComponent returns, so Awake must not depend on them;
    // Update first reads them when a fight scene begins.
    auto* player = engine::GameObject::New("AutoPlayer")->AddComponent<AutoPlayer>();
    player->skill = skill;
    player->seed = seed;
    return player;
}

// Losing the object with its scene would also lose the loss streak and the fight counts that
// OnSelect and OnLobby decide by.
void AutoPlayer::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void AutoPlayer::Update()
{
    const int scene = engine::SceneManager::activeSceneIndex();
    if (scene != m_scene) {
        m_scene = scene;
        m_wait = kLookAtScreen;
        if (scene == GameSetting::level_play) {
            // The count is read before it is raised, so each fight gets its own repeatable seed:
            // with seed 7 the first fight uses 7 and the second 8.
            m_pilot = std::make_unique<FightPilot>(skill, seed + static_cast<std::uint64_t>(m_fightsStarted));
            m_sawResult = false;
            ++m_fightsStarted;
        } else if (m_pilot) {
            // Release has to come before the reset, while the pilot that made the input still
            // exists.
            if (engine::InputSystem* input = engine::InputSystem::Current())
                m_pilot->Release(input->script());
            m_pilot.reset();
        }
    }
    // Fight scenes leave before the shared countdown below, because their handlers apply m_wait
    // themselves, and a single-player fight does not wait at its start.
    if (scene == GameSetting::level_play) {
        if (GameSetting::gameMode == GameMode::SINGLEPLAYER)
            OnFight();
        else
            OnVersusFight();
        return;
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (scene == GameSetting::level_mianMenu)
        OnMainMenu();
    else if (scene == GameSetting::level_select)
        OnSelect();
    else if (scene == GameSetting::level_lobby)
        OnLobby();
}

// The checks run in order of priority: final result, round menu, pending pause, leaving early, and
// only then the pilot. Each earlier case returns, so the pilot does not play while a menu is being
// read.
void AutoPlayer::OnVersusFight()
{
    engine::InputSystem* input = engine::InputSystem::Current();
    const auto letGo = [&] {
        if (m_pilot && input)
            m_pilot->Release(input->script());
    };
    // The match is over: read the result, then back to the lobby.
    UIGameResult* result = UIGameResult::share.Get();
    if (result && Shown(result->btn_menu.Get())) {
        if (!m_sawResult) {
            letGo();
            m_sawResult = true;
            m_wait = kReadResult;
            return;
        }
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        Tap(*result->btn_menu, kLookAtScreen);
        return;
    }
    // Between rounds: a look at the menu, then Next.
    UIRoundMenu* menu = UIRoundMenu::Instance();
    engine::GameObject* next = menu ? menu->btn_nextObj.Get() : nullptr;
    if (menu && menu->shown() && Shown(next)) {
        if (!m_sawRoundMenu) {
            letGo();
            m_sawRoundMenu = true;
            m_wait = kReadResult;
            return;
        }
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        m_sawRoundMenu = false;
        Tap(*next, kLookAtScreen);
        return;
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (LeaveFromThePauseMenu())
        return;
    if (m_pilot && input)
        m_pilot->Update(input->script());
}

// Returns true when it has taken over the frame, which keeps the pilot from playing on under the
// menu, and false while the fight should go on.
bool AutoPlayer::LeaveFromThePauseMenu()
{
    const RoundController* rounds = RoundController::Instance();
    const GameManager* match = GameManager::share();
    UIPauseManager* pause = UIPauseManager::share.Get();
    // One is added to the current round before comparing, so leaveRound 2 matches when
    // GetCurrentRound returns 1.
    if (leaveRound <= 0 || !rounds || !match || !pause || rounds->GetCurrentRound() + 1 != leaveRound ||
        !match->IsGame)
        return false;
    // Calls 1 to 299 return false and the 300th goes on. Frames spent in m_wait never get here and
    // are not counted.
    if (++m_framesInRound < kIntoTheRound)
        return false;
    engine::Button* menu = pause->btn_menu.Get();
    // Leaving takes two calls: the first opens the pause menu, and a later one, after the pause,
    // finds this button shown and taps it.
    if (menu && Shown(&menu->gameObject())) {
        Tap(menu->gameObject(), kLookAtScreen);
        return true;
    }
    if (engine::Button* open = pause->btn_open.Get()) {
        if (engine::InputSystem* input = engine::InputSystem::Current(); input && m_pilot)
            m_pilot->Release(input->script());
        Tap(open->gameObject(), kBetweenTaps);
    }
    return true;
}

void AutoPlayer::OnLobby()
{
    // Back from a match, played to its end or left early: the run is over.
    if (m_fightsStarted > 0) {
        engine::Application::Quit();
        return;
    }
    // Ready as soon as this device's entry offers the button.
    for (LobbyPlayer* entry : engine::FindObjectsOfType<LobbyPlayer>()) {
        engine::Button* ready = entry->readyButton.Get();
        // Entries of other devices are skipped, and so is the local one once it is ready.
        if (entry->isLocalPlayer() && !entry->readyToBegin() && ready && Shown(&ready->gameObject()) &&
            ready->interactable()) {
            Tap(ready->gameObject(), kLookAtScreen);
            return;
        }
    }
}

void AutoPlayer::OnMainMenu()
{
    // Until the scene changes, the tap is repeated each time the countdown runs out.
    if (engine::GameObject* start = engine::GameObject::Find("Canvas/btn_start"))
        Tap(*start, kLookAtScreen);
}

void AutoPlayer::OnSelect()
{
    UISelectManager* select = UISelectManager::share.Get();
    UIShopManager* shop = UIShopManager::share.Get();
    if (!select || !shop)
        return;
    // An open dialog first: answer it.
    if (shop->isDialogOpen()) {
        for (const auto& button : {shop->btn_unLockSeccess, shop->btn_unLockFail, shop->btn_ok_AskMenu}) {
            if (button && Shown(&button->gameObject())) {
                Tap(button->gameObject(), kLookAtScreen);
                return;
            }
        }
        // A dialog is open but none of its buttons is shown, so wait instead of tapping the cards.
        return;
    }

    // The cards as the screen shows them: open or locked, with their prices.
    const auto& cards = select->uiStages;
    int lastOpen = -1;
    int firstLocked = -1;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const UIStage* card = cards[static_cast<std::size_t>(i)].Get();
        if (!card)
            continue;
        // Cards after the first locked one no longer move lastOpen. With open, open, locked, open
        // the scan ends with lastOpen 1 and firstLocked 2.
        if (Shown(card->myLock.Get())) {
            if (firstLocked < 0)
                firstLocked = i;
        } else if (firstLocked < 0) {
            lastOpen = i;
        }
    }
    const int coins = NumberOn(shop->coin_text.Get());
    // Buys only when the card directly before the locked one is open; an empty slot between them
    // makes the indices differ and skips the purchase.
    if (firstLocked > 0 && lastOpen == firstLocked - 1) {
        const UIStage& next = *cards[static_cast<std::size_t>(firstLocked)];
        const int price = NumberOn(next.costCoin_text.Get());
        // NumberOn gives -1 for an unreadable label, so the price is checked first; otherwise -1
        // coins would seem to cover a price of -1.
        if (price >= 0 && coins >= price && next.icon) {
            Tap(next.icon->gameObject(), kBetweenTaps);
            return;
        }
    }
    if (lastOpen < 0)
        return; // nothing to fight
    // With lastOpen 2, a step back picks card 1. When card 0 is the only open one, it is fought
    // again.
    const int target = m_farming && lastOpen > 0 ? lastOpen - 1 : lastOpen;
    UIStage* card = cards[static_cast<std::size_t>(target)].Get();
    if (!card || !card->icon)
        return;
    // Selecting and starting are separate calls, so the fight button is tapped only after the
    // screen reports this card as selected.
    if (select->selectedStage() != card) {
        Tap(card->icon->gameObject(), kBetweenTaps);
        return;
    }
    if (engine::Button* fight = select->btn_fight.Get()) {
        // Cleared as the fight starts, so a step back lasts for one fight.
        m_farming = false;
        Tap(fight->gameObject(), kLookAtScreen);
    }
}

void AutoPlayer::OnFight()
{
    engine::InputSystem* input = engine::InputSystem::Current();
    UIGameResult* result = UIGameResult::share.Get();
    const bool resultShown = result && Shown(result->btn_menu.Get());
    if (!resultShown) {
        if (m_pilot && input)
            m_pilot->Update(input->script());
        return;
    }
    // The outcome is booked once, on the first frame the result shows; later frames only count
    // down and tap.
    if (!m_sawResult) {
        m_sawResult = true;
        m_wait = kReadResult;
        if (m_pilot && input)
            m_pilot->Release(input->script());
        const bool won = result->gameResult == GameResult::Win;
        const int stage = GameSetting::playId;
        if (won) {
            ++m_fightsWon;
            m_lossesInARow = 0;
        } else {
            // Any result but Win counts as a loss. Two in a row on stage 3 give 1, then 2, which
            // sets m_farming and restarts the count; a loss on a different stage starts again at
            // 1.
            m_lossesInARow = stage == m_lastStage ? m_lossesInARow + 1 : 1;
            if (m_lossesInARow >= kLossesBeforeAStepBack) {
                m_farming = true;
                m_lossesInARow = 0;
            }
        }
        m_lastStage = stage;
        return;
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    Tap(*result->btn_menu, kLookAtScreen);
}

void AutoPlayer::Tap(engine::GameObject& element, int pauseFrames)
{
    engine::InputSystem* input = engine::InputSystem::Current();
    const engine::Canvas* canvas = engine::Canvas::Main();
    const auto* rect = element.GetComponent<engine::RectTransform>();
    // Returns without setting m_wait, so the caller can try again on its next frame.
    if (!input || !canvas || !rect)
        return;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (300,
    // 80) give (200, 60).
    const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
    input->script().Touch(canvas->CanvasToScreenPoint(middle), 1);
    m_wait = pauseFrames;
}
