#pragma once
// Base of everything that lives in a scene and can be destroyed: game objects
// and components. Code that keeps such a thing past the current frame keeps a
// Ref<T>, which reads as empty once the thing has been destroyed.

#include "engine/core/Recycler.h"

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *m_alive = false; }

    // False from the moment the object is really destroyed (end of frame).
    bool IsAlive() const { return *m_alive; }
    // True between a Destroy request and the end of the frame.
    bool IsPendingDestroy() const { return m_pendingDestroy; }

    const std::shared_ptr<bool>& LifeToken() const { return m_alive; }

    // Objects and components come and go all through a fight (sparks,
    // floating damage numbers): their memory is recycled. Under the address
    // sanitizer they come from the heap, so that a use after destruction is
    // still caught.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

protected:
    friend class Engine;
    void MarkDead() { *m_alive = false; }
    // A pooled object starting a new life: every reference to its last life
    // reads empty from now on.
    void RenewLifeToken()
    {
        *m_alive = false;
        m_alive = NewLifeToken();
    }
    bool m_pendingDestroy = false;

private:
    static std::shared_ptr<bool> NewLifeToken()
    {
        return std::allocate_shared<bool>(RecyclingAllocator<bool>(), true);
    }

    std::shared_ptr<bool> m_alive = NewLifeToken();
};

// A weak reference to a scene thing. Empty when default-made, when made from
// nullptr, or once the referenced object is gone.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
    {
        if (p) {
            m_ptr = p;
            m_alive = static_cast<const Object*>(p)->LifeToken();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const { return (m_alive && *m_alive) ? m_ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const
    {
        T* p = Get();
        assert(p && "dereferencing an empty or destroyed reference");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void Reset()
    {
        m_ptr = nullptr;
        m_alive.reset();
    }

    // Two references are equal when they read the same (a dead one reads empty).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<bool> m_alive;
};

} // namespace engine
