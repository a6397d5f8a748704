/*
 * Turns the menu's button clicks into scene changes, messages to the host, or a flip of the music
 * setting. Handlers are bound while the component is enabled and unbound when it is disabled, both
 * from one table. The music setting lives in GameSetting; this class mirrors it onto the audio
 * source and the button's picture.
 */
#include "game/menus/MainMenuManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostActivity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameSetting.h"
#include "game/host/MessageToJava.h"

MainMenuManager::MainMenuManager()
{
    // The host calls back by text name, so these strings must stay the same as the ones it sends.
    Expose("OnExitFromJava", &MainMenuManager::OnExitFromJava);
    Expose("Exit", &MainMenuManager::Exit);
}

void MainMenuManager::Awake()
{
    // isConsoleSpawned is static, so it outlives this object: coming back to the menu places no
    // second console. It is set even when no console template is given.
    if (isTest) {
        if (!isConsoleSpawned && console)
            engine::Instantiate(*console);
        isConsoleSpawned = true;
        return;
    }
    MessageToJava::StartToJava();
}

void MainMenuManager::Start() { UpdateMusicState(); }

void MainMenuManager::OnEnable() { BindButtons(true); }

void MainMenuManager::OnDisable() { BindButtons(false); }

void MainMenuManager::BindButtons(bool bind)
{
    // Binding and unbinding walk the same pairs, so a button added here is handled in both
    // directions. An unset button is skipped.
    const std::pair<const engine::Ref<engine::Button>*, Method> table[] = {
        {&btn_start, &MainMenuManager::OnClick_Start}, {&btn_pvp, &MainMenuManager::OnClick_PVP},
        {&btn_more, &MainMenuManager::OnClick_More},   {&btn_exit, &MainMenuManager::OnClick_Exit},
        {&btn_music, &MainMenuManager::OnClick_Music},
    };
    for (const auto& [button, method] : table) {
        engine::Button* b = button->Get();
        if (!b)
            continue;
        if (bind)
            AddButtonMethod(*b, method);
        else
            RemoveButtonMethod(*b, method);
    }
}

void MainMenuManager::AddButtonMethod(engine::Button& btn, Method method) { btn.onClick.Add(this, method); }

void MainMenuManager::RemoveButtonMethod(engine::Button& btn, Method method)
{
    btn.onClick.Remove(this, method);
}

// The mode is set after the request: the change happens at the end of the
// frame, so the new scene's objects already see it when they are made.
void MainMenuManager::OnClick_Start()
{
    GameSetting::LoadScene(GameSetting::level_select);
    GameSetting::gameMode = GameMode::SINGLEPLAYER;
}

void MainMenuManager::OnClick_PVP()
{
    GameSetting::LoadScene(GameSetting::level_lobby);
    GameSetting::gameMode = GameMode::MULTIPLAYER;
}

void MainMenuManager::OnClick_More() { MessageToJava::MoreGameToJava(); }

void MainMenuManager::OnClick_Exit()
{
    // Nobody would answer "exit" without a host, or when notifications are off.
    if (isTest || GameSetting::isTest || !engine::HostActivity::bridge()) {
        engine::Application::Quit();
        return;
    }
    MessageToJava::ExitToJava();
}

void MainMenuManager::OnClick_Music()
{
    // Flip first, then refresh: UpdateMusicState reads the new value for both the mute flag and
    // the sprite.
    GameSetting::isMusic = !GameSetting::isMusic;
    UpdateMusicState();
}

void MainMenuManager::UpdateMusicState()
{
    // Also run from Start, so a menu opened with music already off comes up muted and with the off
    // picture.
    if (audioSource)
        audioSource->mute = !GameSetting::isMusic;
    if (btn_music)
        if (auto* image = btn_music->GetComponent<engine::Image>())
            image->sprite = GameSetting::isMusic ? sprite_music_on : sprite_music_off;
}

void MainMenuManager::OnExitFromJava(const std::string&) { engine::Application::Quit(); }

void MainMenuManager::Exit() { engine::Application::Quit(); }
