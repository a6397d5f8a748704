// The Animator at run time: transitions (exit times, any state, triggers,
// integer chains), the re-read rule, events (passes, long frames, arguments,
// leaving a state), curves (child switching, transforms, forwarded
// properties, putting back) and game time.
//
// Frames are 1/8 s, so clip times land exactly on the keys and events.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Except for the one that loads by resource path, the tests write a small controller as text, step
// the engine by fixed frames and compare state, time, events and curve results with values worked
// out by hand. Make parses the text and puts a Receiver and an Animator on one object, so it comes
// before Child and before the first step. In each frame the transitions are judged on the time the
// previous frame showed; a state entered in a frame shows time 0, and one that stays moves on by
// the frame's length. So N steps from a fresh controller show (N - 1) / 8 s at speed 1.
constexpr float kDt = 0.125f;

// Records the named methods animation events call, with their arguments.
class Receiver : public Component
{
public:
    // Clips call these methods by the text given here, so the name in a clip's event line has to
    // match its string.
    Receiver()
    {
        Expose("Mark", &Receiver::Mark);
        Expose("Count", &Receiver::Count);
        Expose("Scale", &Receiver::Scale);
        Expose("Say", &Receiver::Say);
        Expose("ResetAttck", &Receiver::ResetAttck);
        Expose("SwitchOff", &Receiver::SwitchOff);
    }
    // Stamps the call with the frame number, so one list shows order, repeats and the exact frame.
    // The first stepped frame is 1, as in "start@1".
    void Mark(const std::string& what) { calls.push_back(what + "@" + std::to_string(Time::frameCount())); }
    // Adds up instead of storing, so an event fired twice or skipped changes the total.
    void Count(int n) { counted += n; }
    void Scale(float f) { scaled = f; }
    void Say(const std::string& s) { said = s; }
    // Needs an Animator on the same object, which Make provides; the parameter "atk" has to exist
    // in the controller that fires it.
    void ResetAttck() { GetComponent<Animator>()->SetInteger("atk", 0); }
    void SwitchOff() { gameObject().SetActive(false); }

    std::vector<std::string> calls;
    int counted = 0;
    float scaled = 0;
    std::string said;
};

// Takes a forwarded property, as a sprite renderer takes its frame.
class FrameSink : public Component
{
public:
    // The return value says whether the property was taken. False for other names matters: a
    // property no component takes is reported as a warning, as the test of missing children
    // checks.
    bool SetAnimatedProperty(std::string_view property, float value) override
    {
        if (property != "frame")
            return false;
        frame = value;
        return true;
    }
    // No clip here writes -1, so a curve that never reached the sink cannot pass for frame 0.
    float frame = -1;
};

class AnimatorTest : public sftest::EngineTest
{
protected:
    AnimatorTest() { engine().AddSystem<AnimationSystem>(); }

    // A text that does not parse fails the test with the parser's message but does not stop it.
    // The default state is current as soon as the controller is set. A second call would point
    // m_object and m_receiver at the new object, and Child and the checks would follow it.
    Animator* Make(const std::string& text)
    {
        std::string error;
        auto c = AnimatorController::Parse(text, "test", &error);
        EXPECT_TRUE(c) << error;
        m_object = GameObject::New("fighter");
        m_receiver = m_object->AddComponent<Receiver>();
        Animator* a = m_object->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    // Hangs the child directly under the object Make built, so m_object must be set. The name is
    // the path segment a curve uses; children added after the controller is set, but before the
    // first step, are still found.
    GameObject* Child(const std::string& name, bool active = true)
    {
        GameObject* c = GameObject::New(name, &m_object->transform());
        c->SetActive(active);
        return c;
    }
    void Step(int n = 1) { Frames(n, kDt); }

    // Null until Make has run; the fixture only points at the object and its receiver and does not
    // delete them.
    GameObject* m_object = nullptr;
    Receiver* m_receiver = nullptr;
};

// ---------------------------------------------------------------- transitions

TEST_F(AnimatorTest, ExitTimeWaitsForTheStatesNormalisedTime)
{
    // Exit times count clip lengths, not seconds: 0.5 of the one-second clip is 0.5 s, while 2 of
    // the half-second loop is 1 s, or eight frames.
    Animator* a = Make("controller T\n"
                       "param bool go\n"
                       "clip one 1\nend\n"
                       "clip loop 0.5 loop\nend\n"
                       "state a clip one\n"
                       "state b clip loop\n"
                       "state c clip one\n"
                       "from a to b exit 0.5\n"
                       "from b to c when go == true exit 2\n");
    EXPECT_EQ(a->currentStateName(), "a") << "the default state is there before the first frame";
    Step(5); // the first frame shows time 0, four more reach 0.5
    EXPECT_EQ(a->currentStateName(), "a");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    // The time reached 0.5 in the frame before, and that frame still showed "a". Only now is the
    // exit time seen as met, and the new state starts at 0.
    Step(1);
    EXPECT_EQ(a->currentStateName(), "b");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);

