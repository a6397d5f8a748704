// The result window and the pause menu in the shipped fight scene, headless:
// the pass items at their bounds and the grade table, the best grade that
// only improves, versus coins, where the buttons lead, the pause freezing the
// fight and every way out of it, the switches and the joystick pair, and the
// report's purse and stages.

#include "app/Report.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Files.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/HostActivity.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/XMLManager.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIBarManager.h"
#include "game/hud/UIComboManager.h"
#include "game/hud/UIGameResult.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UIPauseManager.h"
#include "game/hud/UIResultItem.h"
#include "game/hud/UITimeManager.h"
#include "game/menus/BGMManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Reads one attribute from the cached XML. An empty id takes the first entry, which suits a file
// such as Data that is read without one. The two fallback texts tell a file that could not be read
// ("?") from an entry that is not there ("missing").
std::string Saved(const std::string& file, const std::string& id, const std::string& key)
{
    const auto list = XMLManager::GetXmlNodeListFromCache(file, "/Infos/Info");
    if (!list)
        return "?";
    for (const auto& n : *list)
        if (id.empty() || n.Attribute("id") == id)
            return n.Attribute(key);
    return "missing";
}

// Most tests here go the same way: Fight loads the scene, Standing sets the figures the grade is
// made of, ShowResult opens the window, and Saved reads back what was stored. A recording bridge
// stands in for the host activity, so calls to the platform can be checked without a device.
class ResultAndPauseTest : public sftest::GameTest
{
protected:
    ResultAndPauseTest()
    {
        // The bridge is handed over to HostActivity, and m_host only looks at it. The pointer is
        // good until the destructor sets the bridge to null.
        auto r = std::make_unique<engine::RecordingHostBridge>();
        m_host = r.get();
        engine::HostActivity::SetBridge(std::move(r));
    }
    ~ResultAndPauseTest() override { engine::HostActivity::SetBridge(nullptr); }

    // The fight scene after its first frame: every manager there, the bars showing the hero.
    void Fight()
    {
        // Some tests call this several times, and each call loads the scene anew. Pointers and
        // references into the earlier scene must not be used after it.
        StartFight();
        Frames(1);
        ASSERT_TRUE(UIGameResult::share);
        ASSERT_TRUE(UIPauseManager::share);
    }
    void UntilTheFightStarts()
    {
        for (int i = 0; i < 300 && !Match().IsGame; ++i)
            Frames(1);
        ASSERT_TRUE(Match().IsGame);
    }
    // This and the accessors below look the object up at each call, so they follow a reloaded
    // scene. They dereference without a check and need Fight to have run.
    GameManager& Match() const { return *GameManager::share(); }
    UIGameResult& Result() const { return *UIGameResult::share; }
    UIPauseManager& Pause() const { return *UIPauseManager::share; }
    Actor* Hero() const { return CharacterManager::share->currentHero(); }
    ActorDataBase& HeroData() const { return *UIBarManager::share->HeroData(); }

    // Sets what the three pass items read.
    void Standing(int timeLeft, int hp, int startHP, int maxCombo, int running)
    {
        UITimeManager::share->time = timeLeft;
        HeroData().startHP = startHP;
        HeroData().hp = hp;
        UIComboManager::share->maxCombo = maxCombo;
        // The chain still running is kept apart from the best one, because scoring has to take
        // account of both.
        UIComboManager::share->hitCount = running;
    }

    // A button on the fight's canvas, shown or not.
    static engine::Button& ButtonAt(const std::string& path)
    {
        engine::Transform* t = GameObject::Find("Canvas")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject().GetComponent<engine::Button>();
    }
    // Shows the result now and lets the window finish appearing.
    void ShowResult(GameResult r)
    {
        // A delay of 0 starts the result at once, and 90 frames, a second and a half, give the
        // animations time to end.
        Result().Execute(r, 0.0f);
        Frames(90);
        ASSERT_TRUE(Result().shown());
    }
    // Matches the name alone, over all calls since the fixture was built. It tells that a call was
    // made, not when or how often.
    bool HostHeard(const std::string& method) const
    {
        return std::any_of(m_host->calls.begin(), m_host->calls.end(),
                           [&](const auto& c) { return c.first == method; });
    }

    engine::InputScript& Keys() { return engine().GetSystem<engine::InputSystem>()->script(); }

    engine::RecordingHostBridge* m_host = nullptr;
};

