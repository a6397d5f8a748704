/*
 * Measures a target against the fighter's own position and facing, and forwards blows to the
 * struck Actor with the fighter named as the striker. Awake fills the two references the other
 * methods rely on. The tests and strikes keep no state here; what a blow costs is left to the
 * target's TakeDamage and TakeBigDamage. Without a fighter the distances are still measured from
 * the transform, while the strikes do nothing.
 */
#include "game/actors/ActorAttackBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorAnima.h"

#include <cmath>

ActorAttackBase::ActorAttackBase()
{
    Expose("ResetAttck", &ActorAttackBase::ResetAttck);
    Expose("ResetSkill", &ActorAttackBase::ResetSkill);
}

void ActorAttackBase::Awake()
{
    m_ActorAnima = GetComponent<ActorAnima>();
    m_Actor = GetComponent<Actor>();
}

glm::vec2 ActorAttackBase::OwnPosition() const
{
    if (m_Actor)
        return m_Actor->position();
    const glm::vec3 p = transform().position();
    return {p.x, p.y};
}

float ActorAttackBase::GetDisWithTarget(glm::vec2 target) const
{
    return glm::distance(OwnPosition(), target);
}

float ActorAttackBase::GetDisYWithTarget(glm::vec2 target) const
{
    return std::abs(target.x - OwnPosition().x);
}

bool ActorAttackBase::OnTargetRight(glm::vec2 target) const { return target.x < OwnPosition().x; }

bool ActorAttackBase::OnTargetLeft(glm::vec2 target) const { return target.x > OwnPosition().x; }

bool ActorAttackBase::TargetInFront(glm::vec2 target) const
{
    const Actor* self = m_Actor.Get();
    if (!self)
        return false;
    // With the fighter at x = 5 and a target at x = 3, OnTargetRight holds, so the target is in
    // front only when facing Left. At equal x both tests fail and the target is in front for
    // neither facing.
    return self->Driction() == ACTDriction::Right ? OnTargetLeft(target) : OnTargetRight(target);
}

void ActorAttackBase::MakeAttack(Actor& targetActor, int val, glm::vec2 force)
{
    Actor* self = m_Actor.Get();
    if (!self)
        return;
    // A boss's normal blow knocks down one time in three.
    if (self->m_Id < 5001 && engine::Random::Range(0, 2) == 1)
        targetActor.TakeBigDamage(*self, val, force);
    else
        targetActor.TakeDamage(*self, val, force);
}

void ActorAttackBase::MakeBigAttack(Actor& targetActor, int val, glm::vec2 force)
{
    if (Actor* self = m_Actor.Get())
        targetActor.TakeBigDamage(*self, val, force);
}

void ActorAttackBase::ResetAttck()
{
    if (m_ActorAnima)
        m_ActorAnima->PlayResetAttack();
}

void ActorAttackBase::ResetSkill()
{
    if (m_ActorAnima)
        m_ActorAnima->PlayResetSkill();
}