    // The condition holds early, but the exit time is two passes of the loop.
    a->SetBool("go", true);
    // One frame is a quarter of the 0.5 s loop, so seven frames give 7 * 0.25 = 1.75, just short
    // of the exit time.
    Step(7);
    EXPECT_EQ(a->currentStateName(), "b");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.75f) << "the integer part counts completed passes";
    Step(1);
    EXPECT_EQ(a->currentStateName(), "b");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 2.0f);
    Step(1);
    EXPECT_EQ(a->currentStateName(), "c");

    // A clip that does not loop keeps counting past its end.
    Step(12);
    // The step before entered "c" at 0, so twelve frames of 0.125 s on a one-second clip give 1.5.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.5f);
}

TEST_F(AnimatorTest, AnyStateTriggersRestartButConditionsDoNot)
{
    // Four any-state transitions cover the restart rules: a bare trigger restarts its own state, a
    // bare condition does not, and "reenter" and "noreenter" override those defaults. The clip
    // lasts 2 s, so a frame adds 0.0625 of normalised time.
    Animator* a = Make("controller T\n"
                       "param trigger damage\n"
                       "param float jump\n"
                       "param bool spin\n"
                       "param trigger tap\n"
                       "clip c 2\nend\n"
                       "state idle clip c\n"
                       "state damage clip c\n"
                       "state jump clip c\n"
                       "state spin clip c\n"
                       "state tapped clip c\n"
                       "from any to damage when damage\n"
                       "from any to jump when jump > 0.1\n"
                       "from any to spin when spin == true reenter\n"
                       "from any to tapped when tap noreenter\n"
                       "from idle to tapped when jump > 0.1\n"); // never reached: any state comes first
    Step(1);
    a->SetTrigger("damage");
    Step(1);
    EXPECT_EQ(a->currentStateName(), "damage");
    Step(4);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    a->SetTrigger("damage"); // a second hit restarts the reaction, once
    Step(1);
    EXPECT_EQ(a->currentStateName(), "damage");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    // If the trigger outlived the restart, the state would begin again in each frame and the time
    // would stay 0 instead of 2 * 0.0625 = 0.125.
    Step(2);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f);

    a->SetFloat("jump", 0.6f);
    Step(1);
    EXPECT_EQ(a->currentStateName(), "jump");
    Step(4);
    EXPECT_EQ(a->currentStateName(), "jump");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f) << "a float condition does not restart the state";
    a->SetFloat("jump", 1.0f);
    // The condition still holds with its new value, and the time simply goes on to 5 * 0.0625 =
    // 0.3125.
    Step(1);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.3125f);

    // Said outright: this one restarts every frame its bool holds...
    a->SetFloat("jump", 0);
    // The jump value is cleared first, because its transition is also open from any state and is
    // listed before this one; above 0.1 it would compete for the same frame.
    a->SetBool("spin", true);
    Step(3);
    EXPECT_EQ(a->currentStateName(), "spin");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    a->SetBool("spin", false);
    // ... and this trigger does not restart its state, and so is not used up.
    a->SetTrigger("tap");
    Step(2);
    EXPECT_EQ(a->currentStateName(), "tapped");
    EXPECT_FALSE(a->GetBool("tap"));
    a->SetTrigger("tap");
    // One frame since entry plus these two gives 3 * 0.0625 = 0.1875, so the state was not entered
    // again. A trigger is cleared only by a transition that is taken, hence it is still set below.
    Step(2);
    EXPECT_EQ(a->currentStateName(), "tapped");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.1875f);
    EXPECT_TRUE(a->GetBool("tap"));
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThem)
{
    // Only "lying" has a transition on getUp and only "idle" has one on lie, so each trigger can
    // be set in a state that has no use for it.
    Animator* a = Make("controller T\n"
                       "param trigger getUp\n"
                       "param trigger lie\n"
                       "clip c 1\nend\n"
                       "state idle clip c\n"
                       "state lying clip c\n"
                       "state standing clip c\n"
                       "from idle to lying when lie\n"
                       "from lying to standing when getUp\n"
                       "from standing to idle exit 0.25\n");
    Step(1);
    a->SetTrigger("getUp"); // nothing in idle uses it
    Step(3);
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_TRUE(a->GetBool("getUp"));

    a->SetTrigger("lie");
    Step(1);
    EXPECT_EQ(a->currentStateName(), "lying");
    EXPECT_FALSE(a->GetBool("lie")) << "used up by the transition";
    // One transition is taken per frame: "lying" was shown for a frame although getUp had been set
    // since before it was entered.
    Step(1);
    EXPECT_EQ(a->currentStateName(), "standing") << "the waiting trigger is taken at the first chance";
    EXPECT_FALSE(a->GetBool("getUp"));

    // "standing" was entered at 0; two frames bring it to 0.25, the third goes to idle, and the
    // fourth would show any trigger left over.
    Step(4); // back to idle; nothing is pending
    EXPECT_EQ(a->currentStateName(), "idle");
    a->SetTrigger("lie");
    // The reset comes before the next frame judges the transitions, so the request leaves no
    // trace.
    a->ResetTrigger("lie");
    Step(3);
    EXPECT_EQ(a->currentStateName(), "idle");
}

