// The loading scene and the scene-change settings.

#include "game/flow/Loading.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace engine;

namespace {

// Drives the loading screen frame by frame and checks its bar, caption, tip and the final switch
// to the target scene. The fixture registers scene 9, whose preload steps read stepsAllowed each
// time they are polled, so a test can hold the load or release it part way. Tests queue a scene
// change, run a frame to make it happen, then read the live Loading component. That component goes
// away with its scene, so it has to be looked up again after frames have run.
class LoadingTest : public sftest::EngineTest
{
protected:
    LoadingTest()
    {
        content::RegisterAll();
        // A target whose background load the test controls: nine steps,
        // each done when the test says.
        SceneManager::Register({9, "Target", [] { GameObject::New("target"); },
                                [this] {
                                    std::vector<PreloadStep> steps;
                                    // Step i is done once i < stepsAllowed: with 5, steps 0 to 4
                                    // finish and 5 to 8 hold the load. The lambdas keep the
                                    // fixture's pointer, not a copy of the count.
                                    for (int i = 0; i < 9; ++i)
                                        steps.push_back([this, i] { return i < stepsAllowed; });
                                    return steps;
                                }});
        SceneManager::LoadScene(GameSetting::level_mianMenu);
        engine().ApplyPendingSceneChange();
    }

    // Null once the loading scene has been left. ProgressText does not check for that, so call it
    // only while a Loading with a progress label exists.
    Loading* CurrentLoading() { return FindObjectOfType<Loading>(); }
    std::string ProgressText() { return CurrentLoading()->progressText->text(); }
    int stepsAllowed = 9;
};

TEST_F(LoadingTest, DefaultsOfAFreshStart)
{
    EXPECT_EQ(GameSetting::gameMode, GameMode::SINGLEPLAYER);
    EXPECT_EQ(GameSetting::playId, 0);
    EXPECT_TRUE(GameSetting::isSound);
    EXPECT_TRUE(GameSetting::isMusic);
    EXPECT_TRUE(GameSetting::isJoystickDynamic);
    EXPECT_FALSE(GameSetting::isTest);
    // The area spans 16 units across (-4 to 12) and 1.4 in height (-2 to -0.6).
    EXPECT_FLOAT_EQ(GameSetting::RoleActiveArea.up, -0.6f);
    EXPECT_FLOAT_EQ(GameSetting::RoleActiveArea.buttom, -2.0f);
    EXPECT_FLOAT_EQ(GameSetting::RoleActiveArea.left, -4.0f);
    EXPECT_FLOAT_EQ(GameSetting::RoleActiveArea.right, 12.0f);
    // The game's five scenes by their build indices (developer scenes may follow).
    for (int index : {GameSetting::level_mianMenu, GameSetting::level_select, GameSetting::level_loading,
                      GameSetting::level_play, GameSetting::level_lobby})
        EXPECT_TRUE(SceneManager::HasScene(index)) << index;
}

TEST_F(LoadingTest, InstantLoadStillRunsTheBarUpOnePercentAFrame)
{
    GameSetting::LoadSceneByLoading(GameSetting::level_play);
    // The target is stored at once, but the active scene changes only when a frame runs.
    EXPECT_EQ(GameSetting::nextLevelIndex, GameSetting::level_play);
    Frames(1);
    ASSERT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_loading);

    int frames = 0;
    std::uint32_t last = 0;
    // The limit of 500 ends the loop if the bar sticks, so the test fails instead of hanging.
    while (SceneManager::activeSceneIndex() == GameSetting::level_loading && frames < 500) {
        Frames(1);
        ++frames;
        if (Loading* l = CurrentLoading()) {
            EXPECT_LE(l->_nowprocess, last + 1) << "the bar never jumps";
            EXPECT_FLOAT_EQ(l->processBar->fillAmount(), static_cast<float>(l->_nowprocess) / 100.0f);
            EXPECT_EQ(ProgressText(), std::to_string(l->_nowprocess) + "/%");
            last = l->_nowprocess;
        }
    }
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_play);
    // On the switching frame CurrentLoading() is null and the loop body is skipped, so last keeps
    // the value of the frame before.
    EXPECT_EQ(last, 99u) << "the frame that shows 100 is the frame that switches";
    // From 0 to 100 at one percent a frame takes 100 frames; the range leaves two more for
    // starting and switching.
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 102);
}

