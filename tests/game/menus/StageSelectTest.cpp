// Stage selection: which stage starts selected, the badges, buying a boss,
// the fight and back buttons and keys.

#include "content/art/InterfaceArt.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UISaveNotice.h"
#include "game/menus/UISelectManager.h"
#include "game/menus/UIShopManager.h"
#include "game/menus/UIStage.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::SceneManager;

// Each test writes the stage list, and the purse where it matters, before opening the scene, which
// reads both as it loads. Taps and keys then go through the real interface, and results are read
// from three places that have to agree: the cards and dialog on screen, GameSetting::playId, and
// the saved files.
class StageSelectTest : public sftest::MenuTest
{
protected:
    UISelectManager& Select() { return *UISelectManager::share; }
    UIShopManager& Shop() { return *UIShopManager::share; }
    UIStage& Card(int i) { return *Select().uiStages[static_cast<std::size_t>(i)]; }
    // Touches the boss picture, whose middle is where a player would aim.
    void TapCard(int i) { Tap(Card(i).icon->gameObject()); }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }

    // The index of the one selected card (-1: none), checking that it alone pulses.
    int Selected()
    {
        // Stays -1 until a selected card is found. With two selected the test fails and the later
        // index is returned.
        int selected = -1;
        for (int i = 0; i < static_cast<int>(Select().uiStages.size()); ++i) {
            // The selected flag, the pulse and the glow must change together; a card that lost
            // only one of them would fail here, so every call to Selected() also checks all the
            // cards.
            EXPECT_EQ(Card(i).isSelected(), Card(i).tween_select.IsPlaying()) << i;
            EXPECT_EQ(Card(i).glowObj->activeSelf(), Card(i).isSelected()) << i;
            if (Card(i).isSelected()) {
                EXPECT_EQ(selected, -1) << "two cards selected";
                selected = i;
            }
        }
        return selected;
    }
};

constexpr bool U = true;
constexpr bool L = false;

TEST_F(StageSelectTest, TheStageToStartOnIsTheLastOpenOneBeforeALockedOne)
{
    struct Case
    {
        std::vector<bool> open;
        int playIdBefore;
        int selected; // -1: none
    };
    // An open stage followed by a locked one is picked, as in the first row: 1 is open, 2 is
    // locked, so 1. The fourth row shows that the first stage may be locked. In the last row the
    // only such pair is 4 and 5, which does not count because 5 is the final stage; playId stays
    // 0, stage 0 is locked, and so nothing is selected.
    const std::vector<Case> cases = {
        {{U, U, L, L, L, L}, 0, 1},
        {{U, U, U, U, U, U}, 0, 5},
        {{U, L, L, L, L, L}, 4, 0},
        {{L, U, U, L, L, L}, 0, 2},
        // Only the last locked: nothing is clicked and the stage kept from before shows as selected.
        {{U, U, U, U, U, L}, 3, 3},
        // The first stage locked: nothing selected.
        {{L, L, L, L, L, L}, 0, -1},
        {{L, L, U, U, U, L}, 0, -1},
    };
    for (const Case& c : cases) {
        std::vector<Stage> stages;
        for (bool open : c.open)
            stages.push_back({open, open ? 0 : 700});
        WriteStages(stages);
        // playId is static and survives scene changes, so each case sets it before opening;
        // otherwise it would inherit the previous case's stage.
        GameSetting::playId = c.playIdBefore;
        Open(GameSetting::level_select);
        SCOPED_TRACE(testing::Message() << "case selecting " << c.selected);
        EXPECT_EQ(Selected(), c.selected);
        // With nothing selected playId keeps its old value, so it alone cannot tell whether a
        // stage is chosen; the fight button has to be disabled as well.
        EXPECT_EQ(GameSetting::playId, c.selected >= 0 ? c.selected : c.playIdBefore);
        EXPECT_EQ(Select().btn_fight->interactable(), c.selected >= 0);
    }
}

