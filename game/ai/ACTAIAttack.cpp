/*
 * Turns a boss's volume hits and clip events into blows on the hero. Subclasses pass volume hits
 * to NormalHit or KnockDownHit, which also spawn the spark, while the exposed events
 * MakeNormalAttack and MakeBigAttack run their own reach test first. Awake fetches the statistics
 * and the spark template, and Start fetches the hero.
 */
#include "game/ai/ACTAIAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorDataBase.h"
#include "game/flow/CharacterManager.h"

#include <glm/gtc/quaternion.hpp>

namespace {
constexpr glm::vec2 kStrikeForce{2.0f, 8.0f};
}

ACTAIAttack::ACTAIAttack()
{
    Expose("MakeNormalAttack", &ACTAIAttack::MakeNormalAttack);
    // The cast picks the overload without parameters, as the using declaration in the class brings
    // in the base's as well.
    Expose("MakeBigAttack", static_cast<void (ACTAIAttack::*)()>(&ACTAIAttack::MakeBigAttack));
}

void ACTAIAttack::Awake()
{
    ActorAttackBase::Awake();
    m_AtcorData = GetComponent<ActorDataBase>();
    targetDamageEffect = engine::Resources::LoadTemplate("Effect/Hero_DamageEffect");
}

void ACTAIAttack::Start()
{
    if (CharacterManager* registry = CharacterManager::share.Get())
        target = registry->currentHero();
}

int ACTAIAttack::Attack() const { return m_AtcorData ? m_AtcorData->GetAttack() : 0; }

// Without statistics or a skill entry the damage is 0, and the blow still goes out.
int ACTAIAttack::SkillAttack() const
{
    const ActorDataBase* data = m_AtcorData.Get();
    return data && !data->skillAtk.empty() ? data->GetSkillAtk(1) : 0;
}

void ACTAIAttack::NormalHit(Actor& hit, glm::vec2 force)
{
    MakeAttack(hit, Attack(), force);
    SpwanTakeDamageEffect();
}

void ACTAIAttack::KnockDownHit(Actor& hit, int val, glm::vec2 force)
{
    if (Actor* self = m_Actor.Get())
        hit.TakeBigDamage(*self, val, force);
    SpwanTakeDamageEffect();
}

bool ACTAIAttack::TargetInReach() const
{
    const Actor* hero = target.Get();
    const ActorDataBase* data = m_AtcorData.Get();
    if (!hero || !data)
        return false;
    // Judged when the clip's event fires, so a hero who has left since the attack was chosen is
    // missed.
    const glm::vec2 at = hero->position();
    return GetDisWithTarget(at) <= data->GetAttackDis() && GetDisYWithTarget(at) <= data->GetAttackDisY() &&
           TargetInFront(at);
}

void ACTAIAttack::MakeNormalAttack()
{
    if (TargetInReach())
        MakeAttack(*target, Attack(), kStrikeForce);
}

void ACTAIAttack::MakeBigAttack()
{
    if (TargetInReach())
        target->TakeBigDamage(*m_Actor, Attack(), kStrikeForce);
}

void ACTAIAttack::SpwanTakeDamageEffect()
{
    const Actor* hero = target.Get();
    const Actor* self = m_Actor.Get();
    if (!hero || !self || !targetDamageEffect)
        return;
    const float facing = static_cast<float>(self->Driction());
    // With a facing of 1 and the hero at (5, 1), the spark appears at (5.3, 1.7).
    const glm::vec2 at = hero->position() + glm::vec2(0.3f * facing, 0.7f);
    engine::Instantiate(*targetDamageEffect, {at.x, at.y, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
