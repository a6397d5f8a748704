#pragma once

#include <cstdint>

// The outcome of a single-play fight, as the player sees it.
enum class GameResult : std::int32_t
{
    Win = 0,
    Lose = 1,
    None = 2,
};

// "Win", "Lose" or "None".
const char* GameResultName(GameResult result);
