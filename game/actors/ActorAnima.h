#pragma once
// The fighter's one way to its animation controller. Gameplay asks it to play
// something and asks it what is showing; after every play request it re-reads
// the current state, turns its tag into the fighter's ACTState and raises
// OnChangeAnimaHandle. The controller changes state only when it next
// evaluates, so the re-read sees the state that was showing at the request.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Animator;
}
class Actor;

class ActorAnima : public engine::Component
{
public:
    using ChangeAnima = engine::Event<>;

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<Actor> m_Actor;
    std::string attackStateName = "atk";
    std::string dodgeStateName = "dodge";
    std::string idleStateName = "idle";
    std::string skillStateName = "skill";
    std::string moveStateName = "move";
    std::string damageStateName = "damage";
    std::string bigDamageStartName = "bigDamage_start";
    std::string bigDamageFallName = "bigDamage_fall";
    std::string bigDamaeeEndName = "bigDamage_end";
    std::string getUpStateName = "getUp";
    std::string jumpStateName = "jump";
    std::string jumpAtkStateName = "jumpAtk";
    ChangeAnima OnChangeAnimaHandle;

    ActorAnima();

    engine::Animator* animator() const { return m_Animator.Get(); }

    void PlayMove(bool val);
    void PlayIdle();
    void PlayAttack(int index);
    void PlaySkill(int index);
    void PlayDodge();
    void PlayDamage();
    void PlayJump(float val);
    void PlayJumpAtk();
    void PlayBigDamage_Start();
    void PlayBigDamage_Fall();
    void PlayBigDamage_End();
    void PlayGetUp();
    // These three set their parameter and raise nothing.
    void PlayResetAttack();
    void PlayResetSkill();
    void PlayResetGetUp();

    int GetAttackIndex() const;
    bool IsStateWithName(const std::string& name) const;
    bool IsStateWithTag(const std::string& tag) const;
    // A state of the knock-down: the flight (tagged "bigDamage" on the hero,
    // "bigDamage_start" on the bosses), the bounce, lying, and the get-up.
    bool IsKnockDown() const;
    float currentAnimaNormalizedTime() const;

protected:
    void Awake() override;

private:
    void ChangeState();
};
