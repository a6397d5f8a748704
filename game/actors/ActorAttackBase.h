#pragma once
// The base of the fighters' attack components: reach and in-front tests, and
// the two ways to strike (a normal hit, which a boss turns into a knock-down
// one time in three, and a knock-down hit). A target is in front when the
// fighter faces Right and OnTargetLeft holds, or faces Left and OnTargetRight.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

class Actor;
class ActorAnima;

class ActorAttackBase : public engine::Component
{
public:
    ActorAttackBase();

    // Straight-line distance to target.
    float GetDisWithTarget(glm::vec2 target) const;
    // |target.x - own x|: the x offset, whatever the name says.
    float GetDisYWithTarget(glm::vec2 target) const;
    // This fighter stands to the right of the target.
    bool OnTargetRight(glm::vec2 target) const;
    // This fighter stands to the left of the target.
    bool OnTargetLeft(glm::vec2 target) const;
    // The in-front test every attack uses; false without a fighter.
    bool TargetInFront(glm::vec2 target) const;

    void MakeAttack(Actor& targetActor, int val, glm::vec2 force);
    void MakeBigAttack(Actor& targetActor, int val, glm::vec2 force);

    // Animation events.
    void ResetAttck();
    void ResetSkill();

protected:
    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override {}
    void Start() override {}

    engine::Ref<ActorAnima> m_ActorAnima;
    engine::Ref<Actor> m_Actor;

private:
    glm::vec2 OwnPosition() const;
};
