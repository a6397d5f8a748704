/*
 * Gives the boss a normal hit from one lasting volume and a skill that spawns its own volumes.
 * Event_Skill1_2 has to run before Event_Skill1_1, because the bolts fall around the spot it
 * stored; without it they use the previous spot, or the origin at first.
 */
#include "game/ai/ACTAIAttack2003.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/Actor.h"
#include "game/actors/EffectTrigger.h"
#include "game/stage/Animation2D.h"
#include "game/stage/MapManager.h"

#include <glm/gtc/quaternion.hpp>

namespace {
constexpr glm::vec2 kHitForce{2.0f, 4.0f};
constexpr glm::vec2 kSkillForce{2.0f, 5.0f};
constexpr glm::vec4 kStormBlue{0.45f, 0.55f, 1.0f, 1.0f};
constexpr float kStormSeconds = 2.0f;
} // namespace

ACTAIAttack2003::ACTAIAttack2003()
{
    Expose("Event_Skill1_0", &ACTAIAttack2003::Event_Skill1_0);
    Expose("Event_Skill1_1", &ACTAIAttack2003::Event_Skill1_1);
    Expose("Event_Skill1_2", &ACTAIAttack2003::Event_Skill1_2);
}

// The bolts are bound one by one as they fall.
void ACTAIAttack2003::OnEnable()
{
    if (atkEffect)
        atkEffect->AddTriggerHandle(this, &ACTAIAttack2003::atkEffect_OnTriggerHandle);
}

void ACTAIAttack2003::OnDisable()
{
    if (atkEffect)
        atkEffect->RemoveTriggerHandle(this, &ACTAIAttack2003::atkEffect_OnTriggerHandle);
}

void ACTAIAttack2003::atkEffect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }

void ACTAIAttack2003::skillEffect_OnTriggerHandle(Actor& hit)
{
    KnockDownHit(hit, SkillAttack(), kSkillForce);
}

void ACTAIAttack2003::Event_Skill1_0()
{
    if (MapManager* map = MapManager::share.Get())
        map->SetBgColor(kStormBlue, kStormSeconds);
}

void ACTAIAttack2003::Event_Skill1_1()
{
    if (!skillEffectPrefab)
        return;
    const int count = engine::Random::Range(3, 4);
    for (int i = 0; i < count; ++i) {
        // For a spot at (4, 2), a bolt appears a whole number of units away, between x = 1 and 6,
        // and at a height between 2.5 and 3.5.
        const float x = static_cast<float>(engine::Random::Range(-3, 2));
        const float y = 1.0f + engine::Random::Range(-0.5f, 0.5f);
        const glm::vec3 at{skillTargetPos.x + x, skillTargetPos.y + y, 0.0f};
        engine::GameObject* bolt =
            engine::Instantiate(*skillEffectPrefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A copy that failed is skipped; the others still fall.
        if (!bolt)
            continue;
        const float tilt = static_cast<float>(engine::Random::Range(-20, 19));
        bolt->transform().SetEulerAngles({0.0f, 0.0f, tilt});
        if (auto* frames = bolt->GetComponent<Animation2D>())
            frames->fps = static_cast<float>(engine::Random::Range(10, 11));
        // The volume comes with the copy, so it cannot be bound in OnEnable; left unbound, the
        // bolt would show but deal no damage through this component.
        if (auto* volume = bolt->GetComponentInChildren<EffectTrigger>(true))
            volume->AddTriggerHandle(this, &ACTAIAttack2003::skillEffect_OnTriggerHandle);
    }
}

void ACTAIAttack2003::Event_Skill1_2()
{
    // The position is stored as a value, so the hero can walk out from under the bolts after the
    // mark.
    if (const Actor* hero = target.Get()) {
        const glm::vec2 at = hero->position();
        skillTargetPos = {at.x, at.y, 0.0f};
    }
}
