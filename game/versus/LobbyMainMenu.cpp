/*
 * Turns the presses on the lobby's first panel into calls on LobbyManager and MyDiscovery.
 * Hosting, joining and the dedicated server do nothing while a network session is active. Those
 * that leave this panel for another also store a backDelegate in the lobby, which undoes the step
 * when the player goes back.
 */
#include "game/versus/LobbyMainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "game/flow/GameSetting.h"
#include "game/host/MessageToJava.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/LobbyServerList.h"
#include "game/versus/LobbyTopPanel.h"
#include "game/versus/MyDiscovery.h"

void LobbyMainMenu::OnEnable()
{
    LobbyManager* lobby = lobbyManager.Get();
    if (lobby && lobby->topPanel)
        lobby->topPanel->ToggleVisibility(true);
    if (engine::InputField* field = ipInput.Get()) {
        // Removed before it is added, so the field holds the handler once even if it was still
        // registered.
        field->onEndEdit.Remove(this, &LobbyMainMenu::onEndEditIP);
        field->onEndEdit.Add(this, &LobbyMainMenu::onEndEditIP);
    }
    if (engine::InputField* field = matchNameInput.Get()) {
        field->onEndEdit.Remove(this, &LobbyMainMenu::onEndEditGameName);
        field->onEndEdit.Add(this, &LobbyMainMenu::onEndEditGameName);
    }
}

void LobbyMainMenu::OnDisable()
{
    if (engine::InputField* field = ipInput.Get())
        field->onEndEdit.Remove(this, &LobbyMainMenu::onEndEditIP);
    if (engine::InputField* field = matchNameInput.Get())
        field->onEndEdit.Remove(this, &LobbyMainMenu::onEndEditGameName);
}

void LobbyMainMenu::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnClickBack();
}

void LobbyMainMenu::OnClickHost()
{
    LobbyManager* lobby = lobbyManager.Get();
    // A second press while hosting changes nothing.
    if (!lobby || lobby->isNetworkActive())
        return;
    // Broadcasting starts only after the host is up; otherwise joiners could be led to a device
    // that is not listening.
    if (!lobby->StartHost())
        return;
    if (MyDiscovery* discovery = MyDiscovery::Instance())
        discovery->PelkoStartAsServer();
}

void LobbyMainMenu::OnClickJoin()
{
    LobbyManager* lobby = lobbyManager.Get();
    if (!lobby || lobby->isNetworkActive())
        return;
    // An address in the field is joined as it stands: many guest and office
    // networks drop broadcasts, and the player can still type the host's address.
    const std::string typed = ipInput ? ipInput->text() : std::string();
    lobby->ChangeTo(lobbyPanel.Get());
    // Set for this join so that the Cancel button of the connecting window, which runs
    // backDelegate, stops the client. The raw pointer is kept inside the lobby itself.
    lobby->backDelegate = [lobby] { lobby->StopClientClbk(); };
    lobby->DisplayIsConnecting();
    MyDiscovery* discovery = MyDiscovery::Instance();
    // A typed address connects directly and returns; discovery only gets a copy of the address and
    // does not start listening.
    if (!typed.empty()) {
        lobby->networkAddress = typed;
        if (discovery)
            discovery->myAddress = typed;
        lobby->SetServerInfo("Connecting...", typed);
        lobby->StartClient();
        return;
    }
    lobby->SetServerInfo("Connecting...", discovery ? discovery->GetAdrdress() : std::string());
    if (discovery)
        discovery->PelkoStartAsClient();
}

void LobbyMainMenu::onEndEditIP(const std::string& /*text*/)
{
    // Ending the edit joins only if Enter went down in this frame; leaving the field in another
    // way just keeps the text.
    if (engine::Input::GetKeyDown(engine::KeyCode::Enter))
        OnClickJoin();
}

void LobbyMainMenu::onEndEditGameName(const std::string& /*text*/)
{
    (void)engine::Input::GetKeyDown(engine::KeyCode::Enter);
}

void LobbyMainMenu::OnClickInv() { MessageToJava::ShareToJava(); }

void LobbyMainMenu::OnClickBack()
{
    // The lobby object is marked DontDestroyOnLoad, so loading the menu does not remove it. It is
    // destroyed here by hand, and its OnDestroy then stops the session and discovery.
    GameSetting::LoadScene(GameSetting::level_mianMenu);
    if (LobbyManager* lobby = lobbyManager.Get())
        engine::Destroy(&lobby->gameObject(), 0.1f);
}

void LobbyMainMenu::OnClickDedicated()
{
    LobbyManager* lobby = lobbyManager.Get();
    if (!lobby || lobby->isNetworkActive())
        return;
    lobby->ChangeTo(nullptr);
    if (!lobby->StartServer())
        return;
    lobby->backDelegate = [lobby] { lobby->StopServerClbk(); };
    lobby->SetServerInfo("Dedicated Server", lobby->networkAddress);
}

void LobbyMainMenu::OnClickOpenServerList()
{
    LobbyManager* lobby = lobbyManager.Get();
    if (!lobby)
        return;
    // There is no match-making service: the list stays empty.
    lobby->backDelegate = [lobby] { lobby->SimpleBackClbk(); };
    lobby->ChangeTo(lobbyServerList ? &lobbyServerList->gameObject() : nullptr);
}
