/*
 * Passes scene operations on objects and components to the current engine, which holds the object
 * and component lists, and works out here what the parent chain can answer. Being active in the
 * hierarchy is not stored: it is computed by walking up the parents. A change of flag or parent
 * therefore compares that result before and after, and tells the engine only when it differs.
 * Lookups scan the engine's lists from the front, so the first match wins.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace engine {

GameObject::GameObject(const std::string& name) : m_name(&name), m_transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::New(std::string_view name, Transform* parent)
{
    return Engine::Current().CreateObject(name, parent);
}

void GameObject::SetName(std::string_view name) { m_name = &Engine::Current().Name(name); }

bool GameObject::activeInHierarchy() const
{
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (!t->gameObject().m_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    // Sampled before the flag is written. Under an inactive parent both samples are false, so the
    // flag still changes but the engine is not notified.
    const bool before = activeInHierarchy();
    m_activeSelf = active;
    const bool after = activeInHierarchy();
    if (before != after)
        Engine::Current().HierarchyActiveChanged(*this, after);
}

// The caller must sample the old state before relinking, because the walk here already follows the
// new parent chain.
void GameObject::OnParentChanged(bool wasActiveInHierarchy)
{
    const bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy)
        Engine::Current().HierarchyActiveChanged(*this, now);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c)
{
    Engine::Current().AttachComponent(*this, std::move(c));
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg)
{
    // The call below stands left of ||, so it still runs once an earlier component has answered;
    // swapped, the first success would silence the rest. The size is read again each round, so
    // components added meanwhile get the message too.
    bool any = false;
    // Index loop: a method may add components.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        any = m_components[i]->CallMethod(method, arg) || any;
    return any;
}

GameObject* GameObject::Find(std::string_view nameOrPath)
{
    Engine& e = Engine::Current();
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : e.objects())
            if (o->m_live && o->name() == nameOrPath && o->activeInHierarchy() && !o->IsPendingDestroy())
                return o.get();
        return nullptr;
    }
    // A path: its first part names a root object.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    // For "Canvas/Bar" this looks for a root "Canvas" and then "Bar" beneath it. A root without an
    // active match does not end the search, since another root may share its name.
    for (const auto& o : e.objects()) {
        if (!o->m_live || o->transform().parent() || o->name() != rootName)
            continue;
        if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy())
                return &t->gameObject();
    }
    return nullptr;
}

GameObject* Instantiate(const Template& t) { return Engine::Current().Instantiate(t); }

GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation)
{
    return Engine::Current().Instantiate(t, {&position, &rotation, nullptr});
}

GameObject* Instantiate(const Template& t, Transform* parent)
{
    return Engine::Current().Instantiate(t, {nullptr, nullptr, parent});
}

void Destroy(GameObject* object, float delay) { Engine::Current().RequestDestroy(object, delay); }
void Destroy(Component* component, float delay) { Engine::Current().RequestDestroy(component, delay); }

void DontDestroyOnLoad(GameObject* object)
{
    if (object)
        Engine::Current().MarkPersistent(*object);
}

std::vector<Component*> FindComponentsIf(bool (*match)(Component*), bool includeInactive)
{
    std::vector<Component*> out;
    for (Component* c : Engine::Current().allComponents()) {
        if (!c || c->IsPendingDestroy())
            continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy())
            continue;
        if (match(c))
            out.push_back(c);
    }
    return out;
}

} // namespace engine
