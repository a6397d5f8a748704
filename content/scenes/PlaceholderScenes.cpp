#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"

// A screen that is not built yet holds one named object, so that scene changes
// between them already work end to end.
namespace content {

void BuildLobbyScene() { engine::GameObject::New("Lobby"); }

} // namespace content