// The hero's chain: a press asks for the next step of the one that plays.
TEST_F(AnimatorTest, AttackChainMovesOnOnlyWhenTheIntegerChanges)
{
    // The reset event sits at the very end of the 0.5 s clip, so it runs in the last frame the
    // attack is shown, before the exit to idle. With atk still 1 on arrival, idle would start atk1
    // again at once.
    Animator* a = Make("controller T\n"
                       "param int atk\n"
                       "clip stand 1 loop\nend\n"
                       "clip hit 0.5\n  event 0.5 ResetAttck\nend\n"
                       "state idle tag idle clip stand\n"
                       "state atk1 tag atk clip hit\n"
                       "state atk2 tag atk clip hit\n"
                       "state atk3 tag atk clip hit\n"
                       "state atk4 tag atk clip hit\n"
                       "from idle to atk1 when atk == 1\n"
                       "from atk1 to atk2 when atk == 2\n"
                       "from atk2 to atk3 when atk == 3\n"
                       "from atk3 to atk4 when atk == 4\n"
                       "from atk1 to idle exit 1\n"
                       "from atk2 to idle exit 1\n"
                       "from atk3 to idle exit 1\n"
                       "from atk4 to idle exit 1\n");
    // The next value depends on the state now showing: atk1 asks for 2, atk2 for 3, atk3 for 4,
    // and idle or atk4 for 1.
    const auto press = [a] {
        const std::string& s = a->currentStateName();
        a->SetInteger("atk", s == "atk1" ? 2 : s == "atk2" ? 3 : s == "atk3" ? 4 : 1);
    };
    Step(1);

    // One press: the first attack plays to its end and the clip's reset ends the chain.
    press();
    // A press changes only the parameter; the state moves when the next frame is evaluated.
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_EQ(a->GetInteger("atk"), 1);
    Step(1);
    EXPECT_TRUE(a->IsName("atk1"));
    EXPECT_TRUE(a->IsTag("atk"));
    Step(4);
    EXPECT_TRUE(a->IsName("atk1")) << "an unchanged integer does not move the chain on";
    EXPECT_EQ(a->GetInteger("atk"), 0) << "ResetAttck at the end of the clip";
    Step(1);
    EXPECT_TRUE(a->IsName("idle"));
    Step(3);
    EXPECT_TRUE(a->IsName("idle")) << "0 does not start an attack";

    // A press in each attack: four steps, then back to idle.
    std::vector<std::string> seen;
    press();
    // Nine frames are enough: four to enter the attacks one after another, four for atk4 to play
    // out and one to reach idle. The limit of 40 only keeps a broken chain from looping for ever.
    for (int i = 0; i < 40 && seen.size() < 5; ++i) {
        Step(1);
        if (seen.empty() || seen.back() != a->currentStateName()) {
            seen.push_back(a->currentStateName());
            // Pressing on the first frame makes atk1 to atk3 last one frame each, so their reset
            // at 0.5 s is never reached and cannot wipe the new value. Only atk4 plays to its end.
            if (a->IsTag("atk") && a->normalizedTime() == 0.0f && !a->IsName("atk4"))
                press(); // pressed on the attack's first frame
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"atk1", "atk2", "atk3", "atk4", "idle"}));
}

