/*
 * Drives the knock-down as a small state machine on the fixed step: Fly launches, FixedUpdate
 * compares y with posOnFlyStart.y and calls Bounce or Lie, and Lie starts the GetUp coroutine. Two
 * flags on the fighter follow along: Fly clears canContro, Lie clears canDamage, and GetUp sets
 * both again. For a fighter that is dead by then neither is set, and its shadow stays detached.
 */
#include "game/actors/ActorFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorShadow.h"
#include "game/diagnostics/MyDebugLog.h"
#include "game/flow/GameSetting.h"

void ActorFly::Awake()
{
    m_Rigidbody = GetComponent<engine::Rigidbody2D>();
    actor = GetComponent<Actor>();
    m_ActorAnima = GetComponent<ActorAnima>();
    m_Transform = &transform();
    if (engine::Transform* s = transform().Find("shadow"))
        m_Shadow = s->gameObject().GetComponent<ActorShadow>();
}

void ActorFly::Fly(glm::vec2 force)
{
    if (actor)
        actor->canContro = false;
    // Old motion is cleared first so that the impulse alone sets the speed; otherwise repeated
    // hits in the air would add up.
    if (m_Rigidbody)
        m_Rigidbody->SetVelocity({0.0f, 0.0f});

    const bool versus = GameSetting::gameMode == GameMode::MULTIPLAYER;
    // A hit in the air leaves m_FlyState alone, so a fighter thrown again during Fall lies down at
    // the next landing without another bounce.
    if (m_FlyState == ACTFlyState::Ground) {
        if (m_ActorAnima)
            m_ActorAnima->PlayBigDamage_Start();
        // Hit during its own jump, it keeps the jump's take-off point.
        if (actor && actor->isGround) {
            const glm::vec3 p = transform().position();
            posOnFlyStart = {p.x, p.y};
        }
        m_FlyState = ACTFlyState::Start;
        if (m_Shadow)
            m_Shadow->RecordPosition();
        if (versus)
            ApplyImpulse(force);
    }
    // Single play juggles: every hit in the air throws again. In versus play a
    // hit in the air only stops the fall's motion.
    if (!versus)
        ApplyImpulse(force);
}

void ActorFly::ApplyImpulse(glm::vec2 force)
{
    if (!m_Rigidbody)
        return;
    const float facing = actor ? static_cast<float>(actor->m_Driction) : 1.0f;
    // Positive x means backwards: a force of {2, 3} becomes {-2, 3} with a facing of 1 and stays
    // {2, 3} with -1.
    m_Rigidbody->AddForce({-force.x * facing, force.y}, engine::ForceMode2D::Impulse);
}

void ActorFly::SetGravityScale(float scale)
{
    if (m_Rigidbody)
        m_Rigidbody->SetGravityScale(scale);
}

void ActorFly::FixedUpdate()
{
    switch (m_FlyState) {
    case ACTFlyState::Ground:
        return;
    case ACTFlyState::Start:
        // A launch from standing begins on the ground line, where y <= posOnFlyStart.y already
        // holds. Spending one step in Start keeps that from counting as a landing.
        m_FlyState = ACTFlyState::Fly;
        SetGravityScale(gravity);
        return;
    case ACTFlyState::Fly:
    case ACTFlyState::Fall: {
        SetGravityScale(gravity);
        const glm::vec3 p = transform().position();
        if (p.y <= posOnFlyStart.y) {
            if (m_FlyState == ACTFlyState::Fly)
                Bounce();
            else
                Lie();
        } else if (m_Shadow) {
            m_Shadow->FollowAt({p.x, p.y});
        }
        return;
    }
    }
}

void ActorFly::Land()
{
    SetGravityScale(0.0f);
    const glm::vec3 p = transform().position();
    // A step can end below the ground line, so y is set back to it exactly; otherwise each landing
    // could shift the fighter's depth in the street.
    transform().SetPosition({p.x, posOnFlyStart.y, 0.0f});
}

void ActorFly::Bounce()
{
    Land();
    if (m_ActorAnima)
        m_ActorAnima->PlayBigDamage_Fall();
    if (m_Rigidbody)
        m_Rigidbody->SetVelocity({0.0f, 0.0f});
    ApplyImpulse({0.5f, 2.0f});
    m_FlyState = ACTFlyState::Fall;
}

void ActorFly::Lie()
{
    // Lying, it still loses hit points from hits but shows no reaction.
    if (actor)
        actor->canDamage = false;
    Land();
    if (m_ActorAnima)
        m_ActorAnima->PlayBigDamage_End();
    if (m_Rigidbody)
        m_Rigidbody->SetVelocity({0.0f, 0.0f});
    m_FlyState = ACTFlyState::Ground;
    if (actor && !actor->isDeath)
        StartCoroutine(GetUp());
}

engine::Task ActorFly::GetUp()
{
    co_await engine::WaitForSeconds(getUpTime);
    // The fighter may have gone during the wait, so the reference is read again.
    Actor* a = actor.Get();
    if (!a)
        co_return;
    // A lethal hit while it lay there: it is traced and stays down.
    if (a->isDeath) {
        MyDebugLog::Log("getUp");
        co_return;
    }
    if (m_ActorAnima)
        m_ActorAnima->PlayGetUp();
    a->canContro = true;
    if (m_Shadow)
        m_Shadow->Reset(transform());
    a->canDamage = true;
    // Called last, so that it finds control, shadow and canDamage already restored.
    a->OnGetUp();
}
