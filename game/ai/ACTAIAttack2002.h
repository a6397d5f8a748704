#pragma once
// The biker's blows: a normal hit from atkEffect, and the charging shoulder
// from skillEffect, a knock-down of the skill's damage with force (2, 5). The
// charge itself is the clip's push (ActorMove's MoveForward events).

#include "game/ai/ACTAIAttackStrikeAndSkill.h"

class ACTAIAttack2002 : public ACTAIAttackStrikeAndSkill
{
public:
    ACTAIAttack2002() : ACTAIAttackStrikeAndSkill({2.0f, 5.0f}) {}
};
