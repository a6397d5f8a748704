/*
 * Routes five volumes to their blows through one table in Bind, so attaching on enable and
 * detaching on disable cannot drift apart. The first three chain volumes give normal hits, the
 * fourth and the skill give knock-downs.
 */
#include "game/ai/ACTAIAttack2006.h"

#include "game/actors/EffectTrigger.h"

namespace {
constexpr glm::vec2 kHitForce{2.0f, 4.0f};
constexpr glm::vec2 kSkillForce{2.0f, 5.0f};
} // namespace

void ACTAIAttack2006::OnEnable() { Bind(true); }

void ACTAIAttack2006::OnDisable() { Bind(false); }

void ACTAIAttack2006::Bind(bool on)
{
    using Handler = void (ACTAIAttack2006::*)(Actor&);
    // Each volume is paired with its handler, and the same pair serves to add and to remove. An
    // unset volume is null here and skipped below.
    const std::pair<EffectTrigger*, Handler> volumes[] = {
        {atk1Effect.Get(), &ACTAIAttack2006::atk1Effect_OnTriggerHandle},
        {atk2Effect.Get(), &ACTAIAttack2006::atk2Effect_OnTriggerHandle},
        {atk3Effect.Get(), &ACTAIAttack2006::atk3Effect_OnTriggerHandle},
        {atk4Effect.Get(), &ACTAIAttack2006::atk4Effect_OnTriggerHandle},
        {skillEffect.Get(), &ACTAIAttack2006::skillEffect_OnTriggerHandle},
    };
    for (const auto& [volume, handler] : volumes) {
        if (!volume)
            continue;
        if (on)
            volume->AddTriggerHandle(this, handler);
        else
            volume->RemoveTriggerHandle(this, handler);
    }
}

void ACTAIAttack2006::atk1Effect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }
void ACTAIAttack2006::atk2Effect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }
void ACTAIAttack2006::atk3Effect_OnTriggerHandle(Actor& hit) { NormalHit(hit, kHitForce); }

// The chain's last blow knocks down, with the normal attack's damage.
void ACTAIAttack2006::atk4Effect_OnTriggerHandle(Actor& hit) { KnockDownHit(hit, Attack(), kHitForce); }

void ACTAIAttack2006::skillEffect_OnTriggerHandle(Actor& hit)
{
    // The damage comes from the skill entry, not from the normal attack as in atk4Effect.
    KnockDownHit(hit, SkillAttack(), kSkillForce);
}
