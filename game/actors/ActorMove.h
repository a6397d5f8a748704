#pragma once
// Moves a fighter over the street. Walking displaces the object directly, one
// frame's step at a time (game time, so slow motion slows it), at its own
// speed per axis; the street's depth (y) is walked more slowly than x.
// Short pushes during attacks set the body's velocity instead; the fighters'
// clips call them through animation events ("MoveForward" 1.5, "StopMove").
// Walking does not check the walkable area: the fighter's clamp does.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Rigidbody2D;
class Transform;
} // namespace engine
class Actor;

class ActorMove : public engine::Component
{
public:
    engine::Ref<engine::Rigidbody2D> m_Rigidbody;
    engine::Transform* m_Transform = nullptr;
    engine::Ref<Actor> m_Actor;
    glm::vec2 moveSpeed{3.0f, 1.5f}; // world units a second: x along the street, y across it

    ActorMove();

    engine::Rigidbody2D* Rigidbody() const { return m_Rigidbody.Get(); }
    glm::vec2 position() const;

    // One walking step towards target (none when already there).
    void Move(glm::vec2 target);
    // One walking step along direction (not normalised: length up to 1).
    void MoveDirection(glm::vec2 direction);
    // One walking step along y only, towards target's y.
    void MoveY(glm::vec2 target);
    void MoveBackward(float speed);
    void StopMove();
    // Stops the push after `wait` seconds; every call waits on its own.
    void StopMoveForWait(float wait);

protected:
    void Awake() override;

private:
    // Push along the facing; the clips' animation event.
    void MoveForward(float speed);
    void Step(glm::vec2 displacement);
    engine::Task StopAfter(float wait);
};
