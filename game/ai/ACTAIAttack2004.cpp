/*
 * Routes two volumes to their blows: atkEffect leads to a normal hit with force (2, 4),
 * skillEffect to a knock-down with the skill's damage and force (2, 5). Both handlers are attached
 * on enable and detached on disable, and an unset volume is passed over.
 */
#include "game/ai/ACTAIAttack2004.h"

#include "game/actors/EffectTrigger.h"

namespace {
constexpr glm::vec2 kHitForce{2.0f, 4.0f};
constexpr glm::vec2 kSkillForce{2.0f, 5.0f};
} // namespace

void ACTAIAttack2004::OnEnable()
{
    if (atkEffect)
        atkEffect->AddTriggerHandle(this, &ACTAIAttack2004::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->AddTriggerHandle(this, &ACTAIAttack2004::skillEffect_OnTriggerHandle);
}

void ACTAIAttack2004::OnDisable()
{
    if (atkEffect)
        atkEffect->RemoveTriggerHandle(this, &ACTAIAttack2004::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->RemoveTriggerHandle(this, &ACTAIAttack2004::skillEffect_OnTriggerHandle);
}

void ACTAIAttack2004::atkEffect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }

void ACTAIAttack2004::skillEffect_OnTriggerHandle(Actor& hit)
{
    KnockDownHit(hit, SkillAttack(), kSkillForce);
}
