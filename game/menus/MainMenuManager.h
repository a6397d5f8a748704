#pragma once
// The main menu: single play (to stage selection), versus (to the lobby),
// more games and exit (both the host activity's business), and the music
// switch, which flips GameSetting::isMusic for every screen.
//
// Exit: without a host to ask (the desktop), or in a developer build of the
// menu (isTest), the game quits at once; with a host it sends "exit" and the
// host calls back "OnExitFromJava" on this object by name when the player
// has confirmed.
//
// isTest is the developer build of the menu: it places the console overlay
// (the `console` template) once per run and tells the host nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {
class AudioSource;
class Button;
class Template;
struct Sprite;
} // namespace engine

class MainMenuManager : public engine::Component
{
public:
    // A menu operation bound to a button.
    using Method = void (MainMenuManager::*)();

    engine::Ref<engine::Button> btn_start;
    engine::Ref<engine::Button> btn_pvp;
    engine::Ref<engine::Button> btn_more;
    engine::Ref<engine::Button> btn_exit;
    engine::Ref<engine::Button> btn_music;
    std::shared_ptr<engine::Sprite> sprite_music_on;
    std::shared_ptr<engine::Sprite> sprite_music_off;
    engine::Ref<engine::AudioSource> audioSource;
    bool isTest = false;
    std::shared_ptr<engine::Template> console; // the developer console overlay
    static inline bool isConsoleSpawned = false;

    MainMenuManager();

    void OnClick_Start();
    void OnClick_PVP();
    void OnClick_More();
    void OnClick_Exit();
    void OnClick_Music();
    void UpdateMusicState();
    // The host's answer to "exit"; the text is ignored.
    void OnExitFromJava(const std::string& str);
    void Exit();

    void AddButtonMethod(engine::Button& btn, Method method);
    void RemoveButtonMethod(engine::Button& btn, Method method);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BindButtons(bool bind);
};
