#pragma once
// The blood overlay: a full-screen red edge that flashes when the player's
// own hero is hurt: up to ToFade opacity over `duration`, held 0.1 s, and
// down to nothing over `duration` again (0.5 s in all with the defaults).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class UIDisplayBlood : public engine::Component
{
public:
    static inline engine::Ref<UIDisplayBlood> share; // set when created

    engine::Ref<engine::Image> blood; // the image on this object
    float ToFade = 0.2f;              // the flash's peak opacity
    float duration = 0.2f;            // seconds of each fade

    // One flash; a second one during a flash runs beside it.
    void Show();

protected:
    void Awake() override;
};
