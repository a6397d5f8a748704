/*
 * Fills the scene manager's table with a definition for each scene of the game and the developer
 * tools, pairing a build index with a display name and a builder. The builders are wrapped so that
 * each one runs between the art layer's begin and end calls. Wrapping paints nothing; that work
 * waits until the stored function is called.
 */
#include "content/scenes/Scenes.h"
#include "content/Content.h"
#include "content/art/ScenePictures.h"

#include "engine/core/SceneManager.h"
#include "game/flow/GameSetting.h"

#include <functional>

namespace content {
namespace {

// The builder, after which the pictures only earlier scenes asked for are let go.
std::function<void()> Built(void (*build)())
{
    // The capture copies the function pointer, so the returned function stays valid after Built
    // returns. The begin call has to come first and the end call last, because the pictures asked
    // for between them are the ones that count as this scene's.
    return [build] {
        art::BeginSceneBuild();
        build();
        art::EndSceneBuild();
    };
}

} // namespace

void RegisterScenes()
{
    using engine::SceneDefinition;
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_mianMenu, "MainMenu", Built(BuildMainMenuScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_select, "Select", Built(BuildSelectScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_loading, "Loading", Built(BuildLoadingScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_play, "Play", Built(BuildPlayScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{GameSetting::level_lobby, "Lobby", Built(BuildLobbyScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{kShowcaseSceneIndex, "Showcase", Built(BuildShowcaseScene), {}});
    engine::SceneManager::Register(SceneDefinition{kCastSceneIndex, "Cast", Built(BuildCastScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{kInterfaceSceneIndex, "Interface", Built(BuildInterfaceScene), {}});
    engine::SceneManager::Register(SceneDefinition{kStagesSceneIndex, "Stages", Built(BuildStagesScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{kControlsMenuSceneIndex, "ControlsMenu", Built(BuildControlsMenuScene), {}});
    engine::SceneManager::Register(
        SceneDefinition{kControlsFightSceneIndex, "ControlsFight", Built(BuildControlsFightScene), {}});
}

} // namespace content
