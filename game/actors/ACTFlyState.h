#pragma once

#include <cstdint>

// The phase of a knock-down: launched, first flight, flight after the bounce.
enum class ACTFlyState : std::int32_t
{
    Ground = 0, // not airborne
    Start = 1,  // launched this physics step
    Fly = 2,    // first flight
    Fall = 3,   // flight after the bounce
};
