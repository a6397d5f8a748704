#pragma once
// The one multicast event type. A handler is either an (object, member
// function) pair or a callable registered with a token; Remove takes away
// exactly one matching subscription, so a component that adds its handler in
// OnEnable and removes it in OnDisable is never subscribed twice. Handlers
// owned by a destroyed component are skipped. Handlers added while the event
// is being raised are not called by that raise; handlers removed during it are
// not called after their removal. Raising copies nothing: each handler stays
// where it was made while the list around it grows; handlers are kept in
// recycled memory, and an (object, member function) pair needs no callable,
// so adding and removing them as components come and go allocates nothing.

#include "engine/core/Object.h"
#include "engine/core/Recycler.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// Identifies a subscription made with a callable.
using EventToken = std::uint64_t;

template <class... Args>
class Event
{
public:
    template <class C>
    void Add(C* owner, void (C::*fn)(Args...))
    {
        HandlerPtr h = MakeRecycled<Handler>();
        h->key = Key::Of(owner, fn);
        if constexpr (std::is_base_of_v<Object, C>)
            h->alive = static_cast<const Object*>(owner)->LifeToken();
        h->member = &CallMember<C>;
        m_handlers.push_back(std::move(h));
    }

    template <class C>
    void Remove(C* owner, void (C::*fn)(Args...))
    {
        RemoveKey(Key::Of(owner, fn));
    }

    // Add when `on`, Remove otherwise: for components that listen while they
    // are active (the same call from OnEnable and OnDisable).
    template <class C>
    void Listen(bool on, C* owner, void (C::*fn)(Args...))
    {
        if (on)
            Add(owner, fn);
        else
            Remove(owner, fn);
    }

    // Subscribes a callable; keep the token to remove it again.
    EventToken Add(std::function<void(Args...)> fn)
    {
        const EventToken token = ++s_nextToken;
        HandlerPtr h = MakeRecycled<Handler>();
        h->key.token = token;
        h->call = std::move(fn);
        m_handlers.push_back(std::move(h));
        return token;
    }

    void Remove(EventToken token)
    {
        Key k;
        k.token = token;
        RemoveKey(k);
    }

    void Clear()
    {
        for (auto& h : m_handlers)
            h->removed = true;
        Compact();
    }

    bool HasHandlers() const
    {
        for (const auto& h : m_handlers)
            if (!h->removed)
                return true;
        return false;
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto& h : m_handlers)
            n += h->removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args)
    {
        ++m_raising;
        const std::size_t n = m_handlers.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Index, not iterator: handlers may add to the list while we walk
            // it; a handler removed meanwhile stays until the raise is over.
            const Handler& h = *m_handlers[i];
            if (h.removed)
                continue;
            if (h.alive && !*h.alive)
                continue;
            if (h.member)
                h.member(h.key, args...);
            else
                h.call(args...);
        }
        --m_raising;
        Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Key
    {
        const void* owner = nullptr;
        // Member function pointers cannot be compared across types; keep their bytes.
        unsigned char fn[2 * sizeof(void*)] = {};
        std::size_t fnSize = 0;
        EventToken token = 0;

        template <class C, class F>
        static Key Of(C* owner, F fn)
        {
            static_assert(sizeof(F) <= sizeof(Key::fn));
            Key k;
            k.owner = owner;
            std::memcpy(k.fn, &fn, sizeof(F));
            k.fnSize = sizeof(F);
            return k;
        }
        bool operator==(const Key& o) const
        {
            return owner == o.owner && token == o.token && fnSize == o.fnSize &&
                   std::memcmp(fn, o.fn, fnSize) == 0;
        }
    };

    struct Handler
    {
        Key key;
        std::shared_ptr<bool> alive; // set when the owner is a scene object
        // An (object, member function) pair is called through its key; a callable, through `call`.
        void (*member)(const Key&, Args...) = nullptr;
        std::function<void(Args...)> call;
        bool removed = false;
    };
    using HandlerPtr = RecycledPtr<Handler>;

    template <class C>
    static void CallMember(const Key& k, Args... args)
    {
        using Fn = void (C::*)(Args...);
        Fn fn;
        std::memcpy(&fn, k.fn, sizeof(Fn));
        (static_cast<C*>(const_cast<void*>(k.owner))->*fn)(args...);
    }

    void RemoveKey(const Key& k)
    {
        for (auto& h : m_handlers) {
            if (!h->removed && h->key == k) {
                h->removed = true;
                break;
            }
        }
        Compact();
    }

    void Compact()
    {
        if (m_raising > 0)
            return;
        std::erase_if(m_handlers, [](const HandlerPtr& h) { return h->removed; });
    }

    // In recycled memory: a spawned object's event takes its first handler without allocating.
    std::vector<HandlerPtr, RecyclingAllocator<HandlerPtr>> m_handlers;
    int m_raising = 0;
    static inline EventToken s_nextToken = 0;
};

} // namespace engine
