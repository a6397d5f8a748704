#pragma once
// One boss card on the stage-selection screen: the boss's portrait with its
// button, the lock over a locked boss, the price or "free" badge, and the
// selection pulse. Touching an unlocked card selects its stage; touching a
// locked one asks the shop to unlock it.
//
// Children, found when it is created: "icon" (image and button), "lock",
// "free", "coinbg" with "coinbg/coin" (the price), and, when the layout has
// them, "glow" (shown while selected), "grade" (the best grade won) and
// "name" (the boss's name).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/menus/LevelInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class UIStage : public engine::Component
{
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> mButton;
    LevelInfo level;
    engine::Ref<engine::GameObject> myLock;
    engine::Tween tween_select;
    engine::Ref<engine::Text> costCoin_text;
    engine::Ref<engine::GameObject> FreeObj;
    engine::Ref<engine::GameObject> coinBgObj;
    engine::Ref<engine::GameObject> glowObj; // optional
    engine::Ref<engine::Image> grade;        // optional
    engine::Ref<engine::Text> bossName_text; // optional

    void SetLevelInfo(const LevelInfo& info);
    // Selects the stage, or asks to unlock it.
    void OnClick();
    // Stops the pulse and restores scale 1.
    void ResetClick();
    // Marks the stage unlocked in "LevelLock" and, once that is saved, on
    // screen; false (and nothing changed) when it could not be saved.
    bool UnLock();
    // Takes a purchase back: locked again, in the file and on screen.
    bool Relock();

    bool isSelected() const { return m_selected; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool SetLock(bool open);
    void ShowLock();

    bool m_selected = false;
};
