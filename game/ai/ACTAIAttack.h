#pragma once
// The base of the bosses' attack components: the hero as the target, the
// boss's hit spark ("Effect/Hero_DamageEffect") and two strikes without a
// volume for the clips' events. One subclass per boss id binds that boss's
// volumes and says what their hits do (ACTAIAttack2001 ... ACTAIAttack2006);
// the four with one blow volume and one skill volume share that binding
// (ACTAIAttackStrikeAndSkill).
//
// The volume-free strikes reach a hero in front of the boss at a distance up
// to dis_atk and an x offset up to dis_y_atk, both bounds included.

#include "game/actors/ActorAttackBase.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Template;
}
class ActorDataBase;

class ACTAIAttack : public ActorAttackBase
{
public:
    ACTAIAttack();

    using ActorAttackBase::MakeBigAttack;

    // Animation events: a normal hit (one time in three a knock-down) and a
    // knock-down hit, both of atk and force (2, 8), at a hero in reach.
    void MakeNormalAttack();
    void MakeBigAttack();
    // The spark on the hero, a little in front of it.
    void SpwanTakeDamageEffect();

    // The hero passes the volume-free strikes' reach test.
    bool TargetInReach() const;

protected:
    void Awake() override;
    void Start() override;

    int Attack() const;
    int SkillAttack() const;
    // What the volumes' hits do, each followed by the spark.
    void NormalHit(Actor& hit, glm::vec2 force);
    void KnockDownHit(Actor& hit, int val, glm::vec2 force);

    engine::Ref<ActorDataBase> m_AtcorData;
    engine::Ref<Actor> target;
    std::shared_ptr<engine::Template> targetDamageEffect;
};
