#pragma once
// Where a lobby would copy what its entry holds onto a player's hero when the
// match starts. The base copies nothing; the game needs nothing copied.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class LobbyManager;

class LobbyHook : public engine::Component
{
public:
    virtual void OnLobbyServerSceneLoadedForPlayer(LobbyManager& /*manager*/,
                                                   engine::GameObject& /*lobbyPlayer*/,
                                                   engine::GameObject& /*gamePlayer*/)
    {
    }
};
