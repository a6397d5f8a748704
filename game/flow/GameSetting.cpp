/*
 * Switches scenes directly or through the loading scene, and restores the settings' starting
 * values.
 */
#include "game/flow/GameSetting.h"

#include "engine/core/SceneManager.h"

void GameSetting::LoadScene(int sceneIndex) { engine::SceneManager::LoadScene(sceneIndex); }

void GameSetting::LoadSceneByLoading(int sceneIndex)
{
    // Must be set before the switch, because the loading scene reads its target from here.
    nextLevelIndex = sceneIndex;
    LoadScene(level_loading);
}

void GameSetting::ResetDefaults()
{
    gameMode = GameMode::SINGLEPLAYER;
    RoleActiveArea = ActorActiveArea{};
    isSound = true;
    isMusic = true;
    isJoystickDynamic = true;
    isTest = false;
    nextLevelIndex = 0;
    playId = 0;
    level_mianMenu = 0;
    level_select = 1;
    level_loading = 2;
    level_play = 3;
    level_lobby = 4;
}
