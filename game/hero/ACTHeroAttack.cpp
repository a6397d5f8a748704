/*
 * Turns button presses into animation requests and hit-volume contacts into damage. A press only
 * asks ActorAnima for a state; damage comes later, when a volume reports a target to its handler,
 * which goes through Land to a normal or big attack and then to the spark, sound, camera and
 * combo. Volumes are bound on enable and unbound on disable, while buttons are bound in Start and
 * only for a hero this device steers. The actor's canDamage and canDirection flags are rewritten
 * from the animation state whenever OnChangeAnimaHandle fires.
 */
#include "game/hero/ACTHeroAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/actors/ACTHeroSound.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/EffectTrigger.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hero/ACTHeroData.h"
#include "game/hud/UIComboManager.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UISkillButton.h"
#include "game/stage/MainCamera.h"
#include "game/stage/MapManager.h"

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr glm::vec4 kFlameRed{1.0f, 0.25f, 0.2f, 1.0f};

glm::quat TurnAboutY(int degrees)
{
    return glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

ACTHeroAttack::ACTHeroAttack()
{
    // The animation clips reach these methods through the strings, so a string must stay equal to
    // the event name used in the clip even if the C++ method is renamed.
    Expose("TakeNormalAttack", &ACTHeroAttack::TakeNormalAttack);
    Expose("TakeBigAttack", &ACTHeroAttack::TakeBigAttack);
    Expose("Event_Attack1_0", &ACTHeroAttack::Event_Attack1_0);
    Expose("Event_Attack2_0", &ACTHeroAttack::Event_Attack2_0);
    Expose("Event_Attack3_0", &ACTHeroAttack::Event_Attack3_0);
    Expose("Event_Attack4_0", &ACTHeroAttack::Event_Attack4_0);
    Expose("Event_Skill1_0", &ACTHeroAttack::Event_Skill1_0);
    Expose("Event_Skill1_1", &ACTHeroAttack::Event_Skill1_1);
    Expose("Event_Skill2_0", &ACTHeroAttack::Event_Skill2_0);
    Expose("Event_Skill2_1", &ACTHeroAttack::Event_Skill2_1);
    Expose("Event_Skill2_2", &ACTHeroAttack::Event_Skill2_2);
    Expose("Event_Skill3_0", &ACTHeroAttack::Event_Skill3_0);
    Expose("Event_Skill3_1", &ACTHeroAttack::Event_Skill3_1);
}

void ACTHeroAttack::Awake()
{
    ActorAttackBase::Awake();
    mHero = GetComponent<ACTHero>();
    m_ActorData = GetComponent<ACTHeroData>();
    m_ActorSound = GetComponent<ACTHeroSound>();
    AIDamageEffect = engine::Resources::LoadTemplate("Effect/AI_DamageEffect");
}

void ACTHeroAttack::OnEnable()
{
    if (m_ActorAnima)
        m_ActorAnima->OnChangeAnimaHandle.Add(this, &ACTHeroAttack::m_ActorAnima_OnChangeAnimaHandle);
    BindVolumes(true);
}

void ACTHeroAttack::OnDisable()
{
    if (m_ActorAnima)
        m_ActorAnima->OnChangeAnimaHandle.Remove(this, &ACTHeroAttack::m_ActorAnima_OnChangeAnimaHandle);
    BindButtons(false);
    BindVolumes(false);
}

void ACTHeroAttack::Start()
{
    ActorAttackBase::Start();
    DataBind();
}

void ACTHeroAttack::DataBind()
{
    // In versus play both fighters carry this component on each device. Only the local player's
    // hero may listen, or one press would drive both.
    const bool versus = GameSetting::gameMode == GameMode::MULTIPLAYER;
    if (!versus || (mHero && mHero->isLocalPlayer()))
        BindButtons(true);
}

void ACTHeroAttack::BindButtons(bool on)
{
    UIInputController* panel = UIInputController::share.Get();
    // The flag keeps the calls paired: a second bind would run every handler twice per press, and
    // OnDisable also comes here for a hero that never bound. With no panel the flag is left alone,
    // since nothing was changed.
    if (!panel || on == m_buttonsBound)
        return;
    m_buttonsBound = on;
    panel->OnClikAttackButton.Listen(on, this, &ACTHeroAttack::BtnPressAttack);
    panel->OnClikJumpButton.Listen(on, this, &ACTHeroAttack::BtnPressDodge);
    panel->OnClikSkill1Button.Listen(on, this, &ACTHeroAttack::BtnPressSkill1);
    panel->OnClikSkill2Button.Listen(on, this, &ACTHeroAttack::BtnPressSkill2);
    panel->OnClikSkill3Button.Listen(on, this, &ACTHeroAttack::BtnPressSkill3);
}

void ACTHeroAttack::BindVolumes(bool on)
{
    using Handler = void (ACTHeroAttack::*)(Actor&);
    // Skill 2 has no row because its wave is created during the skill and gets its handler in
    // Event_Skill2_2. A new fixed volume needs a row here, which covers both binding and
    // unbinding.
    const std::pair<EffectTrigger*, Handler> volumes[] = {
        {attack1Effect.Get(), &ACTHeroAttack::attack1Effect_OnTriggerHandle},
        {attack2Effect.Get(), &ACTHeroAttack::attack2Effect_OnTriggerHandle},
        {attack3Effect.Get(), &ACTHeroAttack::attack3Effect_OnTriggerHandle},
        {attack4Effect.Get(), &ACTHeroAttack::attack4Effect_OnTriggerHandle},
        {attackJumpEffect.Get(), &ACTHeroAttack::attackJumpEffect_OnTriggerHandle},
        {skill1Effect.Get(), &ACTHeroAttack::skill1Effect_OnTriggerHandle},
        {skill3Effect.Get(), &ACTHeroAttack::skill3Effect_OnTriggerHandle},
    };
    for (const auto& [volume, handler] : volumes) {
        // A volume left unassigned is skipped, so that attack simply strikes nothing.
        if (!volume)
            continue;
        if (on)
            volume->AddTriggerHandle(this, handler);
        else
            volume->RemoveTriggerHandle(this, handler);
    }
}

bool ACTHeroAttack::IsGame() const
{
    // Without a GameManager the answer is no, so attack and skill buttons stay dead outside a
    // running game.
    const GameManager* manager = GameManager::share();
    return manager && manager->isGame();
}

// ---- buttons

void ACTHeroAttack::BtnPressAttack()
{
    ACTHero* hero = mHero.Get();
    ActorAnima* anima = m_ActorAnima.Get();
    if (!hero || !anima)
        return;
    if (GameSetting::gameMode == GameMode::MULTIPLAYER && !hero->isLocalPlayer())
        return;
    // A press during a skill or a knock-down is dropped, not queued.
    if (!IsGame() || anima->IsStateWithTag("skill") || anima->IsStateWithTag("bigDamage"))
        return;
    // The air attack is outside the chain, so it is settled before the chain position is looked
    // up.
    if (!hero->isGround) {
        anima->PlayJumpAtk();
        return;
    }
    // The playing state is the only memory of the chain. A press during atk2 asks for 3; a press
    // during atk4, or while standing, matches no branch and asks for 1 again.
    int next = 1;
    if (anima->IsStateWithName("atk1"))
        next = 2;
    else if (anima->IsStateWithName("atk2"))
        next = 3;
    else if (anima->IsStateWithName("atk3"))
        next = 4;
    anima->PlayAttack(next);
}

void ACTHeroAttack::BtnPressDodge()
{
    // No game or animation state is tested here, unlike in the other buttons; the decision is left
    // to Jump.
    if (ACTHero* hero = mHero.Get())
        hero->Jump();
}

void ACTHeroAttack::BtnPressSkill1() { BtnPressSkill(1); }
void ACTHeroAttack::BtnPressSkill2() { BtnPressSkill(2); }
void ACTHeroAttack::BtnPressSkill3() { BtnPressSkill(3); }

void ACTHeroAttack::BtnPressSkill(int index)
{
    if (!IsGame() || !CanReleaseSkill(index))
        return;
    // CanReleaseSkill has already proved that the animation and data components exist, so they are
    // used unchecked from here on. Calling this without that test could dereference null.
    m_ActorAnima->PlaySkill(index);
    if (UIInputController* panel = UIInputController::share.Get())
        if (UISkillButton* button = panel->skillButton(index))
            button->Execute(m_ActorData->GetSkillCT(index));
    // Energy is taken last and only once the skill has been asked for, so a refused press costs
    // nothing.
    m_ActorData->CostMP(m_ActorData->GetSkillCostMP(index));
}

bool ACTHeroAttack::CanReleaseSkill(int index) const
{
    const ACTHeroData* data = m_ActorData.Get();
    const ActorAnima* anima = m_ActorAnima.Get();
    // The length of the cost list is the highest valid skill number: with three costs, 0 and 4 are
    // refused before any lookup by index.
    if (!data || !anima || !mHero || index < 1 || index > static_cast<int>(data->skillCostMP.size()))
        return false;
    // Having exactly the cost is enough: 30 MP pays for a skill that costs 30.
    if (data->GetMP() < data->GetSkillCostMP(index))
        return false;
    if (mHero->m_State == ACTState::Skill)
        return false;
    // The cooldown is kept by the HUD button, not by the hero, so with no panel or no button for
    // this skill there is no cooldown to wait for.
    if (const UIInputController* panel = UIInputController::share.Get())
        if (const UISkillButton* button = panel->skillButton(index); button && button->isExecute())
            return false;
    if (anima->IsStateWithTag("bigDamage"))
        return false;
    // A hit reaction forgets any skill asked for while it shows: refuse it
    // rather than take the energy and start the cooldown for nothing.
    return !anima->IsStateWithName("damage") && !anima->IsStateWithName("bigDamage");
}

// ---- the armour windows

void ACTHeroAttack::m_ActorAnima_OnChangeAnimaHandle()
{
    Actor* hero = m_Actor.Get();
    ActorAnima* anima = m_ActorAnima.Get();
    if (!hero || !anima)
        return;
    // Progress through the clip, with 0 as its start and 1 as its end. The windows below are
    // fractions of the clip, so they stretch with its length.
    const float t = anima->currentAnimaNormalizedTime();
    if (anima->IsStateWithName("atk3")) {
        // The third blow is armoured until 80% of the clip has played: at 0.5 hits are refused, at
        // 0.8 they count again. Turning stays locked throughout.
        hero->canDamage = t >= 0.8f;
        hero->canDirection = false;
    } else if (anima->IsStateWithName("atk2")) {
        // The reverse of atk3: open in the first half, armoured in the second. canDirection is not
        // written here and keeps the value of the state before.
        hero->canDamage = t <= 0.5f;
    } else if (anima->IsStateWithTag("skill")) {
        hero->canDirection = false;
        // Skill 1 can be interrupted in its first half only; the other skills fail the name test
        // and are armoured from start to end. Skill 1 at 0.3 gives true, at 0.6 false, and skill 2
        // at 0.3 false.
        hero->canDamage = anima->IsStateWithName("skill1") && t < 0.5f;
    } else if (anima->IsStateWithName("damage") || anima->IsStateWithName("bigDamage")) {
        // Presses made before the hit are forgotten, so that an old request does not start an
        // attack or skill once the reaction ends. Both flags keep their last values.
        anima->PlayResetAttack();
        anima->PlayResetSkill();
    } else if (anima->IsStateWithName("dodge")) {
        hero->canDamage = false;
    } else {
        // Every state not named above lands here, including atk1 and atk4. This is what lifts the
        // locks after an attack, so a new armoured state needs its own branch before it.
        hero->canDirection = true;
        hero->canDamage = true;
    }
}

// ---- blows

void ACTHeroAttack::attack1Effect_OnTriggerHandle(Actor& target) { Land(target, 0, {2.0f, 4.0f}, false); }

void ACTHeroAttack::attack2Effect_OnTriggerHandle(Actor& target) { Land(target, 0, {2.0f, 4.0f}, false); }

void ACTHeroAttack::attack3Effect_OnTriggerHandle(Actor& target) { Land(target, 0, {3.0f, 4.0f}, false); }

// The last blow of the chain is the one that knocks down; the three before it pass false and cause
// the normal reaction.
void ACTHeroAttack::attack4Effect_OnTriggerHandle(Actor& target) { Land(target, 0, {3.0f, 4.0f}, true); }

void ACTHeroAttack::attackJumpEffect_OnTriggerHandle(Actor& target) { Land(target, 0, {3.0f, 4.0f}, true); }

void ACTHeroAttack::skill1Effect_OnTriggerHandle(Actor& target) { Land(target, 1, {2.0f, 4.0f}, true); }

void ACTHeroAttack::skill2Effect_OnTriggerHandle(Actor& target) { Land(target, 2, {3.0f, 5.0f}, true); }

void ACTHeroAttack::skill3Effect_OnTriggerHandle(Actor& target)
{
    // This sound comes on top of the general impact sound, which Land reaches through OnHitOn.
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->skill3_hit, true);
    Land(target, 3, {3.0f, 5.0f}, true);
}

