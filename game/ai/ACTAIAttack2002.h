#pragma once
// The biker's blows: a normal hit from atkEffect, and the charging shoulder
// from skillEffect, a knock-down of the skill's damage with force (2, 5). The
// charge itself is the clip's push (ActorMove's MoveForward events).

#include "engine/core/Object.h"
#include "game/ai/ACTAIAttack.h"

class EffectTrigger;

class ACTAIAttack2002 : public ACTAIAttack
{
public:
    engine::Ref<EffectTrigger> atkEffect;
    engine::Ref<EffectTrigger> skillEffect;

    void atkEffect_OnTriggerHandle(Actor& hit);
    void skillEffect_OnTriggerHandle(Actor& hit);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