TEST_F(StageSelectTest, WithNothingSelectedTheFightButtonDoesNothing)
{
    // Every stage is locked, so no card can be selected on opening. The button and the Enter key
    // are then both tried, since each is a separate way into a fight.
    WriteStages({{L, 100}, {L, 200}, {L, 300}, {L, 400}, {L, 500}, {L, 600}});
    Open(GameSetting::level_select);
    Tap("Canvas/btn_fight");
    PressKey(engine::KeyCode::Enter);
    Frames(2);
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_select);
    EXPECT_TRUE(HostCalls().empty());
    // Touching a locked boss asks to buy it; it does not select it.
    TapCard(0);
    EXPECT_TRUE(Shop().isDialogOpen());
    EXPECT_EQ(Selected(), -1);
}

TEST_F(StageSelectTest, BadgesShowTheFreeStagesThePricesAndTheGradesWon)
{
    // The third value is the grade. Stage 2 is locked but costs 0, and stage 1 is open but costs
    // 500, which separates the price badge from the lock.
    WriteStages({{U, 0, 1}, {U, 500, 4}, {L, 0}, {L, 1400}, {L, 2000}, {L, 2800}});
    Open(GameSetting::level_select);
    // Both cost 0, one open and one locked: the free badge follows the price alone.
    for (int i : {0, 2}) {
        EXPECT_TRUE(Card(i).FreeObj->activeSelf()) << i;
        EXPECT_FALSE(Card(i).coinBgObj->activeSelf()) << i;
    }
    // Stage 1 still shows its price although it is already open.
    for (int i : {1, 3}) {
        EXPECT_FALSE(Card(i).FreeObj->activeSelf()) << i;
        EXPECT_TRUE(Card(i).coinBgObj->activeSelf()) << i;
    }
    EXPECT_EQ(Card(1).costCoin_text->text(), "500");
    EXPECT_EQ(Card(3).costCoin_text->text(), "1400");
    // Locks and tints follow the flags.
    EXPECT_FALSE(Card(1).myLock->activeSelf());
    EXPECT_TRUE(Card(2).myLock->activeSelf());
    EXPECT_EQ(Card(1).icon->color(), glm::vec4(1, 1, 1, 1));
    // A locked boss is drawn at half brightness with full opacity.
    EXPECT_EQ(Card(2).icon->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    // Each card shows its own boss.
    EXPECT_EQ(Card(3).icon->sprite, Select().GetBossSprite(3));
    // A stage won with grade 1 shows it; one never won shows none.
    ASSERT_TRUE(Card(0).grade->gameObject().activeSelf());
    EXPECT_EQ(Card(0).grade->sprite, content::art::GradeMark(1));
    // Stage 1 was written with grade 4, the value for a stage not yet won.
    EXPECT_FALSE(Card(1).grade->gameObject().activeSelf());
    EXPECT_EQ(Card(2).bossName_text->text(), "Boss 2");
}

TEST_F(StageSelectTest, ExactlyThePriceUnlocksTheBossAndKeepsIt)
{
    WriteStages({{U, 0}, {U, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}});
    // Exactly the price of stage 2, the lowest purse that can buy it: 900 - 900 leaves 0. One coin
    // less is tried in the next test.
    WriteCoins(900);
    Open(GameSetting::level_select);
    EXPECT_EQ(Shop().coin_text->text(), "900");
    ASSERT_EQ(Selected(), 1);

    TapCard(2);
    ASSERT_TRUE(Shop().isDialogOpen());
    // The price is wrapped in a colour tag, which is part of the text that is compared.
    EXPECT_EQ(Shop().dialogContents_text->text(), "Need <color=#FFC300FF>900</color> coins unlock the Boss?");
    EXPECT_TRUE(Shown(Shop().btn_ok_AskMenu));
    EXPECT_TRUE(Shown(Shop().btn_cancel_AskMenu));
    EXPECT_FALSE(Shown(Shop().btn_unLockSeccess));
    EXPECT_FALSE(Shown(Shop().btn_unLockFail));
    // Half a second, for the dialog to zoom in; its button is tapped only once it has its full
    // size.
    Frames(30);
    EXPECT_NEAR(Shop().dialogueObj->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Selected(), 1) << "asking changes nothing yet";

    Tap("Canvas/UIShopManager/Dialogue/btn_ok_AskMenu");
    EXPECT_EQ(Shop().dialogContents_text->text(), "Unlock Success!");
    EXPECT_EQ(Shop().myCoin, 0);
    EXPECT_EQ(Shop().coin_text->text(), "0");
    // A purchase touches two files, so both are read back: the purse here and the stage list next.
    EXPECT_NE(ReadFile("Data").find("coin=\"0\""), std::string::npos) << ReadFile("Data");
    EXPECT_NE(ReadFile("LevelLock").find("id=\"2\" score=\"4\" bossName=\"Boss 2\" unLock=\"1\""),
              std::string::npos)
        << ReadFile("LevelLock");
    EXPECT_FALSE(Shown(Shop().btn_ok_AskMenu));
    EXPECT_FALSE(Shown(Shop().btn_cancel_AskMenu));
    EXPECT_TRUE(Shown(Shop().btn_unLockSeccess));
    EXPECT_FALSE(Card(2).myLock->activeSelf());
    EXPECT_EQ(Card(2).icon->color(), glm::vec4(1, 1, 1, 1));
    // Buying also selects the stage, moving the selection from 1 to 2 without another tap.
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(GameSetting::playId, 2);
    Frames(20);
    EXPECT_GT(Card(2).transform().localScale().x, 1.02f) << "the new stage pulses";

    Tap("Canvas/UIShopManager/Dialogue/btn_unLockSeccess");
    Frames(30);
    EXPECT_FALSE(Shop().isDialogOpen());
    EXPECT_NEAR(Shop().dialogueObj->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(Shop().dialogueObj->activeSelf()) << "scale 0 is the dialog's hidden state";

    // The next visit reads the files again.
    Open(GameSetting::level_select);
    EXPECT_TRUE(Card(2).level.unLock);
    EXPECT_FALSE(Card(2).myLock->activeSelf());
    // Stage 2 is now open with stage 3 locked behind it, so the starting rule picks it again, this
    // time from the saved list.
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Shop().coin_text->text(), "0");
}

TEST_F(StageSelectTest, OneCoinShortChangesNoFile)
{
    WriteStages({{U, 0}, {U, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}});
    // One coin below the price of 900.
    WriteCoins(899);
    Open(GameSetting::level_select);
    // Read after the scene has opened, so anything written while loading is not taken for a change
    // made by the purchase.
    const std::string stagesBefore = ReadFile("LevelLock");
    const std::string coinsBefore = ReadFile("Data");

    TapCard(2);
    Frames(30); // the dialog zooms in
    Tap("Canvas/UIShopManager/Dialogue/btn_ok_AskMenu");
    EXPECT_EQ(Shop().dialogContents_text->text(), "Coins Shortage! Collect more coins at previous bosses!");
    // The question's two buttons give way to the single failure button, so the same purchase
    // cannot be confirmed twice from this dialog.
    EXPECT_FALSE(Shown(Shop().btn_ok_AskMenu));
    EXPECT_FALSE(Shown(Shop().btn_cancel_AskMenu));
    EXPECT_FALSE(Shown(Shop().btn_unLockSeccess));
    EXPECT_TRUE(Shown(Shop().btn_unLockFail));
    EXPECT_EQ(ReadFile("LevelLock"), stagesBefore);
    EXPECT_EQ(ReadFile("Data"), coinsBefore);
    EXPECT_EQ(Shop().coin_text->text(), "899");
    EXPECT_FALSE(Card(2).level.unLock);
    EXPECT_EQ(Selected(), 1);

    Tap("Canvas/UIShopManager/Dialogue/btn_unLockFail");
    EXPECT_FALSE(Shop().isDialogOpen());
    // Cancel closes the question as well, buying nothing.
    Frames(30);
    // The dialog has to shrink away first; the next question is asked about another locked stage.
    TapCard(3);
    Frames(30);
    Tap("Canvas/UIShopManager/Dialogue/btn_cancel_AskMenu");
    EXPECT_FALSE(Shop().isDialogOpen());
    EXPECT_EQ(ReadFile("LevelLock"), stagesBefore);
}

TEST_F(StageSelectTest, APurchaseThatCannotBeSavedSpendsNothing)
{
    // Once the coins were spent and saved while the boss stayed locked.
    for (const char* failing : {"LevelLock", "Data"}) {
        SCOPED_TRACE(failing);
        WriteStages({{U, 0}, {U, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}});
        WriteCoins(1000);
        Open(GameSetting::level_select);
        // A folder where the file was: its save fails, as on a full disk.
        const std::string path = XMLManager::WritablePath(failing);
        // Done only after the scene has read the good files, so the failure strikes the save and
        // not the loading. The file is deleted first because a folder cannot be created under a
        // name still in use.
        ASSERT_TRUE(engine::files::DeleteFile(path));
        ASSERT_TRUE(engine::files::CreateFolder(path));

        TapCard(2);
        Frames(30);
        Tap("Canvas/UIShopManager/Dialogue/btn_ok_AskMenu");
        EXPECT_EQ(Shop().dialogContents_text->text(), "The unlock could not be saved. No coins were spent.");
        EXPECT_TRUE(Shown(Shop().btn_unLockFail));
        EXPECT_FALSE(Shown(Shop().btn_unLockSeccess));
        // The purse in memory must match as well, or a later purchase would start from the wrong
        // sum.
        EXPECT_EQ(Shop().myCoin, 1000);
        EXPECT_EQ(Shop().coin_text->text(), "1000");
        EXPECT_FALSE(Card(2).level.unLock);
        EXPECT_TRUE(Card(2).myLock->activeSelf());
        EXPECT_EQ(Selected(), 1);
        // What the next visit reads: neither the coins spent nor the boss bought.
        std::filesystem::remove_all(path);
        // The file under test was replaced by the folder, so only the other one can be read back.
        // When the purse fails, the stage list must still say unLock 0; when the stage list fails,
        // the purse must still hold 1000.
        if (std::string(failing) == "Data") {
            // Puts a real purse back where the folder was.
            WriteCoins(1000);
            EXPECT_NE(ReadFile("LevelLock").find("id=\"2\" score=\"4\" bossName=\"Boss 2\" unLock=\"0\""),
                      std::string::npos)
                << "the unlock was taken back";
        } else {
            EXPECT_NE(ReadFile("Data").find("coin=\"1000\""), std::string::npos);
        }
        // Closes the failure dialog before the next round writes fresh files and opens the scene
        // again.
        Tap("Canvas/UIShopManager/Dialogue/btn_unLockFail");
        Frames(30);
    }
}

TEST_F(StageSelectTest, BackButtonAndBackKeyReturnToTheMainMenu)
{
    Open(GameSetting::level_select);
    Tap("Canvas/btn_menu");
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_mianMenu);

    // Opened again because the button has already left the scene; the key is a second way to the
    // same menu.
    Open(GameSetting::level_select);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_mianMenu);
}

