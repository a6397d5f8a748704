/*
 * Takes a fight from the loaded scene to its outcome. Awake reads the purse and, in single play,
 * builds the stage; the intro's finish event then calls StartGame, which opens play. OnActorDead
 * or OnTimeOver settles the outcome, and both end in OnGameOver, which takes the controls away. A
 * versus outcome leaves through the onGameOver event, while a single-play one goes to the result
 * window. A further versus round runs from GameAgain through the screen fader to ResetPlayScene.
 */
#include "game/flow/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkManager.h"
#include "engine/ui/Joystick.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorDataBase.h"
#include "game/ai/ACTAIData.h"
#include "game/data/ParseNumber.h"
#include "game/data/Purse.h"
#include "game/data/XMLManager.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hud/JoystickSwitch.h"
#include "game/hud/UIFight.h"
#include "game/hud/UIGameResult.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UIScreenView.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/MapManager.h"
#include "game/stage/SupplyManager.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/UIRoundMenu.h"

#include <optional>
#include <string>

namespace {

// In single play a loser with this id means defeat; a loser with another id counts as a beaten
// boss.
constexpr int kHeroId = 5001;
constexpr int kCoinsForALoss = 50;
// How long a decided fight stays on screen before the result window.
constexpr float kResultAfterDeath = 2.0f;
constexpr float kResultAfterTimeOut = 1.0f;
constexpr const char* kCoinsNotSaved = "Your coins could not be saved.";

bool IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

// What beating a boss pays, from its statistics.
struct BossReward
{
    bool firstLose = false;
    int firstAddCoin = 0;
    int noFirstAddCoin = 0;
};

// The pointer cast gives null both for an actor without data and for data of another type. Either
// way the result is empty, and OnActorDead turns that into a prize of 0 with no first win to
// record.
std::optional<BossReward> RewardOf(const Actor& boss)
{
    if (const auto* data = dynamic_cast<const ACTAIData*>(boss.actorData()))
        return BossReward{data->isAIFirstLose, data->firstAddCoin, data->noFirstAddCoin};
    return std::nullopt;
}

// Looks the path up below the manager's own transform and drops the depth, so a point at (3, -1,
// 7) yields (3, -1, 0). A missing point is logged and replaced by the origin, so the stage still
// gets built.
glm::vec3 PointOf(const engine::Transform& manager, const char* path)
{
    const engine::Transform* point = manager.Find(path);
    if (!point) {
        engine::Debug::LogError(std::string("The fight scene has no start point ") + path + ".");
        return glm::vec3(0.0f);
    }
    const glm::vec3 p = point->position();
    return {p.x, p.y, 0.0f};
}

} // namespace

// The search runs only while the stored reference is empty, as for a caller that comes before
// Awake has filled it.
GameManager* GameManager::share()
{
    if (!_share)
        _share = engine::FindObjectOfType<GameManager>(true);
    return _share.Get();
}

void GameManager::Awake()
{
    _share = this;
    GameSetting::isTest = !sendMessage;
    // The stick stays off through the intro; StartGame switches it on.
    EnableJoystick(false);
    // An unreadable purse stops the start here: no stage, no fighters.
    if (!LoadCoins())
        return;
    // Versus heroes are not made here; they report themselves through AddPlayer.
    if (!IsVersus())
        CreateStage();
}

// Fails when the list cannot be read or a record's coins are not a number. With several records
// the last one counts; with none the call succeeds and myCoin keeps its value.
bool GameManager::LoadCoins()
{
    const auto records = XMLManager::GetXmlNodeListFromCache("Data", "/Infos/Info");
    if (!records)
        return false;
    for (const auto& record : *records) {
        const auto coin = ParseInt(record.Attribute("coin"));
        if (!coin) {
            engine::Debug::LogError("The saved coins \"" + record.Attribute("coin") + "\" are not a number.");
            return false;
        }
        myCoin = *coin;
    }
    return true;
}

void GameManager::CreateStage()
{
    // The member shares ownership of the map template for as long as the manager lives, while the
    // fighters' templates below are held for one loop pass.
    m_MapTemplate = engine::Resources::LoadTemplate("Scene/MapManager");
    if (m_MapTemplate)
        engine::Instantiate(*m_MapTemplate);
    else
        engine::Debug::LogError("The stage Scene/MapManager is missing.");

    const glm::vec3 heroAt = PointOf(transform(), "CharacterPos/hero");
    const glm::vec3 bossAt = PointOf(transform(), "CharacterPos/AI");
    // The stage index is an offset from the first boss: playId 0 loads Role/AI_2001 and playId 3
    // loads Role/AI_2004.
    const std::string bossPath = "Role/AI_" + std::to_string(GameSetting::playId + 2001);
    const glm::quat unrotated(1.0f, 0.0f, 0.0f, 0.0f);
    // The hero is made before the boss. A missing template costs just that fighter, since the loop
    // logs it and goes on.
    for (const auto& [path, at] :
         {std::pair<std::string, glm::vec3>{"Role/Hero", heroAt}, {bossPath, bossAt}}) {
        const auto t = engine::Resources::LoadTemplate(path);
        if (!t) {
            engine::Debug::LogError("The fighter " + path + " is missing.");
            continue;
        }
        if (engine::GameObject* fighter = engine::Instantiate(*t, at, unrotated))
            fighter->SetActive(true);
    }
}