void ACTHeroAttack::Land(Actor& target, int skill, glm::vec2 force, bool big)
{
    if (const ACTHeroData* data = m_ActorData.Get()) {
        // Skill 0 stands for an ordinary blow and never reaches GetSkillAtk, whose numbers start
        // at 1. A call with skill 3 uses the third skill's damage.
        const int damage = skill == 0 ? data->GetAttack() : data->GetSkillAtk(skill);
        if (big)
            MakeBigAttack(target, damage, force);
        else
            MakeAttack(target, damage, force);
    }
    // Outside the data test, so the spark, sound and combo follow even when there were no
    // statistics to deal damage with.
    SpwnAIDamageEffect(target);
}

void ACTHeroAttack::SpwnAIDamageEffect(Actor& targetActor)
{
    // The direction's numeric value is used as a factor, so its sign picks the side. With no actor
    // the spark is placed as if facing right.
    const float facing = m_Actor ? static_cast<float>(m_Actor->Driction()) : 1.0f;
    if (AIDamageEffect) {
        // Slightly beyond the target on the far side from the blow: with facing 1 and a target at
        // (5, 2) the spark appears at (5.3, 3).
        const glm::vec2 at = targetActor.position() + glm::vec2(0.3f * facing, 1.0f);
        engine::Instantiate(*AIDamageEffect, {at.x, at.y, 0.0f}, TurnAboutY(facing > 0.0f ? 0 : 180));
    }
    OnHitOn();
}

