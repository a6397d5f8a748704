#pragma once
// The ninja's blows: a normal hit from atkEffect, and the dashing slash from
// skillEffect, a knock-down of the skill's damage with force (2, 5). The
// clip's Event_SpawnSkillEffect marks the dash and does nothing.

#include "engine/core/Object.h"
#include "game/ai/ACTAIAttack.h"

class EffectTrigger;

class ACTAIAttack2005 : public ACTAIAttack
{
public:
    engine::Ref<EffectTrigger> atkEffect;
    engine::Ref<EffectTrigger> skillEffect;

    ACTAIAttack2005();
    void atkEffect_OnTriggerHandle(Actor& hit);
    void skillEffect_OnTriggerHandle(Actor& hit);
    // Animation event: the dash begins (nothing to do).
    void Event_SpawnSkillEffect() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};
