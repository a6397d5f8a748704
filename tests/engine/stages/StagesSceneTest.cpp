// The developer view of the stages: it shows the picture on two pieces as the
// fight does, tours the camera over the fight's range and changes the light.

#include "content/Content.h"
#include "content/art/FightArt.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Loads the stages scene into a test engine and watches it frame by frame. The fixture brings the
// scene up and runs one frame, so the test starts with live objects; Piece then fetches a
// background renderer by its path, which must exist because the found object is used unchecked.
// The test compares the two pieces with the art constants, then follows the main camera and
// gathers the extremes of its position and zoom.
class StagesSceneTest : public sftest::EngineTest
{
protected:
    StagesSceneTest()
    {
        // The scenes are registered before one is loaded by index, and the pending change is
        // applied before the first frame runs.
        content::RegisterScenes();
        SceneManager::LoadScene(content::kStagesSceneIndex);
        engine().ApplyPendingSceneChange();
        Frames(1);
    }
    SpriteRenderer* Piece(const char* path) { return GameObject::Find(path)->GetComponent<SpriteRenderer>(); }
};

TEST_F(StagesSceneTest, ShowsThePictureOnTwoPiecesAndToursTheFightCamera)
{
    EXPECT_EQ(SceneManager::activeSceneName(), "Stages");
    SpriteRenderer* left = Piece("MapManager/bg0");
    SpriteRenderer* right = Piece("MapManager/bg1");
    ASSERT_TRUE(left && right);
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 p = (i == 0 ? left : right)->gameObject().transform().position();
        EXPECT_FLOAT_EQ(p.x, content::art::kStagePieceX[i]);
        EXPECT_FLOAT_EQ(p.y, content::art::kStagePictureCentreY);
    }
    // The pieces touch: one picture-width apart.
    EXPECT_FLOAT_EQ(content::art::kStagePieceX[1] - content::art::kStagePieceX[0],
                    content::art::kStagePictureWidth);

    bool sawNear = false;
    bool sawFar = false;
    // Both start outside the expected 0 to 8.54, so the first frame replaces them.
    float minX = 100.0f;
    float maxX = -100.0f;
    for (int stage = 0; stage < 3; ++stage) {
        // Checked before this turn's 240 frames, so the light has to change within the turn
        // before. Comparing pointers works because a picture stays the same object while the
        // pieces hold it.
        EXPECT_EQ(left->sprite.get(), content::art::StagePicture(stage).get()) << "stage " << stage;
        EXPECT_EQ(right->sprite.get(), left->sprite.get());
        for (int f = 0; f < 240; ++f) {
            Frames(1);
            const Camera* cam = Camera::main();
            ASSERT_TRUE(cam);
            const float x = cam->gameObject().transform().position().x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            EXPECT_GE(cam->orthographicSize, 1.9f - 1e-4f);
            EXPECT_LE(cam->orthographicSize, 3.6f + 1e-4f);
            sawFar = sawFar || cam->orthographicSize > 3.59f;
        }
    }
    // Three more shots, seen close.
    for (int f = 0; f < 180; ++f) {
        Frames(1);
        // Only these last 180 frames count towards the close view; the position range comes from
        // the 720 before.
        sawNear = sawNear || Camera::main()->orthographicSize < 1.91f;
    }
    EXPECT_TRUE(sawFar);
    EXPECT_TRUE(sawNear);
    EXPECT_GE(minX, 0.0f);
    EXPECT_LE(maxX, 8.54f + 1e-4f);
    EXPECT_GT(maxX - minX, 8.0f) << "the tour covers the fight camera's whole range";
}

} // namespace
