#pragma once
// The hero's fighting: the attack, jump and skill buttons become animation
// requests (the four-hit chain, the jump attack, three skills that cost MP
// and cool down on their HUD buttons); the hero's hit volumes decide what
// each blow does; every blow that lands gets an impact sound, a spark, a
// zoom punch and a combo count. It also opens and closes the hero's armour
// while attack, skill and dodge animations play.
//
// The chain lives in the animation controller: a press while attack N plays
// asks for N + 1 (up to 4); any other press asks for 1. The clips call the
// Event_... methods, ResetAttck and ResetSkill, and switch the volumes on for
// their striking frames.

#include "engine/core/Object.h"
#include "game/actors/ActorAttackBase.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Template;
}
class Actor;
class ACTHero;
class ACTHeroData;
class ACTHeroSound;
class EffectTrigger;

class ACTHeroAttack : public ActorAttackBase
{
public:
    engine::Ref<EffectTrigger> attack1Effect;
    engine::Ref<EffectTrigger> attack2Effect;
    engine::Ref<EffectTrigger> attack3Effect;
    engine::Ref<EffectTrigger> attack4Effect;
    engine::Ref<EffectTrigger> attackJumpEffect;
    engine::Ref<EffectTrigger> skill1Effect;
    std::shared_ptr<engine::Template> skill2EffectPrefab; // the travelling wave of skill 2
    engine::Ref<EffectTrigger> skill2Effect;              // unused: skill 2 strikes through its wave
    engine::Ref<EffectTrigger> skill3Effect;

    ACTHeroAttack();

    // Button handlers.
    void BtnPressAttack();
    void BtnPressDodge();
    void BtnPressSkill1();
    void BtnPressSkill2();
    void BtnPressSkill3();

    // Skills are numbered 1 to 3.
    bool CanReleaseSkill(int index) const;
    // A copy of `prefab` at `pos`, turned r_y degrees about the vertical axis.
    EffectTrigger* SpawnEffectFromPrefab(const engine::Template& prefab, glm::vec3 pos, int r_y);
    // The spark on a struck fighter, then OnHitOn.
    void SpwnAIDamageEffect(Actor& targetActor);
    // A landed blow: impact sound, zoom punch, combo.
    void OnHitOn();

    // Strikes without a volume, for animation events (bosses only).
    void TakeNormalAttack();
    void TakeBigAttack();

    // Hit handlers of the volumes.
    void attack1Effect_OnTriggerHandle(Actor& target);
    void attack2Effect_OnTriggerHandle(Actor& target);
    void attack3Effect_OnTriggerHandle(Actor& target);
    void attack4Effect_OnTriggerHandle(Actor& target);
    void attackJumpEffect_OnTriggerHandle(Actor& target);
    void skill1Effect_OnTriggerHandle(Actor& target);
    void skill2Effect_OnTriggerHandle(Actor& target);
    void skill3Effect_OnTriggerHandle(Actor& target);

    // The armour windows, on every state re-read.
    void m_ActorAnima_OnChangeAnimaHandle();

    // Animation events.
    void Event_Attack1_0();
    void Event_Attack2_0();
    void Event_Attack3_0();
    void Event_Attack4_0();
    void Event_Skill1_0();
    void Event_Skill1_1();
    void Event_Skill2_0();
    void Event_Skill2_1();
    void Event_Skill2_2();
    void Event_Skill3_0();
    void Event_Skill3_1();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // A volume's blow landing on `target`: the attack statistic's damage for
    // skill 0, else that skill's; a knock-down when `big`; then the spark.
    void Land(Actor& target, int skill, glm::vec2 force, bool big);
    void BtnPressSkill(int index);
    void DataBind();
    void BindButtons(bool on);
    void BindVolumes(bool on);
    bool IsGame() const;

    engine::Ref<ACTHero> mHero;
    engine::Ref<ACTHeroData> m_ActorData;
    engine::Ref<ACTHeroSound> m_ActorSound;
    std::shared_ptr<engine::Template> AIDamageEffect;
    bool m_buttonsBound = false;
};
