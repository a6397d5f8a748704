#pragma once
// The street thug's blows: a normal hit from atkEffect, and the ground-shaking
// haymaker from skillEffect, a knock-down of the skill's damage with force
// (2, 4); Event_Skill1_0 shakes the camera as it lands.

#include "engine/core/Object.h"
#include "game/ai/ACTAIAttack.h"

class EffectTrigger;

class ACTAIAttack2001 : public ACTAIAttack
{
public:
    engine::Ref<EffectTrigger> atkEffect;
    engine::Ref<EffectTrigger> skillEffect;

    ACTAIAttack2001();
    void atkEffect_OnTriggerHandle(Actor& hit);
    void skillEffect_OnTriggerHandle(Actor& hit);
    // Animation event: the haymaker lands.
    void Event_Skill1_0();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