void ACTHeroAttack::OnHitOn()
{
    if (ACTHeroSound* sound = m_ActorSound.Get()) {
        const bool heavy = m_ActorAnima && m_ActorAnima->IsStateWithName("atk4");
        // Entry 0 is the light impact and entry 1 the heavy one of atk4. The size test below means
        // a list with a single sound leaves the heavy blow silent instead of reading past the end.
        const int index = heavy ? 1 : 0;
        if (index < static_cast<int>(sound->attack_hitOn.size()))
            sound->PlaySound(sound->attack_hitOn, index, true);
    }
    if (MainCamera* camera = MainCamera::share.Get())
        camera->ShakeZoom();
    if (UIComboManager* combo = UIComboManager::share.Get())
        combo->AddCombo();
}

EffectTrigger* ACTHeroAttack::SpawnEffectFromPrefab(const engine::Template& prefab, glm::vec3 pos, int r_y)
{
    engine::GameObject* copy = engine::Instantiate(prefab, pos, TurnAboutY(r_y));
    // Null also when the copy carries no EffectTrigger, so callers must test the result before
    // using it.
    return copy ? copy->GetComponent<EffectTrigger>() : nullptr;
}

void ACTHeroAttack::TakeNormalAttack()
{
    Actor* hero = m_Actor.Get();
    const CharacterManager* registry = CharacterManager::share.Get();
    if (!hero || !registry || !m_ActorData)
        return;
    // Works straight from the registry of AI actors without a volume, and does not pass through
    // Land. Entries whose actor is gone are skipped.
    for (const engine::Ref<Actor>& ref : registry->GetAIList()) {
        Actor* boss = ref.Get();
        if (!boss)
            continue;
        const glm::vec2 at = boss->position();
        if (TargetInFront(at))
            MakeAttack(*boss, m_ActorData->GetAttack(), {1.5f, 8.0f});
    }
}

