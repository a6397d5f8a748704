#pragma once
// One boss stage as the "LevelLock" data file keeps it.

#include <string>

struct LevelInfo
{
    int levelId = 0;      // from 0: the boss icon's index and GameSetting::playId
    std::string bossName; // as stored
    bool unLock = false;  // playable
    int score = 0;        // best grade, 0 best; larger than every grade while not yet won
    int difficult = 0;    // as stored
    int costCoin = 0;     // coins to unlock; 0: free
};
