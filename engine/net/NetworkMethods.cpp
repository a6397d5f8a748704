/*
 * Keeps the process-wide tables that map a method id to its handler and a class name to its
 * channel. Classes fill them from static registrations, and lookups then go by id or name.
 */
#include "engine/net/NetworkMethods.h"

#include "engine/core/Log.h"

#include <cassert>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Tables
{
    std::unordered_map<std::uint32_t, NetworkMethod> methods;
    // The transparent comparator allows lookup by string_view without building a string.
    std::map<std::string, int, std::less<>> channels;
};

Tables& tables()
{
    // Built on first use, because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static Tables t;
    return t;
}

} // namespace

void NetworkMethods::RegisterClass(std::string_view className, int channel)
{
    auto& channels = tables().channels;
    auto it = channels.find(className);
    if (it == channels.end())
        channels.emplace(std::string(className), channel);
    else
        it->second = channel;
}

int NetworkMethods::ChannelOf(std::string_view className)
{
    const auto& channels = tables().channels;
    auto it = channels.find(className);
    return it == channels.end() ? 0 : it->second;
}

void NetworkMethods::Register(NetworkMethod method)
{
    auto& methods = tables().methods;
    auto it = methods.find(method.id);
    // The same class and name may register again and replace the entry; a different method with
    // that id is refused and the first stays.
    if (it != methods.end() && (it->second.className != method.className || it->second.name != method.name)) {
        Debug::LogError("Method id " + NameOf(method.id) + " of " + method.className + "." + method.name +
                        " is already taken by " + it->second.className + "." + it->second.name + ".");
        assert(false && "two network methods share an id");
        return;
    }
    const std::uint32_t id = method.id;
    methods.insert_or_assign(id, std::move(method));
}

const NetworkMethod* NetworkMethods::Find(std::uint32_t id)
{
    const auto& methods = tables().methods;
    auto it = methods.find(id);
    // Map nodes do not move on a rehash, so the pointer survives later registrations.
    return it == methods.end() ? nullptr : &it->second;
}

std::string NetworkMethods::NameOf(std::uint32_t id)
{
    if (const NetworkMethod* m = Find(id))
        return m->name;
    char buf[16];
    // Id 255 gives 0x000000FF: ten characters and a terminator, within the 16 of buf.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(id));
    return buf;
}

} // namespace engine