TEST_F(ResultAndPauseTest, PassItemsAtTheirBoundsAndTheGradeTable)
{
    Fight();
    ASSERT_NE(UIBarManager::share->HeroData(), nullptr);
    // The items are 1 for time left, 2 for at least half of the HP and 3 for a combo of 20. The
    // grade is 3 less the number of items met, so 0 is the best and 3 the lowest for a win.
    const struct
    {
        int time, hp, startHP, maxCombo, running;
        std::vector<int> items;
        int grade;
    } cases[] = {
        {1, 150, 300, 20, 0, {1, 2, 3}, 0}, // one second, exactly half, exactly 20
        {0, 149, 300, 19, 0, {}, 3},        // one point under half, 19 hits
        {5, 149, 300, 19, 3, {1}, 2},       {0, 150, 300, 4, 20, {2, 3}, 1}, // a chain still running counts
        {0, 150, 301, 0, 0, {}, 3},                                          // half of 301 is 150.5
        {0, 151, 301, 0, 0, {2}, 2},
    };
    for (const auto& c : cases) {
        Standing(c.time, c.hp, c.startHP, c.maxCombo, c.running);
        // The list is emptied by hand, so that each row is graded on its own items and not on
        // those of the row before.
        Result().PassItemList.clear();
        Result().AddPassItem();
        EXPECT_EQ(Result().PassItemList, c.items) << c.time << " s, " << c.hp << "/" << c.startHP << " HP, "
                                                  << c.maxCombo << "/" << c.running << " hits";
        EXPECT_EQ(Result().GetScoreGrade(), c.grade);
        // Scoring also raises the best combo to the running one: with 4 as the best and 20
        // running, 20 is kept.
        EXPECT_EQ(UIComboManager::share->maxCombo, std::max(c.maxCombo, c.running)) << "kept as the best";
    }
}

TEST_F(ResultAndPauseTest, TheStoredGradeOnlyEverImproves)
{
    Fight();
    GameSetting::playId = 2;
    // A lower number is a better grade, and "4" stands for a stage not won yet. So 1 replaces "2",
    // while 3 leaves "1" as it is.
    const struct
    {
        const char* stored;
        int grade;
        const char* after;
    } cases[] = {
        {"4", 2, "2"}, // not won yet
        {"2", 2, "2"}, {"2", 1, "1"}, {"1", 3, "1"}, {"1", 0, "0"},
    };
    for (const auto& c : cases) {
        XMLManager::SetXml("LevelLock", "/Infos/Info", 2, "score", c.stored);
        // The window keeps the scores in memory, so after the file entry is changed the dictionary
        // is cleared and loaded again. Otherwise the new grade would be compared with the row
        // before.
        Result().scoreDict.clear();
        Result().LoadXml();
        Result().CheckUpdateScore(c.grade);
        EXPECT_EQ(Saved("LevelLock", "2", "score"), c.after) << c.stored << " then " << c.grade;
    }
    EXPECT_EQ(Saved("LevelLock", "1", "score"), "4") << "other stages untouched";

    // A stage the file does not list is never given a grade.
    GameSetting::playId = 9;
    // 0 is the best grade there is, so only the missing entry can keep it from being stored.
    Result().CheckUpdateScore(0);
    EXPECT_EQ(Saved("LevelLock", "9", "score"), "missing");
}

TEST_F(ResultAndPauseTest, AWinShowsTheGradeSavesItPlaysTheJingleAndTellsTheHost)
{
    Fight();
    UntilTheFightStarts();
    // All three goals are met: time left, full HP and 25 hits. That makes grade 0, which picks the
    // first score sprite and is stored for stage 0.
    Standing(40, 300, 300, 25, 0);
    ShowResult(GameResult::Win);
    EXPECT_FALSE(Match().IsGame);
    EXPECT_EQ(Result().title->sprite, Result().winSprite);
    EXPECT_TRUE(Result().score->gameObject().activeInHierarchy());
    EXPECT_EQ(Result().score->sprite, Result().scoreSprites[0]);
    EXPECT_EQ(Saved("LevelLock", "0", "score"), "0");
    EXPECT_EQ(Result().TimeItem->value->text(), "40");
    EXPECT_EQ(Result().HPItem->value->text(), "300");
    EXPECT_EQ(Result().ComboItem->value->text(), "25");
    EXPECT_EQ(Result().AddCoinItem->value->text(), "0") << "single play shows what the match paid";
    EXPECT_EQ(BGMManager::share->audioSource->clip, BGMManager::share->winClip);
    // The jingle plays once; a looping clip would start over for as long as the window stays open.
    EXPECT_FALSE(BGMManager::share->audioSource->loop);
    EXPECT_TRUE(HostHeard("pass"));
    EXPECT_FALSE(HostHeard("gameOver"));
    // The lines have popped in, the buttons are there, the pause button is gone.
    EXPECT_FLOAT_EQ(Result().AddCoinItem->transform().localScale().x, 1.0f);
    EXPECT_TRUE(ButtonAt("UIGameResult/window/btnBack").gameObject().activeInHierarchy());
    EXPECT_TRUE(ButtonAt("UIGameResult/window/btnRestart").gameObject().activeInHierarchy());
    EXPECT_FALSE(ButtonAt("UIPauseManager/btnPause").gameObject().activeInHierarchy());

    // The first Result is the fixture's accessor, the second the window's own scoring step.
    // Running it again must leave three items in the list, not six.
    Result().Result();
    EXPECT_EQ(Result().PassItemList.size(), 3u) << "scored once";
}

