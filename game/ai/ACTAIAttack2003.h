#pragma once
// The street mystic's blows: a normal hit from atkEffect, and a rain of blue
// bolts around a marked spot. The skill clip marks the hero's place
// (Event_Skill1_2), turns the stage blue for 2 s (Event_Skill1_0) and calls
// down 3 or 4 bolts (Event_Skill1_1): each a copy of skillEffectPrefab, 1 +/-
// 0.5 above the spot and a whole 3 left to 2 right of it, tilted by up to 20
// degrees, flickering at 10 or 11 frames a second. A bolt that strikes the
// hero knocks it down with the skill's damage and force (2, 5).

#include "engine/core/Object.h"
#include "game/ai/ACTAIAttack.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Template;
}
class EffectTrigger;

class ACTAIAttack2003 : public ACTAIAttack
{
public:
    engine::Ref<EffectTrigger> atkEffect;
    std::shared_ptr<engine::Template> skillEffectPrefab; // one bolt

    ACTAIAttack2003();
    void atkEffect_OnTriggerHandle(Actor& hit);
    void skillEffect_OnTriggerHandle(Actor& hit);
    // Animation events of the skill clip.
    void Event_Skill1_0();
    void Event_Skill1_1();
    void Event_Skill1_2();

    glm::vec3 SkillTargetPos() const { return skillTargetPos; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 skillTargetPos{0.0f};
};
