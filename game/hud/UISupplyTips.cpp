/*
 * Switches the two edge arrows through Show, which sets both on every call, so showing one side
 * hides the other and the two are not lit together. An arrow whose child was not found is skipped.
 */
#include "game/hud/UISupplyTips.h"

#include "engine/core/GameObject.h"

void UISupplyTips::Awake()
{
    share = this;
    if (engine::Transform* right = transform().Find("right"))
        rightArrow = &right->gameObject();
    if (engine::Transform* left = transform().Find("left"))
        leftArrow = &left->gameObject();
    Hide();
}

void UISupplyTips::ShowLeft() { Show(true, false); }

void UISupplyTips::ShowRight() { Show(false, true); }

void UISupplyTips::Hide() { Show(false, false); }

void UISupplyTips::Show(bool left, bool right)
{
    if (engine::GameObject* l = leftArrow.Get())
        l->SetActive(left);
    if (engine::GameObject* r = rightArrow.Get())
        r->SetActive(right);
}
