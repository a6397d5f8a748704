#pragma once
// The crime boss's blows: a four-hit chain, atk1Effect to atk3Effect normal
// hits and atk4Effect a knock-down of the normal attack's damage, all with
// force (2, 4); and the crushing skill from skillEffect, a knock-down of the
// skill's damage with force (2, 5). It binds its own five volumes: the chain
// has no single atkEffect for ACTAIAttackStrikeAndSkill to bind.

#include "engine/core/Object.h"
#include "game/ai/ACTAIAttack.h"

class EffectTrigger;

class ACTAIAttack2006 : public ACTAIAttack
{
public:
    engine::Ref<EffectTrigger> atk1Effect;
    engine::Ref<EffectTrigger> atk2Effect;
    engine::Ref<EffectTrigger> atk3Effect;
    engine::Ref<EffectTrigger> atk4Effect;
    engine::Ref<EffectTrigger> skillEffect;

    void atk1Effect_OnTriggerHandle(Actor& hit);
    void atk2Effect_OnTriggerHandle(Actor& hit);
    void atk3Effect_OnTriggerHandle(Actor& hit);
    void atk4Effect_OnTriggerHandle(Actor& hit);
    void skillEffect_OnTriggerHandle(Actor& hit);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
};
