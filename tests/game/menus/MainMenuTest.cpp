// The main menu: its buttons, the host notifications, the music switch, the
// developer switch.

#include "content/art/InterfaceArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/diagnostics/DebugConsole.h"
#include "game/diagnostics/ErrorDisplay.h"
#include "game/flow/GameSetting.h"
#include "game/menus/BGMManager.h"
#include "game/menus/UISelectManager.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;

// Drives the main menu by taps and reads the results from the active scene, the recorded host
// calls and the quit flag. Each test sets its switches (mode, test run, developer build, host)
// before opening the menu, because the menu acts on them as it comes up.
class MainMenuTest : public sftest::MenuTest
{
protected:
    MainMenuManager& Menu() { return *Object("MainMenuManager").GetComponent<MainMenuManager>(); }
    bool Quit() { return engine::Application::isQuitRequested(); }
};

// Records the mode that the scene's objects see when they are made and woken.
class ModeProbe : public engine::Component
{
public:
    // Static, so the values can be read without finding the probe, and they outlast its scene.
    // This one is written by the scene's build function, before the probe component exists.
    static inline GameMode built = GameMode::SINGLEPLAYER;
    // Written in Awake, so a mode set only after the scene's objects wake would leave the old
    // value here.
    static inline GameMode awoken = GameMode::SINGLEPLAYER;

protected:
    void Awake() override { awoken = GameSetting::gameMode; }
};

TEST_F(MainMenuTest, StartAndVersusSetTheModeBeforeTheirScenesWake)
{
    // Puts tiny probe scenes in place of stage selection and the lobby, so the test sees just the
    // moment at which the mode is set.
    for (const int scene : {GameSetting::level_select, GameSetting::level_lobby})
        SceneManager::Register({scene,
                                "Probe",
                                [] {
                                    ModeProbe::built = GameSetting::gameMode;
                                    engine::GameObject::New("probe")->AddComponent<ModeProbe>();
                                },
                                {}});
    // Starts from the opposite mode, so the first tap has to change it. The versus tap later
    // starts from the SINGLEPLAYER left by the first.
    GameSetting::gameMode = GameMode::MULTIPLAYER;
    Open(GameSetting::level_mianMenu);
    Tap("Canvas/btn_start");
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_select);
    EXPECT_EQ(ModeProbe::built, GameMode::SINGLEPLAYER);
    EXPECT_EQ(ModeProbe::awoken, GameMode::SINGLEPLAYER);

    Open(GameSetting::level_mianMenu);
    Tap("Canvas/btn_pvp");
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_lobby);
    EXPECT_EQ(ModeProbe::built, GameMode::MULTIPLAYER);
    EXPECT_EQ(ModeProbe::awoken, GameMode::MULTIPLAYER);
}

TEST_F(MainMenuTest, TheHostHearsOfStartMoreGamesExitAndAFightChosen)
{
    Open(GameSetting::level_mianMenu);
    // Opening the menu is enough to report "start"; nothing has been tapped yet.
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"start"});
    Tap("Canvas/btn_more");
    Tap("Canvas/btn_exit");
    EXPECT_EQ(HostCalls(), (std::vector<std::string>{"start", "moreGame", "exit"}));
    Frames(3);
    EXPECT_FALSE(Quit()) << "with a host, exit waits for its answer";
    // The host's answer is addressed by object name and method name, so renaming either one breaks
    // the exit.
    engine::HostActivity::PostMessage("MainMenuManager", "OnExitFromJava", "");
    Frames(1);
    EXPECT_TRUE(Quit());

    engine().application().quitRequested = false; // frames stop once the game quits
    // Forgets the menu's calls, so the next check sees only what stage selection reports.
    host->calls.clear();
    Open(GameSetting::level_select);
    Tap("Canvas/btn_fight");
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"levelStart"});
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_loading);
}

