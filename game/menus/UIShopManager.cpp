/*
 * Runs the unlock dialog as a small state machine: a locked card calls OpenAskMenu, OK leads to
 * success or failure, and closing hides the dialog. The card being bought is held in
 * needUnLockStage between those calls. ShowButtons decides which answers the player has, and
 * m_open tells the selection screen who owns the keyboard. Hiding is done by scale, so the
 * dialog's objects stay active.
 */
#include "game/menus/UIShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/menus/UISelectManager.h"
#include "game/menus/UIStage.h"

namespace {

constexpr float kDialogSeconds = 0.3f;
constexpr float kVeilAlpha = 0.6f;

void SetShown(const engine::Ref<engine::Button>& b, bool shown)
{
    if (engine::Button* button = b.Get())
        button->gameObject().SetActive(shown);
}

// Tests the whole parent chain, so a button under an inactive parent does not count as shown.
bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }

} // namespace

std::string UIShopManager::AskText(int costCoin)
{
    return "Need <color=#FFC300FF>" + std::to_string(costCoin) + "</color> coins unlock the Boss?";
}

void UIShopManager::Awake()
{
    share = this;
    // Each child may be absent; the code that uses these references tests them first.
    if (engine::Transform* t = transform().Find("Coin/coin_text"))
        coin_text = t->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* t = transform().Find("Dialogue"))
        dialogueObj = &t->gameObject();
    if (engine::Transform* t = transform().Find("Dialogue/contents"))
        dialogContents_text = t->gameObject().GetComponent<engine::Text>();
}

void UIShopManager::OnEnable()
{
    if (btn_ok_AskMenu)
        btn_ok_AskMenu->onClick.Add(this, &UIShopManager::Click_OK_AskMenu);
    // Cancel and both result buttons just close the dialog, so they share one handler. OnDisable
    // removes the same set, which keeps a re-enabled object from being bound twice.
    for (auto* b : {&btn_cancel_AskMenu, &btn_unLockSeccess, &btn_unLockFail})
        if (*b)
            (*b)->onClick.Add(this, &UIShopManager::Click_Close);
    ShowButtons(true, false, false);
}

void UIShopManager::OnDisable()
{
    if (btn_ok_AskMenu)
        btn_ok_AskMenu->onClick.Remove(this, &UIShopManager::Click_OK_AskMenu);
    for (auto* b : {&btn_cancel_AskMenu, &btn_unLockSeccess, &btn_unLockFail})
        if (*b)
            (*b)->onClick.Remove(this, &UIShopManager::Click_Close);
}

void UIShopManager::Confirm()
{
    // A closed dialog is merely scaled to 0 and its last buttons are still active, so without this
    // test Enter could press a hidden OK.
    if (!m_open)
        return;
    // ShowButtons leaves one of these three on show, so the first match is the answer. Cancel is
    // left out: Enter means yes.
    for (auto* b : {&btn_ok_AskMenu, &btn_unLockSeccess, &btn_unLockFail})
        if (Shown(*b)) {
            (*b)->Click();
            return;
        }
}

void UIShopManager::SetCoin(int val)
{
    myCoin = val;
    if (coin_text)
        coin_text->SetText(std::to_string(val));
}

void UIShopManager::OpenAskMenu(UIStage& stage)
{
    needUnLockStage = &stage;
    if (dialogContents_text)
        dialogContents_text->SetText(AskText(stage.level.costCoin));
    // The question and its buttons replace whatever the last purchase left in the dialog.
    ScaleDialog(1.0f);
    ShowButtons(true, false, false);
    m_open = true;
}

void UIShopManager::Click_OK_AskMenu()
{
    UIStage* stage = needUnLockStage.Get();
    if (!stage)
        return;
    // Having exactly the price is enough: 100 coins buy a stage costing 100 and leave 0.
    if (myCoin < stage->level.costCoin)
        UnlockFail();
    else
        UnlockSeccess();
}

void UIShopManager::UnlockSeccess()
{
    UIStage* stage = needUnLockStage.Get();
    if (!stage)
        return;
    // Whole or not at all: the unlock is saved before a coin is spent, and a
    // purse that cannot be saved takes the unlock back. Should that fail too,
    // the boss stays open and the coins stay the player's.
    if (!stage->UnLock()) {
        UnlockNotSaved();
        return;
    }
    // Worked out before saving, while myCoin still holds the old total: 250 coins less a price of
    // 100 saves 150. myCoin changes after the save has succeeded.
    const int left = myCoin - stage->level.costCoin;
    if (!GameManager::SaveCoinToXML(left)) {
        if (!stage->Relock())
            engine::Debug::LogError("The stage bought stays open: its purchase could not be taken back.");
        UnlockNotSaved();
        return;
    }
    if (dialogContents_text)
        dialogContents_text->SetText(kSuccessText);
    myCoin = left;
    SetCoin(myCoin);
    if (UISelectManager::share)
        UISelectManager::share->ResetAllStageClick();
    // The stage is open by now, so this click selects it. On a locked stage OnClick would open the
    // dialog again.
    stage->OnClick();
    ShowButtons(false, true, false);
}

void UIShopManager::UnlockNotSaved()
{
    if (dialogContents_text)
        dialogContents_text->SetText(kNotSavedText);
    // Borrows the shortage case's button; the text alone tells the two apart.
    ShowButtons(false, false, true);
}

void UIShopManager::UnlockFail()
{
    if (dialogContents_text)
        dialogContents_text->SetText(kShortageText);
    ShowButtons(false, false, true);
}

void UIShopManager::Click_Close()
{
    ScaleDialog(0.0f);
    m_open = false;
}

void UIShopManager::ShowButtons(bool ask, bool success, bool fail)
{
    SetShown(btn_ok_AskMenu, ask);
    SetShown(btn_cancel_AskMenu, ask);
    SetShown(btn_unLockSeccess, success);
    SetShown(btn_unLockFail, fail);
}

void UIShopManager::ScaleDialog(float to)
{
    if (engine::GameObject* dialog = dialogueObj.Get()) {
        // Opening and closing can follow each other within 0.3 s. The running tween is ended first
        // so that two do not pull the scale in opposite directions.
        engine::Tweens::Kill(*dialog);
        engine::Tweens::Scale(dialog->transform(), glm::vec3(to, to, 1.0f), kDialogSeconds);
    }
    // The veil dims the screen and keeps touches off the cards while the dialog is open.
    if (engine::Image* v = veil.Get()) {
        engine::Tweens::Kill(*v);
        engine::Tweens::Fade(*v, to > 0.0f ? kVeilAlpha : 0.0f, kDialogSeconds);
        // Switches at once, while the fade still runs: touches are blocked from the moment of
        // opening and let through from the moment of closing.
        v->raycastTarget = to > 0.0f;
    }
}
