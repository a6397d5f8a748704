#include "game/ai/ACTAIAttack2005.h"

#include "game/actors/EffectTrigger.h"

namespace {
constexpr glm::vec2 kHitForce{2.0f, 4.0f};
constexpr glm::vec2 kSkillForce{2.0f, 5.0f};
} // namespace

ACTAIAttack2005::ACTAIAttack2005()
{
    Expose("Event_SpawnSkillEffect", &ACTAIAttack2005::Event_SpawnSkillEffect);
}

void ACTAIAttack2005::OnEnable()
{
    if (atkEffect)
        atkEffect->AddTriggerHandle(this, &ACTAIAttack2005::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->AddTriggerHandle(this, &ACTAIAttack2005::skillEffect_OnTriggerHandle);
}

void ACTAIAttack2005::OnDisable()
{
    if (atkEffect)
        atkEffect->RemoveTriggerHandle(this, &ACTAIAttack2005::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->RemoveTriggerHandle(this, &ACTAIAttack2005::skillEffect_OnTriggerHandle);
}

void ACTAIAttack2005::atkEffect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }

void ACTAIAttack2005::skillEffect_OnTriggerHandle(Actor& hit)
{
    KnockDownHit(hit, SkillAttack(), kSkillForce);
}
