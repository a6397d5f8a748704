/*
 * Drives a boss frame by frame while a match runs. Update hands a living boss to AIAction, which
 * flees or seeks pickups when the temper is Anxiety and otherwise chooses by the hero's distance.
 * The branches share one timestamp in isAIthank, so a roll in one delays the next roll in another.
 * Damage feeds back through ChangeCurrentState, which sets the temper the next frame reads, while
 * the animation handler decides when the boss may flinch or turn.
 */
#include "game/ai/ACTAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorMove.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/hud/UITipsManager.h"
#include "game/stage/SupplyManager.h"

#include <cmath>

namespace {

// Thinks in the two slow branches (walk or stand, flee or skill) come at most once a second.
constexpr float kSlowThink = 1.0f;

// To roll n: a uniform integer from 0 to n - 1.
int Roll(int n) { return engine::Random::Index(n); }

} // namespace

void ACTAI::Awake()
{
    Actor::Awake();
    AIDirection = {glm::vec2(-1, 0), glm::vec2(1, 0),  glm::vec2(0, 1),  glm::vec2(0, -1),
                   glm::vec2(1, 1),  glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)};
}

void ACTAI::Start()
{
    Actor::Start();
    if (CharacterManager* registry = CharacterManager::share.Get())
        target = registry->currentHero();
}

void ACTAI::Update()
{
    Actor::Update();
    const GameManager* match = GameManager::share();
    if (!match || !match->isGame()) {
        if (m_ActorAnima)
            m_ActorAnima->PlayIdle();
        return;
    }
    if (!isDeath)
        AIAction();
}

// A refused call leaves the timestamp alone, so asking every frame does not push the next think
// back. A walk roll at 10.0 followed by arrival in reach at 10.4 puts the first attack roll, with
// thinkTime 1, at 11.0.
bool ACTAI::isAIthank(float t)
{
    const float now = engine::Time::time();
    if (now - aiThankLastTime < t)
        return false;
    aiThankLastTime = now;
    return true;
}

glm::vec2 ACTAI::GetRandDirection() const { return AIDirection[static_cast<std::size_t>(Roll(8))]; }

void ACTAI::AIAction()
{
    if (!m_ActorAnima || !m_ActorMove || !m_ActorData)
        return;
    // Anxiety is handled before the hero is looked up, so pickups and flight work without a
    // target.
    if (_state == AIState::Anxiety) {
        AnxiousAction();
        return;
    }
    const Actor* hero = target.Get();
    if (!hero)
        return;
    const glm::vec2 at = hero->position();
    const float d = glm::distance(at, position());
    const float dy = std::abs(at.y - position().y);

    // d is the straight-line distance, depth included, so being in reach does not yet mean
    // standing on the hero's line; dy tests that separately.
    if (d < m_ActorData->GetAttackDis()) {
        if (dy <= m_ActorData->GetAttackDisY()) {
            if (!isAIthank(thinkTime)) {
                m_ActorAnima->PlayIdle();
                return;
            }
            const int roll = Roll(3);
            // Calm: attack two times in three; angry: the skill two times in three.
            const bool attack = _state == AIState::Noraml ? roll != 0 : roll == 0;
            if (attack)
                OnAttack();
            else
                OnSkill();
        } else {
            // In reach but off the hero's line: step across the street, no think needed.
            m_ActorAnima->PlayMove(true);
            // The position changes only while the move clip shows, so the boss does not slide
            // through another clip.
            if (m_ActorAnima->IsStateWithName("move"))
                m_ActorMove->MoveY(at);
        }
        return;
    }

    // Out of reach: walk or stand, even odds, held until the next think.
    if (isAIthank(kSlowThink))
        m_ActorAnima->PlayMove(Roll(2) != 1);
    LookAt(at);
    if (m_ActorAnima->IsStateWithTag("move"))
        m_ActorMove->Move(at);
}

