#pragma once
// The stage-selection screen's purse and its unlock dialog. It shows the
// coin total and, when a locked boss is touched, asks whether to spend its
// price; a confirmed unlock that the purse covers writes both the stage
// ("LevelLock") and the new total ("Data") at once, or, when either cannot be
// saved, neither, and the dialog says so.
//
// Children, found when it is created: "Coin/coin_text", "Dialogue" (scale 0
// is its hidden state) and "Dialogue/contents". The four buttons, and the
// veil that dims the screen behind the open dialog, are set in the layout.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class UIStage;

class UIShopManager : public engine::Component
{
public:
    static inline engine::Ref<UIShopManager> share; // set when created

    int myCoin = 0;
    engine::Ref<engine::Text> coin_text;
    engine::Ref<engine::GameObject> dialogueObj;
    engine::Ref<engine::Text> dialogContents_text;
    engine::Ref<UIStage> needUnLockStage;
    engine::Ref<engine::Button> btn_ok_AskMenu;
    engine::Ref<engine::Button> btn_cancel_AskMenu;
    engine::Ref<engine::Button> btn_unLockSeccess;
    engine::Ref<engine::Button> btn_unLockFail;
    engine::Ref<engine::Image> veil; // optional

    void SetCoin(int val);
    void OpenAskMenu(UIStage& stage);
    void Click_OK_AskMenu();
    void Click_Close();
    void UnlockSeccess();
    void UnlockFail();

    // Between OpenAskMenu and Click_Close.
    bool isDialogOpen() const { return m_open; }
    // The keyboard's answer to the open dialog: the OK, success or fail button on show.
    void Confirm();

    static std::string AskText(int costCoin);
    static constexpr const char* kSuccessText = "Unlock Success!";
    static constexpr const char* kShortageText = "Coins Shortage! Collect more coins at previous bosses!";
    static constexpr const char* kNotSavedText = "The unlock could not be saved. No coins were spent.";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The unlock could not be saved: nothing is spent, and the dialog says so.
    void UnlockNotSaved();
    void ShowButtons(bool ask, bool success, bool fail);
    void ScaleDialog(float to);

    bool m_open = false;
};
