// Scene changes, immediate and in the background.

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Registers a plain scene and one with background steps, then enters the first, so each test
// starts in scene 0 and asks for a change itself.
class ScenesTest : public sftest::EngineTest
{
protected:
    ScenesTest()
    {
        SceneManager::Register({0, "Menu", [] { GameObject::New("menu"); }, {}});
        SceneManager::Register(
            {1, "Fight", [] { GameObject::New("fight"); },
             [this] {
                 // Two steps of background work; the second waits for the test.
                 return std::vector<PreloadStep>{[] { return true; }, [this] { return released; }};
             }});
        SceneManager::LoadScene(0);
        // Without this the menu scene would still be pending when a test makes its own request.
        engine().ApplyPendingSceneChange();
    }
    // The second preload step reads this through the captured fixture, so a test decides when the
    // background work ends.
    bool released = false;
};

TEST_F(ScenesTest, ImmediateChangeTakesEffectFromTheNextFrame)
{
    SceneManager::LoadScene(1);
    // LoadScene only records the request; the old scene's objects stay until the frame has run.
    EXPECT_NE(GameObject::Find("menu"), nullptr);
    Frames(1);
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    EXPECT_NE(GameObject::Find("fight"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Fight");
}

TEST_F(ScenesTest, UnknownSceneIsReportedAndNothingChanges)
{
    sftest::LogCapture log;
    SceneManager::LoadScene(42);
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    EXPECT_TRUE(log.Contains("build index 42"));
    // The background form reports an unknown scene by returning null, so callers must check before
    // using the operation.
    EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
}

TEST_F(ScenesTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed)
{
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Set before any frame runs, or the scene could activate as soon as its steps finish.
    op->allowSceneActivation = false;
    Frames(1);
    // One of two steps is done, and loading covers the first 0.9 of the scale: 0.9 * 1/2 = 0.45.
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    released = true;
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    // The last tenth comes only with activation.
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
}

TEST_F(ScenesTest, SceneLoadedEventNamesTheScene)
{
    int loaded = -1;
    SceneManager::sceneLoaded().Add([&](int i) { loaded = i; });
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(loaded, 1);
}

} // namespace