void ACTAI::AnxiousAction()
{
    SupplyManager* supplies = SupplyManager::share.Get();
    const engine::GameObject* first =
        supplies && !supplies->IsEmpty() ? supplies->GetFirstSupplie() : nullptr;
    if (first) {
        // Even beside the hero, an anxious boss goes for the oldest pickup.
        const glm::vec3 p = first->transform().position();
        m_ActorAnima->PlayMove(true);
        if (m_ActorAnima->IsStateWithName("move")) {
            LookAt(glm::vec2(p.x, p.y));
            m_ActorMove->Move({p.x, p.y});
        }
        return;
    }
    // Reached only with no pickup to fetch. Between thinks, isRunWay and runWayDirection keep the
    // last roll in force.
    if (isAIthank(kSlowThink)) {
        if (Roll(2) == 1) {
            isRunWay = false;
            OnSkill();
        } else {
            runWayDirection = GetRandDirection();
            // Straight up or down has x = 0 and keeps the old facing; (-1, 1) turns the boss left.
            if (runWayDirection.x != 0.0f)
                SetDriction(runWayDirection.x < 0.0f ? ACTDriction::Left : ACTDriction::Right);
            isRunWay = true;
        }
    }
    m_ActorAnima->PlayMove(isRunWay);
    if (m_ActorAnima->IsStateWithName("move"))
        m_ActorMove->MoveDirection(runWayDirection);
}

void ACTAI::OnAttack()
{
    if (const Actor* hero = target.Get())
        LookAt(*hero);
    if (m_ActorAnima)
        m_ActorAnima->PlayAttack(1);
}

void ACTAI::OnSkill()
{
    if (const Actor* hero = target.Get())
        LookAt(*hero);
    ActorDataBase* data = m_ActorData.Get();
    ActorAnima* anima = m_ActorAnima.Get();
    if (!data || !anima)
        return;
    // The empty check comes first so that no cost is read from an empty list. MP equal to the cost
    // is enough: 30 MP pays for a cost of 30.
    const bool paid = !data->skillCostMP.empty() && data->GetMP() >= data->GetSkillCostMP(1);
    if (canSkill && paid) {
        anima->PlaySkill(1);
        data->CostMP(data->GetSkillCostMP(1));
        StartCoroutine(ResetSkillRate());
    } else {
        anima->PlayIdle();
    }
}

// The wait is read before the suspension, so data is not touched after it. No cooldown entry means
// a wait of 0.
engine::Task ACTAI::ResetSkillRate()
{
    canSkill = false;
    const ActorDataBase* data = m_ActorData.Get();
    const float wait = data && !data->skillCT.empty() ? static_cast<float>(data->GetSkillCT(1)) : 0.0f;
    co_await engine::WaitForSeconds(wait);
    canSkill = true;
}

void ACTAI::ChangeCurrentState()
{
    const ActorDataBase* data = m_ActorData.Get();
    if (!data)
        return;
    const float hp = static_cast<float>(data->GetHP());
    const float start = static_cast<float>(data->GetStartHP());
    // With a start of 200, 100 HP is still calm, 99 is angry and 39 is anxious.
    if (hp < start * 0.5f && hp > start * 0.2f)
        _state = AIState::Angry;
    else if (hp < start * 0.2f)
        _state = AIState::Anxiety;
    else
        _state = AIState::Noraml;
}

void ACTAI::TakeDamage(Actor& atker, int val, glm::vec2 force)
{
    // The base call goes first, so the temper is judged from the HP after the blow. The tip shows
    // val as passed in.
    Actor::TakeDamage(atker, val, force);
    ChangeCurrentState();
    if (UITipsManager* tips = UITipsManager::share.Get())
        tips->AddTips("enemyCostHP", UITipsManager::Amount('-', val), transform());
}

void ACTAI::TakeBigDamage(Actor& atker, int val, glm::vec2 force)
{
    Actor::TakeBigDamage(atker, val, force);
    ChangeCurrentState();
    if (UITipsManager* tips = UITipsManager::share.Get())
        tips->AddTips("enemyCostHP", UITipsManager::Amount('-', val), transform());
}

void ACTAI::m_ActorAnima_OnChangeAnimaHandle()
{
    // A dead boss keeps the flags its death set (the launch re-reads the state while it still shows idle).
    const ActorAnima* anima = m_ActorAnima.Get();
    if (!anima || isDeath)
        return;
    const float t = anima->currentAnimaNormalizedTime();
    if (anima->IsStateWithName("atk")) {
        // An attack at t = 0.2 sets canDamage to false and at 0.3 to true; the skill works the
        // other way, true at 0.2 and false from 0.33.
        canDamage = t >= 0.3f;
    } else if (anima->IsStateWithName("skill")) {
        // Of the clips handled here only idle gives turning back, so the lock outlasts the skill
        // clip until idle shows.
        canDirection = false;
        canDamage = t < 0.33f;
    } else if (anima->IsStateWithName("idle")) {
        canDirection = true;
        canDamage = true;
    }
}