// Code sets a parameter and reads the state in the same frame, as the
// fighters' animation component does after each play request.
class Requester : public Component
{
public:
    // Runs before the animators move in the same frame: in frame 3 it still reads 0.125, the time
    // frame 2 showed. The trigger set here takes effect later in that frame, so `before` has
    // "damage" from frame 4 on.
    void Update() override
    {
        Animator* a = GetComponent<Animator>();
        before.push_back(a->currentStateName());
        if (Time::frameCount() == 3) {
            a->SetTrigger("hit");
            afterSet = a->currentStateName();
            afterSetTag = a->currentStateTag();
            afterSetTime = a->normalizedTime();
        }
    }
    std::vector<std::string> before;
    std::string afterSet, afterSetTag;
    // Starts at a value no normalised time takes here, so the check fails if frame 3 was never
    // reached.
    float afterSetTime = -1;
};

TEST_F(AnimatorTest, ReadingRightAfterASetShowsTheOldState)
{
    Animator* a = Make("controller T\n"
                       "param trigger hit\n"
                       "clip c 1\nend\n"
                       "state idle tag idle clip c\n"
                       "state damage tag damage clip c\n"
                       "from any to damage when hit\n");
    auto* r = m_object->AddComponent<Requester>();
    Step(5);
    EXPECT_EQ(r->afterSet, "idle");
    EXPECT_EQ(r->afterSetTag, "idle");
    EXPECT_FLOAT_EQ(r->afterSetTime, 0.125f);
    EXPECT_EQ(r->before, (std::vector<std::string>{"idle", "idle", "idle", "damage", "damage"}));
    EXPECT_TRUE(a->IsTag("damage"));
}

TEST_F(AnimatorTest, PlayJumpsAtTheNextEvaluation)
{
    Animator* a = Make("controller T\n"
                       "clip c 1\n  event 0.5 Mark \"half\"\nend\n"
                       "state idle clip c\n"
                       "state other clip c\n");
    Step(2);
    // Both states share the clip, but idle has only reached 0.125 s, so the one "half" recorded
    // below can come only from "other".
    a->Play("other", 0.5f);
    EXPECT_EQ(a->currentStateName(), "idle");
    Step(1);
    EXPECT_EQ(a->currentStateName(), "other");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    EXPECT_EQ(m_receiver->calls, (std::vector<std::string>{"half@3"})) << "the start it is played at fires";
}

// ---------------------------------------------------------------- events

TEST_F(AnimatorTest, EventsFireOncePerPassAcrossLoopBoundaries)
{
    // The events are listed out of time order but fire in time order. At a loop boundary the old
    // pass's end comes before the new pass's start, both in the same frame.
    Make("controller T\n"
         "clip spin 0.5 loop\n"
         "  event 0.5 Mark \"end\"\n"
         "  event 0 Mark \"start\"\n"
         "  event 0.25 Mark \"mid\"\n"
         "end\n"
         "state s clip spin\n");
    Step(9); // passes end at frames 5 and 9
    EXPECT_EQ(m_receiver->calls, (std::vector<std::string>{"start@1", "mid@3", "end@5", "start@5", "mid@7",
                                                           "end@9", "start@9"}));
}

