#include "content/scenes/Scenes.h"
#include "content/Content.h"

#include "engine/core/SceneManager.h"
#include "game/flow/GameSetting.h"

namespace content {

void RegisterScenes()
{
    using engine::SceneDefinition;
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_mianMenu, "MainMenu", BuildMainMenuScene, {}});
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_select, "Select", BuildSelectScene, {}});
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_loading, "Loading", BuildLoadingScene, {}});
    engine::SceneManager::Register(SceneDefinition{GameSetting::level_play, "Play", BuildPlayScene, {}});
    engine::SceneManager::Register(SceneDefinition{GameSetting::level_lobby, "Lobby", BuildLobbyScene, {}});
    engine::SceneManager::Register(SceneDefinition{kShowcaseSceneIndex, "Showcase", BuildShowcaseScene, {}});
    engine::SceneManager::Register(SceneDefinition{kCastSceneIndex, "Cast", BuildCastScene, {}});
    engine::SceneManager::Register(
        SceneDefinition{kInterfaceSceneIndex, "Interface", BuildInterfaceScene, {}});
    engine::SceneManager::Register(SceneDefinition{kStagesSceneIndex, "Stages", BuildStagesScene, {}});
    engine::SceneManager::Register(
        SceneDefinition{kControlsMenuSceneIndex, "ControlsMenu", BuildControlsMenuScene, {}});
    engine::SceneManager::Register(
        SceneDefinition{kControlsFightSceneIndex, "ControlsFight", BuildControlsFightScene, {}});
}

} // namespace content
