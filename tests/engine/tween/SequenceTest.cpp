// Sequences: items at exact times, joins, loops, backwards play, and
// sequences that stop because a callback or a destroyed target says so.

#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using SequenceTest = sftest::TweenTest;

// Plays sequences at 60 frames a second and checks positions, scales and callback frames against
// times worked out by hand. A Mark notes which callback ran and on which frame, so order and
// timing are checked together. The tests build a sequence first, then step frames and look at the
// targets in between; a finished tween must sit exactly on its end value, while values on the way
// get a small tolerance. They cover item placement, chaining by callbacks, reverse play and loops,
// and early stops.
struct Mark
{
    std::string what;
    int frame;
};

TEST_F(SequenceTest, ItemsRunAtTheirTimes)
{
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    std::vector<Mark> marks;
    // Makes a callback that adds its name and the current frame to marks; the name is kept as a
    // pointer, which is fine for string literals.
    auto mark = [&](const char* what) {
        return [&marks, what] { marks.push_back({what, Time::frameCount()}); };
    };

    Sequence s = Tweens::NewSequence();
    // Append starts at the sequence's end, Join starts with the item appended last, and Insert
    // takes its own time without pushing later items back. The callbacks added last for 0.1 and
    // 0.0 still run first, as time decides and not the order of the calls.
    s.Append(Tweens::LocalMoveX(a->transform(), 10.0f, 0.5f).SetEase(Ease::Linear))          // 0 .. 0.5
        .AppendInterval(0.25f)                                                               // .. 0.75
        .AppendCallback(mark("after interval"))                                              // 0.75
        .Insert(0.25f, Tweens::LocalMoveY(a->transform(), 4.0f, 0.5f).SetEase(Ease::Linear)) // 0.25 .. 0.75
        .Append(Tweens::Scale(b->transform(), 3.0f, 0.25f).SetEase(Ease::Linear))            // 0.75 .. 1.0
        .Join(Tweens::LocalMoveX(b->transform(), 2.0f, 0.25f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.1f)) // 0.85 .. 1.1
        .InsertCallback(0.1f, mark("insert"))
        .InsertCallback(0.0f, mark("start"));
    s.OnComplete(mark("complete"));
    // The joined tween ends last: 0.75 + 0.1 of delay + 0.25 = 1.1, past the 1.0 where the scale
    // ends.
    EXPECT_FLOAT_EQ(s.Duration(), 1.1f);

    Frames(15); // 0.25 s
    EXPECT_NEAR(a->transform().localPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(a->transform().localPosition().y, 0.0f, 1e-4f);
    Frames(15); // 0.5 s
    EXPECT_EQ(a->transform().localPosition().x, 10.0f);
    // Halfway through the inserted move: 4 * (0.5 - 0.25) / 0.5 = 2.
    EXPECT_NEAR(a->transform().localPosition().y, 2.0f, 1e-4f);
    Frames(15); // 0.75 s
    EXPECT_EQ(a->transform().localPosition().y, 4.0f);
    EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-4f);
    Frames(6); // 0.85 s
    // 0.1 s into the scale from 1 to 3: 1 + 2 * 0.1 / 0.25 = 1.8.
    EXPECT_NEAR(b->transform().localScale().x, 1.8f, 1e-4f);
    EXPECT_NEAR(b->transform().localPosition().x, 0.0f, 1e-4f) << "the joined tween waits for its own delay";
    Frames(9); // 1.0 s
    EXPECT_EQ(b->transform().localScale().x, 3.0f);
    // The delayed move has run 0.15 of its 0.25 s: 2 * 0.6 = 1.2.
    EXPECT_NEAR(b->transform().localPosition().x, 1.2f, 1e-4f);
    Frames(6);
    EXPECT_EQ(b->transform().localPosition().x, 2.0f);

    // Frame = time * 60: 0.1 s is frame 6, 0.75 s frame 45 and 1.1 s frame 66. The callback at
    // time 0 waits for the first frame instead of firing when it is added.
    const std::vector<std::pair<std::string, int>> expected = {
        {"start", 1}, {"insert", 6}, {"after interval", 45}, {"complete", 66}};
    ASSERT_EQ(marks.size(), expected.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].what, expected[i].first);
        EXPECT_EQ(marks[i].frame, expected[i].second) << marks[i].what;
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, IntroBannerTakesAsLongAsItsParts)
{
    // Slide in, hold a second, slide out, then say so: 1.6 s, as a sequence
    // and as a chain of tweens made in completion callbacks.
    GameObject* fight = Make("fight", {1000, 0, 0});
    GameObject* round = Make("RoundObj", {1000, 0, 0});
    int sequenceDone = -1, chainDone = -1;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(fight->transform(), 0.0f, 0.3f))
        .AppendInterval(1.0f)
        .Append(Tweens::LocalMoveX(fight->transform(), -1000.0f, 0.3f))
        .AppendCallback([&] { sequenceDone = Time::frameCount(); });
    Transform* r = &round->transform();
    Tweens::LocalMoveX(*r, 0.0f, 0.3f).OnComplete([&, r] {
        Tweens::LocalMoveX(*r, -1000.0f, 0.3f).SetDelay(1.0f).OnComplete([&] {
            chainDone = Time::frameCount();
        });
    });
    // 0.5 s in, both have arrived after 0.3 s and are in their one-second hold.
    Frames(30);
    EXPECT_EQ(fight->transform().localPosition().x, 0.0f);
    EXPECT_EQ(round->transform().localPosition().x, 0.0f);
    Frames(70);
    EXPECT_EQ(sequenceDone, 96);
    // 18 + 60 + 18 = 96 frames. The chain matches the sequence only if a tween made in a
    // completion callback loses no frame before it starts.
    EXPECT_EQ(chainDone, 96);
    EXPECT_EQ(fight->transform().localPosition().x, -1000.0f);
    EXPECT_EQ(round->transform().localPosition().x, -1000.0f);
}

