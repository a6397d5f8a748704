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

// "PLAYER_1", "PLAYER_2", "NONE", "DRAW": the names reports use.
inline const char* PVPGameWinnerName(PVPGameWinner w)
{
    switch (w) {
    case PVPGameWinner::PLAYER_1:
        return "PLAYER_1";
    case PVPGameWinner::PLAYER_2:
        return "PLAYER_2";
    case PVPGameWinner::DRAW:
        return "DRAW";
    case PVPGameWinner::NONE:
        break;
    }
    return "NONE";
}
