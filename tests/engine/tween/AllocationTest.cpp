// Running tweens cost no heap allocation frame after frame.

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/alloc/CountingAllocator.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using AllocationTest = sftest::TweenTest;

// Starts plain tweens and an endless sequence with a callback, lets them settle for a few frames,
// then counts heap allocations over 240 more.
TEST_F(AllocationTest, SteadyFramesDoNotAllocate)
{
    GameObject* stage = Make("stage");
    GameObject* camera = Make("camera");
    auto* bar = Make("bar")->AddComponent<Image>();
    Tweens::Scale(stage->transform(), 1.1f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ShakePosition(camera->transform(), 5.0f, 0.2f, 10, 90.0f);
    // At 60 frames a second this fill and the shake last 300 frames, so both still run after the
    // 245 played here.
    Tweens::Fill(*bar, 0.0f, 5.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(camera->transform(), 3.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([] {})
        .Join(Tweens::LocalMoveY(stage->transform(), 2.0f, 1.0f));
    s.SetLoops(-1, LoopType::Yoyo);
    Frames(5); // every tween has read its start values

    budget::StartCounting();
    ::operator delete(::operator new(16)); // a call, which no compiler leaves out
    // The new and delete pair counts as one, so frees are not counted.
    ASSERT_EQ(budget::StopCounting(), 1) << "the counter sees this program's allocations";
    budget::StartCounting();
    Frames(240);
    EXPECT_EQ(budget::StopCounting(), 0) << budget::CountedStacks();
    // The scale, the shake, the fill and the sequence; the sequence's own two tweens are not
    // counted.
    EXPECT_EQ(system().ActiveCount(), 4);
}

} // namespace
