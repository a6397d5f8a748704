#pragma once

#include <cstdint>

// What a fighter is doing, read off the tag of its animation state.
enum class ACTState : std::int32_t
{
    Idle = 0,
    Move = 1,
    Attack = 2,
    Skill = 3,
    Damage = 4,
    BigDamage_Start = 5,
    BigDamage_Fall = 6,
    BigDamage_End = 7,
    Dodge = 8,
};

// "Idle", "Move", ... as the run report writes it.
const char* ACTStateName(ACTState state);