void ACTHeroAttack::TakeBigAttack()
{
    Actor* hero = m_Actor.Get();
    const CharacterManager* registry = CharacterManager::share.Get();
    if (!hero || !registry || !m_ActorData)
        return;
    for (const engine::Ref<Actor>& ref : registry->GetAIList()) {
        Actor* boss = ref.Get();
        if (!boss)
            continue;
        const glm::vec2 at = boss->position();
        // All three tests must hold, and the distances are strict: a boss exactly at the attack
        // distance is not struck.
        if (GetDisWithTarget(at) < m_ActorData->GetAttackDis() &&
            GetDisYWithTarget(at) < m_ActorData->GetAttackDisY() && TargetInFront(at))
            boss->TakeBigDamage(*hero, m_ActorData->GetAttack(), {2.0f, 8.0f});
    }
}

// ---- animation events

void ACTHeroAttack::Event_Attack1_0()
{
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->attack_air, true);
}
// The first three swings share one whoosh; only the fourth has its own.
void ACTHeroAttack::Event_Attack2_0() { Event_Attack1_0(); }
void ACTHeroAttack::Event_Attack3_0() { Event_Attack1_0(); }

void ACTHeroAttack::Event_Attack4_0()
{
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->attack3AirSounds, true);
}

void ACTHeroAttack::Event_Skill1_0()
{
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->skill1_air, true);
}

