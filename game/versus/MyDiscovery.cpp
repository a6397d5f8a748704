/*
 * Starts discovery as host or as listener, and turns the first broadcast heard into a client
 * connection through the lobby manager.
 */
#include "game/versus/MyDiscovery.h"

#include "engine/core/GameObject.h"
#include "game/versus/LobbyManager.h"

MyDiscovery* MyDiscovery::Instance()
{
    if (!_instance)
        _instance = engine::FindObjectOfType<MyDiscovery>(true);
    return _instance.Get();
}

bool MyDiscovery::PelkoStartAsServer()
{
    Initialize();
    return StartAsServer();
}

bool MyDiscovery::PelkoStartAsClient()
{
    Initialize();
    return StartAsClient();
}

void MyDiscovery::OnReceivedBroadcast(const std::string& fromAddress, const std::string& /*data*/)
{
    LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    // Listening ends before the join, so that a later broadcast does not start another one.
    StopBroadcast();
    if (!lobby)
        return;
    // The host may listen on another port than ours; its broadcast says which.
    lobby->networkAddress = fromAddress;
    if (lastBroadcast().gamePort != 0)
        lobby->networkPort = lastBroadcast().gamePort;
    myAddress = fromAddress;
    lobby->StartClient();
}
