#pragma once
// A thing in a scene: a name, a tag, an active flag, a transform with parent
// and ordered children, and components. Objects are owned by the engine;
// Destroy takes effect at the end of the frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

class GameObject final : public Object
{
public:
    // Creates an object in the current scene (under parent when given).
    static GameObject* New(std::string_view name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return *m_name; }
    void SetName(std::string_view name);
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Survives scene changes (moves to the persistent root). Roots only.
    bool persistent() const { return m_persistent; }

    template <class T, class... A>
    T* AddComponent(A&&... args)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t),
                      "components live in recycled blocks of ordinary alignment");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        c->m_class = &ComponentClassOf<T>();
        AttachComponent(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (T* t = ComponentCast<T>(c.get()); t && !c->IsPendingDestroy())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (T* t = ComponentCast<T>(c.get()); t && !c->IsPendingDestroy())
                out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const Transform* c : m_transform.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into `out` (emptied first), for a caller that keeps its buffer.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = &m_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>())
                return c;
        return nullptr;
    }

    using ComponentList =
        std::vector<std::unique_ptr<Component>, RecyclingAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return m_components; }

    // Calls the named method on every component that has it.
    // Returns whether any component did.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    // Finds an active object by name, or by path from a root ("Canvas/Bar").
    static GameObject* Find(std::string_view nameOrPath);

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(const std::string& name);
    void AttachComponent(std::unique_ptr<Component> c);
    void OnParentChanged(bool wasActiveInHierarchy);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (const auto& c : m_components)
            if (T* t = ComponentCast<T>(c.get()); t && !c->IsPendingDestroy())
                out.push_back(t);
        for (const Transform* c : m_transform.children())
            c->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    const std::string* m_name; // the engine's shared copy (Engine::Name)
    std::string m_tag = "Untagged";
    Transform m_transform;
    ComponentList m_components;
    bool m_activeSelf = true;
    bool m_persistent = false;
    bool m_live = false; // false while its template or scene is still being built
};

template <class T>
T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
    return m_gameObject->GetComponentInParent<T>();
}

// Scene-wide operations.

// Makes a copy of a template at its own place, at a position and rotation, or under a parent.
GameObject* Instantiate(const Template& t);
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation);
GameObject* Instantiate(const Template& t, Transform* parent);

// Destroys an object or a component at the end of this frame, or `delay`
// seconds of game time from now (then at the end of that frame).
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

// Keeps a root object (and its children) alive across scene changes.
void DontDestroyOnLoad(GameObject* object);

// Components of a type on active objects, in creation order.
std::vector<Component*> FindComponentsIf(bool (*match)(Component*), bool includeInactive);

template <class T>
T* FindObjectOfType(bool includeInactive = false)
{
    auto all = FindComponentsIf([](Component* c) { return ComponentCast<T>(c) != nullptr; }, includeInactive);
    return all.empty() ? nullptr : ComponentCast<T>(all.front());
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> out;
    for (Component* c :
         FindComponentsIf([](Component* x) { return ComponentCast<T>(x) != nullptr; }, includeInactive))
        out.push_back(ComponentCast<T>(c));
    return out;
}

} // namespace engine
