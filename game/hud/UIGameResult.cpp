/*
 * Turns a decided fight into the result window. Execute keeps the outcome and books Result for
 * later; Result runs once, collects the passed items, fills the lines and, for a win, derives the
 * grade from the number of items and has a better one saved. The clock, bars and combo are read
 * when Result runs, not when Execute is called, and a missing one counts as zero and as an item
 * not passed. The stored grades must be loaded by then, because they decide whether the new one is
 * written.
 */
#include "game/hud/UIGameResult.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "game/actors/ActorDataBase.h"
#include "game/data/ParseNumber.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/host/MessageToJava.h"
#include "game/hud/UIBarManager.h"
#include "game/hud/UIComboManager.h"
#include "game/hud/UIResultItem.h"
#include "game/hud/UITimeManager.h"
#include "game/menus/BGMManager.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

bool IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

void SetShown(engine::GameObject* go, bool on)
{
    if (go)
        go->SetActive(on);
}

engine::GameObject* Child(engine::Transform& t, const char* path)
{
    engine::Transform* child = t.Find(path);
    return child ? &child->gameObject() : nullptr;
}

// The grade and the light burst behind it ("score_bg") come and go together.
void ShowGrade(engine::Image& grade, bool on)
{
    grade.gameObject().SetActive(on);
    // The burst is the grade's parent, so its name is checked first: under any other parent only
    // the grade itself is switched, and the rest of the window is left alone.
    if (engine::Transform* backdrop = grade.transform().parent();
        backdrop && backdrop->gameObject().name() == "score_bg")
        backdrop->gameObject().SetActive(on);
}

} // namespace

UIGameResult::UIGameResult()
{
    // Execute's Invoke asks for the method by this string, so the two must stay the same.
    Expose("Result", &UIGameResult::Result);
    // The three goals, made room for now: the window opens in a fight's last frames.
    PassItemList.reserve(3);
}

void UIGameResult::Awake()
{
    share = this;
    m_window = Child(transform(), "window");
    m_veil = Child(transform(), "veil");
    if (engine::GameObject* window = m_window.Get())
        tween = window->GetComponent<engine::TweenComponent>();
    if (engine::GameObject* go = Child(transform(), "window/score_bg/score"))
        score = go->GetComponent<engine::Image>();
    if (engine::GameObject* go = Child(transform(), "window/title"))
        title = go->GetComponent<engine::Image>();
    // Nothing shows until the fight is decided; the buttons come last.
    SetShown(btn_restart.Get(), false);
    SetShown(btn_menu.Get(), false);
    SetShown(m_window.Get(), false);
    SetShown(m_veil.Get(), false);
}

void UIGameResult::Start() { LoadXml(); }

void UIGameResult::LoadXml()
{
    // Without these records scoreDict stays empty, and CheckUpdateScore then writes nothing.
    const auto records = XMLManager::GetXmlNodeListFromCache("LevelLock", "/Infos/Info");
    if (!records)
        return;
    for (const auto& r : *records) {
        const auto id = ParseInt(r.Attribute("id"));
        const auto best = ParseInt(r.Attribute("score"));
        if (!id || !best) {
            engine::Debug::LogError("A stage's saved grade (id \"" + r.Attribute("id") + "\", score \"" +
                                    r.Attribute("score") + "\") is not a number; it is left out.");
            continue;
        }
        // A stage listed twice keeps the grade of its last readable row.
        scoreDict[*id] = *best;
    }
}

void UIGameResult::Execute(GameResult resulut, float wait)
{
    if (GameManager* match = GameManager::share())
        match->SetGame(false);
    // Kept in a field because Result takes no argument and runs only after the wait.
    gameResult = resulut;
    Invoke("Result", wait);
}

int UIGameResult::BestCombo()
{
    UIComboManager* combo = UIComboManager::share.Get();
    return combo ? combo->GetMaxCombo() : 0;
}

bool UIGameResult::IsTimePass() const
{
    const UITimeManager* clock = UITimeManager::share.Get();
    // A clock that stands at exactly 0 does not pass.
    return clock && clock->time > 0;
}

bool UIGameResult::IsHPPass() const
{
    const UIBarManager* bars = UIBarManager::share.Get();
    const ActorDataBase* hero = bars ? bars->HeroData() : nullptr;
    // Compared as floats so that half of an odd value is not rounded down: of 101 HP, half is
    // 50.5, so 51 passes and 50 does not.
    return hero && static_cast<float>(hero->GetHP()) >= static_cast<float>(hero->GetStartHP()) * 0.5f;
}

bool UIGameResult::IsComboPass() const { return BestCombo() >= kComboToPass; }

// Appends without clearing the list, so it relies on Result running once; a second call would
// count the same items again towards the grade.
void UIGameResult::AddPassItem()
{
    if (IsTimePass())
        PassItemList.push_back(1);
    if (IsHPPass())
        PassItemList.push_back(2);
    if (IsComboPass())
        PassItemList.push_back(3);
}

