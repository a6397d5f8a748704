#pragma once
// The training dummy's blows: its one hit volume, child "attack", strikes
// with a normal hit (atk) during its attack states and with a knock-down hit
// (skill 1's damage) during its skill states, and a spark shows where it landed.

#include "game/actors/ActorAttackBase.h"

#include <glm/glm.hpp>

class Actor;
class EffectTrigger;

class ACTDummyAttack : public ActorAttackBase
{
public:
    glm::vec2 hitForce{3.0f, 6.0f};
    glm::vec2 skillForce{3.0f, 8.0f};

    void attack_OnTriggerHandle(Actor& target);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnSpark(const Actor& target) const;

    engine::Ref<EffectTrigger> m_AttackEffect;
};