TEST_F(AnimatorTest, LongFramesFireEveryEventTheyJumpOver)
{
    Animator* a = Make("controller T\n"
                       "param trigger once\n"
                       "clip tick 0.1 loop\n  event 0.04 Count 1\nend\n"
                       "clip blow 0.5\n"
                       "  event 0.1 Mark \"a\"\n  event 0.2 Mark \"b\"\n  event 0.5 Mark \"c\"\n"
                       "end\n"
                       "state ticking clip tick\n"
                       "state blow clip blow\n"
                       "from any to blow when once\n");
    // Shows time 0 without reaching 0.04, so the count starts from nothing when the long frames
    // begin.
    Step(1);
    Frames(1, 0.25f); // 2.5 passes: 0.04, 0.14, 0.24
    EXPECT_EQ(m_receiver->counted, 3);
    Frames(1, 0.25f); // 0.34, 0.44
    EXPECT_EQ(m_receiver->counted, 5);

    a->SetTrigger("once");
    // Had "ticking" run on for this frame it would have passed 0.54, 0.64 and 0.74. It is left
    // instead, which is why the count is still 5 at the end.
    Frames(1, 0.25f); // entered
    Frames(1, 0.25f); // 0 to 0.25 jumps over two events
    EXPECT_EQ(m_receiver->calls, (std::vector<std::string>{"a@5", "b@5"}));
    Frames(4, 0.25f); // the end, once; a clip that does not loop has one pass
    EXPECT_EQ(m_receiver->calls, (std::vector<std::string>{"a@5", "b@5", "c@6"}));
    EXPECT_EQ(m_receiver->counted, 5);
}

TEST_F(AnimatorTest, EventsOfAStateLeftThisFrameDoNotFire)
{
    Animator* a = Make("controller T\n"
                       "param trigger hit\n"
                       "clip atk 1\n  event 0.5 Mark \"strike\"\nend\n"
                       "clip hurt 1\n  event 0 Mark \"hurt\"\nend\n"
                       "state atk clip atk\n"
                       "state damage clip hurt\n"
                       "from any to damage when hit\n");
    Step(4); // time 0.375: the next frame would pass 0.5
    // Frame 5 would have brought "atk" to 0.5 and fired "strike". The transition is judged first,
    // so the old state does not advance, while the new state's event at 0 fires in the frame that
    // enters it.
    a->SetTrigger("hit");
    Step(1);
    EXPECT_EQ(a->currentStateName(), "damage");
    Step(8);
    EXPECT_EQ(m_receiver->calls, (std::vector<std::string>{"hurt@5"}));
}

TEST_F(AnimatorTest, EventArgumentsReachExposedMethods)
{
    Make("controller T\n"
         "clip c 1\n"
         "  event 0 Count 3\n"
         "  event 0 Count 2.9\n" // a float to an int method: truncated as the table converts it
         "  event 0 Scale 2\n"   // an int to a float method
         "  event 0 Say \"bomb\"\n"
         "  event 0 Nobody\n"
         "  event 0.125 Nobody\n"
         "end\n"
         "state s clip c\n");
    // Has to be in place before the frames run, since the error is logged when the event fires.
    sftest::LogCapture log;
    // The frames show 0, 0.125 and 0.25, so both "Nobody" events come due, yet one error is
    // expected.
    Step(3);
    EXPECT_EQ(m_receiver->counted, 5);
    EXPECT_FLOAT_EQ(m_receiver->scaled, 2.0f);
    EXPECT_EQ(m_receiver->said, "bomb");
    EXPECT_EQ(log.Count(LogType::Error), 1) << "an event nobody receives is reported once";
    EXPECT_TRUE(log.Contains("'Nobody'"));
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheObjectOffStopsTheRest)
{
    // Both events fall on the same time and run in the order written; the first switches the
    // object off, so the second must be dropped within the same frame.
    Make("controller T\n"
         "clip c 1\n  event 0.25 SwitchOff\n  event 0.25 Mark \"late\"\nend\n"
         "state s clip c\n");
    Step(3);
    EXPECT_FALSE(m_object->activeSelf());
    EXPECT_TRUE(m_receiver->calls.empty());
    m_object->SetActive(true);
    Step(2);
    EXPECT_TRUE(m_receiver->calls.empty()) << "the time it was switched off at has passed";
}

// ---------------------------------------------------------------- curves