// Why an A and not an S: after a win each of the grade's three lines is marked
// met (a tick) or missed (a cross); the coins line has no goal and no mark.
TEST_F(ResultAndPauseTest, AWinMarksEachOfTheGradesLinesMetOrMissed)
{
    Fight();
    UntilTheFightStarts();
    // Half of 300 is 150, so 120 misses the HP goal. Two items are left, which gives grade 1 and
    // the second score sprite.
    Standing(40, 120, 300, 25, 0); // time left and 25 hits, but under half the HP: an A
    ShowResult(GameResult::Win);
    EXPECT_EQ(Result().score->sprite, Result().scoreSprites[1]);
    const struct
    {
        const char* name;
        UIResultItem* line;
        bool met;
    } lines[] = {{"time", Result().TimeItem.Get(), true},
                 {"hp", Result().HPItem.Get(), false},
                 {"combo", Result().ComboItem.Get(), true}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(l.line->mark);
        EXPECT_TRUE(l.line->mark->gameObject().activeInHierarchy());
        EXPECT_EQ(l.line->mark->sprite, l.met ? l.line->metSprite : l.line->missedSprite);
        // If both marks used one sprite, the check above would pass whichever was shown.
        EXPECT_NE(l.line->metSprite, l.line->missedSprite);
    }
    EXPECT_FALSE(Result().AddCoinItem->mark) << "no goal, no mark";
}

TEST_F(ResultAndPauseTest, ALossHidesTheGradeAndSavesNone)
{
    Fight();
    UntilTheFightStarts();
    // These figures would earn the best grade after a win, so it is the loss alone that keeps the
    // stored "4".
    Standing(30, 300, 300, 25, 0);
    ShowResult(GameResult::Lose);
    EXPECT_EQ(Result().title->sprite, Result().loseSprite);
    EXPECT_FALSE(Result().score->gameObject().activeInHierarchy());
    EXPECT_EQ(Saved("LevelLock", "0", "score"), "4");
    EXPECT_EQ(Result().TimeItem->value->text(), "30");
    for (const UIResultItem* line :
         {Result().TimeItem.Get(), Result().HPItem.Get(), Result().ComboItem.Get()})
        EXPECT_FALSE(line->mark->gameObject().activeInHierarchy()) << "no grade, no goals marked";
    EXPECT_EQ(BGMManager::share->audioSource->clip, BGMManager::share->loseClip);
    EXPECT_TRUE(HostHeard("gameOver"));
}

TEST_F(ResultAndPauseTest, TheResultButtonsLeadToStageSelectionOrTheSameFightAgain)
{
    Fight();
    ShowResult(GameResult::Lose);
    ButtonAt("UIGameResult/window/btnBack").Click();
    Frames(1);
    // The button does not open the stage selection directly: the loading scene comes first, and
    // nextLevelIndex tells where it goes on to.
    EXPECT_EQ(engine().activeSceneIndex(), GameSetting::level_loading);
    EXPECT_EQ(GameSetting::nextLevelIndex, GameSetting::level_select);

    // The stage is chosen before the scene loads. The enemy's id, checked after the restart, shows
    // that the choice was kept.
    GameSetting::playId = 3;
    Fight();
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show. The scene index is no help here, as it is the same before and after a restart.
    const engine::Ref<GameManager> before(&Match());
    ShowResult(GameResult::Lose);
    ButtonAt("UIGameResult/window/btnRestart").Click();
    Frames(1);
    EXPECT_EQ(engine().activeSceneIndex(), GameSetting::level_play);
    EXPECT_FALSE(before) << "a fresh fight";
    EXPECT_NE(GameManager::share(), nullptr);
    EXPECT_EQ(CharacterManager::share->GetAI(0)->m_Id, 2004) << "the same stage";
    EXPECT_TRUE(HostHeard("restart"));
}

