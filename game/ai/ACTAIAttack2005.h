#pragma once
// The ninja's blows: a normal hit from atkEffect, and the dashing slash from
// skillEffect, a knock-down of the skill's damage with force (2, 5). The
// clip's Event_SpawnSkillEffect marks the dash and does nothing.

#include "game/ai/ACTAIAttackStrikeAndSkill.h"

class ACTAIAttack2005 : public ACTAIAttackStrikeAndSkill
{
public:
    ACTAIAttack2005();
    // Animation event: the dash begins (nothing to do).
    void Event_SpawnSkillEffect() {}
};
