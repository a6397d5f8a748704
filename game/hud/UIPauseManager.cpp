/*
 * Runs the pause window and, with it, the freezing of game time and of the fight's controls.
 * OnClick_Open stops time and notes which inputs were on; OnClick_Close starts time again and
 * returns just those. m_paused stays true while the controls editor stands in for the window,
 * which is how OnControlsClosed knows to bring the window back. The sound, music and joystick
 * choices live in GameSetting, and the buttons and toggles here change and show them.
 */
#include "game/hud/UIPauseManager.h"

#include "engine/platform/Application.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/host/MessageToJava.h"
#include "game/hud/JoystickSwitch.h"
#include "game/hud/UIControlsEditor.h"
#include "game/hud/UIInputController.h"
#include "game/menus/BGMManager.h"

namespace {

bool IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

// Asked for at each use instead of being kept, since there may be no match or no joystick; callers
// check for null.
engine::Joystick* FightJoystick()
{
    GameManager* match = GameManager::share();
    return match ? match->myJoystick.Get() : nullptr;
}

engine::GameObject* Child(engine::Transform& t, const char* path)
{
    engine::Transform* child = t.Find(path);
    return child ? &child->gameObject() : nullptr;
}

} // namespace

void UIPauseManager::Awake()
{
    share = this;
    ShowSwitch(btn_sound.Get(), GameSetting::isSound, false);
    ShowSwitch(btn_music.Get(), GameSetting::isMusic, true);
    // No listeners yet, so setting the pair here applies nothing.
    if (engine::Toggle* t = tog_dynamic.Get())
        t->SetIsOnWithoutNotify(GameSetting::isJoystickDynamic);
    if (engine::Toggle* t = tog_static.Get())
        t->SetIsOnWithoutNotify(!GameSetting::isJoystickDynamic);
    m_window = Child(transform(), "pauseWindow");
    m_veil = Child(transform(), "veil");
    if (engine::GameObject* window = m_window.Get())
        mTween = window->GetComponent<engine::TweenComponent>();
    // Closing only starts the tween backwards. The window is hidden when the tween has rewound, so
    // it stays visible on its way out.
    if (engine::TweenComponent* t = mTween.Get())
        t->onRewind.Add(this, &UIPauseManager::HideWindow);
    if (IsVersus())
        if (engine::Button* b = btn_restart.Get())
            b->gameObject().SetActive(false);
    // This needs m_window and m_veil, so it comes after both are looked up.
    HideWindow();
}

void UIPauseManager::OnEnable() { Listen(true); }

void UIPauseManager::OnDisable() { Listen(false); }

void UIPauseManager::Listen(bool on)
{
    using Click = void (UIPauseManager::*)();
    // Close and resume share a handler, so both return time and controls in the same way.
    const std::pair<engine::Button*, Click> clicks[] = {
        {btn_sound.Get(), &UIPauseManager::UpdateSoundButton},
        {btn_music.Get(), &UIPauseManager::UpdateMusicButton},
        {btn_open.Get(), &UIPauseManager::OnClick_Open},
        {btn_close.Get(), &UIPauseManager::OnClick_Close},
        {btn_menu.Get(), &UIPauseManager::OnClick_Menu},
        {btn_restart.Get(), &UIPauseManager::OnClick_Restart},
        {btn_resume.Get(), &UIPauseManager::OnClick_Close},
        {btn_controls.Get(), &UIPauseManager::OnClick_Controls},
    };
    for (const auto& [button, handler] : clicks) {
        if (button)
            button->onClick.Listen(on, this, handler);
    }
    using Change = void (UIPauseManager::*)(bool);
    const std::pair<engine::Toggle*, Change> toggles[] = {
        {tog_static.Get(), &UIPauseManager::OnStaticChanged},
        {tog_dynamic.Get(), &UIPauseManager::OnDynamicChanged},
    };
    for (const auto& [toggle, handler] : toggles) {
        if (toggle)
            toggle->onValueChanged.Listen(on, this, handler);
    }
    // There may be no editor yet; one that OnClick_Controls builds later is subscribed there.
    if (UIControlsEditor* editor = controlsEditor.Get())
        editor->onClosed.Listen(on, this, &UIPauseManager::OnControlsClosed);
}

void UIPauseManager::Update()
{
    // A single fight left for another app (a call, a switch) waits for the
    // player under the pause window; a versus match cannot wait, so it goes on.
    const bool background = engine::Application::isInBackground();
    // True only in the first frame spent in the background, so one departure asks for the window
    // once.
    const bool wentAway = background && !m_wasInBackground;
    // Stored before the return below, or the next frame would look like another departure.
    m_wasInBackground = background;
    if (wentAway && !IsVersus() && !m_paused) {
        // The same test as for Escape: where the player could not press the pause button, leaving
        // the app does not pause either.
        if (const engine::Button* open = btn_open.Get();
            open && open->gameObject().activeInHierarchy() && open->interactable())
            OnClick_Open();
        return;
    }
    // Escape (the phone's back key) opens the window while the pause button
    // is there, and closes it again.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    // Over the editor the back key closes the editor, back to the window.
    if (UIControlsEditor* editor = controlsEditor.Get(); editor && editor->isOpen()) {
        // Closing leads to OnControlsClosed, which shows the window again. The return keeps the
        // same key press from ending the pause as well.
        editor->Close();
        return;
    }
    if (m_paused) {
        OnClick_Close();
        return;
    }
    const engine::Button* open = btn_open.Get();
    if (open && open->gameObject().activeInHierarchy() && open->interactable())
        OnClick_Open();
}