TEST_F(ResultAndPauseTest, VersusPaysAHundredForAWinAndTwentyOtherwiseAndLeadsToTheLobby)
{
    GameSetting::gameMode = GameMode::MULTIPLAYER;
    // The purse starts at 100, so a win leaves 200 and a loss 120. A match without a result pays
    // the same 20 as a loss.
    const struct
    {
        GameResult result;
        int purse;
    } cases[] = {{GameResult::Win, 200}, {GameResult::Lose, 120}, {GameResult::None, 120}};
    for (const auto& c : cases) {
        // The stored coins go back to 100 before each fight loads; otherwise the pay of one round
        // would add to the next.
        XMLManager::SetXml("Data", "/Infos/Info", "coin", "100");
        Fight();
        ShowResult(c.result);
        EXPECT_EQ(Match().myCoin, c.purse) << GameResultName(c.result);
        EXPECT_EQ(Saved("Data", "", "coin"), std::to_string(c.purse));
        // The line shows the pay alone, 100 or 20, and not the new purse.
        EXPECT_EQ(Result().AddCoinItem->value->text(), std::to_string(c.purse - 100));
    }
    EXPECT_TRUE(HostHeard("winlose"));
    EXPECT_FALSE(ButtonAt("UIGameResult/window/btnRestart").gameObject().activeInHierarchy());
    // The pause window is closed, so none of its buttons is active in the hierarchy. Only the
    // button's own flag tells that versus play has switched it off.
    EXPECT_FALSE(ButtonAt("UIPauseManager/pauseWindow/btnRestart").gameObject().activeSelf());
    ButtonAt("UIGameResult/window/btnBack").Click();
    Frames(1);
    EXPECT_EQ(GameSetting::nextLevelIndex, GameSetting::level_lobby);
}

TEST_F(ResultAndPauseTest, ThePauseFreezesTheFightAndTheClock)
{
    Fight();
    UntilTheFightStarts();
    Frames(10);
    ButtonAt("UIPauseManager/btnPause").Click();
    EXPECT_TRUE(Pause().isPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(HostHeard("pause"));
    // The readings are taken after the click, with time already standing still, so they can be
    // compared exactly below.
    const double gameTime = engine::Time::timeAsDouble();
    const int clock = UITimeManager::share->time;
    const glm::vec2 heroAt = Hero()->position();
    engine::Joystick* joystick = Match().myJoystick.Get();
    EXPECT_FALSE(joystick->inputEnabled());
    EXPECT_FALSE(UIInputController::share->enabled()) << "the fight's keys take nothing";

    Frames(300); // five seconds
    EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble(), gameTime);
    EXPECT_EQ(UITimeManager::share->time, clock);
    EXPECT_EQ(Hero()->position(), heroAt);
    // The window is reached as the parent of its resume button. The pointer stays good after the
    // window has closed, because it is only deactivated.
    GameObject* window = &ButtonAt("UIPauseManager/pauseWindow/btnResume").transform().parent()->gameObject();
    EXPECT_TRUE(window->activeInHierarchy());
    EXPECT_FLOAT_EQ(window->transform().localScale().x, 1.0f) << "the window pops on real time";

    ButtonAt("UIPauseManager/pauseWindow/btnResume").Click();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(joystick->inputEnabled());
    EXPECT_TRUE(UIInputController::share->enabled());
    EXPECT_TRUE(HostHeard("resume"));
    // 61 frames are just over a second, enough for the clock to reach its next tick from wherever
    // it was held.
    Frames(61);
    EXPECT_EQ(UITimeManager::share->time, clock - 1) << "the clock goes on";
    EXPECT_FALSE(window->activeInHierarchy()) << "gone once it has shrunk away";
}

