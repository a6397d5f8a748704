#pragma once
// One player's entry in the lobby: their icon, their name, and the ready
// button (on their own device) or the ready and not-ready marks. The host
// makes it when the player joins; it carries the match countdown to every
// device.

#include "engine/core/Object.h"
#include "engine/net/NetworkLobbyPlayer.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class LobbyPlayer : public engine::NetworkLobbyPlayer
{
public:
    static constexpr std::uint32_t kCmdNameChanged = 0xAF9E7CB2u;
    static constexpr std::uint32_t kRpcUpdateCountdown = 0x122A375Bu;
    static constexpr std::uint32_t kRpcUpdateRemoveButton = 0x2AF92F6Cu;
    // The longest countdown a host may show; anything else is not a countdown.
    static constexpr int kMaxCountdown = 60;

    LobbyPlayer();

    engine::Ref<engine::Button> readyButton;
    engine::Ref<engine::Button> waitingPlayerButton;
    engine::Ref<engine::Button> removePlayerButton;
    engine::Ref<engine::Image> playerIcon;
    engine::Ref<engine::Image> playerIconBg;
    engine::Ref<engine::GameObject> playerIconObj;
    engine::Ref<engine::GameObject> readyImageObj;
    engine::Ref<engine::GameObject> notReadyImageObj;
    engine::Ref<engine::Text> nameText; // shows playerName

    const std::string& playerName() const { return m_playerName; }

    void OnReadyClicked();
    void OnNameChanged(const std::string& name);
    void OnRemovePlayerClick();
    void ToggleJoinButton(bool enabled);
    void CheckRemoveButton();
    void Back();

    // Networked.
    void CmdNameChanged(std::string name);
    void RpcUpdateCountdown(int countdown);
    void RpcUpdateRemoveButton();
    void UpdateCountdown(int countdown) { SendClientRpc(kRpcUpdateCountdown, countdown); }
    void UpdateRemoveButton() { SendClientRpc(kRpcUpdateRemoveButton); }

protected:
    void OnClientEnterLobby() override;
    void OnClientReady(bool readyState) override;
    void OnStartLocalPlayer() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMyName(const std::string& newName);
    void SetupLocalPlayer();
    void SetupOtherPlayer();
    bool IsLocal() const;

    std::string m_playerName;
    bool m_defaultNameSent = false; // asked once; the host's answer fills m_playerName
};
