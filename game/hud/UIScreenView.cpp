/*
 * Covers and uncovers the screen by tweening the vertical scale of the panels in viewPlanes. Start
 * closes it and then opens it, either at once or, in a live versus match that still lacks a hero,
 * when the match manager reports the start. Close and Open share ScalePanels and differ in the
 * scale they aim for and the event raised at the end.
 */
#include "game/hud/UIScreenView.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"

UIScreenView* UIScreenView::Instance()
{
    if (!_instance)
        _instance = engine::FindObjectOfType<UIScreenView>(true);
    return _instance.Get();
}

void UIScreenView::Start()
{
    Close(0.01f, 0.0f);
    // A versus fight opens once both heroes are here: the host's clock starts
    // with the round, and a device still loading would miss its first seconds.
    GameManager* match = GameManager::share();
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    const bool live = net && net->isClientActive();
    // Versus mode without an active client, or with both heroes already present, falls through and
    // opens at once, since no start needs waiting for.
    if (GameSetting::gameMode == GameMode::MULTIPLAYER && live && match &&
        !(match->Player1 && match->Player2)) {
        match->onPVPGameStart.Add(this, &UIScreenView::OpenForTheMatch);
        return;
    }
    Open(0.5f, 0.0f);
}

void UIScreenView::OpenForTheMatch()
{
    // Unsubscribed before opening, so a second start event from the same match does not open the
    // screen again.
    if (GameManager* match = GameManager::share())
        match->onPVPGameStart.Remove(this, &UIScreenView::OpenForTheMatch);
    Open(0.5f, 0.0f);
}

void UIScreenView::Close(float druation, float delay) { ScalePanels(1.0f, druation, delay, OnCloseFinished); }

void UIScreenView::Open(float druation, float delay) { ScalePanels(0.0f, druation, delay, OnOpenFinished); }

// The tween's end callback holds `finished` by reference, so it must outlive the call, as the two
// member events passed by Close and Open do.
void UIScreenView::ScalePanels(float to, float duration, float delay, OnScreenHandle& finished)
{
    engine::Tween last;
    for (const auto& ref : viewPlanes) {
        engine::Image* panel = ref.Get();
        if (!panel)
            continue;
        engine::Transform* t = &panel->transform();
        // All panels get the same duration and delay, so whichever tween is stored last can stand
        // for the whole set.
        last = engine::Tweens::ToFloat([t] { return t->localScale().y; },
                                       [t](float y) {
                                           glm::vec3 s = t->localScale();
                                           s.y = y;
                                           t->SetLocalScale(s);
                                       },
                                       to, duration, &panel->gameObject())
                   .SetDelay(delay);
    }
    // The second panel's end is the end of the change; no subscriber, no call.
    last.SetLink(*this).OnComplete([&finished] {
        if (finished.HasHandlers())
            finished.Invoke();
    });
}
