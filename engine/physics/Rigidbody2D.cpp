/*
 * Keeps a body's settings on the component and passes them on to a Box2D body while one exists.
 * Enabling looks up the current world and asks it for that body, and disabling gives it back.
 * Reads of velocity and position ask Box2D first, then fall back to the stored velocity or the
 * transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cassert>

namespace engine {

Rigidbody2D::~Rigidbody2D()
{
    // OnDisable must have run by now, since the destructor itself releases nothing.
    assert(!m_body && "a body outlived its component");
}

void Rigidbody2D::OnEnable()
{
    m_world = PhysicsWorld::Find();
    if (m_world)
        m_world->CreateBody(*this);
}

void Rigidbody2D::OnDisable()
{
    if (m_world)
        m_world->DestroyBody(*this);
}

glm::vec2 Rigidbody2D::velocity() const
{
    if (!m_body)
        return m_velocity;
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& velocity)
{
    if (m_type == RigidbodyType2D::Static)
        return;
    // With a body present this copy goes stale once gravity or impulses act; velocity() then reads
    // Box2D instead.
    m_velocity = velocity;
    if (m_body)
        m_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode)
{
    if (m_type != RigidbodyType2D::Dynamic)
        return;
    if (mode == ForceMode2D::Impulse) {
        // Without a body, an impulse of (4, 0) on mass 2 adds (2, 0) to the stored velocity.
        if (m_body)
            m_body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
        else
            m_velocity += force / m_mass;
    } else if (m_body) {
        // Without a world there is no step for a force to act over.
        m_body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_gravityScale = scale;
    if (m_body)
        m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (m_type == type)
        return;
    // Stored before RetypeBody, which is passed no type of its own.
    m_type = type;
    if (type == RigidbodyType2D::Static)
        m_velocity = glm::vec2(0.0f);
    if (m_body)
        m_world->RetypeBody(*this);
}

void Rigidbody2D::SetMass(float mass)
{
    assert(mass > 0.0f && "a body needs a positive mass");
    m_mass = mass;
    if (m_body)
        PhysicsWorld::ApplyMass(*m_body);
}

glm::vec2 Rigidbody2D::position() const
{
    if (!m_body)
        return glm::vec2(transform().position());
    const b2Vec2 p = m_body->GetPosition();
    return {p.x, p.y};
}

} // namespace engine
