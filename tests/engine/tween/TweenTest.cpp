// Single tweens: timing, easing, direction, loops, keeping and replaying,
// time scale, targets that go away, callbacks that kill their own tween.

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using TweenTest = sftest::TweenTest;

// Drives tweens through a simulated clock and checks where their targets are after an exact number
// of frames. A test makes objects, builds tweens on them through the Tweens factories, steps the
// engine with Frames at 60 frames a second, then compares positions, colours, handle state and
// callback counts. Durations thus turn into frame counts: 0.1 s is 6 frames, 0.3 s is 18, 1 s is
// 60. Callbacks mostly count into locals captured by reference, so they may run just while the
// test body does. Changing a duration means changing the frame counts that follow it.
float X(const GameObject* go)
{
    return go->transform().localPosition().x;
}

TEST_F(TweenTest, ReachesItsEndAfterItsDurationWithTheDefaultEase)
{
    GameObject* go = Make("banner", {1000, 5, 0});
    int completed = 0;
    // Out-quad gives 1 - (1 - t)², so at t = 0.5 it has covered 0.75 of the way from 1000 to 0,
    // which leaves 250.
    Tween t = Tweens::LocalMoveX(go->transform(), 0.0f, 1.0f).OnComplete([&] { ++completed; });

    Frames(30); // half-way: out-quad has covered three quarters
    EXPECT_NEAR(X(go), 250.0f, 1e-2f);
    EXPECT_EQ(go->transform().localPosition().y, 5.0f) << "one axis alone";
    EXPECT_TRUE(t.IsPlaying());
    // Frame 59 must still be short of the end and frame 60 must reach it, which pins completion to
    // one exact frame.
    Frames(29);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(X(go), 0.0f) << "lands exactly";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive()) << "killed once finished unless told otherwise";
    // The handle outlives its tween. A command through it after the auto-kill has no effect, so X
    // is still 0 half a second later.
    t.PlayBackwards();
    Frames(30);
    EXPECT_EQ(X(go), 0.0f);
}

TEST_F(TweenTest, TweensMadeOrPlayedDuringAFrameMoveFromTheNext)
{
    // Made in an Update hook at frame 1 (game time 1/60 s), a 0.1 s tween
    // ends when the clock reaches 1/60 + 0.1 s: at frame 7.
    class Spawner : public Component
    {
    public:
        Tween made;
        Tween kept;
        int madeDone = 0;
        int keptDone = 0;

    protected:
        void Update() override
        {
            // The tween is made inside the frame's own update, so frame 1 must not count towards
            // its duration. Frames 2 to 7 are the six that make up 0.1 s.
            if (Time::frameCount() == 1) {
                made = Tweens::LocalMoveX(transform(), 1.0f, 0.1f).OnComplete([this] {
                    madeDone = Time::frameCount();
                });
                kept = Tweens::LocalMoveY(transform(), 1.0f, 0.1f)
                           .SetAutoKill(false)
                           .OnComplete([this] { keptDone = Time::frameCount(); })
                           .Pause();
            }
            // Playing from inside an update follows the same rule: played in frame 10, it moves in
            // frames 11 to 16 and completes in the last of them.
            if (Time::frameCount() == 10)
                kept.PlayForward();
        }
    };
    auto* s = Make("spawner")->AddComponent<Spawner>();
    Frames(20);
    EXPECT_EQ(s->madeDone, 7);
    EXPECT_EQ(s->keptDone, 16);
}

TEST_F(TweenTest, EasesDelaysAndRelativeEnds)
{
    struct Case
    {
        Ease ease;
        float atHalf; // of a tween from 0 to 1
    };
    // The expected halves follow from the formulas: in-quad 0.5² = 0.25, out-quad 1 - 0.5² = 0.75,
    // out-cubic 1 - 0.5³ = 0.875. The two ends are compared exactly, because a finished tween has
    // to land on its end value without rounding error.
    for (const Case& c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                          Case{Ease::InOutSine, 0.5f}, Case{Ease::OutCubic, 0.875f}}) {
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f) << "back overshoots";

    GameObject* go = Make("a", {2, 0, 0});
    // The end is an offset from the start, and the start is taken when the delay is over. The
    // object has been moved to x = 4 by then, so the tween runs from 4 to 7; a start taken here,
    // at x = 2, would end at 5.
    Tweens::LocalMove(go->transform(), {3, 1, 0}, 0.5f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
    go->transform().SetLocalPosition({4, 0, 0}); // the start is read when it first moves
    Frames(29);
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(4, 0, 0)) << "still in its delay";
    // The 30th frame uses up the 0.5 s delay. Fifteen more are half of the linear move, 4 + 1.5 =
    // 5.5, and the last fifteen finish it.
    Frames(1);
    Frames(15);
    EXPECT_NEAR(X(go), 5.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(7, 1, 0));
}