TEST_F(AnimatorTest, HitVolumeChildIsOnOnlyBetweenItsTimes)
{
    Animator* a = Make("controller T\n"
                       "param int atk\n"
                       "param trigger hit\n"
                       "clip stand 1 loop\nend\n"
                       "clip punch 0.5\n  curve arm/volume active step 0:0 0.125:1 0.25:0\nend\n"
                       "state idle clip stand\n"
                       "state atk1 clip punch\n"
                       "state damage clip stand\n"
                       "from idle to atk1 when atk == 1\n"
                       "from atk1 to idle exit 1\n"
                       "from any to damage when hit\n");
    // Curve paths start below the animated object, so "arm/volume" needs this exact nesting. The
    // volume starts switched off, which is also what it returns to when the state is left.
    GameObject* arm = Child("arm");
    GameObject* volume = GameObject::New("volume", &arm->transform());
    volume->SetActive(false);

    Step(1);
    a->SetInteger("atk", 1);
    std::vector<bool> on;
    for (int i = 0; i < 6; ++i) {
        Step(1);
        on.push_back(volume->activeSelf());
    }
    // atk1 at 0, 0.125, 0.25, 0.375, 0.5, then idle.
    EXPECT_EQ(on, (std::vector<bool>{false, true, false, false, false, false}));

    // Cut short while it strikes: the volume goes off with the state.
    a->SetInteger("atk", 1);
    // The first frame enters atk1 at 0, the second reaches the key at 0.125 that switches the
    // volume on.
    Step(2);
    ASSERT_TRUE(a->IsName("atk1"));
    ASSERT_TRUE(volume->activeSelf());
    a->SetTrigger("hit");
    // The "stand" clip has no curve for the volume, so nothing in the new state writes 0 to it; it
    // goes off because leaving a state puts back what its curves changed.
    Step(1);
    EXPECT_TRUE(a->IsName("damage"));
    EXPECT_FALSE(volume->activeSelf());
}