// Two items passed give 3 - 2 = 1. The clamp holds the grade within 0 to 3 whatever the list
// contains, so it is never a negative index into scoreSprites.
int UIGameResult::GetScoreGrade() const
{
    // Three items passed give 0, none gives 3.
    return 3 - std::clamp(GetPassItemCount(), 0, 3);
}

void UIGameResult::CheckUpdateScore(int newScore)
{
    const auto found = scoreDict.find(GameSetting::playId);
    // A stage the file does not list counts as best already, so it is never written.
    const int stored = found == scoreDict.end() ? 0 : found->second;
    // Lower is better: a stored 2 gives way to 1, but not to another 2 or to 3. Only the file is
    // changed; scoreDict keeps the grade it loaded.
    if (stored > newScore)
        XMLManager::SetXmlLater("LevelLock", "/Infos/Info", GameSetting::playId, "score",
                                std::to_string(newScore), "Your grade could not be saved.");
}

void UIGameResult::Result()
{
    // One fight, one result: a second call would pay and score it twice.
    if (m_shown)
        return;
    m_shown = true;
    SetShown(m_veil.Get(), true);
    SetShown(m_window.Get(), true);
    if (engine::TweenComponent* show = tween.Get())
        show->PlayForward();

    const int combo = BestCombo();
    const UIBarManager* bars = UIBarManager::share.Get();
    const ActorDataBase* hero = bars ? bars->HeroData() : nullptr;
    const int hp = hero ? hero->GetHP() : 0;
    const UITimeManager* clock = UITimeManager::share.Get();
    const int time = clock ? clock->time : 0;

    GameManager* match = GameManager::share();
    int coins = 0;
    // Only the versus branch pays anything, which is why the guard at the top matters; single play
    // just reads the total.
    if (IsVersus()) {
        coins = gameResult == GameResult::Win ? kVersusWinCoins : kVersusOtherCoins;
        if (match)
            match->AddMoney(coins);
    } else if (match) {
        coins = match->currentGetCoin;
    }
    if (UIResultItem* item = AddCoinItem.Get())
        item->SetData(std::to_string(coins), false);

    // This must come before GetScoreGrade, which only counts what is in the list by then.
    AddPassItem();

    // Both outcomes use this. The figures were read above and the checks read the same sources
    // within the same call, so a line's number and its mark agree.
    const auto lines = [&] {
        if (UIResultItem* item = TimeItem.Get())
            item->SetData(std::to_string(time), IsTimePass());
        if (UIResultItem* item = HPItem.Get())
            item->SetData(std::to_string(hp), IsHPPass());
        if (UIResultItem* item = ComboItem.Get())
            item->SetData(std::to_string(combo), IsComboPass());
    };
    BGMManager* music = BGMManager::share.Get();
    engine::Image* grade = score.Get();
    engine::Image* heading = title.Get();
    // Any result but Lose and Win passes both branches by: the window and the coins show, but no
    // lines are filled, no title is chosen, no music is started and no grade is saved.
    if (gameResult == GameResult::Lose) {
        if (grade)
            ShowGrade(*grade, false);
        lines();
        // No grade, so no goals to mark.
        for (const auto& item : {TimeItem, HPItem, ComboItem})
            if (UIResultItem* line = item.Get())
                line->HideMark();
        if (heading)
            heading->sprite = loseSprite;
        if (music)
            music->PlayBGM(music->loseClip, false);
    } else if (gameResult == GameResult::Win) {
        const int g = GetScoreGrade();
        if (grade) {
            ShowGrade(*grade, true);
            // The grade needs no lower check after the clamp; with too few sprites the image keeps
            // the picture it has.
            if (g < static_cast<int>(scoreSprites.size()))
                grade->sprite = scoreSprites[static_cast<std::size_t>(g)];
        }
        CheckUpdateScore(g);
        lines();
        if (heading)
            heading->sprite = winSprite;
        if (music)
            music->PlayBGM(music->winClip, false);
    }
    // This comes after the title's picture is chosen, so that the size follows the new one.
    if (heading)
        heading->SetNativeSize();
}

void UIGameResult::ShowMessage()
{
    // Versus sends one message for every outcome. In single play, whatever is not a win goes out
    // as game over.
    if (IsVersus())
        MessageToJava::PVPWinLose();
    else if (gameResult == GameResult::Win)
        MessageToJava::GamePassToJava();
    else
        MessageToJava::GameOverToJava();
}

void UIGameResult::ShowButtons()
{
    // Versus offers no restart, so the menu button is its way out, and OnClick_BackMenu leads from
    // there to the lobby.
    SetShown(btn_restart.Get(), !IsVersus());
    SetShown(btn_menu.Get(), true);
}

void UIGameResult::OnClick_BackMenu()
{
    if (IsVersus()) {
        if (GameManager* match = GameManager::share())
            match->PVP_ToLobbyScene();
        return;
    }
    GameSetting::LoadSceneByLoading(GameSetting::level_select);
}

void UIGameResult::OnClick_Restart()
{
    GameSetting::LoadScene(GameSetting::level_play);
    MessageToJava::RestartToJava();
}
