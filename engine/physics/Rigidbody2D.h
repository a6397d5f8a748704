#pragma once
// A body of the 2D physics world: velocity, impulses and forces, a gravity
// scale and a body type. Colliders on its object or on its children (not under
// another body) belong to it: they move with it and never report each other.
//
// Walking moves transforms directly; the world takes a transform moved that
// way before its next step, and writes the body's place back to the transform
// after the step (x and y; z is kept). Bodies never turn from physics.
//
// Units are world units and seconds. The mass is 1 unless set, so an impulse
// is the change of velocity it makes: (-3, 5) on a fighter sends it back at
// 3 units/s and up at 5. A new body has gravity scale 1; fighters set 0 so
// that a standing fighter never drifts along y, the street's depth.
//
// Switched off (disabled, deactivated, destroyed), the body leaves the world
// and its colliders with it; switched on again it keeps its old velocity.
// Without a PhysicsWorld in the engine the body keeps its values but nothing
// moves it.

#include "engine/core/Component.h"
#include "engine/physics/Pose2D.h"

#include <glm/glm.hpp>

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D
{
    Dynamic,   // moved by velocity, gravity, forces and impulses
    Kinematic, // moved by its velocity only
    Static,    // never moves by itself
};

enum class ForceMode2D
{
    Force,   // a push over the next physics step (mass x units / s^2)
    Impulse, // a change of momentum now: velocity += impulse / mass
};

class Rigidbody2D final : public Component
{
public:
    ~Rigidbody2D() override;

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& velocity);
    // Dynamic bodies only; the others ignore it.
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);

    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);

    float mass() const { return m_mass; }
    void SetMass(float mass); // > 0

    // Where the body is: its object's place until the world has stepped it.
    glm::vec2 position() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;   // while enabled in a world
    glm::vec2 m_velocity{0.0f}; // while there is no body
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    Pose2D m_pose; // the object's pose as last given to or taken from the body
};

} // namespace engine
