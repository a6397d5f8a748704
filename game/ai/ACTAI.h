#pragma once
// The fighter class of every boss (2001..2006). Each frame of a running match
// it decides, with one shared think timer and a few dice rolls, whether to
// walk to the hero, line up with it in depth, stand, attack, use its one
// skill, run away or go for a health pickup. Its temper follows its HP and
// changes only when it is hit: calm above half, angry below half (more
// skills), anxious below a fifth (it flees and seeks pickups).
//
// Its animation reactions: no flinching during the first 30 % of "atk" nor
// after the first 33 % of "skill", no turning during the skill. Its attack
// component (ACTAIAttack2001 ...) turns the clips into hits; its statistics
// (ACTAIData) come from "AIInfo".

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/actors/Actor.h"

#include <glm/glm.hpp>

#include <array>

class ACTAI : public Actor
{
public:
    enum class AIState : int
    {
        Noraml = 0, // calm
        Angry = 1,
        Anxiety = 2,
    };

    float thinkTime = 1.0f; // seconds between attack decisions; the template may set it

    // One frame of decisions.
    virtual void AIAction();
    // The shared think timer: true (and restarted) when at least t seconds
    // have passed since the last successful think of any branch.
    bool isAIthank(float thinkTime);
    // One of the eight flight directions, at random.
    glm::vec2 GetRandDirection() const;
    // Faces the hero and asks for attack 1.
    void OnAttack();
    // Faces the hero and uses the skill when it is ready and paid for; otherwise idles.
    void OnSkill();
    // The skill's cooldown: skillCT[0] seconds without the skill.
    engine::Task ResetSkillRate();
    // The temper from the HP left, compared as single-precision floats.
    void ChangeCurrentState();

    void TakeDamage(Actor& atker, int val, glm::vec2 force) override;
    void TakeBigDamage(Actor& atker, int val, glm::vec2 force) override;
    void m_ActorAnima_OnChangeAnimaHandle() override;

    AIState state() const { return _state; }
    bool CanSkill() const { return canSkill; }
    bool IsRunWay() const { return isRunWay; }
    glm::vec2 RunWayDirection() const { return runWayDirection; }
    Actor* Target() const { return target.Get(); }
    const std::array<glm::vec2, 8>& Directions() const { return AIDirection; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AnxiousAction();

    engine::Ref<Actor> target;
    float aiThankLastTime = 0;
    std::array<glm::vec2, 8> AIDirection{};
    AIState _state = AIState::Noraml;
    bool canSkill = true;
    glm::vec2 runWayDirection{0.0f};
    bool isRunWay = false;
};
