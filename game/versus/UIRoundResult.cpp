/*
 * Shows the course of a versus match by swapping the sprites of two rows of images. Start blanks
 * both rows, and each side's result then goes through Mark, which changes a single image and
 * leaves the others as they are.
 */
#include "game/versus/UIRoundResult.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/flow/GameSetting.h"

UIRoundResult* UIRoundResult::Instance()
{
    if (!_instance)
        _instance = engine::FindObjectOfType<UIRoundResult>(true);
    return _instance.Get();
}

void UIRoundResult::Awake() { _instance = this; }

void UIRoundResult::OnDestroy()
{
    if (_instance.Get() == this)
        _instance.Reset();
}

void UIRoundResult::Start()
{
    Reset();
    // Deactivates the whole object, so in single play neither row is seen.
    if (GameSetting::gameMode == GameMode::SINGLEPLAYER)
        gameObject().SetActive(false);
}

void UIRoundResult::Mark(std::vector<engine::Ref<engine::Image>>& row, int round, bool isWin)
{
    // A round past the marks laid out has no mark to show.
    if (round < 1 || round > static_cast<int>(row.size()))
        return;
    // Rounds count from 1 and the row from 0: round 3 changes index 2. An empty slot is skipped.
    if (engine::Image* item = row[static_cast<std::size_t>(round - 1)].Get())
        item->sprite = isWin ? itemWinSprite : itemLoseSprite;
}

void UIRoundResult::SetPlayer1Result(int round, bool isWin) { Mark(Player_1Items, round, isWin); }

void UIRoundResult::SetPlayer2Result(int round, bool isWin) { Mark(Player_2Items, round, isWin); }

void UIRoundResult::Reset()
{
    // Both rows have as many marks as the first.
    for (std::size_t i = 0; i < Player_1Items.size(); ++i) {
        if (engine::Image* item = Player_1Items[i].Get())
            item->sprite = itemNoneSprite;
        // Keeps a shorter second row from being indexed past its end.
        if (i < Player_2Items.size())
            if (engine::Image* item = Player_2Items[i].Get())
                item->sprite = itemNoneSprite;
    }
}
