/*
 * Passes scene calls on to the current engine and keeps no state of its own, so an engine must be
 * current before any of them runs. Both load calls hand over a request and return; the switch
 * comes later, at a frame's end.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::Register(SceneDefinition scene) { Engine::Current().RegisterScene(std::move(scene)); }
void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    return Engine::Current().RequestSceneAsync(buildIndex);
}
int SceneManager::activeSceneIndex() { return Engine::Current().activeSceneIndex(); }
std::string SceneManager::activeSceneName() { return Engine::Current().activeSceneName(); }
int SceneManager::sceneCountInBuildSettings() { return Engine::Current().sceneCount(); }
bool SceneManager::HasScene(int buildIndex) { return Engine::Current().HasScene(buildIndex); }
Event<int>& SceneManager::sceneLoaded() { return Engine::Current().sceneLoaded(); }

} // namespace engine
