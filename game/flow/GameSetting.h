#pragma once
// The process-wide settings of the game: the mode, the chosen stage, where
// fighters may stand, the sound, music and joystick switches, and the build
// indices of the five scenes. Never saved; every scene change keeps them.

#include "game/flow/ActorActiveArea.h"
#include "game/flow/GameMode.h"

class GameSetting
{
public:
    static inline GameMode gameMode = GameMode::SINGLEPLAYER;
    static inline ActorActiveArea RoleActiveArea{};
    static inline bool isSound = true;
    static inline bool isMusic = true;
    static inline bool isJoystickDynamic = true;
    static inline bool isTest = false;
    static inline int nextLevelIndex = 0;
    static inline int playId = 0;
    static inline int level_mianMenu = 0;
    static inline int level_select = 1;
    static inline int level_loading = 2;
    static inline int level_play = 3;
    static inline int level_lobby = 4;

    // Replaces the current scene; the new one runs from the next frame.
    static void LoadScene(int sceneIndex);
    // Goes to the loading scene, which then loads sceneIndex in the background.
    static void LoadSceneByLoading(int sceneIndex);

    // Back to the values of a fresh start (for a new run inside one process).
    static void ResetDefaults();
};
