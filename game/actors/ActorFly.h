#pragma once
// The knock-down: a launch impulse, one bounce, lying on the ground, and
// getting up after getUpTime. The street's depth axis y is also the height in
// the air, so the fighter remembers the y where it left the ground and treats
// reaching it again as landing. While airborne the body falls with gravity
// scale `gravity`; on every landing the scale goes back to 0.
//
// Phases: Ground -> (Fly) Start -> (next step) Fly -> (landing, bounce) Fall
// -> (landing, lie) Ground, then the get-up. A dead fighter stays lying.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/actors/ACTFlyState.h"

#include <glm/glm.hpp>

namespace engine {
class Rigidbody2D;
class Transform;
} // namespace engine
class Actor;
class ActorAnima;
class ActorShadow;

class ActorFly : public engine::Component
{
public:
    engine::Ref<engine::Rigidbody2D> m_Rigidbody;
    engine::Ref<Actor> actor;
    engine::Ref<ActorAnima> m_ActorAnima;
    engine::Transform* m_Transform = nullptr;
    engine::Ref<ActorShadow> m_Shadow; // on the child "shadow"
    ACTFlyState m_FlyState = ACTFlyState::Ground;
    glm::vec2 posOnFlyStart{0.0f}; // where it left the ground; y is this flight's ground line
    float gravity = 1.0f;          // gravity scale while airborne
    float getUpTime = 0.3f;        // seconds from lying down to getting up

    // Launches (or, in the air, re-launches) with force in the fighter's own
    // frame: x backwards from its facing, y upwards.
    void Fly(glm::vec2 force);

    ACTFlyState flyState() const { return m_FlyState; }
    ActorShadow* shadow() const { return m_Shadow.Get(); }
    glm::vec2 PosOnFlyStart() const { return posOnFlyStart; }
    void SetPosOnFlyStart(glm::vec2 pos) { posOnFlyStart = pos; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Land();
    void Bounce();
    void Lie();
    void ApplyImpulse(glm::vec2 force);
    void SetGravityScale(float scale);
    engine::Task GetUp();
};
