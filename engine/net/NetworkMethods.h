#pragma once
// The table of commands and client calls: one entry per fixed 32-bit method
// id, with the class it belongs to, its name, the types of its payload and
// the handler that runs it. Networked classes register their class name with
// its channel and their handlers once, from a static registration in their
// source file:
//
//     // ActorDataBase.cpp
//     static const bool s_net = [] {
//         engine::NetworkClass<ActorDataBase>("ActorDataBase")
//             .Command(ActorDataBase::kCmdAddMP, "CmdAddMP", &ActorDataBase::CmdAddMP)
//             .ClientRpc(ActorDataBase::kRpcAddMP, "RpcAddMP", &ActorDataBase::RpcAddMP);
//         return true;
//     }();
//
// A typed handler (void CmdAddMP(int)) gets its arguments read for it: the
// payload is read in full first, and a payload that is short, malformed or
// longer than its fields is dropped before the handler runs. A raw handler
// (void Handler(NetworkReader&)) reads for itself and must check ok() before
// it acts.
//
// The table is process-wide, like the classes it describes.

#include "engine/core/GameObject.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkTraits.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

enum class NetworkCallKind
{
    Command,   // client -> the host's copy of the object
    ClientRpc, // host -> every client copy, the host's own client included
};

enum class NetworkInvokeResult
{
    Done,
    NoSuchBehaviour, // the object has no component of the method's class
    BadPayload,      // the payload did not read as the method's fields
};

struct NetworkMethod
{
    std::uint32_t id = 0;
    NetworkCallKind kind = NetworkCallKind::Command;
    std::string className;
    std::string name;
    std::string signature; // type codes (NetworkTraits.h); "*" for a raw handler
    std::function<NetworkInvokeResult(GameObject&, NetworkReader&)> invoke;
};

class NetworkMethods
{
public:
    // Registers a networked class with the channel its messages use.
    static void RegisterClass(std::string_view className, int channel = 0);
    // The channel of a registered class (0 for one never registered).
    static int ChannelOf(std::string_view className);
    // Adds a method. Registering the same method again replaces it; an id
    // already used by another method is a programming error.
    static void Register(NetworkMethod method);
    static const NetworkMethod* Find(std::uint32_t id);
    // "CmdAddMP", or the id in hex when it is not registered.
    static std::string NameOf(std::uint32_t id);
};

namespace detail {
template <class C>
C* FindNetworkTarget(GameObject& go)
{
    for (const auto& c : go.components())
        if (auto* t = ComponentCast<C>(c.get()); t && !c->IsPendingDestroy())
            return t;
    return nullptr;
}
} // namespace detail

// Registers the methods of one class; see the header comment.
template <class C>
class NetworkClass
{
public:
    explicit NetworkClass(std::string_view className, int channel = 0) : m_className(className)
    {
        NetworkMethods::RegisterClass(className, channel);
    }

    template <class... Args>
    NetworkClass& Command(std::uint32_t id, std::string_view name, void (C::*handler)(Args...))
    {
        Add(id, NetworkCallKind::Command, name, detail::NetworkSignature<Args...>(), Typed(handler));
        return *this;
    }
    NetworkClass& Command(std::uint32_t id, std::string_view name, void (C::*handler)(NetworkReader&))
    {
        Add(id, NetworkCallKind::Command, name, "*", Raw(handler));
        return *this;
    }
    template <class... Args>
    NetworkClass& ClientRpc(std::uint32_t id, std::string_view name, void (C::*handler)(Args...))
    {
        Add(id, NetworkCallKind::ClientRpc, name, detail::NetworkSignature<Args...>(), Typed(handler));
        return *this;
    }
    NetworkClass& ClientRpc(std::uint32_t id, std::string_view name, void (C::*handler)(NetworkReader&))
    {
        Add(id, NetworkCallKind::ClientRpc, name, "*", Raw(handler));
        return *this;
    }

private:
    using Invoker = std::function<NetworkInvokeResult(GameObject&, NetworkReader&)>;

    template <class... Args>
    static Invoker Typed(void (C::*handler)(Args...))
    {
        return [handler](GameObject& go, NetworkReader& r) {
            C* target = detail::FindNetworkTarget<C>(go);
            if (!target)
                return NetworkInvokeResult::NoSuchBehaviour;
            // Braced initialisation reads the fields left to right.
            std::tuple<NetworkValue<Args>...> args{NetworkType<NetworkValue<Args>>::Read(r)...};
            if (!r.ok() || r.remaining() != 0)
                return NetworkInvokeResult::BadPayload;
            std::apply([&](auto&... a) { (target->*handler)(a...); }, args);
            return NetworkInvokeResult::Done;
        };
    }
    static Invoker Raw(void (C::*handler)(NetworkReader&))
    {
        return [handler](GameObject& go, NetworkReader& r) {
            C* target = detail::FindNetworkTarget<C>(go);
            if (!target)
                return NetworkInvokeResult::NoSuchBehaviour;
            (target->*handler)(r);
            return r.ok() ? NetworkInvokeResult::Done : NetworkInvokeResult::BadPayload;
        };
    }
    void Add(std::uint32_t id, NetworkCallKind kind, std::string_view name, const char* signature,
             Invoker invoke)
    {
        NetworkMethods::Register(NetworkMethod{id, kind, m_className, std::string(name),
                                               std::string(signature), std::move(invoke)});
    }

    std::string m_className;
};

} // namespace engine
