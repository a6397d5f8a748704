/*
 * Awake finds the image and fades it out almost at once, and each Show then starts a sequence of
 * its own on it, so without an Image on this object nothing flashes.
 */
#include "game/hud/UIDisplayBlood.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kHold = 0.1f;
}

void UIDisplayBlood::Awake()
{
    share = this;
    blood = GetComponent<engine::Image>();
    if (blood)
        engine::Tweens::Fade(*blood, 0.0f, 0.01f);
}

void UIDisplayBlood::Show()
{
    engine::Image* image = blood.Get();
    if (!image)
        return;
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Fade(*image, ToFade, duration))
        .AppendInterval(kHold)
        .Append(engine::Tweens::Fade(*image, 0.0f, duration))
        .SetLink(*this);
}
