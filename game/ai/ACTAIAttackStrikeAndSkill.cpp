/*
 * Attaches two handlers when the component is enabled and detaches the same two when it is
 * disabled, so the volumes of a disabled component no longer strike through it. An unset volume is
 * left out.
 */
#include "game/ai/ACTAIAttackStrikeAndSkill.h"

#include "game/actors/EffectTrigger.h"

namespace {
constexpr glm::vec2 kHitForce{2.0f, 4.0f};
} // namespace

void ACTAIAttackStrikeAndSkill::OnEnable()
{
    if (atkEffect)
        atkEffect->AddTriggerHandle(this, &ACTAIAttackStrikeAndSkill::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->AddTriggerHandle(this, &ACTAIAttackStrikeAndSkill::skillEffect_OnTriggerHandle);
}

void ACTAIAttackStrikeAndSkill::OnDisable()
{
    if (atkEffect)
        atkEffect->RemoveTriggerHandle(this, &ACTAIAttackStrikeAndSkill::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->RemoveTriggerHandle(this, &ACTAIAttackStrikeAndSkill::skillEffect_OnTriggerHandle);
}

void ACTAIAttackStrikeAndSkill::atkEffect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }

void ACTAIAttackStrikeAndSkill::skillEffect_OnTriggerHandle(Actor& hit)
{
    // The subclass's constructor fixes m_SkillForce, while the normal hit uses one force for all
    // of them.
    KnockDownHit(hit, SkillAttack(), m_SkillForce);
}
