#pragma once
// The lobby's discovery: a hosting device announces itself on the local
// network; a joining device takes the first host it hears and joins it.
// The broadcast settings are the network layer's (NetworkDiscovery); the
// payload is not looked at, so the first host heard wins.

#include "engine/core/Object.h"
#include "engine/net/NetworkDiscovery.h"

#include <string>

class MyDiscovery : public engine::NetworkDiscovery
{
public:
    // The one in the scene, found on first use.
    static MyDiscovery* Instance();

    std::string myAddress; // the host this device joined

    bool PelkoStartAsServer();
    bool PelkoStartAsClient();
    const std::string& GetAdrdress() const { return myAddress; }

    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) override;

private:
    static inline engine::Ref<MyDiscovery> _instance;
};