// Paired with OnDisable, so that a disabled manager is not called when the intro ends.
void GameManager::OnEnable()
{
    if (UIFight* intro = UIFight::share())
        intro->OnFinishedHandle.Add(this, &GameManager::StartGame);
}

void GameManager::OnDisable()
{
    if (UIFight* intro = UIFight::share())
        intro->OnFinishedHandle.Remove(this, &GameManager::StartGame);
}

void GameManager::Start()
{
    // Raised in both modes, ahead of the single-play steps below.
    onGameStart.Invoke();
    if (IsVersus())
        return;
    if (CharacterManager* registry = CharacterManager::share.Get())
        if (Actor* hero = registry->currentHero())
            hero->gameObject().SetActive(true);
    if (MapManager* map = MapManager::share.Get())
        map->gameObject().SetActive(true);
    if (SupplyManager* supplies = engine::FindObjectOfType<SupplyManager>(true))
        supplies->gameObject().SetActive(true);
    if (UITimeManager* timer = engine::FindObjectOfType<UITimeManager>(true)) {
        // The clock's object is switched on before the clock is told to run.
        timer->gameObject().SetActive(true);
        timer->StartTime();
    }
}

// IsGame is the gate for two paths: OnActorDead ignores deaths without it, and a hero's
// OnInputController plays idle instead of walking. The player references are filled by versus
// heroes, so in single play they are normally empty and the last steps do nothing.
void GameManager::StartGame()
{
    IsGame = true;
    ShowButtons(true);
    EnableJoystick(true);
    if (ACTHero* p = Player1.Get())
        p->canContro = true;
    if (ACTHero* p = Player2.Get())
        p->canContro = true;
}

void GameManager::AddPlayer(ACTHero& player)
{
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    const bool host = net && net->isServerActive();
    const bool local = player.isLocalPlayer();
    // Both devices must agree on who is Player 1. The host's hero is local on the host (true,
    // true) and remote on the client (false, false), so the flags match on both. The client's hero
    // gives (true, false) and (false, true), so it becomes Player 2 on both.
    if (host == local)
        Player1 = &player;
    else
        Player2 = &player;
    // The first hero to arrive leaves the other reference empty, so the event waits for the
    // second.
    if (Player1 && Player2)
        onPVPGameStart.Invoke();
}

void GameManager::OnActorDead(Actor& loser)
{
    // Deaths before the intro has ended, or after the match was closed, decide nothing and pay
    // nothing.
    if (!IsGame)
        return;
    if (IsVersus()) {
        // A death with no whole second left on the clock is a draw.
        const UITimeManager* timer = UITimeManager::share.Get();
        if (timer && timer->time < 1)
            gameWinner = PVPGameWinner::DRAW;
        else
            gameWinner = &loser == Player1.Get() ? PVPGameWinner::PLAYER_2 : PVPGameWinner::PLAYER_1;
    } else if (loser.m_Id == kHeroId) {
        // A knock-out still pays the consolation the result window shows, and
        // the window comes as it does after the boss's death.
        gameResult = GameResult::Lose;
        // currentGetCoin holds this fight's pay and myCoin the running total; both are set before
        // the result window is opened.
        currentGetCoin = kCoinsForALoss;
        myCoin = AddCoins(myCoin, kCoinsForALoss);
        SavePurse();
        OpenResult(GameResult::Lose, kResultAfterDeath);
    } else {
        gameResult = GameResult::Win;
        // The reward is read before the first win is recorded, so this fight is still paid as the
        // first. With firstAddCoin 500 and noFirstAddCoin 100, for example, it pays 500, and a
        // fight whose data no longer has the flag pays 100.
        const BossReward reward = RewardOf(loser).value_or(BossReward{});
        if (reward.firstLose)
            XMLManager::SetXmlLater("AIInfo", "/Infos/Info", loser.m_Id, "firstLose", "0",
                                    "Your first win over this boss could not be saved.");
        const int prize = reward.firstLose ? reward.firstAddCoin : reward.noFirstAddCoin;
        currentGetCoin = prize;
        myCoin = AddCoins(myCoin, prize);
        SavePurse();
        OpenResult(GameResult::Win, kResultAfterDeath);
    }
    OnGameOver();
}

