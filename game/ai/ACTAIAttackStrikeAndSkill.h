#pragma once
// The attack component of a boss with two volumes: a normal hit from
// atkEffect, and the skill from skillEffect, a knock-down of the skill's
// damage with the boss's skill force. The street thug, the biker, the wrestler
// and the ninja build on it; their own classes add only their skills' events.

#include "engine/core/Object.h"
#include "game/ai/ACTAIAttack.h"

#include <glm/glm.hpp>

class EffectTrigger;

class ACTAIAttackStrikeAndSkill : public ACTAIAttack
{
public:
    engine::Ref<EffectTrigger> atkEffect;
    engine::Ref<EffectTrigger> skillEffect;

    void atkEffect_OnTriggerHandle(Actor& hit);
    void skillEffect_OnTriggerHandle(Actor& hit);

protected:
    explicit ACTAIAttackStrikeAndSkill(glm::vec2 skillForce) : m_SkillForce(skillForce) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 m_SkillForce;
};
