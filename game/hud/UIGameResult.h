#pragma once
// The result window. When a fight is decided, Execute stops the match and,
// after a wait in game time, Result fills the window: the win or lose title,
// four lines (time left, HP left, best combo, coins won) and, for a win, a
// grade from how many of three items passed: time left on the clock, at least
// half the hero's HP, a combo of 20 or more. Grade 0 is the best (all three),
// 3 the worst. The best grade of each stage is kept in "LevelLock" and only
// ever improves.
//
// The window's show animation, once done, calls ShowMessage and ShowButtons
// (wired by the scene). Versus play pays 100 coins for a win and 20 for any
// other result; single play shows what the match manager already paid.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/GameResult.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class TweenComponent;
struct Sprite;
} // namespace engine
class UIResultItem;

class UIGameResult : public engine::Component
{
public:
    static constexpr int kComboToPass = 20;
    static constexpr int kVersusWinCoins = 100;
    static constexpr int kVersusOtherCoins = 20;

    static inline engine::Ref<UIGameResult> share; // set when created

    engine::Ref<UIResultItem> TimeItem;
    engine::Ref<UIResultItem> HPItem;
    engine::Ref<UIResultItem> ComboItem;
    engine::Ref<UIResultItem> AddCoinItem;
    engine::Ref<engine::TweenComponent> tween; // on child "window"
    engine::Ref<engine::Image> score;          // child "window/score_bg/score"
    engine::Ref<engine::Image> title;          // child "window/title"
    std::shared_ptr<engine::Sprite> winSprite;
    std::shared_ptr<engine::Sprite> loseSprite;
    std::vector<std::shared_ptr<engine::Sprite>> scoreSprites; // index: grade, 0 best
    engine::Ref<engine::GameObject> btn_restart;
    engine::Ref<engine::GameObject> btn_menu;
    std::vector<int> PassItemList; // 1 time, 2 HP, 3 combo
    std::map<int, int> scoreDict;  // stage id -> best grade stored
    GameResult gameResult = GameResult::None;

    UIGameResult();

    // Stops the match now and shows the result after `wait` seconds of game time.
    void Execute(GameResult resulut, float wait);
    void Result();

    bool IsTimePass() const;
    bool IsHPPass() const;
    bool IsComboPass() const;
    void AddPassItem();
    int GetPassItemCount() const { return static_cast<int>(PassItemList.size()); }
    int GetScoreGrade() const;
    // Writes `score` for the current stage when it beats the stored grade.
    void CheckUpdateScore(int score);
    void LoadXml();

    void OnClick_BackMenu();
    void OnClick_Restart();
    void ShowMessage();
    void ShowButtons();

    bool shown() const { return m_shown; }

protected:
    void Awake() override;
    void Start() override;

private:
    static int BestCombo();

    engine::Ref<engine::GameObject> m_window;
    engine::Ref<engine::GameObject> m_veil;
    bool m_shown = false;
};
