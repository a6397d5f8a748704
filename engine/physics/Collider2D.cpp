/*
 * Registers the collider with the physics world while it is enabled; the world owns the fixture
 * work.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <cassert>

namespace engine {

Collider2D::~Collider2D()
{
    // OnDisable must have run by now, since RemoveCollider clears both pointers.
    assert(!m_fixture && !m_ownBody && "a fixture outlived its collider");
}

const std::string& Collider2D::tag() const
{
    return gameObject().tag();
}

bool Collider2D::CompareTag(std::string_view tag) const
{
    return gameObject().CompareTag(tag);
}

bool Collider2D::IsTouching(const Collider2D& other) const
{
    return m_world && m_world->Touching(*this, other);
}

void Collider2D::OnEnable()
{
    // May be null; a world made later takes in enabled colliders through Adopt.
    m_world = PhysicsWorld::Find();
    if (m_world)
        m_world->AddCollider(*this);
}

void Collider2D::OnDisable()
{
    if (m_world)
        m_world->RemoveCollider(*this);
}

} // namespace engine
