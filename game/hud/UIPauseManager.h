#pragma once
// The pause menu. The HUD's pause button (or Escape) opens a window that
// freezes the game (time scale 0: fighters, the clock, timed calls and sound
// effects stop; the window's own animation and the music run on real time)
// and offers resume, back to the menu, restart (single play only), the sound
// and music switches and the static / dynamic joystick pair. The switches
// are GameSetting's and hold for the rest of the run. Every way out leaves
// the time scale at 1. CONTROLS opens the controls editor over the frozen
// fight in place of the window, which comes back when the editor closes (by
// DONE or the back key).
//
// While the window is open the fight's controls and the joystick take
// nothing; closing it gives back what was on when it opened.
//
// In versus play only this device's game time stops; the versus clock and
// the other device go on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Toggle;
class TweenComponent;
struct Sprite;
} // namespace engine
class UIControlsEditor;

class UIPauseManager : public engine::Component
{
public:
    static inline engine::Ref<UIPauseManager> share; // set when created

    std::shared_ptr<engine::Sprite> sprite_on;        // the sound switch, on
    std::shared_ptr<engine::Sprite> sprite_off;       // the sound switch, off
    std::shared_ptr<engine::Sprite> sprite_music_on;  // the music switch has its own sign
    std::shared_ptr<engine::Sprite> sprite_music_off; // (falls back to sprite_on / sprite_off)
    engine::Ref<engine::Button> btn_sound;
    engine::Ref<engine::Button> btn_music;
    engine::Ref<engine::Toggle> tog_static;
    engine::Ref<engine::Toggle> tog_dynamic;
    engine::Ref<engine::Button> btn_open;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Button> btn_menu;
    engine::Ref<engine::Button> btn_restart;
    engine::Ref<engine::Button> btn_resume;
    engine::Ref<engine::Button> btn_controls;
    engine::Ref<UIControlsEditor> controlsEditor; // opened over the fight in place of the window
    // Builds the editor the first time CONTROLS opens it, where there is none
    // yet: its pictures are painted then, not with the fight.
    std::function<UIControlsEditor*()> buildControlsEditor;
    engine::Ref<engine::TweenComponent> mTween; // on child "pauseWindow"

    void OnClick_Open();
    void OnClick_Close();
    void OnClick_Resume() { OnClick_Close(); }
    void OnClick_Menu();
    void OnClick_Restart();
    void OnClick_Controls();
    void UpdateSoundButton();
    void UpdateMusicButton();
    void SetStaticJoystick();
    void SetDynamicJoystick();
    void SetPause();
    void ResetPause();

    bool isPaused() const { return m_paused; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    void OnStaticChanged(bool) { SetStaticJoystick(); }
    void OnDynamicChanged(bool) { SetDynamicJoystick(); }
    void ShowSwitch(engine::Button* button, bool on, bool music) const;
    void HideWindow();
    void OnControlsClosed();
    void HandBackControls();

    engine::Ref<engine::GameObject> m_window;
    engine::Ref<engine::GameObject> m_veil;
    bool m_paused = false;
    bool m_wasInBackground = false; // the app was in the background last frame
    bool m_joystickWasOn = false;
    bool m_controlsWereOn = false;
};
