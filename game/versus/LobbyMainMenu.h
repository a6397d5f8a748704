#pragma once
// The lobby's first panel: Host, Join (by the host's broadcast, or at the
// address typed in the field), and back to the main menu.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class InputField;
} // namespace engine
class LobbyManager;
class LobbyServerList;

class LobbyMainMenu : public engine::Component
{
public:
    engine::Ref<LobbyManager> lobbyManager;
    engine::Ref<LobbyServerList> lobbyServerList;
    engine::Ref<engine::GameObject> lobbyPanel;
    engine::Ref<engine::InputField> ipInput;
    engine::Ref<engine::InputField> matchNameInput;

    void OnClickHost();
    void OnClickJoin();
    void onEndEditIP(const std::string& text);
    void onEndEditGameName(const std::string& text);
    void OnClickInv();
    void OnClickBack();
    void OnClickDedicated();
    void OnClickOpenServerList();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