TEST_F(StageSelectTest, ArrowKeysStepThroughOpenStagesAndEnterFights)
{
    // Stages 0, 1 and 3 are open. Both 1 and 3 have a locked stage behind them, and the later one
    // is chosen, so the selection starts on 3.
    WriteStages({{U, 0}, {U, 500}, {L, 900}, {U, 1400}, {L, 2000}, {L, 2800}});
    Open(GameSetting::level_select);
    ASSERT_EQ(Selected(), 3);
    PressKey(engine::KeyCode::LeftArrow);
    EXPECT_EQ(Selected(), 1) << "the locked stage is skipped";
    // The first press goes from 1 to 0 and the second stays there: the selection stops at the
    // first stage and does not wrap round to the last.
    PressKey(engine::KeyCode::LeftArrow);
    PressKey(engine::KeyCode::LeftArrow);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(GameSetting::playId, 0);
    // Passing over locked stage 2 must not ask to buy it, as touching its card would.
    EXPECT_FALSE(Shop().isDialogOpen());

    PressKey(engine::KeyCode::Enter);
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_loading);
    // The fight is not opened directly: the loading scene comes first and goes on to the scene
    // stored here.
    EXPECT_EQ(GameSetting::nextLevelIndex, GameSetting::level_play);
}

TEST_F(StageSelectTest, ADamagedStageListOrPurseNeverLocksThePlayerOut)
{
    // Once every card stayed locked, the free one too, and FIGHT did nothing.
    struct Case
    {
        const char* what;
        const char* file;
        std::string text;
    };
    // Each case damages one file, either by a bad value in a record or by records that are missing
    // altogether.
    const std::vector<Case> cases = {
        {"a price that is not a number", "LevelLock",
         "<Infos><Info id=\"0\" score=\"4\" bossName=\"A\" unLock=\"1\" difficult=\"1\" costCoin=\"lots\" "
         "/></Infos>"},
        {"a grade out of range", "LevelLock",
         "<Infos><Info id=\"0\" score=\"-3\" bossName=\"A\" unLock=\"1\" difficult=\"1\" costCoin=\"0\" "
         "/></Infos>"},
        {"no records", "LevelLock", "<Infos/>"},
        {"another root", "LevelLock", "<Levels/>"},
        {"coins that are not a number", "Data", "<Infos><Info coin=\"many\"/></Infos>"},
        {"no coins", "Data", "<Infos><Info/></Infos>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written whole before one is overwritten, so damage from an earlier case
        // does not carry over.
        WriteStages({{U, 0}, {U, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}});
        WriteCoins(250);
        WriteFile(c.file, c.text);
        Open(GameSetting::level_select);
        ASSERT_GE(Selected(), 0);
        EXPECT_TRUE(Card(0).level.unLock);
        EXPECT_TRUE(Card(0).FreeObj->activeSelf());
        // The damaged lists hold one record at most, so the sixth card's price cannot have come
        // from them: the full list of stages has to be back.
        EXPECT_EQ(Card(5).costCoin_text->text(), "2800");
        EXPECT_TRUE(Select().btn_fight->interactable());
        // A damaged purse starts again at 100 coins, while a damaged stage list leaves the 250
        // coins alone.
        EXPECT_EQ(Shop().coin_text->text(), std::string(c.file) == "Data" ? "100" : "250");
        Tap("Canvas/btn_fight");
        EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_loading);
    }
}

