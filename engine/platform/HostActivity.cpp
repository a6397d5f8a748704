/*
 * Carries calls out to the host through a replaceable bridge, and messages in through a locked
 * queue that is emptied once per delivery, in posting order.
 */
#include "engine/platform/HostActivity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <mutex>

namespace engine {
namespace {

std::unique_ptr<HostBridge> g_bridge;

struct Posted
{
    std::string object, method, argument;
};
std::mutex g_postedMutex;
std::vector<Posted> g_posted;

} // namespace

void HostActivity::Call(const std::string& method, int argument)
{
    if (g_bridge)
        g_bridge->Call(method, argument);
}

std::unique_ptr<HostBridge> HostActivity::SetBridge(std::unique_ptr<HostBridge> bridge)
{
    // The old bridge lands in the parameter, so returning it hands its ownership to the caller.
    std::swap(g_bridge, bridge);
    return bridge;
}

HostBridge* HostActivity::bridge() { return g_bridge.get(); }

void HostActivity::PostMessage(std::string objectName, std::string method, std::string argument)
{
    std::lock_guard<std::mutex> lock(g_postedMutex);
    g_posted.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void HostActivity::DeliverPending()
{
    std::vector<Posted> posted;
    {
        std::lock_guard<std::mutex> lock(g_postedMutex);
        // Taking the whole queue keeps the lock short: a receiver may post again without
        // deadlocking, and its message waits for the next delivery.
        posted.swap(g_posted);
    }
    for (const Posted& p : posted) {
        GameObject* target = GameObject::Find(p.object);
        if (!target || !target->SendMessage(p.method, p.argument))
            Debug::LogWarning("The host's message " + p.method + " found no receiver named " + p.object);
    }
}

} // namespace engine
