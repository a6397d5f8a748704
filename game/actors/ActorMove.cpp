/*
 * Moves the fighter in two separate ways. Move, MoveDirection and MoveY work out this frame's
 * displacement and write it to the transform through Step, so they must be called again for each
 * frame of walking. MoveForward and MoveBackward set a body velocity that outlasts the call and is
 * ended by StopMove.
 */
#include "game/actors/ActorMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actors/Actor.h"

ActorMove::ActorMove()
{
    Expose("MoveForward", &ActorMove::MoveForward);
    Expose("MoveBackward", &ActorMove::MoveBackward);
    Expose("StopMove", &ActorMove::StopMove);
    Expose("StopMoveForWait", &ActorMove::StopMoveForWait);
}

void ActorMove::Awake()
{
    m_Rigidbody = GetComponent<engine::Rigidbody2D>();
    m_Transform = &transform();
    m_Actor = GetComponent<Actor>();
}

glm::vec2 ActorMove::position() const
{
    const glm::vec3 p = transform().position();
    return {p.x, p.y};
}

void ActorMove::Step(glm::vec2 displacement)
{
    const glm::vec3 p = transform().position();
    transform().SetPosition({p.x + displacement.x, p.y + displacement.y, p.z});
}

void ActorMove::Move(glm::vec2 target)
{
    const glm::vec2 delta = target - position();
    const float length = glm::length(delta);
    if (length <= 0.0f)
        return;
    // Dividing by the length makes the pace independent of distance: a delta of {3, 4} becomes
    // {0.6, 0.8}, which is 1.8 and 1.2 units a second at the default moveSpeed.
    const glm::vec2 d = delta / length;
    Step(d * moveSpeed * engine::Time::deltaTime());
}

void ActorMove::MoveDirection(glm::vec2 direction)
{
    Step(direction * moveSpeed * engine::Time::deltaTime());
}

void ActorMove::MoveY(glm::vec2 target)
{
    const float dy = target.y - position().y;
    if (dy == 0.0f)
        return;
    Step({0.0f, (dy > 0 ? 1.0f : -1.0f) * moveSpeed.y * engine::Time::deltaTime()});
}

void ActorMove::MoveForward(float speed)
{
    if (!m_Rigidbody)
        return;
    const float facing = m_Actor ? static_cast<float>(m_Actor->m_Driction) : 1.0f;
    // The y velocity is passed through, so a push does not cancel motion already under way on that
    // axis.
    m_Rigidbody->SetVelocity({facing * speed, m_Rigidbody->velocity().y});
}

void ActorMove::MoveBackward(float speed) { MoveForward(-speed); }

void ActorMove::StopMove()
{
    if (m_Rigidbody)
        m_Rigidbody->SetVelocity({0.0f, 0.0f});
}

void ActorMove::StopMoveForWait(float wait) { StartCoroutine(StopAfter(wait)); }

engine::Task ActorMove::StopAfter(float wait)
{
    co_await engine::WaitForSeconds(wait);
    StopMove();
}
