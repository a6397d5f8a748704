/*
 * Shows one stage as a card and handles touches on it. SetLevelInfo fills the card; after that a
 * click either selects an open stage or sends a locked one to the shop's dialog, which calls back
 * UnLock. Selecting means a pulse, a glow, the m_selected flag and GameSetting::playId, and
 * ResetClick undoes all of these but playId. The pulse tween is built in OnEnable and then just
 * paused and restarted.
 */
#include "game/menus/UIStage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"
#include "game/menus/UISelectManager.h"
#include "game/menus/UIShopManager.h"

#include <string>

namespace {

constexpr glm::vec4 kOpenTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLockedTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kLockedNameTint{0.62f, 0.64f, 0.7f, 1.0f};
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.7f;

// Null when the path is not found, so a card may lack any of its parts.
engine::GameObject* Child(engine::Transform& t, const char* path)
{
    engine::Transform* c = t.Find(path);
    return c ? &c->gameObject() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown)
{
    if (engine::GameObject* g = go.Get())
        g->SetActive(shown);
}

} // namespace

void UIStage::Awake()
{
    myLock = Child(transform(), "lock");
    if (engine::GameObject* go = Child(transform(), "icon")) {
        icon = go->GetComponent<engine::Image>();
        mButton = go->GetComponent<engine::Button>();
    }
    if (engine::GameObject* go = Child(transform(), "coinbg/coin"))
        costCoin_text = go->GetComponent<engine::Text>();
    FreeObj = Child(transform(), "free");
    coinBgObj = Child(transform(), "coinbg");
    glowObj = Child(transform(), "glow");
    if (engine::GameObject* go = Child(transform(), "grade"))
        grade = go->GetComponent<engine::Image>();
    if (engine::GameObject* go = Child(transform(), "name"))
        bossName_text = go->GetComponent<engine::Text>();
    // No card starts out selected, whatever state the layout left the glow in.
    SetShown(glowObj, false);
}

void UIStage::OnEnable()
{
    if (engine::Button* b = mButton.Get())
        b->onClick.Add(this, &UIStage::OnClick);
    // Ends the tween of an earlier enable before making a new one. The new one swings between the
    // card's scale and 1.1 without end, and is created paused so that it waits for a selection.
    tween_select.Kill();
    tween_select = engine::Tweens::Scale(transform(), kPulseScale, kPulseSeconds)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetAutoKill(false)
                       .SetLink(*this)
                       .Pause();
}

void UIStage::OnDisable()
{
    if (engine::Button* b = mButton.Get())
        b->onClick.Remove(this, &UIStage::OnClick);
    tween_select.Kill();
}

void UIStage::SetLevelInfo(const LevelInfo& info)
{
    // A copy: a later unlock changes this card's level, not the record in
    // UISelectManager::levelInfoList.
    level = info;
    // The price and the free mark exclude each other: a cost of 0 shows "free" and hides the coin
    // panel, and any other cost does the reverse.
    const bool free = level.costCoin == 0;
    if (!free && costCoin_text)
        costCoin_text->SetText(std::to_string(level.costCoin));
    SetShown(FreeObj, free);
    SetShown(coinBgObj, !free);

    if (icon && UISelectManager::share)
        icon->sprite = UISelectManager::share->GetBossSprite(level.levelId);
    if (bossName_text)
        bossName_text->SetText(level.bossName);
    // A stage not won yet keeps a score past every grade: it shows none.
    if (engine::Image* g = grade.Get()) {
        auto sprite = UISelectManager::share ? UISelectManager::share->GetScoreSrpite(level.score) : nullptr;
        g->sprite = sprite;
        // Sets the object active as well as inactive, so a card bound again with a real grade
        // shows it.
        g->gameObject().SetActive(sprite != nullptr);
    }
    ShowLock();
}

void UIStage::ShowLock()
{
    SetShown(myLock, !level.unLock);
    if (icon)
        icon->SetColor(level.unLock ? kOpenTint : kLockedTint);
    if (bossName_text)
        bossName_text->SetColor(level.unLock ? kOpenTint : kLockedNameTint);
}

void UIStage::OnClick()
{
    // A locked stage leaves the current selection as it is; nothing is reset until the stage is
    // open.
    if (!level.unLock) {
        if (UIShopManager::share)
            UIShopManager::share->OpenAskMenu(*this);
        return;
    }
    // Resets this card too, so the lines after it must come later or their marks would be wiped.
    if (UISelectManager::share)
        UISelectManager::share->ResetAllStageClick();
    // From scale 1, where the reset left the card.
    tween_select.Restart(false);
    m_selected = true;
    SetShown(glowObj, true);
    GameSetting::playId = level.levelId;
}

void UIStage::ResetClick()
{
    // Paused, not killed, so that OnClick can restart it. The pause comes before the scale is set,
    // as a running pulse would write its own scale over it.
    tween_select.Pause();
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    m_selected = false;
    SetShown(glowObj, false);
}

bool UIStage::UnLock() { return SetLock(true); }

bool UIStage::Relock() { return SetLock(false); }

// Saves the new lock state under this stage's levelId. When the save fails, level and the picture
// keep their old state and the caller gets false, on which the shop bases its take-back. Neither
// direction touches the selection or the coins.
bool UIStage::SetLock(bool open)
{
    // The file first: the screen shows what is saved.
    if (!XMLManager::SetXml("LevelLock", "/Infos/Info", level.levelId, "unLock", open ? "1" : "0"))
        return false;
    level.unLock = open;
    ShowLock();
    return true;
}
