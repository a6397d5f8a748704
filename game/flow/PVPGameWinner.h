#pragma once

#include <cstdint>

// The outcome of one versus round.
enum class PVPGameWinner : std::int32_t
{
    PLAYER_1 = 0, // the host's hero
    PLAYER_2 = 1, // the client's hero
    NONE = 2,
    DRAW = 3,
};
