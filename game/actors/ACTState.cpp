/*
 * Maps a fighter state to a fixed string literal, so the caller has nothing to free.
 */
#include "game/actors/ACTState.h"

const char* ACTStateName(ACTState state)
{
    switch (state) {
    case ACTState::Idle:
        return "Idle";
    case ACTState::Move:
        return "Move";
    case ACTState::Attack:
        return "Attack";
    case ACTState::Skill:
        return "Skill";
    case ACTState::Damage:
        return "Damage";
    case ACTState::BigDamage_Start:
        return "BigDamage_Start";
    case ACTState::BigDamage_Fall:
        return "BigDamage_Fall";
    case ACTState::BigDamage_End:
        return "BigDamage_End";
    case ACTState::Dodge:
        return "Dodge";
    }
    // Reached only by a number outside the enum, such as 9 cast to ACTState.
    return "Idle";
}
