// The position shake: back where it started, the same under a seed, within
// its strength, and out of the way of whatever else moves the object.

#include "engine/core/Random.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

using ShakeTest = sftest::TweenTest;

std::vector<glm::vec3> ShakeTrack(GameObject* go, std::uint64_t seed, std::function<void()> perFrame = {})
{
    Random::InitState(seed);
    Tweens::ShakePosition(go->transform(), 0.5f, 0.2f, 10, 90.0f);
    std::vector<glm::vec3> track;
    for (int i = 0; i < 30; ++i) {
        if (perFrame)
            perFrame();
        Engine::Current().Frame(1.0f / 60.0f);
        track.push_back(go->transform().localPosition());
    }
    return track;
}

TEST_F(ShakeTest, ShakesWithinItsStrengthAndEndsWhereItStarted)
{
    const glm::vec3 start(4.25f, 1.5f, -10.0f);
    GameObject* camera = Make("Main Camera", start);
    const std::vector<glm::vec3> track = ShakeTrack(camera, 7);
    float furthest = 0.0f;
    for (const glm::vec3& p : track) {
        EXPECT_EQ(p.z, start.z) << "the shake stays in the picture plane";
        furthest = std::max(furthest, glm::length(glm::vec2(p - start)));
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 0.2f * 1.4143f) << "at most the strength on each axis";
    EXPECT_EQ(track.back(), start);
    Frames(10);
    EXPECT_EQ(camera->transform().localPosition(), start);

    // The same seed shakes the same way; another seed another way.
    EXPECT_EQ(ShakeTrack(camera, 7), track);
    EXPECT_NE(ShakeTrack(camera, 8), track);
}

TEST_F(ShakeTest, KeepsWhatElseMovesTheObjectMeanwhile)
{
    GameObject* camera = Make("Main Camera", {1, 0, -10});
    // A follow step pushing the camera right every frame while it shakes.
    const std::vector<glm::vec3> track = ShakeTrack(camera, 3, [camera] {
        camera->transform().Translate({0.01f, 0, 0}, false);
    });
    EXPECT_NEAR(track.back().x, 1.3f, 1e-4f);
    EXPECT_NEAR(track.back().y, 0.0f, 1e-6f);
}

} // namespace