TEST_F(MainMenuTest, ATestRunTellsTheHostNothing)
{
    // Must be set before the menu opens, since opening is what sends "start".
    GameSetting::isTest = true;
    Open(GameSetting::level_mianMenu);
    Tap("Canvas/btn_more");
    Open(GameSetting::level_select);
    Tap("Canvas/btn_fight");
    EXPECT_TRUE(HostCalls().empty());
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_loading) << "the buttons work as usual";

    // Nothing would answer an "exit": the game quits at once.
    Open(GameSetting::level_mianMenu);
    Tap("Canvas/btn_exit");
    EXPECT_TRUE(HostCalls().empty());
    EXPECT_TRUE(Quit());
}

TEST_F(MainMenuTest, WithoutAHostExitQuitsAtOnce)
{
    engine::HostActivity::SetBridge(nullptr);
    // The fixture gave the bridge away to HostActivity, so this plain pointer must not be used
    // once the bridge is replaced.
    host = nullptr;
    Open(GameSetting::level_mianMenu);
    Tap("Canvas/btn_exit");
    EXPECT_TRUE(Quit());
}

TEST_F(MainMenuTest, TheDeveloperMenuPlacesTheConsoleOnceAndSkipsTheHost)
{
    engine::Application::SetDeveloperBuild(true);
    Open(GameSetting::level_mianMenu);
    EXPECT_TRUE(Menu().isTest);
    EXPECT_TRUE(MainMenuManager::isConsoleSpawned);
    // Leaves the menu and comes back, giving it a second chance to place a console;
    // isConsoleSpawned is what remembers the first.
    Open(GameSetting::level_select);
    Open(GameSetting::level_mianMenu);
    EXPECT_EQ(engine::FindObjectsOfType<DebugConsole>().size(), 1u) << "kept across scenes, never a second";
    EXPECT_EQ(engine::FindObjectsOfType<ErrorDisplay>().size(), 1u);
    EXPECT_TRUE(HostCalls().empty()) << "no start";

    Tap("Canvas/btn_exit");
    EXPECT_TRUE(HostCalls().empty());
    EXPECT_TRUE(Quit());
}

TEST_F(MainMenuTest, NormalBuildsPlaceNoConsole)
{
    Open(GameSetting::level_mianMenu);
    EXPECT_FALSE(Menu().isTest);
    EXPECT_EQ(engine::FindObjectOfType<DebugConsole>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<ErrorDisplay>(), nullptr);
}

TEST_F(MainMenuTest, TheMusicSwitchFlipsTheSoundAndItsPictureAndTheFightKeepsItOff)
{
    Open(GameSetting::level_mianMenu);
    engine::AudioSource& music = *Menu().audioSource;
    // The icon and the source belong to this menu scene, so both references are good only until
    // the start button leaves it.
    engine::Image& icon = *Menu().btn_music->GetComponent<engine::Image>();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.mute);
    EXPECT_EQ(icon.sprite, content::art::MusicIcon(true));

    Tap("Canvas/btn_music");
    EXPECT_FALSE(GameSetting::isMusic);
    EXPECT_TRUE(music.mute);
    EXPECT_EQ(icon.sprite, content::art::MusicIcon(false));
    Tap("Canvas/btn_music");
    EXPECT_TRUE(GameSetting::isMusic);
    EXPECT_FALSE(music.mute);
    EXPECT_EQ(icon.sprite, content::art::MusicIcon(true));

    // Off, then on to stage selection and into the fight.
    Tap("Canvas/btn_music");
    Tap("Canvas/btn_start");
    Frames(1);
    ASSERT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_select);
    // This is another scene's own source, so the muting must come from GameSetting::isMusic and
    // not from the menu's source.
    EXPECT_TRUE(UISelectManager::share->audioSources->mute);
    StartFight();
    Frames(5);
    BGMManager* bgm = BGMManager::share.Get();
    ASSERT_NE(bgm, nullptr);
    // The fight's player is silent by not playing at all, whereas the two menus mute their
    // sources.
    EXPECT_FALSE(bgm->audioSource->isPlaying());
    // Until music is switched on again (the pause menu's switch).
    GameSetting::isMusic = true;
    // PlayBGM looks at GameSetting::isMusic, so the flag has to be on before the call; with it off
    // the source stays silent.
    bgm->PlayBGM();
    Frames(1);
    EXPECT_TRUE(bgm->audioSource->isPlaying());
}

} // namespace
