#include "game/hud/UIResultItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Text.h"

void UIResultItem::Awake()
{
    if (engine::Transform* child = transform().Find("value"))
        value = child->gameObject().GetComponent<engine::Text>();
    mTween = GetComponent<engine::TweenComponent>();
}

void UIResultItem::SetData(const std::string& val, bool /*isPass*/)
{
    if (engine::Text* text = value.Get())
        text->SetText(val);
    if (engine::TweenComponent* tween = mTween.Get())
        tween->PlayForward();
}
