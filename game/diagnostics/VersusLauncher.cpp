/*
 * Waits across scene loads for the lobby's main menu to be active, then drives it once according
 * to VersusSettings.
 */
#include "game/diagnostics/VersusLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "game/flow/GameSetting.h"
#include "game/versus/LobbyMainMenu.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/VersusSettings.h"

VersusLauncher* VersusLauncher::Create()
{
    return engine::GameObject::New("VersusLauncher")->AddComponent<VersusLauncher>();
}

void VersusLauncher::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void VersusLauncher::Update()
{
    // Frames outside the lobby are not counted: the first lobby frame makes the counter 1 and
    // returns, the second makes it 2 and goes on.
    if (m_done || engine::SceneManager::activeSceneIndex() != GameSetting::level_lobby)
        return;
    // The lobby sets itself up on its first frame; press after that.
    if (++m_framesInLobby < 2)
        return;
    LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    engine::GameObject* main = lobby ? lobby->mainMenuPanel.Get() : nullptr;
    LobbyMainMenu* menu = main ? main->GetComponent<LobbyMainMenu>() : nullptr;
    // With the menu absent or inactive, m_done stays false and the next frame tries again.
    if (!menu || !main->activeInHierarchy())
        return;
    // Set for any start value, so one that is neither Host nor Join ends the wait too.
    m_done = true;
    if (VersusSettings::start == VersusSettings::Start::Host) {
        menu->OnClickHost();
    } else if (VersusSettings::start == VersusSettings::Start::Join) {
        if (engine::InputField* field = menu->ipInput.Get())
            field->SetText(VersusSettings::joinAddress);
        menu->OnClickJoin();
    }
}
