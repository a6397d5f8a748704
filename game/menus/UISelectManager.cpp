/*
 * Loads the saved stages and coins, deals them out to the cards in screen order, and routes keys
 * and buttons to the selected card. InitXml must succeed before DataBind runs. The selection
 * itself is kept on the cards, not here: a card's OnClick clears the others, marks itself and sets
 * GameSetting::playId, which is why every way of selecting goes through OnClick. While the shop's
 * dialog is open, Enter belongs to it.
 */
#include "game/menus/UISelectManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/data/ParseNumber.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"
#include "game/host/MessageToJava.h"
#include "game/menus/UIShopManager.h"
#include "game/menus/UIStage.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Reads the integer attributes of one record; false names the one that is not a number.
bool ReadInts(const engine::XmlNode& node, std::initializer_list<std::pair<const char*, int*>> fields,
              const char* file)
{
    // Stops at the first bad attribute; fields read before it have already been written to their
    // targets.
    for (const auto& [name, out] : fields) {
        const std::string text = node.Attribute(name);
        const auto value = ParseInt(text);
        if (!value) {
            engine::Debug::LogError(std::string("The saved ") + file + " has a " + name +
                                    " that is not a number: \"" + text + "\".");
            return false;
        }
        *out = *value;
    }
    return true;
}

// An index outside the list gives null instead of an error. UIStage relies on this: a score past
// the last grade finds no sprite, and the grade image is hidden.
template <class T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}

} // namespace

void UISelectManager::Awake()
{
    share = this;
    if (audioSources)
        audioSources->mute = !GameSetting::isMusic;
}

void UISelectManager::Start()
{
    // After a failed read the list may be half filled, so the cards are left unbound.
    if (InitXml())
        DataBind();
}

void UISelectManager::Update()
{
    using engine::Input;
    using engine::KeyCode;
    // The device's back key.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Comes before the dialog test, so the back key leaves the screen even with the unlock
        // dialog open.
        OnClick_Menu();
        return;
    }
    UIShopManager* shop = UIShopManager::share.Get();
    // An open dialog takes this branch whatever key is down, so the arrows cannot move the
    // selection behind it.
    if (shop && shop->isDialogOpen()) {
        if (Input::GetKeyDown(KeyCode::Enter))
            shop->Confirm();
    } else if (Input::GetKeyDown(KeyCode::Enter)) {
        OnClick_Fight();
    } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        MoveSelection(-1);
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        MoveSelection(1);
    }
    // Refreshed each frame, so the places that change the selection need not update the button.
    if (engine::Button* fight = btn_fight.Get())
        fight->SetInteractable(selectedStage() != nullptr);
}

bool UISelectManager::InitXml()
{
    // Cleared first so that a second call does not append the stages twice.
    levelInfoList.clear();
    const auto stages = XMLManager::GetXmlNodeListFromCache("LevelLock", "/Infos/Info");
    if (!stages)
        return false;
    for (const engine::XmlNode& node : *stages) {
        LevelInfo info;
        if (!ReadInts(node,
                      {{"id", &info.levelId},
                       {"score", &info.score},
                       {"difficult", &info.difficult},
                       {"costCoin", &info.costCoin}},
                      "stage list"))
            return false;
        info.bossName = node.Attribute("bossName");
        // Any value but "1", a missing one included, leaves the stage locked.
        info.unLock = node.Attribute("unLock") == "1";
        levelInfoList.push_back(std::move(info));
    }

    const auto data = XMLManager::GetXmlNodeListFromCache("Data", "/Infos/Info");
    if (!data)
        return false;
    // With several records the last one's coin value stands.
    for (const engine::XmlNode& node : *data)
        if (!ReadInts(node, {{"coin", &myCoin}}, "purse"))
            return false;

    // The shop keeps its own copy of the total, and spends from that one.
    if (UIShopManager::share)
        UIShopManager::share->SetCoin(myCoin);
    return true;
}

void UISelectManager::DataBind()
{
    ResetAllStageClick();
    if (levelInfoList.size() < uiStages.size())
        engine::Debug::LogError("The stage list holds " + std::to_string(levelInfoList.size()) +
                                " stages for " + std::to_string(uiStages.size()) + " cards.");
    // A shorter list on either side sets the limit, so a spare card or a spare record is left out
    // and not indexed past the end.
    const std::size_t n = std::min(uiStages.size(), levelInfoList.size());
    for (std::size_t i = 0; i < n; ++i) {
        UIStage* stage = uiStages[i].Get();
        if (!stage)
            continue;
        stage->SetLevelInfo(levelInfoList[i]);
        // Compares each card but the last with the one before it. With four stages open, open,
        // locked, locked, i = 2 finds the step and clicks card 1; i = 3 is the last and locked, so
        // it does nothing. If open and locked stages alternate, the latest click wins, since
        // OnClick resets the other cards. The clicked card is known to be open, so no unlock
        // dialog appears.
        if (i + 1 < n) {
            // A locked stage after an open one: the open one is the furthest the player has come.
            UIStage* before = i > 0 ? uiStages[i - 1].Get() : nullptr;
            if (before && !stage->level.unLock && before->level.unLock)
                before->OnClick();
        } else if (stage->level.unLock) {
            stage->OnClick();
        }
    }
    // No click above (only the last stage locked, say): show the stage kept
    // from before as selected when it is open, so the fight button starts
    // what the screen shows. A locked one leaves nothing selected.
    if (!selectedStage())
        for (std::size_t i = 0; i < n; ++i)
            if (UIStage* stage = uiStages[i].Get();
                stage && stage->level.levelId == GameSetting::playId && stage->level.unLock)
                stage->OnClick();
}

void UISelectManager::ResetAllStageClick()
{
    for (const auto& s : uiStages)
        if (UIStage* stage = s.Get())
            stage->ResetClick();
}

std::shared_ptr<engine::Sprite> UISelectManager::GetBossSprite(int index) const
{
    return At(bossIconSprites, index);
}

std::shared_ptr<engine::Sprite> UISelectManager::GetScoreSrpite(int index) const
{
    return At(scoreSprites, index);
}

void UISelectManager::OnClick_Menu() { GameSetting::LoadScene(GameSetting::level_mianMenu); }

void UISelectManager::OnClick_Fight()
{
    // Enter calls this directly and does not pass through the dimmed button, so the test is needed
    // here too.
    if (!selectedStage())
        return;
    // The stage to play was already put in GameSetting::playId by the selected card's OnClick.
    GameSetting::LoadSceneByLoading(GameSetting::level_play);
    MessageToJava::LevelStart();
}

UIStage* UISelectManager::selectedStage() const
{
    for (const auto& s : uiStages)
        if (UIStage* stage = s.Get(); stage && stage->isSelected())
            return stage;
    return nullptr;
}

// The arrow keys step to the next open card along; buying a locked one is a tap on it.
void UISelectManager::MoveSelection(int step)
{
    const int n = static_cast<int>(uiStages.size());
    // Starts one place outside the list, at -1 or n, so that adding step lands on an end card.
    int at = step > 0 ? -1 : n;
    for (int i = 0; i < n; ++i)
        if (uiStages[static_cast<std::size_t>(i)] == selectedStage())
            at = i;
    // Locked cards are stepped over, and the ends do not wrap. With cards open, locked, open and
    // card 0 selected, a step of 1 passes card 1 and clicks card 2; one more step runs off the end
    // and changes nothing.
    for (int i = at + step; i >= 0 && i < n; i += step)
        if (UIStage* stage = uiStages[static_cast<std::size_t>(i)].Get(); stage && stage->level.unLock) {
            stage->OnClick();
            return;
        }
}