TEST_F(ResultAndPauseTest, EveryWayOutOfThePauseLeavesTimeRunning)
{
    // Scene 3 is the fight and 0 the menu. Closing and restarting both end in scene 3, so the
    // restart is also told by the old manager being gone.
    const struct
    {
        const char* way;
        int scene;
    } ways[] = {
        {"btnClose", 3}, {"btnResume", 3}, {"Escape", 3}, {"btnMenu", 0}, {"btnRestart", 3},
    };
    for (const auto& w : ways) {
        Fight();
        UntilTheFightStarts();
        const engine::Ref<GameManager> before(&Match());
        const bool key = std::string(w.way) == "Escape";
        // Escape works both ways: the first press opens the pause and the second closes it. The
        // other ways open it with the button on screen.
        if (key)
            Keys().PressKey(engine::KeyCode::Escape, 1);
        else
            ButtonAt("UIPauseManager/btnPause").Click();
        Frames(5);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << w.way;
        if (key)
            Keys().PressKey(engine::KeyCode::Escape, 1);
        else
            ButtonAt(std::string("UIPauseManager/pauseWindow/") + w.way).Click();
        Frames(2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << w.way;
        EXPECT_EQ(engine().activeSceneIndex(), w.scene) << w.way;
        if (std::string(w.way) == "btnRestart") {
            EXPECT_FALSE(before);
        }
        // The menu button has left the fight, so every round goes back to the fight scene before
        // the next one begins.
        GameSetting::LoadScene(GameSetting::level_play);
    }
}

TEST_F(ResultAndPauseTest, TheJoystickPairAppliesTheToggleTouched)
{
    Fight();
    UntilTheFightStarts();
    // These references belong to the present scene. After the second Fight below, the toggles are
    // looked up again through Pause().
    engine::Toggle& still = *Pause().tog_static;
    engine::Toggle& moving = *Pause().tog_dynamic;
    engine::Joystick& joystick = *Match().myJoystick;
    // The pair starts on dynamic. Touching the static one first is therefore a real change, where
    // setting a toggle to the state it has would prove nothing.
    ASSERT_TRUE(moving.isOn());
    ASSERT_FALSE(still.isOn());

    // Each touch switches the other off first (its handler runs), then applies the touched one.
    still.SetIsOn(true);
    EXPECT_FALSE(moving.isOn());
    EXPECT_FALSE(GameSetting::isJoystickDynamic);
    EXPECT_EQ(joystick.placement(), engine::JoystickPlacement::Static);
    moving.SetIsOn(true);
    EXPECT_FALSE(still.isOn());
    EXPECT_TRUE(GameSetting::isJoystickDynamic);
    EXPECT_EQ(joystick.placement(), engine::JoystickPlacement::Dynamic);

    // The choice holds into the next fight, whose window shows it.
    still.SetIsOn(true);
    Fight();
    EXPECT_TRUE(Pause().tog_static->isOn());
    EXPECT_FALSE(Pause().tog_dynamic->isOn());
}

TEST_F(ResultAndPauseTest, TheSwitchesFlipSoundAndMusicOncePerPressAfterTheWindowCameBack)
{
    Fight();
    engine::AudioSource& music = *BGMManager::share->audioSource;
    ASSERT_TRUE(music.isPlaying());
    // Deactivated and back: still one listener a widget.
    Pause().gameObject().SetActive(false);
    Pause().gameObject().SetActive(true);
    Pause().OnClick_Open();
    engine::Image& musicIcon = *Pause().btn_music->gameObject().GetComponent<engine::Image>();
    Pause().btn_music->Click();
    EXPECT_FALSE(GameSetting::isMusic);
    EXPECT_FALSE(music.isPlaying());
    // The icon has to change along with the setting and the playback, since it is what shows the
    // player the state.
    EXPECT_EQ(musicIcon.sprite, Pause().sprite_music_off);
    Pause().btn_music->Click();
    EXPECT_TRUE(GameSetting::isMusic);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(musicIcon.sprite, Pause().sprite_music_on);

    engine::Image& soundIcon = *Pause().btn_sound->gameObject().GetComponent<engine::Image>();
    Pause().btn_sound->Click();
    EXPECT_FALSE(GameSetting::isSound);
    EXPECT_EQ(soundIcon.sprite, Pause().sprite_off);
}

TEST_F(ResultAndPauseTest, TheReportGivesThePurseAndEveryStage)
{
    Fight();
    UntilTheFightStarts();
    // 100 of 300 HP is under half and 3 hits are under 20, so one item is met: 3 less 1 gives
    // grade 2.
    Standing(40, 100, 300, 3, 0); // time alone: grade 2
    Match().AddMoney(250);
    ShowResult(GameResult::Win);
    const std::string report = app::BuildReport({1});
    // The 250 added above comes on top of a purse of 100.
    EXPECT_NE(report.find("\"coins\":350"), std::string::npos) << report;
    // The text is compared as written, so the order of the keys counts too. Stage 0 carries its
    // new grade as both score and grade, while stage 1 still has the score 4, not won, and so a
    // null grade.
    EXPECT_NE(report.find("\"stages\":[{\"id\":0,\"unlocked\":true,\"score\":2,\"grade\":2},"
                          "{\"id\":1,\"unlocked\":false,\"score\":4,\"grade\":null},"),
              std::string::npos)
        << report;
}

} // namespace
