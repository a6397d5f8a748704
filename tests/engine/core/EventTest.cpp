// The multicast event: exact add and remove, raising safely.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Tests share this event, and it lives as long as the program, so Listener's hooks reach it
// without being handed anything. EventTest clears it after each test; without that, a test could
// count handlers left behind by an earlier one.
Event<int> g_buttonPressed;

// Subscribes while active, the way the game's components do.
class Listener : public Component
{
public:
    void OnEnable() override { g_buttonPressed.Add(this, &Listener::OnPressed); }
    void OnDisable() override { g_buttonPressed.Remove(this, &Listener::OnPressed); }
    void OnPressed(int v) { total += v; }
    void OnOther(int v) { other += v; }
    int total = 0;
    int other = 0;
};

class EventTest : public sftest::EngineTest
{
protected:
    // A derived destructor runs before its base's, so the handlers are gone before the EngineTest
    // part of the fixture is torn down.
    ~EventTest() override { g_buttonPressed.Clear(); }
};

TEST_F(EventTest, ReactivatingLeavesOneSubscription)
{
    GameObject* go = GameObject::New("panel");
    auto* l = go->AddComponent<Listener>();
    go->SetActive(false);
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // The count went 1, 0, 1, 0, 1: each switch-off must undo exactly the Add of the switch-on
    // before it.
    EXPECT_EQ(g_buttonPressed.Count(), 1u);
    g_buttonPressed.Invoke(2);
    EXPECT_EQ(l->total, 2);
    go->SetActive(false);
    g_buttonPressed.Invoke(2);
    EXPECT_EQ(l->total, 2);
    EXPECT_FALSE(g_buttonPressed.HasHandlers());
}

TEST_F(EventTest, RemoveTakesExactlyTheMatchingHandler)
{
    Event<int> e;
    auto* a = GameObject::New("a")->AddComponent<Listener>();
    auto* b = GameObject::New("b")->AddComponent<Listener>();
    e.Add(a, &Listener::OnPressed);
    // The same object is added with a second method, so Remove has to compare both the object and
    // the method to pick the right entry.
    e.Add(a, &Listener::OnOther);
    e.Add(b, &Listener::OnPressed);
    e.Remove(a, &Listener::OnPressed);
    e.Remove(a, &Listener::OnPressed); // nothing left to remove: no effect
    e.Invoke(1);
    EXPECT_EQ(a->total, 0);
    EXPECT_EQ(a->other, 1);
    EXPECT_EQ(b->total, 1);

    int calls = 0;
    // A lambda has no object and method to match, so the returned token is what names it for
    // removal.
    const EventToken t = e.Add([&](int) { ++calls; });
    e.Invoke(1);
    e.Remove(t);
    e.Invoke(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, RaisingWithoutHandlersDoesNothingAndChangesDuringARaiseAreSafe)
{
    Event<> e;
    e.Invoke();

    int first = 0, added = 0;
    EventToken self = 0;
    // The lambda holds self by reference, so it reads the token assigned after Add returned, not
    // the initial 0.
    self = e.Add([&] {
        ++first;
        e.Remove(self);
        e.Add([&] { ++added; });
    });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0) << "a handler added during a raise waits for the next raise";
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

// Counts the calls of every instance, so that a destroyed one's calls are seen too.
class Counter : public Component
{
public:
    static inline int calls = 0;
    void OnRaised(int v)
    {
        ++calls;
        raised += v;
    }
    int raised = 0;
};

TEST_F(EventTest, HandlersOfDestroyedComponentsAreSkipped)
{
    // The static count outlives the test and would carry over if the test ran again in one
    // process.
    Counter::calls = 0;
    Event<int> e;
    auto* gone = GameObject::New("a")->AddComponent<Counter>();
    auto* kept = GameObject::New("b")->AddComponent<Counter>();
    e.Add(gone, &Counter::OnRaised);
    e.Add(kept, &Counter::OnRaised);
    e.Invoke(1);
    EXPECT_EQ(Counter::calls, 2);
    // Nobody calls e.Remove for this component, so the event itself must notice that its target is
    // gone.
    Destroy(&gone->gameObject());
    Frames(1);
    e.Invoke(1); // must not call into freed memory
    EXPECT_EQ(Counter::calls, 3) << "the destroyed one is skipped, the live one called";
    EXPECT_EQ(kept->raised, 2);
}

} // namespace
