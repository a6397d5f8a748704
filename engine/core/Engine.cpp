/*
 * Runs a game's objects through their whole life: it builds them, wakes them, ticks them frame by
 * frame and tears them down. Frame drives the rest, calling component hooks and systems in a fixed
 * order and leaving destruction and scene changes until near its end, when no hook loop is under
 * way. Objects own their components; m_components is a flat list of raw pointers that the loops
 * walk by index. New objects stay asleep until their build is finished, then pass through
 * WakeComponent, which queues them for RunStarts. Much of the bookkeeping copes with hooks that
 * call back into the engine, hence index loops, swapped queues and lookups by id.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// Set at the start of the constructor and cleared as the last step of the destructor, so hooks and
// system shutdown code can still reach the context while it is being torn down.
Engine* g_current = nullptr;

// Waits end when the clock has reached their time, give or take float noise
// (six frames of 1/60 s are 0.1 s, not 0.0999...).
constexpr double kTimeEpsilon = 1e-5;

// Adds the object before its children, so the list holds parents first. Inactive objects are
// gathered too, since no active flag is checked.
void CollectTree(GameObject& go, std::vector<GameObject*>& out)
{
    out.push_back(&go);
    for (Transform* c : go.transform().children())
        CollectTree(c->gameObject(), out);
}

// Systems are walked by index: a system may be added while they run.
template <class F>
void ForEachSystem(std::vector<std::unique_ptr<EngineSystem>>& systems, F f)
{
    // The size is read again on each turn, so a system added by f is visited in the same pass. The
    // systems sit behind unique_ptr, so the reference given to f survives growth of the vector.
    for (std::size_t i = 0; i < systems.size(); ++i)
        f(*systems[i]);
}

} // namespace

namespace detail {
// These shortcuts read the current context's clock and so need one to exist; Current() asserts
// that.
int CurrentFrame() { return Engine::Current().time().frameCount; }
double CurrentGameTime() { return Engine::Current().time().time; }
double CurrentRealTime() { return Engine::Current().time().unscaledTime; }
} // namespace detail

// Objects made while a template or scene is being built are collected here and
// woken together once the build is finished.
struct Engine::BuildScope
{
    Engine& engine;
    // Each build gathers into a list taken from the kept ones (handed back by
    // Engine::KeepBuildList), so that spawning in a fight grows no list.
    explicit BuildScope(Engine& e) : engine(e)
    {
        // Taking the list from the back of m_buildLists keeps its capacity. The object made by
        // CreateObject goes to the top of m_buildStack, so the innermost open build receives it.
        std::vector<GameObject*> list;
        if (!engine.m_buildLists.empty()) {
            list = std::move(engine.m_buildLists.back());
            engine.m_buildLists.pop_back();
        }
        list.clear();
        engine.m_buildStack.push_back(std::move(list));
    }
    // Pops the top of the stack, whichever scope put it there, so nested scopes must finish in the
    // reverse order of their opening, and each of them once. Hooks are to run after this call, so
    // that objects they create start builds of their own.
    std::vector<GameObject*> Finish()
    {
        std::vector<GameObject*> built = std::move(engine.m_buildStack.back());
        engine.m_buildStack.pop_back();
        return built;
    }
};

// Clearing drops the pointers but keeps the capacity, which is what the next BuildScope is after.
void Engine::KeepBuildList(std::vector<GameObject*>&& list)
{
    list.clear();
    m_buildLists.push_back(std::move(list));
}

Engine::Engine()
{
    assert(!g_current && "only one engine context at a time");
    g_current = this;
    // A fixed seed: each new context starts from the same random state, so runs with the same
    // input can repeat.
    Random::InitState(1);
    // Room for what a busy fight has going at once, so that its frames grow no list.
    constexpr std::size_t kRoom = 128;
    m_startQueue.reserve(kRoom);
    m_startBatch.reserve(kRoom);
    m_treeStack.reserve(kRoom);
    m_destroyQueue.reserve(kRoom);
    m_delayedDestroys.reserve(kRoom);
    m_coroutines.reserve(kRoom);
    // Every name the game's scenes and templates use, without growing the table.
    m_names.reserve(1024);
    m_invokes.reserve(kRoom);
    m_dueScratch.reserve(kRoom);
    m_dueDestroys.reserve(kRoom);
    m_destroyBatch.reserve(kRoom);
    m_destroyObjects.reserve(kRoom);
    m_destroyComponents.reserve(kRoom);
    m_destroyRoots.reserve(kRoom);
    detail::PrimeBlocks();
}

Engine::~Engine()
{
    // Systems shut down while the objects still exist, and are themselves freed after the objects,
    // so OnDestroy hooks can still look them up.
    ForEachSystem(m_systems, [&](EngineSystem& s) { s.Shutdown(); });
    // Everything goes, persistent objects included, with the usual hooks.
    std::vector<Object*> batch;
    for (const auto& o : m_objects)
        if (!o->transform().parent())
            batch.push_back(o.get());
    // Roots are enough here, as DestroyBatch gathers the tree below each one.
    DestroyBatch(batch);
    m_coroutines.clear();
    m_invokes.clear();
    ForEachSystem(m_systems, [&](EngineSystem& s) { s.SceneUnloaded(); });
    m_objects.clear();
    // The kept lookups hold raw system pointers, so they go before the systems do. They are
    // cleared again afterwards because a lookup made during that teardown would fill the table
    // anew.
    m_systemLookups.clear();
    m_systems.clear();
    m_systemLookups.clear();
    g_current = nullptr;
}

Engine& Engine::Current()
{
    assert(g_current && "no engine context");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// Keeps a null answer as well, marked as known, so that asking for an absent system does not
// search the list again. The table is mutable because GetSystem is const; AddSystem clears it,
// since a new system may change an answer.
void Engine::KeepSystemLookup(TypeId id, void* system) const
{
    if (id >= m_systemLookups.size())
        m_systemLookups.resize(id + 1);
    m_systemLookups[id] = {system, true};
}

// ---------------------------------------------------------------- frame loop

void Engine::Frame(float unscaledDeltaTime)
{
    m_inFrame = true;
    TimeState& t = m_time;
    // Negative input becomes 0 and a long hitch is cut to maximumDeltaTime: with a maximum of 0.1,
    // a frame of 2 s counts as 0.1 s. Unscaled time advances by the cut value too, so it can fall
    // behind the wall clock.
    t.unscaledDeltaTime = std::min(std::max(unscaledDeltaTime, 0.0f), t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;

    ForEachSystem(m_systems, [&](EngineSystem& s) { s.BeginFrame(); });

    RunStarts();
    RunFixedSteps();
    RunStarts();
    // The count is taken before the loop, so components attached by an Update hook wait for a
    // later pass. Reading by index is needed because such an attach may move the vector's storage.
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (c && c->m_started && c->m_onEnabled)
            c->Update();
    }
    ForEachSystem(m_systems, [&](EngineSystem& s) { s.Update(); });

    RunCoroutines();
    RunInvokes();
    // This moves due objects to the destroy queue; ProcessDestroys frees them later in the same
    // frame, after they have had their LateUpdate.
    RunDelayedDestroys();

    ForEachSystem(m_systems, [&](EngineSystem& s) { s.Animate(t.deltaTime); });

    // Counted afresh, so components that were made and started since the Update pass are included.
    const std::size_t m = m_components.size();
    for (std::size_t i = 0; i < m; ++i) {
        Component* c = m_components[i];
        if (c && c->m_started && c->m_onEnabled)
            c->LateUpdate();
    }
    ForEachSystem(m_systems, [&](EngineSystem& s) { s.LateTick(); });

    // Freeing waits until the hook loops are over, so the component pointers they hold stay valid
    // throughout.
    ProcessDestroys();
    // A new scene is drawn in this frame already: its objects' first-frame
    // hooks run first, so that no frame shows them before their set-up.
    if (ProcessSceneChange())
        RunStarts();

    ForEachSystem(m_systems, [&](EngineSystem& s) { s.Render(); });
    m_inFrame = false;
}

// The quit flag is tested before each frame: a quit asked for during a frame lets that frame
// finish and then ends the run.
void Engine::RunFrames(int n, float dt)
{
    for (int i = 0; i < n && !m_app.quitRequested; ++i)
        Frame(dt);
}

void Engine::RunStarts()
{
    while (!m_startQueue.empty()) {
        std::vector<Component*>& queue = m_startBatch;
        // Swapping leaves m_startQueue empty for components that a Start hook wakes. They are
        // started in the next turn of the outer loop, and the list being walked is not disturbed.
        queue.swap(m_startQueue);
        for (Component* c : queue) {
            // Cleared even when the component is skipped below, so that one disabled before its
            // Start can be queued again by WakeComponent when it is enabled.
            c->m_startQueued = false;
            if (c->m_started || !c->m_onEnabled || !c->IsAlive())
                continue;
            // Set before the call, so a hook that disables and re-enables its own component does
            // not queue a second Start.
            c->m_started = true;
            c->Start();
        }
        queue.clear();
    }
}

// Spends scaled time in whole steps and carries the rest over. With a step of 0.02 and a frame of
// 0.05, two steps run and 0.01 is left for the next frame. At a time scale of 0 nothing is added.
void Engine::RunFixedSteps()
{
    TimeState& t = m_time;
    t.fixedAccumulator += t.deltaTime;
    const float realDelta = t.deltaTime;
    const double frameTime = t.time;
    int steps = 0;
    // The tolerance lets a step run when float noise leaves the sum just short of it, so the
    // accumulator can end slightly below zero; the next frame makes that up.
    while (t.fixedAccumulator + kTimeEpsilon >= t.fixedDeltaTime && steps < t.maxStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // While a step runs, the ordinary clock shows fixed time, so hooks can read deltaTime and
        // time without knowing where they are called from. An Invoke made in FixedUpdate therefore
        // counts its delay from fixedTime. Both values are put back after the loop.
        t.deltaTime = t.fixedDeltaTime;
        t.time = t.fixedTime;
        const std::size_t n = m_components.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c && c->m_started && c->m_onEnabled)
                c->FixedUpdate();
        }
        ForEachSystem(m_systems, [&](EngineSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
        ++steps;
        // Components made in this step get their Start now, so they can take part in the next step
        // of the same frame.
        RunStarts();
    }
    // Steps that did not fit into this frame are dropped rather than piling up.
    if (steps == t.maxStepsPerFrame)
        t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));
    t.deltaTime = realDelta;
    t.time = frameTime;
}

// ---------------------------------------------------------------- objects

const std::string& Engine::Name(std::string_view name)
{
    if (const auto it = m_names.find(name); it != m_names.end())
        return *it;
    return *m_names.emplace(name).first;
}

GameObject* Engine::CreateObject(std::string_view name, Transform* parent)
{
    // The constructor is reached through plain new, as make_unique could not call one that is not
    // public.
    auto go = std::unique_ptr<GameObject>(new GameObject(Name(name)));
    GameObject* raw = go.get();
    m_objects.push_back(std::move(go));
    if (parent)
        raw->transform().SetParent(parent, false);
    // Inside a build the object stays not live, so neither attached components nor active changes
    // wake anything until FinishBuild. Outside a build it is live at once, but only after it has
    // been parented, so that step wakes nothing either.
    if (!m_buildStack.empty())
        m_buildStack.back().push_back(raw);
    else
        raw->m_live = true;
    return raw;
}

// The object takes ownership and m_components gets a raw pointer. On a live, active object, Awake
// and OnEnable run before this returns, so the owner pointer and both lists are set first.
void Engine::AttachComponent(GameObject& go, std::unique_ptr<Component> c)
{
    Component* raw = c.get();
    raw->m_gameObject = &go;
    go.m_components.push_back(std::move(c));
    m_components.push_back(raw);
    if (go.m_live && go.activeInHierarchy())
        WakeComponent(*raw);
}

// Places the copy before any hook runs. A position without a rotation, or the reverse, is ignored.
// The parent is attached last with false, as in CreateObject. If Build gives null, null is
// returned and whatever was gathered is still finished.
GameObject* Engine::Instantiate(const Template& t, const Placement& place)
{
    BuildScope scope(*this);
    GameObject* root = t.Build();
    if (root && place.position && place.rotation) {
        root->transform().SetLocalPosition(*place.position);
        root->transform().SetLocalRotation(*place.rotation);
    }
    if (root && place.parent)
        root->transform().SetParent(place.parent, false);
    std::vector<GameObject*> built = scope.Finish();
    if (!m_buildStack.empty()) {
        // Built inside another build: wake with the outer one.
        auto& outer = m_buildStack.back();
        // The objects stay asleep when this returns, so code in the outer build must not count on
        // their Awake having run.
        outer.insert(outer.end(), built.begin(), built.end());
        KeepBuildList(std::move(built));
        return root;
    }
    FinishBuild(built);
    KeepBuildList(std::move(built));
    return root;
}

void Engine::FinishBuild(std::vector<GameObject*>& built)
{
    // All objects become live before the first hook, so an Awake that activates or extends another
    // object of the same build takes effect immediately.
    for (GameObject* go : built)
        go->m_live = true;
    for (GameObject* go : built) {
        // Checked per object as its turn comes, because an earlier object's hooks may have
        // deactivated it. It is then woken when it is next activated.
        if (!go->IsAlive() || !go->activeInHierarchy())
            continue;
        // By index, since an Awake may add components to its own object. Those were woken by
        // AttachComponent, and waking them twice does nothing, as the flags in WakeComponent guard
        // each step.
        for (std::size_t i = 0; i < go->m_components.size(); ++i)
            WakeComponent(*go->m_components[i]);
    }
}

// Brings a component to the state its flags ask for, and may be called again at any point. Awake
// runs once, even for a disabled component on an active object. OnEnable runs on each change from
// off to on.
void Engine::WakeComponent(Component& c)
{
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    if (c.m_enabled && !c.m_onEnabled && c.gameObject().activeInHierarchy()) {
        c.m_onEnabled = true;
        c.OnEnable();
        // Start is put off to RunStarts. If OnEnable has just turned the component off again it is
        // queued all the same, and RunStarts passes over it.
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_startQueue.push_back(&c);
        }
    }
}

// The counterpart of the enabling half of WakeComponent: OnDisable runs only after a matching
// OnEnable. Timed sequences are left running here; DeactivateTree and DestroyBatch stop them.
void Engine::DisableComponent(Component& c)
{
    if (!c.m_onEnabled)
        return;
    c.m_onEnabled = false;
    c.OnDisable();
}

void Engine::ActivateTree(GameObject& go)
{
    // Ends the walk at a child that is itself inactive, and also when a hook higher up has
    // switched the tree off again.
    if (!go.activeInHierarchy())
        return;
    for (std::size_t i = 0; i < go.m_components.size(); ++i)
        WakeComponent(*go.m_components[i]);
    // The children as they are now (hooks may reparent), on a kept stack.
    const std::size_t from = PushChildren(go);
    // Each nested call adds its children above this level's and cuts the stack back to its own
    // start, so the range from `from` is intact when control returns. Indexes are used because the
    // nested calls may move the storage.
    for (std::size_t i = from; i < m_treeStack.size(); ++i)
        ActivateTree(m_treeStack[i]->gameObject());
    m_treeStack.resize(from);
}

std::size_t Engine::PushChildren(GameObject& go)
{
    const std::size_t from = m_treeStack.size();
    const auto& children = go.transform().children();
    m_treeStack.insert(m_treeStack.end(), children.begin(), children.end());
    return from;
}

void Engine::DeactivateTree(GameObject& go)
{
    for (std::size_t i = 0; i < go.m_components.size(); ++i) {
        Component& c = *go.m_components[i];
        DisableComponent(c);
        // An inactive object's sequences end for good; activating it again does not resume them.
        StopAllCoroutines(c);
    }
    const std::size_t from = PushChildren(go);
    // A child that is inactive in its own right was switched off earlier, so its subtree is
    // skipped.
    for (std::size_t i = from; i < m_treeStack.size(); ++i)
        if (m_treeStack[i]->gameObject().activeSelf())
            DeactivateTree(m_treeStack[i]->gameObject());
    m_treeStack.resize(from);
}

void Engine::HierarchyActiveChanged(GameObject& go, bool nowActive)
{
    // During a build the flag alone is enough: FinishBuild reads the final state once everything
    // is in place.
    if (!go.m_live)
        return;
    if (nowActive)
        ActivateTree(go);
    else
        DeactivateTree(go);
}

void Engine::ComponentEnabledChanged(Component& c)
{
    if (!c.gameObject().m_live)
        return;
    if (c.m_enabled) {
        if (c.gameObject().activeInHierarchy())
            WakeComponent(c);
    } else {
        DisableComponent(c);
    }
}

void Engine::MarkPersistent(GameObject& go)
{
    if (go.transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + go.name());
        return;
    }
    go.m_persistent = true;
}

std::vector<GameObject*> Engine::Roots() const
{
    std::vector<GameObject*> out;
    for (const auto& o : m_objects)
        if (!o->transform().parent())
            out.push_back(o.get());
    return out;
}

// Nothing is freed here. A delay runs on game time, so it stands still at a time scale of 0, and
// zero or less means the end of this frame. The pending flag keeps an object from being queued
// twice; delayed requests may repeat, because the later ones find the reference empty or the flag
// set.
void Engine::RequestDestroy(Object* object, float delay)
{
    if (!object || !object->IsAlive())
        return;
    if (delay > 0) {
        m_delayedDestroys.push_back({Ref<Object>(object), m_time.time + delay});
        return;
    }
    if (object->m_pendingDestroy)
        return;
    object->m_pendingDestroy = true;
    m_destroyQueue.push_back(Ref<Object>(object));
}

void Engine::RunDelayedDestroys()
{
    if (m_delayedDestroys.empty())
        return;
    std::vector<Object*>& due = m_dueDestroys;
    due.clear();
    // Due objects are collected first and requested afterwards, so the list is not touched while
    // it is being filtered. Entries whose object has gone in the meantime are dropped.
    std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& d) {
        if (!d.object)
            return true;
        if (m_time.time + kTimeEpsilon >= d.due) {
            due.push_back(d.object.Get());
            return true;
        }
        return false;
    });
    for (Object* o : due)
        RequestDestroy(o, 0);
    due.clear();
}

void Engine::ProcessDestroys()
{
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!m_destroyQueue.empty()) {
        std::vector<Object*>& batch = m_destroyBatch;
        batch.clear();
        for (auto& r : m_destroyQueue)
            if (Object* o = r.Get())
                batch.push_back(o);
        // Emptied before the hooks run, so what they ask to destroy forms the next round.
        m_destroyQueue.clear();
        DestroyBatch(batch);
        batch.clear();
    }
    // Null slots are squeezed out once, after the last round, rather than after each batch.
    if (m_componentsDirty) {
        std::erase(m_components, nullptr);
        m_componentsDirty = false;
    }
}

// Destroys whole trees and single components in phases: gather, run hooks, mark dead, unlink,
// free. Each phase covers the full set before the next begins, so a hook can still read anything
// else that goes with it.
void Engine::DestroyBatch(std::vector<Object*>& batch)
{
    // Gather every object and component that goes, in kept buffers.
    std::vector<GameObject*>& objects = m_destroyObjects;
    std::vector<Component*>& components = m_destroyComponents;
    std::vector<const GameObject*>& batchObjects = m_destroyRoots;
    objects.clear();
    components.clear();
    batchObjects.clear();
    for (Object* o : batch)
        if (auto* go = dynamic_cast<GameObject*>(o))
            batchObjects.push_back(go);
    // Sorted for the binary search below. If A and its grandchild C are both in the batch, C finds
    // A among its parents and is skipped, so CollectTree lists it once, through A.
    std::sort(batchObjects.begin(), batchObjects.end());
    for (Object* o : batch) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            // A child of an object that goes in this batch goes with it.
            bool underOther = false;
            for (const Transform* p = go->transform().parent(); p && !underOther; p = p->parent())
                underOther = std::binary_search(batchObjects.begin(), batchObjects.end(), &p->gameObject());
            if (!underOther)
                CollectTree(*go, objects);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            components.push_back(c);
        }
    }
    for (GameObject* go : objects)
        for (auto& c : go->m_components)
            components.push_back(c.get());
    // A component may be listed both by itself and through its object; sorting brings the two
    // together so that one is removed. The order is by address, so hooks cannot rely on creation
    // or hierarchy order.
    std::sort(components.begin(), components.end());
    components.erase(std::unique(components.begin(), components.end()), components.end());

    // Hooks first, while everything that goes is still there to be read.
    for (GameObject* go : objects)
        go->m_pendingDestroy = true;
    for (Component* c : components)
        c->m_pendingDestroy = true;
    for (Component* c : components)
        DisableComponent(*c);
    // A component that never woke, such as one on an object that stayed inactive, gets no
    // OnDestroy. All OnDisable hooks have run by this point.
    for (Component* c : components)
        if (c->m_awoken)
            c->OnDestroy();

    // Then free them.
    for (Component* c : components) {
        StopAllCoroutines(*c);
        c->MarkDead();
    }
    // A component that goes before its first frame is never started.
    std::erase_if(m_startQueue, [](const Component* c) { return !c->IsAlive(); });
    if (!components.empty()) {
        for (Component*& c : m_components)
            if (c && !c->IsAlive())
                c = nullptr;
        m_componentsDirty = true;
    }
    for (GameObject* go : objects)
        go->MarkDead();
    // Components destroyed on their own (their object stays).
    for (Component* c : components) {
        GameObject& owner = c->gameObject();
        if (owner.IsAlive())
            std::erase_if(owner.m_components,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // A surviving parent would otherwise keep a pointer to a freed child. All the objects still
    // exist here, so the order of detaching does not matter.
    for (GameObject* go : objects)
        go->transform().DetachFromParent();
    objects.clear();
    components.clear();
    batchObjects.clear();
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& p) { return !p->IsAlive(); });
}

// ---------------------------------------------------------------- sequences

Coroutine Engine::StartCoroutine(Component& owner, Task task)
{
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          owner.gameObject().name() + "' is inactive");
        return {};
    }
    if (!task.handle())
        return {};
    CoroutineEntry e;
    e.id = ++m_nextCoroutineId;
    e.owner = &owner;
    e.ownerRef = Ref<Component>(&owner);
    e.task = std::move(task);
    const std::uint64_t id = e.id;
    m_coroutines.push_back(std::move(e));
    Resume(m_coroutines.size() - 1);
    return Coroutine{id};
}

// Takes an index but looks the entry up by id afterwards, since the resumed code may start
// sequences and so move the vector. The handle is copied out for the same reason. The previous
// running id is restored because a sequence may start another one from within.
void Engine::Resume(std::size_t index)
{
    const std::uint64_t id = m_coroutines[index].id;
    Task::Handle h = m_coroutines[index].task.handle();
    const std::uint64_t outer = m_runningCoroutine;
    m_runningCoroutine = id;
    h.resume(); // may start or stop other sequences: m_coroutines may change
    m_runningCoroutine = outer;
    for (auto& e : m_coroutines) {
        if (e.id == id) {
            // The frame is released here, once it has suspended or ended; the empty entry remains
            // until RunCoroutines sweeps it out.
            if (e.stopRequested || e.task.Done())
                e.task.Reset();
            break;
        }
    }
}

void Engine::RunCoroutines()
{
    // Sequences started during this pass have already run their first part in StartCoroutine, so
    // they are left for the next frame.
    const std::size_t n = m_coroutines.size();
    for (std::size_t i = 0; i < n; ++i) {
        CoroutineEntry& e = m_coroutines[i];
        if (!e.task.handle())
            continue;
        if (!e.ownerRef) {
            e.task.Reset();
            continue;
        }
        auto& p = e.task.handle().promise();
        // One that suspended in this frame, for instance after being started by an Update hook,
        // must wait for the next, even if its wait is already over.
        if (p.suspendedOnFrame == m_time.frameCount)
            continue;
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::GameSeconds:
            ready = m_time.time + kTimeEpsilon >= p.until;
            break;
        case WaitKind::RealSeconds:
            ready = m_time.unscaledTime + kTimeEpsilon >= p.until;
            break;
        }
        if (!ready)
            continue;
        // Reset before resuming, since the code may set a new wait on its way to the next
        // suspension. After Resume, `e` and `p` may no longer be valid.
        p.wait = WaitKind::None;
        Resume(i);
    }
    // Entries are removed only after the loop, so that stopping a sequence during it does not
    // shift the indexes.
    std::erase_if(m_coroutines, [](const CoroutineEntry& e) { return !e.task.handle(); });
}

void Engine::StopCoroutine(Coroutine c)
{
    for (auto& e : m_coroutines) {
        if (e.id != c.id)
            continue;
        // Releasing the frame of the code that is executing would pull it away underneath itself,
        // so a flag is left for Resume to act on.
        if (e.id == m_runningCoroutine)
            e.stopRequested = true; // it is running now: stop it when it next waits
        else
            e.task.Reset();
    }
}

void Engine::StopAllCoroutines(const Component& owner)
{
    for (auto& e : m_coroutines) {
        if (e.owner != &owner || !e.task.handle())
            continue;
        if (e.id == m_runningCoroutine)
            e.stopRequested = true;
        else
            e.task.Reset();
    }
}

int Engine::RunningCoroutines(const Component& owner) const
{
    int n = 0;
    for (const auto& e : m_coroutines)
        if (e.owner == &owner && e.task.handle() && !e.task.Done() && !e.stopRequested)
            ++n;
    return n;
}

// The due time is on the scaled clock, and a negative delay counts as 0. Each entry gets a rising
// number that identifies it while the vector moves and breaks ties between equal due times.
void Engine::Invoke(Component& owner, std::string method, float delay, float rate)
{
    InvokeEntry e;
    e.seq = ++m_nextInvokeSeq;
    e.owner = Ref<Component>(&owner);
    e.ownerKey = &owner;
    e.method = std::move(method);
    e.due = m_time.time + std::max(delay, 0.0f);
    e.rate = rate;
    m_invokes.push_back(std::move(e));
}

// Entries are marked, not erased, because this may be called from a method that RunInvokes is
// calling. The mark also stops a call that is due later in the same pass.
void Engine::CancelInvoke(const Component& owner, std::string_view method)
{
    for (auto& e : m_invokes)
        if (e.ownerKey == &owner && (method.empty() || e.method == method))
            e.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, std::string_view method) const
{
    // ownerKey is a plain address, which a later component could reuse, so the reference must
    // still be alive as well.
    for (const auto& e : m_invokes)
        if (!e.cancelled && e.ownerKey == &owner && e.owner && (method.empty() || e.method == method))
            return true;
    return false;
}

// Fixes the list of due calls first, ordered by due time and then by request. A call added by one
// of these methods, even with no delay, waits for the next frame. Owners need only be alive:
// disabled or inactive ones are still called.
void Engine::RunInvokes()
{
    m_dueScratch.clear();
    for (const auto& e : m_invokes)
        if (!e.cancelled && e.owner && m_time.time + kTimeEpsilon >= e.due)
            m_dueScratch.emplace_back(e.due, e.seq);
    std::sort(m_dueScratch.begin(), m_dueScratch.end());
    for (const auto& [due, seq] : m_dueScratch) {
        auto it = std::find_if(m_invokes.begin(), m_invokes.end(),
                               [s = seq](const InvokeEntry& e) { return e.seq == s; });
        if (it == m_invokes.end() || it->cancelled || !it->owner)
            continue;
        Component* owner = it->owner.Get();
        // Copied, because the called method may add entries and so leave `it` dangling.
        const std::string method = it->method;
        if (it->rate > 0) {
            // One call a frame at most, however long the frame was.
            it->due += it->rate;
            if (it->due + kTimeEpsilon <= m_time.time)
                it->due = m_time.time + it->rate;
        } else {
            // Marked before the call, so IsInvoking does not count this entry while the method
            // runs, and the method may schedule itself again.
            it->cancelled = true;
        }
        if (!owner->CallMethod(method))
            Debug::LogError("Trying to Invoke method: " + owner->gameObject().name() + "." + method +
                            " couldn't be called.");
    }
    std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(SceneDefinition scene)
{
    const int index = scene.buildIndex;
    m_sceneDefs[index] = std::move(scene);
}

const SceneDefinition* Engine::FindScene(int buildIndex) const
{
    auto it = m_sceneDefs.find(buildIndex);
    return it == m_sceneDefs.end() ? nullptr : &it->second;
}

std::string Engine::activeSceneName() const
{
    const SceneDefinition* def = FindScene(m_activeScene);
    return def ? def->name : std::string();
}

// Just notes the index, so the calling hook's objects stay alive. A second request before the
// change replaces the first.
void Engine::RequestScene(int buildIndex)
{
    if (!FindScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    m_pendingScene = buildIndex;
}

// Starts a load that ProcessSceneChange advances by trying one step each frame. A new request
// takes the place of an unfinished one. A scene without preload steps counts as loaded at the next
// check.
std::shared_ptr<AsyncOperation> Engine::RequestSceneAsync(int buildIndex)
{
    const SceneDefinition* def = FindScene(buildIndex);
    if (!def) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_buildIndex = buildIndex;
    if (def->preload)
        op->m_steps = def->preload();
    m_async = op;
    return op;
}

bool Engine::ProcessSceneChange()
{
    if (m_async) {
        AsyncOperation& op = *m_async;
        // A step that returns false is tried again next frame. With three steps, progress goes
        // 0.3, 0.6, 0.9.
        if (op.m_nextStep < op.m_steps.size() && op.m_steps[op.m_nextStep]())
            ++op.m_nextStep;
        // Exactly 0.9 once loaded: callers compare against it.
        const bool loaded = op.m_nextStep >= op.m_steps.size();
        op.m_progress =
            loaded ? 0.9f : 0.9f * static_cast<float>(op.m_nextStep) / static_cast<float>(op.m_steps.size());
        if (op.m_nextStep >= op.m_steps.size() && op.allowSceneActivation) {
            auto keep = m_async; // the scene's holders go with the old scene
            m_async.reset();
            // Dropping both requests before the switch means that a scene asked for by the new
            // scene's hooks is kept for the next frame. `keep` holds the operation alive, as `op`
            // is used after the switch.
            m_pendingScene = -1;
            SwitchScene(op.m_buildIndex);
            op.m_progress = 1.0f;
            op.m_done = true;
            return true;
        }
    }
    if (m_pendingScene >= 0) {
        const int index = m_pendingScene;
        m_pendingScene = -1;
        // A direct request abandons a load in progress, whose operation then does not become done.
        m_async.reset();
        SwitchScene(index);
        return true;
    }
    return false;
}

// Start hooks are not run here; they wait for the first RunStarts of the next frame. A load in
// progress is left alone.
void Engine::ApplyPendingSceneChange()
{
    if (m_pendingScene >= 0) {
        const int index = m_pendingScene;
        m_pendingScene = -1;
        SwitchScene(index);
    }
}

// Clears the old scene completely before building the new one, so the two do not overlap.
// Persistent roots stay, along with everything beneath them. Awake and OnEnable of the new objects
// run before sceneLoaded is raised, their Start hooks after it.
void Engine::SwitchScene(int buildIndex)
{
    const SceneDefinition* def = FindScene(buildIndex);
    if (!def)
        return;

    std::vector<Object*> batch;
    for (const auto& o : m_objects)
        if (!o->transform().parent() && !o->m_persistent)
            batch.push_back(o.get());
    DestroyBatch(batch);
    // Carries out what the OnDestroy hooks asked for, along with earlier requests, and removes the
    // null slots from m_components.
    ProcessDestroys();
    std::erase_if(m_coroutines, [](const CoroutineEntry& e) { return !e.ownerRef; });
    std::erase_if(m_invokes, [](const InvokeEntry& e) { return !e.owner; });
    std::erase_if(m_delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });
    ForEachSystem(m_systems, [&](EngineSystem& s) { s.SceneUnloaded(); });

    // Set before the build, so the new objects' hooks see the new index, while the old ones'
    // OnDestroy still saw the old.
    m_activeScene = buildIndex;
    {
        BuildScope scope(*this);
        def->build();
        std::vector<GameObject*> built = scope.Finish();
        FinishBuild(built);
        KeepBuildList(std::move(built));
    }
    // Room for what the scene spawns as it runs (a fight's sparks, tips and
    // pickups, its result window), so that its frames grow no list.
    constexpr std::size_t kSpawnRoom = 256;
    // Counted on top of the current size, so surviving persistent objects do not eat into the
    // spare room.
    m_objects.reserve(m_objects.size() + kSpawnRoom);
    m_components.reserve(m_components.size() + 4 * kSpawnRoom);
    detail::KeepRoom();
    m_sceneLoaded.Invoke(buildIndex);
}

} // namespace engine
