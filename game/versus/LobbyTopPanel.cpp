/*
 * Switches the status bar on and off, answering the back key only during a match.
 */
#include "game/versus/LobbyTopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

void LobbyTopPanel::Start() { panelImage = GetComponent<engine::Image>(); }

void LobbyTopPanel::Update()
{
    if (isInGame && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        ToggleVisibility(!isDisplayed);
}

void LobbyTopPanel::ToggleVisibility(bool visible)
{
    isDisplayed = visible;
    // The panel's own object is left active; just its children and picture change.
    for (engine::Transform* child : transform().children())
        child->gameObject().SetActive(visible);
    if (engine::Image* image = panelImage.Get())
        image->SetEnabled(visible);
}
