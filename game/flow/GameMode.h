#pragma once

#include <cstdint>

// Which kind of match is being played.
enum class GameMode : std::int32_t
{
    SINGLEPLAYER = 0, // one player against an AI boss on one device
    MULTIPLAYER = 1,  // two players on two devices over the local network
};