void ACTHeroAttack::Event_Skill1_1()
{
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->skill1_bomb, true);
}

void ACTHeroAttack::Event_Skill2_0()
{
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->skill2_air, true);
}

void ACTHeroAttack::Event_Skill2_1()
{
    if (MapManager* map = MapManager::share.Get())
        map->SetBgColor(MapManager::kDarken, 0.8f);
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->skill2_feng, true);
}

void ACTHeroAttack::Event_Skill2_2()
{
    Actor* hero = m_Actor.Get();
    if (!hero || !skill2EffectPrefab)
        return;
    const bool right = hero->Driction() == ACTDriction::Right;
    // Two units ahead and one up: a hero at (10, 0) facing right launches from (12, 1), facing
    // left from (8, 1) with the wave turned by 180 degrees.
    const glm::vec2 at = hero->position() + glm::vec2(right ? 2.0f : -2.0f, 1.0f);
    EffectTrigger* wave = SpawnEffectFromPrefab(*skill2EffectPrefab, {at.x, at.y, 0.0f}, right ? 0 : 180);
    if (!wave)
        return;
    // The wave is a separate object, so it has to be told whose it is, and its hits are sent back
    // to this component, where Land reads the hero's statistics.
    wave->SetMyActor(*hero);
    wave->AddTriggerHandle(this, &ACTHeroAttack::skill2Effect_OnTriggerHandle);
}

void ACTHeroAttack::Event_Skill3_0()
{
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->skill3_air, true);
    if (MapManager* map = MapManager::share.Get())
        map->SetBgColor(kFlameRed, 2.0f);
}

void ACTHeroAttack::Event_Skill3_1()
{
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->skill3_feng, true);
}
