/*
 * Turns contacts reported by the child "attack" into sparks and damage. Awake finds the trigger,
 * then OnEnable and OnDisable attach and detach the handler; without that child or its trigger
 * nothing is attached. A contact picks its blow from the animation showing at that moment.
 */
#include "game/actors/ACTDummyAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/EffectTrigger.h"

#include <glm/gtc/quaternion.hpp>

void ACTDummyAttack::Awake()
{
    ActorAttackBase::Awake();
    if (engine::Transform* volume = transform().Find("attack"))
        m_AttackEffect = volume->gameObject().GetComponent<EffectTrigger>();
}

void ACTDummyAttack::OnEnable()
{
    if (m_AttackEffect)
        m_AttackEffect->AddTriggerHandle(this, &ACTDummyAttack::attack_OnTriggerHandle);
}

void ACTDummyAttack::OnDisable()
{
    if (m_AttackEffect)
        m_AttackEffect->RemoveTriggerHandle(this, &ACTDummyAttack::attack_OnTriggerHandle);
}

void ACTDummyAttack::attack_OnTriggerHandle(Actor& target)
{
    const ActorDataBase* data = m_Actor ? m_Actor->actorData() : nullptr;
    if (!data)
        return;
    SpawnSpark(target);
    // The literal "skill" must match the tag that ActorAnima keeps in skillStateName. With an
    // empty skillAtk, a skill state lands the normal hit instead.
    if (m_ActorAnima && m_ActorAnima->IsStateWithTag("skill") && !data->skillAtk.empty())
        MakeBigAttack(target, data->GetSkillAtk(1), skillForce);
    else
        MakeAttack(target, data->GetAttack(), hitForce);
}

void ACTDummyAttack::SpawnSpark(const Actor& target) const
{
    // White-yellow on a boss (a hero's blow), red-orange on a hero.
    const bool herosBlow = target.m_Id >= 2001 && target.m_Id <= 4999;
    const auto spark =
        engine::Resources::LoadTemplate(herosBlow ? "Effect/AI_DamageEffect" : "Effect/Hero_DamageEffect");
    if (!spark)
        return;
    const glm::vec2 at = target.position();
    // A target at y = -2 gets its spark at y = -0.9.
    engine::Instantiate(*spark, {at.x, at.y + 1.1f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
