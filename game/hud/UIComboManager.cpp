/*
 * Counts hits into a chain and ends it by a timer. AddCombo starts or prolongs the chain, Update
 * closes it, and LateUpdate carries the object's scale over to the text.
 */
#include "game/hud/UIComboManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

void UIComboManager::Awake()
{
    share = this;
    hitTween = GetComponent<engine::TweenComponent>();
    if (engine::Transform* count = transform().Find("count"))
        _countText = count->gameObject().GetComponent<engine::Text>();
    // Read here as the full size, from which LateUpdate works out each later one.
    if (_countText)
        m_countSize = _countText->fontSize;
    // Hidden until the first hit pops it in.
    transform().SetLocalScale(glm::vec3(0.0f));
}

void UIComboManager::AddCombo()
{
    isHit = true;
    hitTimer = 0;
    ++hitCount;
    // The pop starts again from the beginning with every hit.
    if (engine::TweenComponent* pop = hitTween.Get()) {
        pop->Rewind();
        pop->PlayForward();
    }
    if (engine::Text* text = _countText.Get())
        text->SetText(std::to_string(hitCount));
}

int UIComboManager::GetMaxCombo()
{
    maxCombo = std::max(maxCombo, hitCount);
    return maxCombo;
}

void UIComboManager::Update()
{
    if (!isHit)
        return;
    hitTimer += engine::Time::deltaTime();
    // A chain at exactly 3 s still runs.
    if (hitTimer <= kChainTime)
        return;
    if (engine::TweenComponent* pop = hitTween.Get())
        pop->PlayBackwards();
    // Must come before hitCount is cleared, or the chain would be lost.
    maxCombo = std::max(maxCombo, hitCount);
    isHit = false;
    hitTimer = 0;
    hitCount = 0;
}

void UIComboManager::LateUpdate()
{
    engine::Text* text = _countText.Get();
    if (!text)
        return;
    // At scale 0.5 a size of 40 becomes 20; at 0.05 or less the number is fully transparent.
    const float scale = transform().localScale().x;
    text->fontSize = m_countSize * scale;
    text->SetAlpha(scale > 0.05f ? 1.0f : 0.0f);
}
