#pragma once
// The stage-selection screen: reads the stages ("LevelLock") and the coin
// total ("Data") on each visit, shows them on the boss cards and picks the
// stage to start on: the last unlocked stage before a locked one, or the
// last stage when every stage is open. The fight button starts the selected
// stage through the loading screen; the back button and the back key
// (Escape) return to the main menu.
//
// With no stage selected (the first stage locked, say) the fight button does
// nothing. On a desktop the arrow keys move the selection between the open
// cards and Enter fights, or answers the open unlock dialog.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/menus/LevelInfo.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class Button;
struct Sprite;
} // namespace engine
class UIStage;

class UISelectManager : public engine::Component
{
public:
    static inline engine::Ref<UISelectManager> share; // set when created

    engine::Ref<engine::AudioSource> audioSources;
    std::vector<std::shared_ptr<engine::Sprite>> scoreSprites;    // by grade, 0 best
    std::vector<std::shared_ptr<engine::Sprite>> bossIconSprites; // by levelId
    std::vector<LevelInfo> levelInfoList;
    std::vector<engine::Ref<UIStage>> uiStages; // in screen order
    int myCoin = 0;
    engine::Ref<engine::Button> btn_fight; // optional: dimmed while no stage is selected

    // Fills levelInfoList and myCoin from the data files and hands the coins
    // to the shop; false (with a log line) when a file cannot be read.
    bool InitXml();
    void DataBind();
    void ResetAllStageClick();
    // The sprite at that index, or null past the end.
    std::shared_ptr<engine::Sprite> GetBossSprite(int index) const;
    std::shared_ptr<engine::Sprite> GetScoreSrpite(int index) const;
    void OnClick_Menu();
    void OnClick_Fight();

    // The card whose stage is selected, or null.
    UIStage* selectedStage() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveSelection(int step);
};
