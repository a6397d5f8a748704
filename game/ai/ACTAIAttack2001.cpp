#include "game/ai/ACTAIAttack2001.h"

#include "game/actors/EffectTrigger.h"
#include "game/stage/MainCamera.h"

namespace {
constexpr glm::vec2 kHitForce{2.0f, 4.0f};
constexpr glm::vec2 kSkillForce{2.0f, 4.0f};
} // namespace

ACTAIAttack2001::ACTAIAttack2001() { Expose("Event_Skill1_0", &ACTAIAttack2001::Event_Skill1_0); }

void ACTAIAttack2001::OnEnable()
{
    if (atkEffect)
        atkEffect->AddTriggerHandle(this, &ACTAIAttack2001::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->AddTriggerHandle(this, &ACTAIAttack2001::skillEffect_OnTriggerHandle);
}

void ACTAIAttack2001::OnDisable()
{
    if (atkEffect)
        atkEffect->RemoveTriggerHandle(this, &ACTAIAttack2001::atkEffect_OnTriggerHandle);
    if (skillEffect)
        skillEffect->RemoveTriggerHandle(this, &ACTAIAttack2001::skillEffect_OnTriggerHandle);
}

void ACTAIAttack2001::atkEffect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }

void ACTAIAttack2001::skillEffect_OnTriggerHandle(Actor& hit)
{
    KnockDownHit(hit, SkillAttack(), kSkillForce);
}

void ACTAIAttack2001::Event_Skill1_0()
{
    if (MainCamera* camera = MainCamera::share.Get())
        camera->Shake();
}