TEST_F(SequenceTest, KeptSequencePlaysBackwardsAndLoops)
{
    GameObject* a = Make("a");
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(a->transform(), 1.0f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::LocalMoveX(a->transform(), 3.0f, 0.25f).SetEase(Ease::Linear));
    // Without auto-kill the sequence outlives its end, so it can be played backwards and restarted
    // below.
    s.SetAutoKill(false).Pause();
    s.PlayForward();
    Frames(30);
    EXPECT_EQ(a->transform().localPosition().x, 3.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.IsComplete());

    s.PlayBackwards();
    Frames(9); // 0.35 s
    // Nine frames back from 0.5 s is 0.35 s, 0.1 s into the second move: 1 + 2 * 0.4 = 1.8.
    EXPECT_NEAR(a->transform().localPosition().x, 1.8f, 1e-4f);
    Frames(21);
    EXPECT_EQ(a->transform().localPosition().x, 0.0f) << "the first tween's start wins on the way back";
    EXPECT_EQ(calls, 1) << "callbacks fire going forward only";
    EXPECT_FALSE(s.IsPlaying());

    s.Restart();
    Frames(30);
    EXPECT_EQ(calls, 2);

    // Restarting loops start each cycle from the start; yoyo loops come back.
    GameObject* b = Make("b");
    int loopCalls = 0;
    Sequence looped = Tweens::NewSequence();
    looped.Append(Tweens::LocalMoveX(b->transform(), 2.0f, 0.25f).SetEase(Ease::Linear)).AppendCallback([&] {
        ++loopCalls;
    });
    looped.SetLoops(2, LoopType::Restart);
    Frames(21); // 0.35 s: 0.1 s into the second cycle
    // A cycle is 15 frames, so frame 21 is 6 frames into the second: 2 * 0.1 / 0.25 = 0.8.
    EXPECT_NEAR(b->transform().localPosition().x, 0.8f, 1e-4f);
    Frames(9);
    EXPECT_EQ(loopCalls, 2);
    // After the last cycle the object stays at the end value and does not jump back to the start.
    EXPECT_EQ(b->transform().localPosition().x, 2.0f);

    GameObject* c = Make("c");
    Sequence yoyo = Tweens::NewSequence();
    yoyo.Append(Tweens::LocalMoveX(c->transform(), 2.0f, 0.25f).SetEase(Ease::Linear));
    yoyo.SetLoops(-1, LoopType::Yoyo);
    Frames(21);
    // The second cycle runs backwards: 0.1 s into it, 2 - 0.8 = 1.2. It reaches 0 at frame 30 and
    // 2 again at frame 45.
    EXPECT_NEAR(c->transform().localPosition().x, 1.2f, 1e-4f);
    Frames(9);
    EXPECT_EQ(c->transform().localPosition().x, 0.0f);
    Frames(15);
    EXPECT_EQ(c->transform().localPosition().x, 2.0f);
}

TEST_F(SequenceTest, StopsWhenToldFromInsideOrWhenATargetGoes)
{
    // Captures the log for the whole test: neither a kill, a destroyed target nor a pause on a
    // nested tween may log an error.
    sftest::LogCapture log;
    GameObject* a = Make("a");
    Sequence s = Tweens::NewSequence();
    int after = 0;
    s.Append(Tweens::LocalMoveX(a->transform(), 1.0f, 0.1f))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback([&] { ++after; })
        .Append(Tweens::LocalMoveY(a->transform(), 1.0f, 0.1f));
    Frames(30);
    EXPECT_EQ(after, 0) << "the rest of the frame's items are skipped";
    EXPECT_EQ(a->transform().localPosition().y, 0.0f);
    EXPECT_FALSE(s.IsActive());

    GameObject* banner = Make("banner");
    GameObject* other = Make("other");
    int finished = 0;
    Sequence intro = Tweens::NewSequence();
    intro.Append(Tweens::LocalMoveX(banner->transform(), 1.0f, 0.3f))
        .Append(Tweens::LocalMoveX(other->transform(), 1.0f, 0.3f))
        .AppendCallback([&] { ++finished; });
    Frames(6);
    // Destroyed 0.1 s into its 0.3 s move. The second tween's target is still alive, yet the whole
    // sequence stops and that tween never starts.
    Destroy(banner);
    Frames(60);
    EXPECT_EQ(finished, 0) << "its callbacks may belong to what went";
    EXPECT_EQ(other->transform().localPosition().x, 0.0f);
    EXPECT_FALSE(intro.IsActive());

    // Nested tweens answer only to their sequence; a started sequence takes no more items.
    GameObject* c = Make("c");
    Tween inner = Tweens::LocalMoveX(c->transform(), 1.0f, 0.1f);
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner);
    // Has no effect once the tween is nested: the move still finishes in its 6 frames.
    inner.Pause();
    Frames(6);
    EXPECT_EQ(c->transform().localPosition().x, 1.0f);
    // The finished sequence has removed itself, and the two stopped ones left nothing behind.
    EXPECT_EQ(system().ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

} // namespace
