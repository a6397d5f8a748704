// Timed sequences, delayed and repeating calls, named methods.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The component under test for sequences and for calls by name: its methods change simple fields
// that show how often, and with what argument, they ran.
class Grower : public Component
{
public:
    // Calls by name find a method only if it was exposed here. The four cover no argument, an
    // integer, a float and a string.
    Grower()
    {
        Expose("Grow", &Grower::Grow);
        Expose("GrowBy", &Grower::GrowBy);
        Expose("Scale", &Grower::Scale);
        Expose("Say", &Grower::Say);
    }
    void Grow() { ++size; }
    void GrowBy(int n) { size += n; }
    void Scale(float f) { factor = f; }
    void Say(const std::string& s) { said = s; }

    // The arguments are copied into the coroutine, but the component is reached through a plain
    // this pointer, so the sequence must not be resumed once the component is gone. It waits
    // before it grows, so nothing changes at the start.
    Task GrowEvery(float seconds, int times)
    {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds(seconds);
            ++size;
            stamps.push_back(Time::time());
        }
    }

    int size = 0;
    float factor = 0;
    std::string said;
    std::vector<float> stamps;
};

using SequencesTest = sftest::EngineTest;

TEST_F(SequencesTest, SequenceWaitsGameSecondsAndFreezesWhilePaused)
{
    auto* g = GameObject::New("g")->AddComponent<Grower>();
    g->StartCoroutine(g->GrowEvery(0.1f, 3));
    Frames(5);
    EXPECT_EQ(g->size, 0);
    Frames(1); // six frames of 1/60 s are 0.1 s
    EXPECT_EQ(g->size, 1);

    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(g->size, 1);

    Time::SetTimeScale(0.5f);
    // Twelve frames are 0.2 s of real time, halved by the time scale.
    Frames(12); // 0.1 s of game time
    EXPECT_EQ(g->size, 2);
    Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(g->size, 3);
    Frames(60);
    EXPECT_EQ(g->size, 3);
    // After its third round the sequence has returned, and the engine no longer counts it as
    // running.
    EXPECT_EQ(engine().RunningCoroutines(*g), 0);
}

TEST_F(SequencesTest, SequenceStopsWithItsObjectAndItsComponent)
{
    GameObject* go = GameObject::New("g");
    auto* g = go->AddComponent<Grower>();
    g->StartCoroutine(g->GrowEvery(0.1f, 100));
    go->SetActive(false);
    go->SetActive(true);
    // Half a second would have brought several growths at 0.1 s each if reactivating the object
    // had resumed the sequence.
    Frames(30);
    EXPECT_EQ(g->size, 0) << "deactivation stops the sequence for good";

    g->StartCoroutine(g->GrowEvery(0.1f, 100));
    Destroy(go);
    Frames(30); // must not resume into a destroyed component (ASan watches)
    SUCCEED();
}

TEST_F(SequencesTest, StoppingOneSequenceLeavesTheOthers)
{
    auto* g = GameObject::New("g")->AddComponent<Grower>();
    Coroutine first = g->StartCoroutine(g->GrowEvery(0.1f, 10));
    g->StartCoroutine(g->GrowEvery(0.5f, 1));
    // The stopped sequence would have grown the size several times in half a second; the other one
    // adds exactly 1, so the total shows which was stopped.
    g->StopCoroutine(first);
    Frames(30);
    EXPECT_EQ(g->size, 1);
}

TEST_F(SequencesTest, StartingOnAnInactiveObjectDoesNothing)
{
    sftest::LogCapture log;
    GameObject* go = GameObject::New("g");
    auto* g = go->AddComponent<Grower>();
    go->SetActive(false);
    // The returned handle tests false and a warning is logged, so a caller can tell that nothing
    // was started.
    EXPECT_FALSE(g->StartCoroutine(g->GrowEvery(0.1f, 1)));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(SequencesTest, NamedMethodsTakeTheirArgument)
{
    GameObject* go = GameObject::New("g");
    auto* g = go->AddComponent<Grower>();
    // SendMessage goes through the object to its components and tells whether one took the call;
    // CallMethod asks one component directly. GrowBy adds 3 and Grow adds 1, hence the size of 4.
    EXPECT_TRUE(go->SendMessage("GrowBy", 3));
    EXPECT_TRUE(go->SendMessage("Scale", 0.25f));
    EXPECT_TRUE(go->SendMessage("Say", std::string("hi")));
    EXPECT_TRUE(g->CallMethod("Grow"));
    EXPECT_FALSE(go->SendMessage("Missing"));
    EXPECT_EQ(g->size, 4);
    EXPECT_FLOAT_EQ(g->factor, 0.25f);
    EXPECT_EQ(g->said, "hi");
}

TEST_F(SequencesTest, DelayedAndRepeatingCallsRunOnGameTime)
{
    auto* g = GameObject::New("g")->AddComponent<Grower>();
    g->Invoke("Grow", 0.5f);
    EXPECT_TRUE(g->IsInvoking("Grow"));
    Frames(29);
    EXPECT_EQ(g->size, 0);
    Frames(1);
    EXPECT_EQ(g->size, 1);
    // A one-time call is no longer pending once it has run.
    EXPECT_FALSE(g->IsInvoking("Grow"));

    // The first number is the delay before the first call and the second is the interval: calls
    // fall after 60 frames and again 30 frames later.
    g->InvokeRepeating("Grow", 1.0f, 0.5f);
    Frames(59);
    EXPECT_EQ(g->size, 1);
    Frames(1);
    EXPECT_EQ(g->size, 2);
    Frames(30);
    EXPECT_EQ(g->size, 3);
    g->CancelInvoke("Grow");
    EXPECT_FALSE(g->IsInvoking("Grow"));
    // Two more calls would have come in this second without the cancel.
    Frames(60);
    EXPECT_EQ(g->size, 3);
}

TEST_F(SequencesTest, RepeatingCallKeepsItsRateThroughPausesAndLongFrames)
{
    class Counter : public Component
    {
    public:
        Counter() { Expose("Tick", &Counter::Tick); }
        void Tick() { ++ticks; }
        int ticks = 0;
    };
    auto* c = GameObject::New("c")->AddComponent<Counter>();
    c->InvokeRepeating("Tick", 1.0f, 1.0f);
    // The fifth tick is due right at the last of these 300 frames, so rounding that built up from
    // call to call would show as a missing tick.
    Frames(60 * 5);
    EXPECT_EQ(c->ticks, 5);
    Time::SetTimeScale(0);
    Frames(600);
    EXPECT_EQ(c->ticks, 5);
    Time::SetTimeScale(1);
    // Frames are cut to a quarter of a second: 12 long frames are 3 s.
    Frames(12, 2.0f);
    // The 5 from before plus one for each of the 3 s: the pause neither costs ticks nor leaves any
    // to catch up on.
    EXPECT_EQ(c->ticks, 8);
}

TEST_F(SequencesTest, PhysicsStepsComeOutOfScaledTime)
{
    class Stepper : public Component
    {
    public:
        void FixedUpdate() override
        {
            ++steps;
            // Inside a physics step the delta is the fixed step, not the frame's length, and
            // slowing time changes how many steps run rather than their size.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
        int steps = 0;
    };
    auto* s = GameObject::New("s")->AddComponent<Stepper>();
    Frames(60); // one second
    EXPECT_EQ(s->steps, 50);
    Time::SetTimeScale(0.2f);
    Frames(60);
    // One second at a fifth of the speed is 0.2 s, or 10 steps of 0.02 s on top of the 50.
    EXPECT_EQ(s->steps, 60);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(s->steps, 60);
}

} // namespace