TEST_F(TweenTest, KeptAfterFinishingItPlaysBackwardsAndAgain)
{
    GameObject* menu = Make("mainObj", {0, 1000, 0});
    int completed = 0, rewound = 0;
    // Auto-kill is off, so the one handle can be played in both directions through the whole test.
    // The counters run on from step to step, and each expected count includes what came before.
    Tween show = Tweens::LocalMoveY(menu->transform(), 0.0f, 0.3f)
                     .SetEase(Ease::Linear)
                     .SetAutoKill(false)
                     .OnComplete([&] { ++completed; })
                     .OnRewind([&] { ++rewound; })
                     .Pause();
    Frames(30);
    EXPECT_EQ(menu->transform().localPosition().y, 1000.0f) << "built paused";
    EXPECT_FALSE(show.IsPlaying());

    show.PlayForward();
    Frames(18);
    EXPECT_EQ(menu->transform().localPosition().y, 0.0f);
    EXPECT_TRUE(show.IsComplete());
    EXPECT_TRUE(show.IsActive());
    // This must not fire the completion callback a second time. The count of 2 further down would
    // be 3 if it did.
    show.PlayForward(); // already at its end
    Frames(5);
    EXPECT_FALSE(show.IsPlaying());

    show.PlayBackwards();
    Frames(9);
    EXPECT_NEAR(menu->transform().localPosition().y, 500.0f, 1e-2f);
    EXPECT_FALSE(show.IsComplete());
    Frames(9);
    EXPECT_EQ(menu->transform().localPosition().y, 1000.0f);
    EXPECT_EQ(rewound, 1);
    EXPECT_FALSE(show.IsPlaying());

    // Turning round half-way goes back the way it came.
    show.PlayForward();
    Frames(9);
    // Nine frames forward and three back leave the tween six frames from its start, a third of the
    // way: 1000 - 333.3 = 666.7. Six more bring it back to the start, which counts as the second
    // rewind.
    show.PlayBackwards();
    Frames(3);
    EXPECT_NEAR(menu->transform().localPosition().y, 1000.0f - 1000.0f * 6.0f / 18.0f, 1e-1f);
    Frames(6);
    EXPECT_EQ(rewound, 2);

    // Restart shows the start at once and plays the whole way again.
    show.PlayForward();
    Frames(18);
    EXPECT_EQ(completed, 2);
    // Restart writes the start value straight away, before a frame has passed. The 18 frames after
    // it are therefore a full run, with a completion of its own.
    show.Restart();
    EXPECT_EQ(menu->transform().localPosition().y, 1000.0f);
    Frames(18);
    EXPECT_EQ(menu->transform().localPosition().y, 0.0f);
    EXPECT_EQ(completed, 3);

    // Goto takes seconds along the tween, not a fraction: 0.15 of 0.3 s is half-way, 500. Like
    // Rewind and Complete below, it writes the value at once, without waiting for a frame.
    show.Goto(0.15f);
    EXPECT_NEAR(menu->transform().localPosition().y, 500.0f, 1e-2f);
    EXPECT_FALSE(show.IsPlaying());
    show.Rewind();
    EXPECT_EQ(menu->transform().localPosition().y, 1000.0f);
    EXPECT_FALSE(show.IsPlaying());
    show.Complete();
    EXPECT_EQ(menu->transform().localPosition().y, 0.0f);
    // Complete fires the callback just as playing to the end does, taking the count from 3 to 4.
    EXPECT_EQ(completed, 4);
}

