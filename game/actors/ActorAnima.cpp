/*
 * Drives the animator through named parameters and copies what it shows back into the fighter's
 * m_State. A play request sets one parameter, then ChangeState reads the current tag, stores the
 * matching state and calls the handlers before the request returns. Without an animator the
 * setters are skipped and the queries answer 0 or false.
 */
#include "game/actors/ActorAnima.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/actors/Actor.h"

ActorAnima::ActorAnima() { Expose("PlayResetGetUp", &ActorAnima::PlayResetGetUp); }

void ActorAnima::Awake()
{
    m_Animator = GetComponent<engine::Animator>();
    m_Actor = GetComponent<Actor>();
}

void ActorAnima::PlayMove(bool val)
{
    if (m_Animator)
        m_Animator->SetBool(moveStateName, val);
    ChangeState();
}

// Clears the move flag alone; an attack or skill number set earlier stays in the animator.
void ActorAnima::PlayIdle() { PlayMove(false); }

void ActorAnima::PlayAttack(int index)
{
    if (m_Animator)
        m_Animator->SetInteger(attackStateName, index);
    ChangeState();
}

void ActorAnima::PlaySkill(int index)
{
    if (m_Animator)
        m_Animator->SetInteger(skillStateName, index);
    ChangeState();
}

void ActorAnima::PlayDodge()
{
    if (m_Animator)
        m_Animator->SetTrigger(dodgeStateName);
    ChangeState();
}

void ActorAnima::PlayDamage()
{
    if (m_Animator)
        m_Animator->SetTrigger(damageStateName);
    ChangeState();
}

void ActorAnima::PlayJump(float val)
{
    if (m_Animator)
        m_Animator->SetFloat(jumpStateName, val);
    ChangeState();
}

void ActorAnima::PlayJumpAtk()
{
    if (m_Animator)
        m_Animator->SetTrigger(jumpAtkStateName);
    ChangeState();
}

void ActorAnima::PlayBigDamage_Start()
{
    if (m_Animator)
        m_Animator->SetTrigger(bigDamageStartName);
    ChangeState();
}

void ActorAnima::PlayBigDamage_Fall()
{
    if (m_Animator)
        m_Animator->SetTrigger(bigDamageFallName);
    ChangeState();
}

void ActorAnima::PlayBigDamage_End()
{
    if (m_Animator)
        m_Animator->SetTrigger(bigDamaeeEndName);
    ChangeState();
}

void ActorAnima::PlayGetUp()
{
    if (m_Animator)
        m_Animator->SetTrigger(getUpStateName);
    ChangeState();
}

void ActorAnima::PlayResetAttack()
{
    if (m_Animator)
        m_Animator->SetInteger(attackStateName, 0);
}

void ActorAnima::PlayResetSkill()
{
    if (m_Animator)
        m_Animator->SetInteger(skillStateName, 0);
}

// Sets the same trigger as PlayGetUp, but leaves m_State alone and calls no handler.
void ActorAnima::PlayResetGetUp()
{
    if (m_Animator)
        m_Animator->SetTrigger(getUpStateName);
}

// Gives the number requested, not what is showing: right after PlayAttack(3) it is 3, whatever
// state is current.
int ActorAnima::GetAttackIndex() const { return m_Animator ? m_Animator->GetInteger(attackStateName) : 0; }

bool ActorAnima::IsStateWithName(const std::string& name) const
{
    return m_Animator && m_Animator->IsName(name);
}

bool ActorAnima::IsStateWithTag(const std::string& tag) const { return m_Animator && m_Animator->IsTag(tag); }

// Asks the tags because m_State can't tell: "bigDamage" has no row in ChangeState, so a state with
// that tag leaves m_State at its earlier value.
bool ActorAnima::IsKnockDown() const
{
    static const std::string kGetUp = "bigDamage"; // the tag of every get-up and of the hero's flight
    return IsStateWithTag(kGetUp) || IsStateWithTag(bigDamageStartName) ||
           IsStateWithTag(bigDamageFallName) || IsStateWithTag(bigDamaeeEndName);
}

float ActorAnima::currentAnimaNormalizedTime() const
{
    return m_Animator ? m_Animator->normalizedTime() : 0.0f;
}

// PlayAttack(2) during idle sets atk to 2, but the tag is still idle, so m_State becomes Idle;
// Attack is stored by a later request, made while the attack state shows. A handler that makes a
// play request re-enters this method.
void ActorAnima::ChangeState()
{
    // The tag decides, in this order; an untagged state (a jump, a stand-up) keeps the old state.
    const std::pair<const std::string*, ACTState> byTag[] = {
        {&moveStateName, ACTState::Move},
        {&idleStateName, ACTState::Idle},
        {&attackStateName, ACTState::Attack},
        {&skillStateName, ACTState::Skill},
        {&damageStateName, ACTState::Damage},
        {&bigDamageStartName, ACTState::BigDamage_Start},
        {&bigDamageFallName, ACTState::BigDamage_Fall},
        {&bigDamaeeEndName, ACTState::BigDamage_End},
        {&dodgeStateName, ACTState::Dodge},
    };
    if (Actor* actor = m_Actor.Get()) {
        for (const auto& [tag, state] : byTag) {
            if (IsStateWithTag(*tag)) {
                actor->m_State = state;
                break;
            }
        }
    }
    // Raised even when no tag matched or m_State kept its value, so a handler can't take the call
    // as proof of a change.
    if (OnChangeAnimaHandle.HasHandlers())
        OnChangeAnimaHandle.Invoke();
}