TEST_F(LoadingTest, HalfLoadedShowsAtMostFiftyPercent)
{
    stepsAllowed = 5; // 5 of 9 steps: progress 0.5
    GameSetting::LoadSceneByLoading(9);
    // Four times what 50 percent needs, so a bar still at 50 is held by its target and not by lack
    // of time.
    Frames(200);
    ASSERT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_loading);
    EXPECT_EQ(ProgressText(), "50/%");
    EXPECT_EQ(CurrentLoading()->toProcess, 50u);

    stepsAllowed = 9;
    // Ten frames show the bar moving again; the 70 in total cover the 50 percent left.
    Frames(10);
    EXPECT_GT(CurrentLoading()->_nowprocess, 50u);
    Frames(60);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 9);
}

TEST_F(LoadingTest, WithoutTheOptionalLabelsTheLoadStillCompletes)
{
    SceneManager::Register({8,
                            "BareLoading",
                            [] {
                                auto* tip = GameObject::New("tip")->AddComponent<Text>();
                                GameObject::New("Loading")->AddComponent<Loading>()->text_tip = tip;
                            },
                            {}});
    // Set by hand because LoadSceneByLoading would open the regular loading scene instead of scene
    // 8.
    GameSetting::nextLevelIndex = GameSetting::level_select;
    SceneManager::LoadScene(8);
    Frames(2); // the switch, then the loading scene's first frame
    ASSERT_EQ(SceneManager::activeSceneIndex(), 8);
    EXPECT_EQ(engine().RunningCoroutines(*CurrentLoading()), 1) << "no caption sequence without its label";
    Frames(110);
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_select);
}

TEST_F(LoadingTest, CaptionCyclesOncePerSecond)
{
    GameSetting::LoadSceneByLoading(9);
    // Set before any frame runs, so no step can finish first.
    stepsAllowed = 0; // stay on the loading screen
    Frames(1);
    Text* caption = CurrentLoading()->loadingText.Get();
    ASSERT_NE(caption, nullptr);
    // The caption sequence starts with the loading scene's first-frame set-up,
    // in frame 1, the frame of the scene change (drawn already set up).
    std::map<int, std::string> at;
    // Frame f lies (f - 1) / 60 s after the start: frame 7 is 6/60 = 0.1 s, frame 19 is 0.3 s and
    // frame 37 is 0.6 s.
    at[1] = caption->text();
    for (int f = 2; f <= 80; ++f) {
        Frames(1);
        at[f] = caption->text();
    }
    EXPECT_EQ(at[1], "Loading");
    EXPECT_EQ(at[5], "Loading");     // before 0.1 s
    EXPECT_EQ(at[7], "Loading.");    // 0.1 s
    EXPECT_EQ(at[19], "Loading..");  // 0.3 s
    EXPECT_EQ(at[37], "Loading..."); // 0.6 s
    EXPECT_EQ(at[66], "Loading..."); // still, until 1.1 s
    EXPECT_EQ(at[73], "Loading.");   // 1.1 s: the next cycle
}

TEST_F(LoadingTest, TipIsOneOfTheFileAndEachIsLikely)
{
    std::vector<std::string> tips;
    const auto list = XMLManager::GetXmlNodeList("Tips", "/Infos/Info");
    ASSERT_TRUE(list);
    for (const auto& n : *list)
        tips.push_back(n.Attribute("tip"));
    const std::set<std::string> known(tips.begin(), tips.end());

    // With no step allowed, none of the Loading objects made below can finish and change the scene
    // during the 1300 frames.
    GameSetting::nextLevelIndex = 9;
    stepsAllowed = 0;
    // A fixed seed repeats the same draws, so the tolerance below cannot fail by chance.
    Random::InitState(5);
    std::map<std::string, int> seen;
    const int runs = 1300;
    for (int i = 0; i < runs; ++i) {
        GameObject* go = GameObject::New("Loading");
        auto* tip = go->AddComponent<Text>();
        go->AddComponent<Loading>()->text_tip = tip;
        Frames(1);
        seen[tip->text()]++;
        Destroy(go);
    }
    // Counts by text, so two entries with the same words in the file would merge and fail this.
    EXPECT_EQ(seen.size(), tips.size());
    for (const auto& [text, count] : seen) {
        EXPECT_TRUE(known.count(text)) << text;
        EXPECT_NEAR(count, runs / static_cast<int>(tips.size()), 45) << text;
    }
}

TEST_F(LoadingTest, NoTipsShowsNoTipAndStillLoads)
{
    // Has to replace the tips before the loading scene's first frame, which reads them.
    Resources::RegisterText("XML/Tips", "<Infos/>");
    GameSetting::LoadSceneByLoading(GameSetting::level_select);
    Frames(5);
    EXPECT_EQ(CurrentLoading()->text_tip->text(), "");
    Frames(110);
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_select);
}

} // namespace
