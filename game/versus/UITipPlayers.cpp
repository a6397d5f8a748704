/*
 * Switches the two edge arrows, starting with both off; ShowLeft, ShowRight and Reset all go
 * through Show.
 */
#include "game/versus/UITipPlayers.h"

#include "engine/core/GameObject.h"

UITipPlayers* UITipPlayers::Instance()
{
    if (!_instance)
        _instance = engine::FindObjectOfType<UITipPlayers>(true);
    return _instance.Get();
}

void UITipPlayers::Awake() { _instance = this; }

void UITipPlayers::OnDestroy()
{
    if (_instance.Get() == this)
        _instance.Reset();
}

void UITipPlayers::Start() { Reset(); }

// Sets both arrows on every call, so turning one on turns the other off. A missing arrow is
// skipped.
void UITipPlayers::Show(bool left, bool right)
{
    if (engine::GameObject* a = arrowTip_left.Get())
        a->SetActive(left);
    if (engine::GameObject* a = arrowTip_right.Get())
        a->SetActive(right);
}

void UITipPlayers::ShowLeft() { Show(true, false); }

void UITipPlayers::ShowRight() { Show(false, true); }

void UITipPlayers::Reset() { Show(false, false); }
