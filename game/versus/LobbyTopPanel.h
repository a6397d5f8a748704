#pragma once
// The lobby's status bar with the back button. During a match it is hidden,
// and the device's back key shows and hides it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class LobbyTopPanel : public engine::Component
{
public:
    bool isInGame = false;
    bool isDisplayed = true;
    engine::Ref<engine::Image> panelImage;

    // Shows or hides every child and the bar's picture.
    void ToggleVisibility(bool visible);

protected:
    void Start() override;
    void Update() override;
};
