/*
 * Holds the parts of a component that need the engine: sequences, delayed calls and enabled
 * changes go to the current Engine with this component as their owner. Named methods are found by
 * a search of the component's own list, and type questions are answered from a small table shared
 * by its class.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

bool ComponentClass::Is(Component& c, TypeId type, bool (*isA)(Component&)) const
{
    // Once the table's 16 places are taken, a new type runs the cast test at every call.
    for (std::size_t i = 0; i < m_answered; ++i)
        if (m_answers[i].type == type)
            return m_answers[i].is;
    const bool is = isA(c);
    if (m_answered < m_answers.size())
        m_answers[m_answered++] = {type, is};
    return is;
}

Transform& Component::transform() const { return m_gameObject->transform(); }

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // Stored before the engine is told, so the engine reads the new state. Without a game object
    // the flag is just kept.
    m_enabled = enabled;
    if (m_gameObject)
        Engine::Current().ComponentEnabledChanged(*this);
}

// True from OnEnable until OnDisable, so it can differ from enabled(), for instance on an inactive
// object.
bool Component::isActiveAndEnabled() const { return m_onEnabled; }

bool Component::HasMethod(std::string_view name) const
{
    for (const auto& m : m_methods)
        if (m.name == name)
            return true;
    return false;
}

bool Component::CallMethod(std::string_view name, const MethodArg& arg)
{
    for (const auto& m : m_methods) {
        if (m.name == name) {
            // If a name was exposed twice, only the first is called.
            m.call(*this, arg);
            return true;
        }
    }
    return false;
}

Coroutine Component::StartCoroutine(Task task)
{
    return Engine::Current().StartCoroutine(*this, std::move(task));
}

void Component::StopCoroutine(Coroutine& c)
{
    Engine::Current().StopCoroutine(c);
    // The caller's handle is emptied and now tests false.
    c = {};
}

void Component::StopAllCoroutines() { Engine::Current().StopAllCoroutines(*this); }

void Component::Invoke(std::string_view method, float delay)
{
    // The -1 stands where InvokeRepeating passes its rate, marking a single call.
    Engine::Current().Invoke(*this, std::string(method), delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate)
{
    Engine::Current().Invoke(*this, std::string(method), delay, rate);
}

void Component::CancelInvoke() { Engine::Current().CancelInvoke(*this, {}); }
void Component::CancelInvoke(std::string_view method) { Engine::Current().CancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const
{
    return Engine::Current().IsInvoking(*this, method);
}

} // namespace engine
