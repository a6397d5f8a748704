#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"

// Screens that are not built yet hold one named object, so that scene changes
// between them already work end to end.
namespace content {

void BuildMainMenuScene() { engine::GameObject::New("MainMenu"); }
void BuildSelectScene() { engine::GameObject::New("Select"); }
void BuildLobbyScene() { engine::GameObject::New("Lobby"); }

} // namespace content
