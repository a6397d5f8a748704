/*
 * Runs a button's cooldown: Execute fills the cover and sets the timer, and Update counts it down,
 * redraws cover and label, and clears both at the end. While isOn is set, Execute ignores further
 * calls.
 */
#include "game/hud/UISkillButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void UISkillButton::Awake()
{
    if (engine::Transform* m = transform().Find("mask"))
        mask = m->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* t = transform().Find("Text"))
        mText = t->gameObject().GetComponent<engine::Text>();
    if (mask)
        mask->SetFillAmount(0.0f);
    if (mText)
        mText->SetText("");
}

void UISkillButton::Execute(int ct)
{
    if (isOn)
        return;
    if (mask)
        mask->SetFillAmount(1.0f);
    CT = ct;
    ctTimer = static_cast<float>(ct);
    isOn = true;
}

void UISkillButton::Update()
{
    if (!isOn)
        return;
    ctTimer -= engine::Time::deltaTime();
    // A zero CT must not be divided by.
    if (mask)
        mask->SetFillAmount(CT > 0 ? ctTimer / static_cast<float>(CT) : 0.0f);
    // Cutting off the fraction and adding one makes 2.3 s left read 3 and 0.4 s read 1.
    if (mText)
        mText->SetText(std::to_string(static_cast<int>(ctTimer) + 1));
    if (ctTimer <= 0.0f) {
        isOn = false;
        if (mText)
            mText->SetText("");
        if (mask)
            mask->SetFillAmount(0.0f);
    }
}
