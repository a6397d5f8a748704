#pragma once
// The wrestler's blows: a normal hit from atkEffect, and the body slam from
// skillEffect, a knock-down of the skill's damage with force (2, 5).

#include "game/ai/ACTAIAttackStrikeAndSkill.h"

class ACTAIAttack2004 : public ACTAIAttackStrikeAndSkill
{
public:
    ACTAIAttack2004() : ACTAIAttackStrikeAndSkill({2.0f, 5.0f}) {}
};