TEST_F(AnimatorTest, TransformCurvesAndForwardedProperties)
{
    // The path "." is the animated object itself, and "frame" is no transform property, so it is
    // handed to the components on the child. Linear curves blend between keys; step curves hold a
    // key until the next.
    Animator* a = Make("controller T\n"
                       "param bool swing\n"
                       "clip rest 1 loop\n  curve body frame step 0:0\nend\n"
                       "clip swing 1\n"
                       "  curve body/arm rotation.z linear 0:0 1:90\n"
                       "  curve body/arm position.x linear 0:1 0.5:2\n"
                       "  curve body scale.y linear 0:1 1:2\n"
                       "  curve body frame step 0:3 0.5:4\n"
                       "  curve . position.y linear 0:0 1:1\n"
                       "end\n"
                       "state rest clip rest\n"
                       "state swing clip swing\n"
                       "from rest to swing when swing == true\n"
                       "from swing to rest when swing == false\n");
    GameObject* body = Child("body");
    auto* sink = body->AddComponent<FrameSink>();
    GameObject* arm = GameObject::New("arm", &body->transform());
    arm->transform().SetLocalEulerAngles({0, 180, 0}); // a mirrored part stays mirrored
    arm->transform().SetLocalPosition({0.5f, 0.25f, 0});

    Step(1);
    EXPECT_FLOAT_EQ(sink->frame, 0);
    a->SetBool("swing", true);
    // Halfway through the one-second clip: rotation 45 degrees, position.x at its last key 2,
    // scale.y 1.5, frame 4 from the key at 0.5, and the object's own height 0.5.
    Step(1 + 4); // entered, then 0.5 s
    EXPECT_FLOAT_EQ(arm->transform().localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(arm->transform().localPosition().y, 0.25f) << "one axis only";
    // 45 degrees up, and still mirrored by the half turn.
    EXPECT_NEAR(arm->transform().TransformDirection({1, 0, 0}).x, -std::sqrt(0.5f), 1e-5f);
    // The curve turns (1, 0) to (0.707, 0.707), and the half turn about y then flips only x.
    EXPECT_NEAR(arm->transform().TransformDirection({1, 0, 0}).y, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(body->transform().localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(sink->frame, 4);
    EXPECT_FLOAT_EQ(m_object->transform().localPosition().y, 0.5f);

    // Back to rest: the children's pose is put back, the object's own place is not.
    a->SetBool("swing", false);
    Step(1);
    EXPECT_TRUE(a->IsName("rest"));
    EXPECT_FLOAT_EQ(arm->transform().localPosition().x, 0.5f);
    EXPECT_NEAR(arm->transform().TransformDirection({1, 0, 0}).x, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body->transform().localScale().y, 1.0f);
    // This 0 is written by the rest clip's own curve, not put back from before the swing.
    EXPECT_FLOAT_EQ(sink->frame, 0);
    // Putting this back too would make a fighter jump to where it stood before the move.
    EXPECT_FLOAT_EQ(m_object->transform().localPosition().y, 0.5f);
}

TEST_F(AnimatorTest, MissingChildrenAndUnknownNamesAreReportedOnce)
{
    // The object has no child "ghost", and its Receiver does not take "frame", so each curve fails
    // for a different reason.
    Animator* a = Make("controller T\n"
                       "param int atk\n"
                       "clip c 1\n  curve ghost active step 0:1\n  curve . frame step 0:1\nend\n"
                       "state s clip c\n");
    sftest::LogCapture log;
    Step(3);
    a->SetInteger("akt", 1);
    a->SetInteger("akt", 2);
    // A set of the wrong type is refused: "atk" still reads 0 below. The repeated sets and the
    // read of "akt" add no further errors, which leaves one for each name.
    a->SetBool("atk", true);
    EXPECT_EQ(a->GetInteger("akt"), 0);
    EXPECT_EQ(a->GetInteger("atk"), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 2) << "no child 'ghost'; nobody takes 'frame'";
    EXPECT_EQ(log.Count(LogType::Error), 2) << "no parameter 'akt'; 'atk' is an int";
    EXPECT_TRUE(log.Contains("no parameter 'akt'"));
    EXPECT_TRUE(log.Contains("'atk' is an int, not a bool"));
}

// ---------------------------------------------------------------- time

TEST_F(AnimatorTest, TimeScaleZeroFreezesEverything)
{
    Animator* a = Make("controller T\n"
                       "param trigger hit\n"
                       "clip c 1 loop\n  event 0.5 Mark \"tick\"\nend\n"
                       "state idle clip c\n"
                       "state damage clip c\n"
                       "from any to damage when hit\n");
    Step(3);
    Time::SetTimeScale(0);
    a->SetTrigger("hit");
    // Transitions stand still along with the time: the trigger is neither used nor lost, and is
    // taken in the first frame after the scale rises above 0.
    Step(20);
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    EXPECT_TRUE(m_receiver->calls.empty());

    Time::SetTimeScale(0.5f);
    Step(1);
    EXPECT_EQ(a->currentStateName(), "damage");
    // At half scale a frame adds 0.0625 s, so eight reach 0.5. Frames are counted even while time
    // is frozen: 3 + 20 + 1 + 8 = 32, hence "tick@32".
    Step(8); // 0.5 s of game time
    EXPECT_EQ(m_receiver->calls, (std::vector<std::string>{"tick@32"}));
}

TEST_F(AnimatorTest, SpeedsMultiplyAndDisabledAnimatorsWait)
{
    Animator* a = Make("controller T\n"
                       "clip c 1 loop\nend\n"
                       "state s clip c speed 2\n");
    EXPECT_FLOAT_EQ(a->currentStateSpeed(), 2.0f);
    // The first frame shows 0 and the second adds 0.125 * 2 = 0.25.
    Step(2);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    a->SetSpeed(0.5f);
    // The state's 2 times the animator's 0.5 is normal speed, so this frame adds 0.125.
    Step(1);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);

    a->SetEnabled(false);
    Step(4);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);
    a->SetEnabled(true);
    m_object->SetActive(false);
    Step(4);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);
    m_object->SetActive(true);
    // The time goes on from 0.375, neither restarted nor caught up by the eight frames spent
    // switched off.
    Step(1);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, ControllerByResourcePath)
{
    // Registers the text under a path, so that SetController can be given a name instead of a
    // parsed controller.
    Resources::RegisterText("Anim/Dummy",
                            "controller D\nparam bool move = true\nclip c 1\nend\nstate s clip c\n");
    auto* a = GameObject::New("dummy")->AddComponent<Animator>();
    EXPECT_TRUE(a->SetController("Anim/Dummy"));
    EXPECT_TRUE(a->GetBool("move")) << "parameters start at their defaults";
    EXPECT_EQ(a->currentStateName(), "s");

    sftest::LogCapture log;
    auto* b = GameObject::New("other")->AddComponent<Animator>();
    EXPECT_FALSE(b->SetController("Anim/None"));
    EXPECT_FALSE(b->controller());
    EXPECT_EQ(b->currentStateName(), "");
    // The state name is empty without a controller, but an empty name must not count as a match.
    EXPECT_FALSE(b->IsName(""));
    Step(2); // an Animator without a controller does nothing
}

} // namespace