TEST_F(StageSelectTest, AMendedSaveIsToldOnceInOneLineOnTheNextScreen)
{
    // Created before the damaged purse is read, so it is there to show the message. The pointer is
    // used across several scene changes, so the notice has to outlive each scene.
    UISaveNotice* notice = UISaveNotice::Create();
    ASSERT_NE(notice, nullptr);
    WriteStages({{U, 0}, {U, 500}, {L, 900}, {L, 1400}, {L, 2000}, {L, 2800}});
    // Only the purse is damaged, which is why the line names the coins and nothing else.
    WriteFile("Data", "<Infos><Info coin=\"many\"/></Infos>");
    Open(GameSetting::level_select);
    Frames(1);
    EXPECT_EQ(notice->line(), "Your save was damaged and has been mended. Lost: your coins.");
    engine::GameObject* panel = engine::GameObject::Find("SaveNotice/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    // It takes no touch: the card under it still answers.
    TapCard(1);
    EXPECT_EQ(Selected(), 1);

    // 6 x 60 frames, six seconds, by which time the line has cleared itself.
    Frames(6 * 60);
    EXPECT_EQ(notice->line(), "");
    EXPECT_FALSE(panel->activeInHierarchy());
    // Opens two more scenes, each of which would be a chance to repeat the message; the list of
    // shown lines must still hold one entry.
    Open(GameSetting::level_mianMenu);
    Open(GameSetting::level_select);
    Frames(2);
    EXPECT_EQ(notice->line(), "") << "told once";
    EXPECT_EQ(notice->shownLines().size(), 1u);
}

} // namespace