void GameManager::OnTimeOver()
{
    if (IsVersus()) {
        // A missing hero, or one without data, counts as 0 hit points. Totals of 40 and 25 make
        // Player 1 the winner; equal totals are a draw.
        const int hp1 = Player1 && Player1->actorData() ? Player1->actorData()->GetHP() : 0;
        const int hp2 = Player2 && Player2->actorData() ? Player2->actorData()->GetHP() : 0;
        gameWinner = hp2 < hp1   ? PVPGameWinner::PLAYER_1
                     : hp1 < hp2 ? PVPGameWinner::PLAYER_2
                                 : PVPGameWinner::DRAW;
    } else {
        // A time-out is always a loss, whatever the hit points, and pays nothing.
        OpenResult(GameResult::Lose, kResultAfterTimeOut);
    }
    OnGameOver();
}

void GameManager::OpenResult(GameResult result, float wait)
{
    if (UIGameResult* window = UIGameResult::share.Get())
        window->Execute(result, wait);
}

// In versus, gameWinner must be set before this call, because it is what the event hands to its
// listeners.
void GameManager::OnGameOver()
{
    ShowButtons(false);
    EnableJoystick(false);
    if (!IsVersus())
        return;
    onGameOver.Invoke(gameWinner);
    if (ACTHero* p = Player1.Get())
        p->canContro = false;
    if (ACTHero* p = Player2.Get())
        p->canContro = false;
}

void GameManager::GameAgain()
{
    UIScreenView* fader = UIScreenView::Instance();
    if (!fader) {
        ResetPlayScene();
        return;
    }
    // Asking again while the screen is still closing must not bind the handler twice, or one
    // closing would reset the round twice. Without a fader the reset happens at once.
    if (!m_waitingForClose) {
        m_waitingForClose = true;
        fader->OnCloseFinished.Add(this, &GameManager::ResetPlayScene);
    }
    fader->Close(0.5f, 0.0f);
}

void GameManager::ResetPlayScene()
{
    UIScreenView* fader = UIScreenView::Instance();
    // The handler unbinds itself, so a later closing of the screen for another reason does not
    // restart the round. Clearing the flag lets the next GameAgain bind it anew.
    if (m_waitingForClose && fader)
        fader->OnCloseFinished.Remove(this, &GameManager::ResetPlayScene);
    m_waitingForClose = false;
    if (SupplyManager* supplies = SupplyManager::share.Get())
        supplies->Reset();
    if (ACTHero* p = Player1.Get())
        p->Reborn();
    if (ACTHero* p = Player2.Get())
        p->Reborn();
    if (UITimeManager* timer = UITimeManager::share.Get())
        timer->ResetTime();
    if (UIRoundMenu* menu = UIRoundMenu::Instance())
        menu->Reset();
    // The screen opens again after supplies, heroes, clock and menu have been reset, so the
    // players do not watch them jump into place.
    if (fader)
        fader->Open(0.5f, 1.0f);
    // Each device takes back the ready mark of its own hero alone; the other device does the same
    // for the other hero.
    if (ACTHero* mine = myLocalPlayer.Get())
        mine->SetMyRoundReady(false);
}

void GameManager::PVP_ToLobbyScene()
{
    // The lobby undoes what this device started (hosting or joining) and shows its first panel.
    if (LobbyManager* lobby = LobbyManager::s_Singleton.Get())
        lobby->GoBackButton();
    GameSetting::LoadSceneByLoading(GameSetting::level_lobby);
}

void GameManager::AddMoney(int val)
{
    myCoin = AddCoins(myCoin, val);
    SavePurse();
}

// Writes the given value and leaves myCoin untouched. The caller learns of a failure from the
// result, whereas SavePurse passes along a message for the player.
bool GameManager::SaveCoinToXML(int val)
{
    return XMLManager::SetXml("Data", "/Infos/Info", "coin", std::to_string(val));
}

void GameManager::SavePurse()
{
    XMLManager::SetXmlLater("Data", "/Infos/Info", "coin", std::to_string(myCoin), kCoinsNotSaved);
}

void GameManager::EnableJoystick(bool on)
{
    if (engine::Joystick* j = myJoystick.Get())
        JoystickSwitch::SetEnable(*j, on);
}

void GameManager::ShowButtons(bool show)
{
    UIInputController* panel = UIInputController::share.Get();
    if (!panel)
        return;
    if (show)
        panel->Show();
    else
        panel->Hide();
}
