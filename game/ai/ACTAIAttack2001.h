#pragma once
// The street thug's blows: a normal hit from atkEffect, and the ground-shaking
// haymaker from skillEffect, a knock-down of the skill's damage with force
// (2, 4); Event_Skill1_0 shakes the camera as it lands.

#include "game/ai/ACTAIAttackStrikeAndSkill.h"

class ACTAIAttack2001 : public ACTAIAttackStrikeAndSkill
{
public:
    ACTAIAttack2001();
    // Animation event: the haymaker lands.
    void Event_Skill1_0();
};
