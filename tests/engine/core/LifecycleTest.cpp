// Object and component lifecycles: hook order, activation of subtrees,
// end-of-frame destruction, weak references, templates, lookups.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace engine;

namespace {

// The shared log that Recorder's hooks append to and the tests compare as a whole or count by
// entry. A test clears it between phases, so that each comparison covers just the hooks caused by
// the steps since the last clear.
std::vector<std::string> g_calls;

// Each entry is built from id at the moment the hook runs. Awake and OnEnable run inside
// AddComponent on an active object, before a test can set id, so they are logged as "r"; later
// hooks carry the new name.
class Recorder : public Component
{
public:
    std::string id = "r";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Records where it stands when it wakes.
class PositionAtAwake : public Component
{
public:
    // The single value fills all three axes with a place no test uses, so a hook that never ran
    // cannot pass for one that saw the origin.
    glm::vec3 seen{-99};
    void Awake() override { seen = transform().position(); }
};

// GoogleTest builds a new fixture for each test, so clearing the log in the constructor gives each
// one an empty start. CountOf matches whole entries: "child.OnEnable" does not count "r.OnEnable".
class LifecycleTest : public sftest::EngineTest
{
protected:
    LifecycleTest() { g_calls.clear(); }
    int CountOf(const std::string& call) const
    {
        return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call));
    }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder)
{
    GameObject* go = GameObject::New("a");
    go->AddComponent<Recorder>();
    // Both hooks have run by the time AddComponent returns, while Start waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    g_calls.clear();
    Frames(1, 0.02f); // exactly one physics step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    g_calls.clear();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));

    g_calls.clear();
    Destroy(go);
    EXPECT_TRUE(go->IsAlive()) << "destruction waits for the end of the frame";
    // A frame of zero length still runs Update and LateUpdate but no physics step, which keeps
    // FixedUpdate out of the list. The doomed object takes part in this whole frame, and only then
    // gets OnDisable and OnDestroy.
    Frames(1, 0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnFirstActivation)
{
    GameObject* go = GameObject::New("a");
    // The object must be off before the component is added, or Awake would run inside
    // AddComponent.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    // Activation gives Awake and OnEnable, the frame adds the rest; zero length again leaves out
    // FixedUpdate.
    Frames(1, 0.0f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, SubtreeActivationFollowsBothFlags)
{
    GameObject* parent = GameObject::New("parent");
    GameObject* child = GameObject::New("child", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->id = "child";
    // Drops the Awake and OnEnable logged under the default id, so the counts below start from
    // zero.
    g_calls.clear();

    // A child switched off under an active parent.
    child->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(parent->activeInHierarchy());
    EXPECT_EQ(CountOf("child.OnDisable"), 1);

    // The parent off, then the child back on: still inactive in the hierarchy.
    parent->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(child->activeSelf());
    // An object is active in the hierarchy only if its own flag and those of its ancestors are on.
    // The child's flag is on here, but the parent's is off.
    EXPECT_FALSE(child->activeInHierarchy());
    // OnEnable follows the hierarchy state, not the object's own flag, so it has to wait until the
    // parent comes back on.
    EXPECT_EQ(CountOf("child.OnEnable"), 0);

    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(CountOf("child.OnEnable"), 1);

    // A disabled component sleeps while its object is active.
    r->SetEnabled(false);
    // Cleared after the component is switched off, so that just what the next frame does is
    // checked.
    g_calls.clear();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndEmptiesReferences)
{
    GameObject* parent = GameObject::New("parent");
    GameObject* child = GameObject::New("child", &parent->transform());
    auto* c = child->AddComponent<Recorder>();
    c->id = "child";
    Ref<GameObject> refParent = parent;
    // This reference points to a component of the child, which is never destroyed by name; it must
    // empty through the parent's destruction alone.
    Ref<Recorder> refComponent = c;

    Destroy(parent);
    // The reference holds until the end of the frame, since Destroy only marks the object.
    EXPECT_TRUE(refParent);
    Frames(1);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refComponent);
    EXPECT_EQ(refComponent.Get(), nullptr);
    EXPECT_EQ(CountOf("child.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyRunsOnGameTime)
{
    Ref<GameObject> go = GameObject::New("spark");
    Destroy(go.Get(), 0.5f);
    Frames(29); // 0.483 s
    EXPECT_TRUE(go);
    Frames(1); // 0.5 s
    EXPECT_FALSE(go);

    // Paused time never reaches the delay.
    Ref<GameObject> paused = GameObject::New("paused");
    Destroy(paused.Get(), 0.1f);
    // With a time scale of 0 the 60 frames add no game time, so the 0.1 s delay does not begin to
    // run down.
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(paused);
    Time::SetTimeScale(1);
    // Seven frames are about 0.117 s. Six would land right on the 0.1 s delay; the extra one
    // leaves room for rounding.
    Frames(7);
    EXPECT_FALSE(paused);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject)
{
    GameObject* go = GameObject::New("a");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    // Destroying through a component pointer takes just that component, whereas a GameObject
    // pointer takes the object and its children.
    Destroy(r.Get());
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, TemplateCopiesWakeAfterTheyArePlaced)
{
    // The builder makes a two-object tree: the root notes its position on waking, and the child
    // logs its hooks. Together they show whether the template itself wakes and when its copies do.
    Resources::RegisterTemplate("Effect/Spark", [] {
        GameObject* root = GameObject::New("Spark");
        root->AddComponent<PositionAtAwake>();
        GameObject::New("glow", &root->transform())->AddComponent<Recorder>();
        return root;
    });
    auto t = Resources::LoadTemplate("Effect/Spark");
    ASSERT_TRUE(t);
    // The half turn takes local x = 1 to -1, and the placement at x = 3 then gives the 2 checked
    // at the end.
    GameObject* copy = Instantiate(*t, {3, -1, 0}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    EXPECT_EQ(copy->name(), "Spark");
    // Awake already saw the final place, so a copy is positioned before its hooks run. Waking it
    // first would have shown another position.
    EXPECT_EQ(copy->GetComponent<PositionAtAwake>()->seen, glm::vec3(3, -1, 0));
    // One Awake belongs to the copy's child. A second would mean that the template's own objects
    // had been woken while it was built.
    EXPECT_EQ(CountOf("r.Awake"), 1);
    // Half a turn about the vertical axis mirrors the copy's x.
    EXPECT_NEAR(copy->transform().TransformPoint({1, 0, 0}).x, 2.0f, 1e-5f);
}

TEST_F(LifecycleTest, FindsByNamePathAndType)
{
    GameObject* manager = GameObject::New("GameManager");
    GameObject* pos = GameObject::New("CharacterPos", &manager->transform());
    GameObject* hero = GameObject::New("hero", &pos->transform());
    hero->AddComponent<Recorder>();

    // The path starts below the transform it is asked of, so it leaves out "GameManager"; the
    // global lookup further down starts with the root's name.
    EXPECT_EQ(manager->transform().Find("CharacterPos/hero"), &hero->transform());
    // Through a const transform the path gives a const one.
    const Transform& constManager = manager->transform();
    // decltype does not run the call, so these two lines check the return types at compile time.
    static_assert(std::is_same_v<decltype(constManager.Find("")), const Transform*>);
    static_assert(std::is_same_v<decltype(manager->transform().Find("")), Transform*>);
    EXPECT_EQ(constManager.Find("CharacterPos/hero"), &hero->transform());
    EXPECT_EQ(constManager.Find(""), nullptr) << "an empty path names no child";
    EXPECT_EQ(constManager.Find("CharacterPos/nobody"), nullptr);
    EXPECT_EQ(GameObject::Find("GameManager/CharacterPos/hero"), hero);
    // A bare name also finds an object deep in the tree, not just a root.
    EXPECT_EQ(GameObject::Find("hero"), hero);
    EXPECT_EQ(FindObjectOfType<Recorder>(), hero->GetComponent<Recorder>());
    EXPECT_EQ(manager->GetComponentInChildren<Recorder>(), hero->GetComponent<Recorder>());

    // Inactive objects are found only by their parent's path lookup.
    hero->SetActive(false);
    EXPECT_EQ(GameObject::Find("hero"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // The argument true includes inactive objects in the search.
    EXPECT_EQ(FindObjectOfType<Recorder>(true), hero->GetComponent<Recorder>());
    EXPECT_EQ(manager->transform().Find("CharacterPos/hero"), &hero->transform());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneChanges)
{
    SceneManager::Register({7, "Seven", [] { GameObject::New("local"); }, {}});
    SceneManager::Register({8, "Eight", [] { GameObject::New("other"); }, {}});
    SceneManager::LoadScene(7);
    // Applies the requested change at once, without running a frame, so the test starts inside
    // scene 7.
    engine().ApplyPendingSceneChange();

    GameObject* keeper = GameObject::New("keeper");
    keeper->AddComponent<Recorder>();
    // The keeper is made while scene 7 is active and would go with it; this call is what lets the
    // raw pointer still be used after the change.
    DontDestroyOnLoad(keeper);
    // Held as a Ref because the object is destroyed below, and a plain pointer could not be tested
    // after that.
    Ref<GameObject> local = GameObject::Find("local");
    ASSERT_TRUE(local);

    SceneManager::LoadScene(8);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 7) << "the change waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 8);
    EXPECT_FALSE(local);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_NE(GameObject::Find("other"), nullptr);
}

TEST_F(LifecycleTest, UpdatesOfTheFrameReachObjectsCreatedAfterwardsOnlyNextFrame)
{
    // The flag limits it to one new object, created in the middle of the Update pass, which is the
    // moment this test is about.
    class Spawner : public Component
    {
    public:
        void Update() override
        {
            if (!spawned) {
                spawned = true;
                GameObject::New("late")->AddComponent<Recorder>()->id = "late";
            }
        }
        bool spawned = false;
    };
    GameObject::New("s")->AddComponent<Spawner>();
    // The new object wakes during this frame, but the Update pass already under way does not pick
    // it up. Its Start and first Update come together in the next one.
    Frames(1);
    EXPECT_EQ(CountOf("late.Update"), 0);
    EXPECT_EQ(CountOf("r.Awake"), 1) << "woken at once (its id is set after AddComponent)";
    Frames(1);
    EXPECT_EQ(CountOf("late.Start"), 1);
    EXPECT_EQ(CountOf("late.Update"), 1);
}

TEST_F(LifecycleTest, AnObjectDestroyedBeforeItsFirstFrameIsNeverStarted)
{
    class Spawner : public Component
    {
    public:
        void Update() override
        {
            if (!spawned) {
                spawned = true;
                GameObject* go = GameObject::New("brief");
                go->AddComponent<Recorder>()->id = "brief";
                Destroy(go); // goes at the end of this frame, before its Start
            }
        }
        bool spawned = false;
    };
    GameObject::New("s")->AddComponent<Spawner>();
    // The first frame creates and destroys the object; the second is the one in which its Start
    // would have come.
    Frames(2);
    EXPECT_EQ(CountOf("brief.Start"), 0);
    // OnDestroy still runs for an object that never started, so cleanup code cannot assume that
    // Start has happened.
    EXPECT_EQ(CountOf("brief.OnDestroy"), 1);
}

} // namespace
