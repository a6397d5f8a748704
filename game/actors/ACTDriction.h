#pragma once

#include <cstdint>

// Which way a fighter faces. The value doubles as a sign: multiply by it to
// turn "forward" into world x.
enum class ACTDriction : std::int32_t
{
    Right = 1,
    Left = -1,
};
