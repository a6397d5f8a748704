/*
 * Waits for the screen fader to open, then slides one of two banners through the centre and raises
 * OnFinishedHandle as the last step of that sequence. Show sets the round's picture before
 * CreateTween starts the movement, and the game mode alone decides which banner runs. The finished
 * event hangs on the sequence, so a scene has to supply the banner of its mode.
 */
#include "game/hud/UIFight.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIScreenView.h"
#include "game/versus/RoundController.h"

UIFight* UIFight::share()
{
    // The search runs whenever the cached reference is empty, so one that found nothing is tried
    // again on the next call.
    if (!_share)
        _share = engine::FindObjectOfType<UIFight>(true);
    return _share.Get();
}

void UIFight::OnEnable()
{
    if (UIScreenView* fader = UIScreenView::Instance())
        fader->OnOpenFinished.Add(this, &UIFight::Show);
}

void UIFight::OnDisable()
{
    if (UIScreenView* fader = UIScreenView::Instance())
        fader->OnOpenFinished.Remove(this, &UIFight::Show);
}

void UIFight::Show()
{
    // The banner names the round about to be played: rounds finished so far, from 0.
    const RoundController* rounds = RoundController::Instance();
    const int currentRound = rounds ? rounds->GetCurrentRound() : 0;
    // A round without a picture keeps the last one: with three sprites, rounds 0 to 2 pick one and
    // round 3 changes nothing.
    if (number && currentRound >= 0 && currentRound < static_cast<int>(numberSprites.size()))
        number->sprite = numberSprites[static_cast<std::size_t>(currentRound)];
    CreateTween();
}

void UIFight::CreateTween()
{
    using engine::Tweens;
    const bool versus = GameSetting::gameMode == GameMode::MULTIPLAYER;
    engine::GameObject* banner = versus ? RoundObj.Get() : fight.Get();
    if (!banner)
        return;
    engine::Sequence s = Tweens::NewSequence();
    if (!versus) {
        engine::Transform& t = banner->transform();
        t.SetLocalPosition({kOffScreen, 0.0f, 0.0f});
        s.Append(Tweens::LocalMoveX(t, 0.0f, 0.3f))
            .AppendInterval(1.0f)
            .Append(Tweens::LocalMoveX(t, -kOffScreen, 0.3f));
    } else {
        engine::Transform& t = banner->transform();
        t.SetLocalPosition({0.0f, kOffScreen, 0.0f});
        s.Append(Tweens::LocalMoveY(t, 0.0f, 0.3f));
        // The number starts off screen and slides in after the banner has landed: 0.3 + 0.3 + 1.0
        // + 0.3 = 1.9 s, or 1.6 s with no number.
        if (engine::Image* n = number.Get()) {
            n->transform().SetLocalPosition({kOffScreen, 0.0f, 0.0f});
            s.Append(Tweens::LocalMoveX(n->transform(), 194.0f, 0.3f));
        }
        s.AppendInterval(1.0f).Append(Tweens::LocalMoveX(t, -kOffScreen, 0.3f));
    }
    s.AppendCallback([this] { Finished(); }).SetLink(*this);
}

void UIFight::Finished()
{
    if (OnFinishedHandle.HasHandlers())
        OnFinishedHandle.Invoke();
}
