#pragma once
// The engine context: time, resources, scenes, the objects of the running
// scene, timed sequences and delayed calls, and the systems of the frame loop.
// There is one current context, reached through Engine::Current(). A test
// makes its own (engine::Engine e;) and everything it made dies with it.
//
// Frame loop, in this order:
//   1. systems' BeginFrame (input)
//   2. pending Start hooks
//   3. fixed physics steps out of scaled time, each: FixedUpdate hooks, then
//      systems' PhysicsStep (world step and trigger reports)
//   4. pending Start hooks, then Update hooks, then systems' Update (network)
//   5. timed sequences, delayed calls and delayed destructions
//   6. systems' Animate (animation controllers and their events)
//   7. LateUpdate hooks, then systems' LateTick (tweens)
//   8. deferred destruction, then a pending scene change and, after one, the
//      new scene's Start hooks (so that its first drawn frame is set up)
//   9. systems' Render

#include "engine/core/Coroutine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeId.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Template;
class Transform;

struct ApplicationState
{
    bool quitRequested = false;
    std::string persistentDataPath; // empty: the platform default
    bool developerBuild = false;
    bool headless = true;
    bool inBackground = false; // the app is behind another, or its window has lost the focus
};

class Engine
{
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of `unscaledDeltaTime` real seconds.
    void Frame(float unscaledDeltaTime);
    // Runs n frames of a fixed length (headless play and tests).
    void RunFrames(int n, float dt = 1.0f / 60.0f);
    // Switches to a pending scene now (used before the first frame).
    void ApplyPendingSceneChange();

    TimeState& time() { return m_time; }
    ResourceRegistry& resources() { return m_resources; }
    ApplicationState& application() { return m_app; }

    template <class S, class... A>
    S& AddSystem(A&&... args)
    {
        auto s = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *s;
        m_systems.push_back(std::move(s));
        m_systemLookups.clear();
        return ref;
    }
    // The first system that is an S, or null. The answer is kept per type
    // until a system is added: code that runs every frame asks often.
    template <class S>
    S* GetSystem() const
    {
        const TypeId id = TypeIdOf<S>();
        if (id < m_systemLookups.size() && m_systemLookups[id].known)
            return static_cast<S*>(m_systemLookups[id].system);
        S* found = nullptr;
        for (const auto& s : m_systems)
            if ((found = dynamic_cast<S*>(s.get())))
                break;
        KeepSystemLookup(id, found);
        return found;
    }

    // Scenes.
    void RegisterScene(SceneDefinition scene);
    void RequestScene(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestSceneAsync(int buildIndex);
    int activeSceneIndex() const { return m_activeScene; }
    std::string activeSceneName() const;
    int sceneCount() const { return static_cast<int>(m_sceneDefs.size()); }
    bool HasScene(int buildIndex) const { return FindScene(buildIndex) != nullptr; }
    Event<int>& sceneLoaded() { return m_sceneLoaded; }

    // Objects (used by GameObject, Component and the free functions).
    GameObject* CreateObject(std::string_view name, Transform* parent);
    // The one copy of an object name that every object of that name shares,
    // kept for the life of the context, in recycled memory; the names of
    // templates' copies are taken when the templates are registered, so that
    // a copy spawned in a fight makes no string. Names are few (those of
    // templates and scene objects, and a handful made at run time).
    const std::string& Name(std::string_view name);
    void AttachComponent(GameObject& go, std::unique_ptr<Component> c);
    // Where a copy is put before it wakes, so that its Awake sees where it is.
    struct Placement
    {
        const glm::vec3* position = nullptr; // local position and rotation, both or neither
        const glm::quat* rotation = nullptr;
        Transform* parent = nullptr;
    };
    GameObject* Instantiate(const Template& t) { return Instantiate(t, Placement()); }
    GameObject* Instantiate(const Template& t, const Placement& place);
    void RequestDestroy(Object* object, float delay);
    void MarkPersistent(GameObject& go);
    void HierarchyActiveChanged(GameObject& go, bool nowActive);
    void ComponentEnabledChanged(Component& c);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    const std::vector<Component*>& allComponents() const { return m_components; }
    std::vector<GameObject*> Roots() const;

    // Timed sequences and delayed calls.
    Coroutine StartCoroutine(Component& owner, Task task);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines(const Component& owner);
    int RunningCoroutines(const Component& owner) const;
    void Invoke(Component& owner, std::string method, float delay, float rate);
    void CancelInvoke(const Component& owner, std::string_view method); // empty: all
    bool IsInvoking(const Component& owner, std::string_view method) const;

private:
    struct BuildScope;
    struct CoroutineEntry
    {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Ref<Component> ownerRef;
        Task task;
        bool stopRequested = false;
    };
    struct InvokeEntry
    {
        std::uint64_t seq = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::string method;
        double due = 0;
        float rate = -1; // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy
    {
        Ref<Object> object;
        double due = 0;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunCoroutines();
    void RunInvokes();
    void RunDelayedDestroys();
    void ProcessDestroys();
    // Whether it switched scenes.
    bool ProcessSceneChange();
    void SwitchScene(int buildIndex);
    void WakeComponent(Component& c);
    void DisableComponent(Component& c);
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    // Copies the children of `go` onto m_treeStack; returns where they start.
    std::size_t PushChildren(GameObject& go);
    void FinishBuild(std::vector<GameObject*>& built);
    void DestroyBatch(std::vector<Object*>& batch);
    void Resume(std::size_t index);
    const SceneDefinition* FindScene(int buildIndex) const;
    void KeepSystemLookup(TypeId id, void* system) const;

    TimeState m_time;
    ResourceRegistry m_resources;
    ApplicationState m_app;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    struct SystemLookup
    {
        void* system = nullptr; // the S*, as GetSystem<S> found it
        bool known = false;
    };
    mutable std::vector<SystemLookup> m_systemLookups; // by TypeIdOf<S>

    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Before the objects, which point into it, so that it goes after them.
    std::unordered_set<std::string, NameHash, std::equal_to<>, RecyclingAllocator<std::string>> m_names;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components; // creation order; null once destroyed
    bool m_componentsDirty = false;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_startBatch; // the queue being started, kept for its memory
    std::vector<Transform*> m_treeStack;  // children being (de)activated, at every depth
    std::vector<std::vector<GameObject*>> m_buildStack;
    std::vector<std::vector<GameObject*>> m_buildLists; // kept for their memory
    void KeepBuildList(std::vector<GameObject*>&& list);

    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<DelayedDestroy> m_delayedDestroys;
    // What a frame's destruction gathers, kept for its memory.
    std::vector<Object*> m_dueDestroys;
    std::vector<Object*> m_destroyBatch;
    std::vector<GameObject*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;
    std::vector<const GameObject*> m_destroyRoots; // sorted

    std::vector<CoroutineEntry> m_coroutines;
    std::uint64_t m_nextCoroutineId = 0;
    std::uint64_t m_runningCoroutine = 0;
    std::vector<InvokeEntry> m_invokes;
    std::uint64_t m_nextInvokeSeq = 0;
    std::vector<std::pair<double, std::uint64_t>> m_dueScratch;

    std::map<int, SceneDefinition> m_sceneDefs;
    int m_activeScene = -1;
    int m_pendingScene = -1;
    std::shared_ptr<AsyncOperation> m_async;
    Event<int> m_sceneLoaded;
    bool m_inFrame = false;
};

} // namespace engine