void UIPauseManager::OnClick_Open()
{
    // A second opening would find the inputs already off and note them as such, and closing would
    // then leave them off for good.
    if (m_paused)
        return;
    m_paused = true;
    if (engine::GameObject* veil = m_veil.Get())
        veil->SetActive(true);
    if (engine::GameObject* window = m_window.Get())
        window->SetActive(true);
    if (engine::TweenComponent* t = mTween.Get())
        t->PlayForward();
    SetPause();
    MessageToJava::PauseToJava();

    // Nothing under the window may act on the frozen fight, keys included.
    engine::Joystick* joystick = FightJoystick();
    // An input that was off before the pause is noted as off, so closing the window does not
    // switch it on.
    m_joystickWasOn = joystick && joystick->inputEnabled();
    if (m_joystickWasOn)
        JoystickSwitch::SetEnable(*joystick, false);
    UIInputController* controls = UIInputController::share.Get();
    m_controlsWereOn = controls && controls->enabled();
    // This runs the panel's OnDisable, which unsubscribes it from its buttons, so presses raise no
    // fight events.
    if (m_controlsWereOn)
        controls->SetEnabled(false);
}

void UIPauseManager::OnClick_Close()
{
    // With no tween there is no rewind to hide the window, so it is hidden directly. Either way,
    // time and controls return at once, even if the window is still moving out.
    if (engine::TweenComponent* t = mTween.Get())
        t->PlayBackwards();
    else
        HideWindow();
    ResetPause();
    MessageToJava::ResumeToJava();
    HandBackControls();
    m_paused = false;
}

void UIPauseManager::HandBackControls()
{
    if (m_joystickWasOn)
        if (engine::Joystick* joystick = FightJoystick())
            JoystickSwitch::SetEnable(*joystick, true);
    if (m_controlsWereOn)
        if (UIInputController* controls = UIInputController::share.Get())
            controls->SetEnabled(true);
    // Cleared so that a further close without an opening switches nothing on.
    m_joystickWasOn = false;
    m_controlsWereOn = false;
}

void UIPauseManager::HideWindow()
{
    if (engine::GameObject* window = m_window.Get())
        window->SetActive(false);
    if (engine::GameObject* veil = m_veil.Get())
        veil->SetActive(false);
}

void UIPauseManager::OnClick_Controls()
{
    if (!m_paused)
        return;
    UIControlsEditor* editor = controlsEditor.Get();
    // Built on the first click that finds no editor and then kept, so later clicks use the same
    // one. It is subscribed by hand because Listen ran before it existed.
    if (!editor && buildControlsEditor) {
        editor = buildControlsEditor();
        controlsEditor = editor;
        if (editor)
            editor->onClosed.Listen(true, this, &UIPauseManager::OnControlsClosed);
    }
    if (!editor)
        return;
    // Hidden without the tween and without ending the pause, so the fight stays frozen behind the
    // editor.
    HideWindow();
    editor->Open();
}

void UIPauseManager::OnControlsClosed()
{
    // Outside a pause the window must not come up over a running fight.
    if (!m_paused)
        return;
    if (engine::GameObject* veil = m_veil.Get())
        veil->SetActive(true);
    // The tween is not played again: HideWindow only switched the objects off, so the window comes
    // back where it stood.
    if (engine::GameObject* window = m_window.Get())
        window->SetActive(true);
}

void UIPauseManager::OnClick_Menu()
{
    if (IsVersus()) {
        if (GameManager* match = GameManager::share())
            match->PVP_ToLobbyScene();
    } else {
        GameSetting::LoadScene(GameSetting::level_mianMenu);
    }
    // The time scale is not part of the scene, so it has to go back to 1 or the menu or lobby
    // would start frozen.
    ResetPause();
}

void UIPauseManager::OnClick_Restart()
{
    // Only time is restored here; the controls are not handed back, as the fight is loaded anew.
    ResetPause();
    GameSetting::LoadScene(GameSetting::level_play);
    MessageToJava::RestartToJava();
}

void UIPauseManager::UpdateSoundButton()
{
    GameSetting::isSound = !GameSetting::isSound;
    ShowSwitch(btn_sound.Get(), GameSetting::isSound, false);
}

void UIPauseManager::UpdateMusicButton()
{
    GameSetting::isMusic = !GameSetting::isMusic;
    ShowSwitch(btn_music.Get(), GameSetting::isMusic, true);
    // The setting alone would not affect a track that is already playing, so the music is started
    // or stopped here too.
    if (BGMManager* music = BGMManager::share.Get()) {
        if (GameSetting::isMusic)
            music->PlayBGM();
        else
            music->StopBGM();
    }
}

void UIPauseManager::ShowSwitch(engine::Button* button, bool on, bool music) const
{
    engine::Image* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!image)
        return;
    // The choice is made for each state separately: with only sprite_music_off set, the music
    // button shows that when off and the shared sprite_on when on.
    const auto& own = on ? sprite_music_on : sprite_music_off;
    image->sprite = music && own ? own : (on ? sprite_on : sprite_off);
    image->SetNativeSize();
}

void UIPauseManager::SetStaticJoystick()
{
    // The setting changes even when there is no fight joystick to switch.
    GameSetting::isJoystickDynamic = false;
    if (engine::Joystick* joystick = FightJoystick())
        JoystickSwitch::SetDynamic(*joystick, false);
}

void UIPauseManager::SetDynamicJoystick()
{
    GameSetting::isJoystickDynamic = true;
    if (engine::Joystick* joystick = FightJoystick())
        JoystickSwitch::SetDynamic(*joystick, true);
}

void UIPauseManager::SetPause() { engine::Time::SetTimeScale(0.0f); }

void UIPauseManager::ResetPause() { engine::Time::SetTimeScale(1.0f); }
