/*
 * Slides the between-rounds panel in with the round's outcome and hands its buttons' presses to
 * RoundController. Start parks the panel and builds the tweens, so it has to run before Show or
 * HideUI plays one. Show first clears what the last round left on the panel, then picks the
 * banner; HideUI sends the panel back up.
 */
#include "game/versus/UIRoundMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameSetting.h"
#include "game/host/MessageToJava.h"
#include "game/versus/RoundController.h"

namespace {

constexpr float kOffScreenY = 1000.0f;
constexpr float kSlide = 0.3f;

// Skips a null object. The members call it as ::Show because UIRoundMenu::Show hides the plain
// name inside the class.
void Show(engine::GameObject* go, bool on)
{
    if (go)
        go->SetActive(on);
}

} // namespace

UIRoundMenu* UIRoundMenu::Instance()
{
    if (!_instance)
        _instance = engine::FindObjectOfType<UIRoundMenu>(true);
    return _instance.Get();
}

void UIRoundMenu::Awake() { _instance = this; }

void UIRoundMenu::OnDestroy()
{
    // Clears the shared reference only if it still names this menu, so one that has registered
    // since keeps its place.
    if (_instance.Get() == this)
        _instance.Reset();
}

void UIRoundMenu::Start()
{
    Reset();
    engine::GameObject* panel = mainObj.Get();
    if (!panel)
        return;
    panel->transform().SetLocalPosition({0.0f, kOffScreenY, 0.0f});
    // Kept after they finish: the menu slides in and out every round.
    myShowTween = engine::Tweens::LocalMoveY(panel->transform(), 0.0f, kSlide)
                      .SetAutoKill(false)
                      .SetLink(*this)
                      .Pause();
    myHideTween = engine::Tweens::LocalMoveY(panel->transform(), kOffScreenY, kSlide)
                      .SetAutoKill(false)
                      .SetLink(*this)
                      .Pause();
}

void UIRoundMenu::Update()
{
    // Developer keys: G shows the menu as a won round, F slides it away.
    if (!engine::Application::isDeveloperBuild() || GameSetting::gameMode != GameMode::MULTIPLAYER)
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::G))
        Show(true);
    else if (engine::Input::GetKeyDown(engine::KeyCode::F))
        HideUI();
}

void UIRoundMenu::Show(bool isWin)
{
    // After a round the ready marker is still on and Next still off, so both go back before the
    // panel comes down.
    Reset();
    m_shown = true;
    myShowTween.PlayForward();
    ::Show(winObj.Get(), isWin);
    ::Show(loseObj.Get(), !isWin);
    MessageToJava::PVPWinLose();
}

void UIRoundMenu::Reset()
{
    ::Show(readyObj.Get(), false);
    ::Show(btn_nextObj.Get(), true);
    ::Show(winObj.Get(), false);
    ::Show(loseObj.Get(), false);
}

void UIRoundMenu::HideUI()
{
    m_shown = false;
    // Runs the slide-in tween in reverse, which needs it kept alive by SetAutoKill(false).
    myShowTween.PlayBackwards();
}

// With Next hidden a second press cannot report ready again; the Reset in the next Show brings it
// back.
void UIRoundMenu::OnClick_Next()
{
    ::Show(readyObj.Get(), true);
    ::Show(btn_nextObj.Get(), false);
    if (RoundController* rounds = RoundController::Instance())
        rounds->OnReady();
}

void UIRoundMenu::OnClick_Back()
{
    if (RoundController* rounds = RoundController::Instance())
        rounds->ToMainMenu();
}
