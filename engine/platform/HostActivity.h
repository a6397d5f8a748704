#pragma once
// The app around the game on a phone: the Android activity. The game tells
// it of events by calling one of its public methods by name with one integer;
// the activity can send a message back to a named scene object. On platforms
// without a host no bridge is installed and calls go nowhere.
//
// Messages from the host may arrive on another thread; they are queued and
// delivered on the main thread at the start of the next frame by the
// HostActivitySystem.

#include "engine/core/EngineSystem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HostBridge
{
public:
    virtual ~HostBridge() = default;
    virtual void Call(const std::string& method, int argument) = 0;
};

// Keeps every call, for tests.
class RecordingHostBridge : public HostBridge
{
public:
    void Call(const std::string& method, int argument) override { calls.emplace_back(method, argument); }
    std::vector<std::pair<std::string, int>> calls;
};

class HostActivity
{
public:
    // Calls the host's method; without a bridge, nothing happens.
    static void Call(const std::string& method, int argument);
    // Installs the bridge (null: none) and returns the one it replaces.
    static std::unique_ptr<HostBridge> SetBridge(std::unique_ptr<HostBridge> bridge);
    static HostBridge* bridge();

    // From the host, any thread: send `method` with `argument` to the scene
    // object named `objectName` (SendMessage) on the next frame.
    static void PostMessage(std::string objectName, std::string method, std::string argument);
    // Delivers what the host sent; the HostActivitySystem calls it each frame.
    static void DeliverPending();
};

class HostActivitySystem : public EngineSystem
{
public:
    void BeginFrame() override { HostActivity::DeliverPending(); }
};

} // namespace engine