TEST_F(TweenTest, EndlessYoyoGoesBackAndForth)
{
    GameObject* stage = Make("stage");
    int steps = 0;
    Tween pulse = Tweens::Scale(stage->transform(), 2.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .Pause();
    pulse.Play();
    // A cycle lasts 30 frames and is sampled every 15, so the values show the middle and the end
    // of each: up to 2, down to 1, up to 2 again. Ninety frames make three steps.
    const float expected[] = {1.5f, 2.0f, 1.5f, 1.0f, 1.5f, 2.0f};
    for (float e : expected) {
        Frames(15);
        EXPECT_NEAR(stage->transform().localScale().x, e, 1e-4f);
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(pulse.CompletedLoops(), 3);
    EXPECT_TRUE(pulse.IsPlaying());
    pulse.Complete(); // no end to go to
    EXPECT_TRUE(pulse.IsPlaying());

    pulse.Pause();
    // The tween was paused at scale 2. Putting the scale to 1 by hand makes a stray write visible,
    // since the tween would overwrite it.
    stage->transform().SetLocalScale(glm::vec3(1.0f));
    Frames(30);
    EXPECT_EQ(stage->transform().localScale(), glm::vec3(1.0f)) << "a paused tween writes nothing";

    // Three restarting loops end at the end value, after three cycles.
    GameObject* b = Make("b");
    int completed = 0;
    // A cycle is 15 frames. After 20 the object is a third of the way through the second cycle,
    // having jumped back to 0, and after 45 all three are done. OnComplete fires once for the
    // whole tween, not once a loop.
    Tweens::LocalMoveX(b->transform(), 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
        ++completed;
    });
    Frames(20); // 1 1/3 cycles
    EXPECT_NEAR(X(b), 1.0f / 3.0f, 1e-4f);
    Frames(25);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(X(b), 1.0f);
}

TEST_F(TweenTest, GameTimeByDefaultAndRealTimeOnRequest)
{
    GameObject* window = Make("pauseWindow", {0, 800, 0});
    GameObject* bar = Make("bar");
    Tweens::LocalMoveX(bar->transform(), 10.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(X(bar), 5.0f, 1e-4f);

    Time::SetTimeScale(0);
    // This one runs on real time, so it finishes within the 120 frames although the game clock
    // stands still.
    Tween open = Tweens::LocalMoveY(window->transform(), 0.0f, 0.3f).SetIgnoreTimeScale();
    Tween delayed = Tweens::LocalMoveY(bar->transform(), 3.0f, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
    Frames(120);
    EXPECT_NEAR(X(bar), 5.0f, 1e-4f) << "time scale 0 freezes game-time tweens";
    EXPECT_EQ(bar->transform().localPosition().y, 0.0f) << "and their delays";
    EXPECT_EQ(window->transform().localPosition().y, 0.0f) << "the pause window still comes in";
    EXPECT_TRUE(delayed.IsPlaying());

    Time::SetTimeScale(0.5f);
    // The bar had 0.25 s left and just reaches 10. The delayed tween spends 0.1 s on its delay and
    // 0.15 s of its 0.2 s moving, which is three quarters of 3.
    Frames(30); // 0.25 s of game time
    EXPECT_EQ(X(bar), 10.0f);
    EXPECT_NEAR(bar->transform().localPosition().y, 3.0f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetsStopQuietly)
{
    sftest::LogCapture log;
    GameObject* go = Make("tip");
    auto* image = GameObject::New("hp_bar")->AddComponent<Image>();
    int calls = 0;
    Tween move = Tweens::LocalMoveY(go->transform(), 1.0f, 1.0f)
                     .OnComplete([&] { ++calls; })
                     .OnKill([&] { ++calls; })
                     .OnUpdate([&] { ++calls; });
    Tween fill = Tweens::Fill(*image, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    // Finished after 6 frames but kept, so it is still alive when its target is destroyed and has
    // to be let go then.
    Tween kept = Tweens::Scale(go->transform(), 3.0f, 0.1f).SetAutoKill(false);
    Frames(10);
    // The update callback has been counting every frame, so the checks are made against this
    // snapshot rather than zero.
    const int before = calls;

    Destroy(go);
    Destroy(image); // the component alone; its object stays
    Frames(1);      // they go at the end of this frame
    Frames(120);
    // The single extra call is the update. Neither OnComplete nor OnKill runs when a target
    // disappears.
    EXPECT_EQ(calls, before + 1) << "one last update in the frame they were destroyed, then silence";
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    // Commands to a tween whose target is gone touch nothing (ASan watches).
    kept.Restart();
    kept.Complete();
    kept.Goto(0.05f);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(system().ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(TweenTest, TweensWithNothingToTieThemEndWithTheirScene)
{
    StartScene(5, [] { GameObject::New("root"); });
    float value = 0;
    int calls = 0;
    // Reached through two functions, the value gives the tween system no object to watch, so the
    // tween's life is bound to the scene it was made in. The sequence below, an interval and a
    // callback, is in the same position.
    Tween loose = Tweens::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Sequence later = Tweens::NewSequence();
    later.AppendInterval(0.5f).AppendCallback([&] { ++calls; });
    GameObject* keeper = Make("keeper");
    DontDestroyOnLoad(keeper);
    Tween kept = Tweens::LocalMoveX(keeper->transform(), 1.0f, 1.0f);
    Frames(6);

    StartScene(6, [] { GameObject::New("other"); });
    // Sixty frames would be long enough for both the 1 s float and the 0.5 s callback, so their
    // silence shows that the scene change ended them.
    Frames(60);
    EXPECT_FALSE(loose.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(calls, 0);
    // Auto-kill is on for this tween, so IsComplete goes on answering true after the finished
    // tween has been let go.
    EXPECT_TRUE(kept.IsComplete()) << "a tween on an object that stays carries on";
    EXPECT_EQ(X(keeper), 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirOwnTween)
{
    GameObject* go = Make("a");
    Tween t;
    int updates = 0, killed = 0;
    t = Tweens::LocalMoveX(go->transform(), 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                // The sixth update stands at 6/60 of the way. X stays at 0.1 because the value is
                // written before the callback runs, and nothing is written after the kill.
                if (++updates == 6)
                    t.Kill();
            })
            .OnKill([&] { ++killed; });
    Frames(60);
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(killed, 1);
    EXPECT_NEAR(X(go), 0.1f, 1e-4f);

    // Killed from its completion callback, with auto-kill off.
    GameObject* b = Make("b");
    Tween once;
    int completed = 0;
    once = Tweens::LocalMoveX(b->transform(), 1.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
        ++completed;
        once.Kill();
    });
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(once.IsActive());

    // Restarted from its completion callback: plays three times, then lets go.
    GameObject* c = Make("c");
    Tween again;
    int runs = 0;
    // Restarting inside the callback has to win over the auto-kill that would follow completion.
    // On the third run the callback leaves the tween alone, and it is killed as usual.
    again = Tweens::LocalMoveX(c->transform(), 1.0f, 0.1f).OnComplete([&] {
        if (++runs < 3)
            again.Restart();
    });
    Frames(60);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, FadesFillsAndColoursOfInterfaceAndAnythingElse)
{
    GameObject* hud = Make("hud");
    auto* blood = hud->AddComponent<Image>();
    auto* label = GameObject::New("count")->AddComponent<Text>();
    // A colour other than white, so that a fade touching red, green or blue would show.
    label->SetColor({1, 0.5f, 0, 1});
    blood->SetFillAmount(0.2f);
    Tweens::Fade(*blood, 0.2f, 0.2f);
    Tweens::Fade(*label, 0.0f, 0.2f);
    // Runs beside the fade on the same image. The two write different properties, opacity and
    // fill, so neither disturbs the other.
    Tweens::Fill(*blood, 0.7f, 0.5f);

    // A colour reached only through functions: a sprite renderer, say.
    glm::vec4 sprite{1, 1, 1, 1};
    Tweens::ToAlpha([&] { return sprite; }, [&](const glm::vec4& c) { sprite = c; }, 0.5f, 0.2f);
    glm::vec4 tint{1, 1, 1, 1};
    Tweens::ToColor([&] { return tint; }, [&](const glm::vec4& c) { tint = c; }, {0.5f, 0.5f, 0.5f, 1}, 0.2f);
    Frames(30);
    EXPECT_EQ(blood->color(), glm::vec4(1, 1, 1, 0.2f));
    EXPECT_EQ(label->color(), glm::vec4(1, 0.5f, 0, 0)) << "only the opacity changes";
    EXPECT_EQ(blood->fillAmount(), 0.7f);
    EXPECT_EQ(sprite, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(tint, glm::vec4(0.5f, 0.5f, 0.5f, 1));

    // Two fills on one bar: the later one decides where it ends.
    Tweens::Fill(*blood, 0.1f, 0.5f);
    Frames(10);
    // The first fill has 20 frames to go and this one takes 30, so it is still writing after the
    // other has ended and its 0.4 stays.
    Tweens::Fill(*blood, 0.4f, 0.5f);
    Frames(60);
    EXPECT_EQ(blood->fillAmount(), 0.4f);
}

} // namespace
