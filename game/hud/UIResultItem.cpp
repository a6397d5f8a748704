/*
 * Fills one result line. Awake looks up the text, the mark and the tween once, and SetData and
 * HideMark then skip whichever of them was not found.
 */
#include "game/hud/UIResultItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIResultItem::Awake()
{
    if (engine::Transform* child = transform().Find("value"))
        value = child->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* child = transform().Find("mark"))
        mark = child->gameObject().GetComponent<engine::Image>();
    mTween = GetComponent<engine::TweenComponent>();
}

void UIResultItem::SetData(const std::string& val, bool isPass)
{
    if (engine::Text* text = value.Get())
        text->SetText(val);
    // Without a "mark" child isPass changes nothing. Switching the mark on here also undoes an
    // earlier HideMark.
    if (engine::Image* m = mark.Get()) {
        m->sprite = isPass ? metSprite : missedSprite;
        m->gameObject().SetActive(true);
    }
    if (engine::TweenComponent* tween = mTween.Get())
        tween->PlayForward();
}

void UIResultItem::HideMark()
{
    if (engine::Image* m = mark.Get())
        m->gameObject().SetActive(false);
}
