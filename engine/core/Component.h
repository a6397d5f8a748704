#pragma once
// Behaviour attached to a game object. Subclasses override the hooks they
// need; the engine calls them in this order over a component's life:
//
//   Awake        when created (for objects built from a template or scene:
//                after the whole template is built and placed)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update or FixedUpdate
//   FixedUpdate  every physics step
//   Update       every frame
//   LateUpdate   every frame, after animation
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    when destroyed (end of the frame of the Destroy request)
//
// plus the trigger reports of the physics layer. A component whose object is
// created inactive is woken (Awake) the first time the object becomes active.

#include "engine/core/Coroutine.h"
#include "engine/core/Method.h"
#include "engine/core/Object.h"
#include "engine/core/TypeId.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Transform;

// The class a component was made as, for lookups by type: its own type
// compares ids; whether it is also a base class or an interface is found
// with a dynamic_cast the first time a class is asked about a type, then kept.
class ComponentClass
{
public:
    explicit ComponentClass(TypeId id) : m_id(id) {}
    TypeId id() const { return m_id; }
    // Whether `c`, of this class, is a `type`; `isA` is the dynamic_cast test.
    bool Is(Component& c, TypeId type, bool (*isA)(Component&)) const;

private:
    struct Answer
    {
        TypeId type;
        bool is;
    };
    TypeId m_id;
    // A class is asked about a few types; past this many the answer is not kept.
    mutable std::array<Answer, 16> m_answers{};
    mutable std::size_t m_answered = 0;
};

template <class T>
const ComponentClass& ComponentClassOf()
{
    static const ComponentClass c(TypeIdOf<T>());
    return c;
}

class Component : public Object
{
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    // A disabled component gets no Update / FixedUpdate / LateUpdate.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Named methods.
    bool HasMethod(std::string_view name) const;
    // Calls the method if this component has it; returns whether it did.
    bool CallMethod(std::string_view name, const MethodArg& arg = {});
    using MethodList = std::vector<NamedMethod, RecyclingAllocator<NamedMethod>>;
    const MethodList& methods() const { return m_methods; }

    // Timed sequences owned by this component.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(Coroutine& c);
    void StopAllCoroutines();

    // Delayed and repeating calls of a named method, on game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Animated properties (clip curves). Returns whether the property is known.
    virtual bool SetAnimatedProperty(std::string_view /*property*/, float /*value*/) { return false; }

    // Physics reports; the other collider is the one that touched ours.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Exposes a method by name. Call from the constructor.
    template <class C>
    void Expose(std::string name, void (C::*fn)())
    {
        m_methods.push_back(
            {std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); }});
    }
    template <class C>
    void Expose(std::string name, void (C::*fn)(int))
    {
        m_methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                                 (static_cast<C&>(c).*fn)(detail::ArgAsInt(a));
                             }});
    }
    template <class C>
    void Expose(std::string name, void (C::*fn)(float))
    {
        m_methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                                 (static_cast<C&>(c).*fn)(detail::ArgAsFloat(a));
                             }});
    }
    template <class C>
    void Expose(std::string name, void (C::*fn)(const std::string&))
    {
        m_methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                                 (static_cast<C&>(c).*fn)(detail::ArgAsString(a));
                             }});
    }

private:
    friend class Engine;
    friend class GameObject;
    template <class T>
    friend T* ComponentCast(Component* c);

    GameObject* m_gameObject = nullptr;
    const ComponentClass* m_class = nullptr; // set by AddComponent
    MethodList m_methods;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_onEnabled = false; // OnEnable called and OnDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
};

// The component as a T (a component class or an interface), or null: what
// dynamic_cast<T*> answers, without its cost once the class has been asked.
template <class T>
T* ComponentCast(Component* c)
{
    using U = std::remove_cv_t<T>;
    if (!c)
        return nullptr;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        const ComponentClass* cls = c->m_class;
        if (!cls)
            return dynamic_cast<T*>(c);
        if constexpr (std::is_base_of_v<Component, U>) {
            if (cls->id() == TypeIdOf<U>())
                return static_cast<T*>(c);
            const bool is =
                cls->Is(*c, TypeIdOf<U>(), [](Component& x) { return dynamic_cast<U*>(&x) != nullptr; });
            return is ? static_cast<T*>(c) : nullptr;
        } else {
            // An interface beside Component: the answer says whether to cast across.
            const bool is =
                cls->Is(*c, TypeIdOf<U>(), [](Component& x) { return dynamic_cast<U*>(&x) != nullptr; });
            return is ? dynamic_cast<T*>(c) : nullptr;
        }
    }
}

template <class T>
const T* ComponentCast(const Component* c)
{
    return ComponentCast<const T>(const_cast<Component*>(c));
}

} // namespace engine
