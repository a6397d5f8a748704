#pragma once
// The base of every fighter: the player's hero and the bosses. It ties the
// fighter's components together, holds its id, facing, state and behaviour
// flags, keeps it inside the walkable area, orders the drawing of fighters
// that stand close, and gives the default reactions to a hit, a knock-down
// hit and death.
//
// A fighter is one object made from a template: this component (a subclass),
// ActorAnima, an ActorDataBase subclass, ActorMove, ActorFly, an
// ActorSoundBase subclass, a Rigidbody2D and an Animator, with the children
// "body" (the sprite renderer that draws the figure) and "shadow".
//
// In versus play the fighter is a networked object and its facing goes
// through the host: CmdSetDeriction / RpcSetDeriction.

#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "game/actors/ACTDriction.h"
#include "game/actors/ACTState.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

class ActorAnima;
class ActorDataBase;
class ActorFly;
class ActorMove;
class ActorSoundBase;

class Actor : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdSetDeriction = 0x9FBC56F2;
    static constexpr std::uint32_t kRpcSetDeriction = 0xA4B569C8;

    Actor();

    int m_Id = 0; // 5001 the hero, 2001..2006 the bosses; 2001..4999 count as AI
    engine::Transform* m_Transform = nullptr;
    engine::Ref<ActorAnima> m_ActorAnima;
    engine::Ref<ActorMove> m_ActorMove;
    engine::Ref<ActorFly> m_ActorFly;
    engine::Ref<ActorDataBase> m_ActorData;
    engine::Ref<ActorSoundBase> m_ActorSound;
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer; // of the child "body"
    ACTDriction m_Driction = ACTDriction::Right;
    ACTState m_State = ACTState::Idle;
    bool canContro = true;
    bool canDirection = true;
    bool canDamage = true;
    bool isDeath = false;
    bool isGround = true;

    ActorDataBase* actorData() const;
    ACTDriction Driction() const { return m_Driction; }
    ACTState State() const { return m_State; }
    void SetState(ACTState state) { m_State = state; }
    bool IsState(ACTState state) const { return m_State == state; }
    // The animation state named "bigDamage" is showing.
    bool isBigDamage() const;
    glm::vec2 position() const;
    void SetPosition(glm::vec2 pos);

    void LookAt(const Actor& actor);
    // Right when pos is to the right, otherwise (equal x too) left.
    void LookAt(glm::vec2 pos);
    // Faces the sign of x (any fraction); 0 changes nothing.
    void LookAt(float x);
    // Locally in single play, through the host in versus play.
    void SetDriction(ACTDriction dir);

    // Animation events of the fighters' clips.
    void SetCanDamage() { canDamage = true; }
    void SetCanNotDamage() { canDamage = false; }
    void SetCanDrirection() { canDirection = true; }
    void SetCanNotDrirection() { canDirection = false; }

    // Overridable, after the engine hooks.
    virtual void m_ActorAnima_OnChangeAnimaHandle() {}
    virtual void OnDead();
    virtual void TakeDamage(Actor& atker, int val, glm::vec2 force);
    virtual void TakeBigDamage(Actor& atker, int val, glm::vec2 force);
    virtual void OnGetUp() {}

    // Network handlers (the host's command, every copy's client call).
    void CmdSetDeriction(int dir);
    void RpcSetDeriction(int dir);

    // A fighter has no synchronised fields.
    bool OnSerialize(engine::NetworkWriter&, bool) override { return false; }
    void OnDeserialize(engine::NetworkReader&, bool) override {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override {}
    void Update() override;
    void FixedUpdate() override {}
    void OnDisable() override;

    // True while the fighter is in the air in the knock-down sense.
    bool IsAirborne() const;

private:
    void LocalSetDriction(ACTDriction dir);
    void KeepInActiveArea();
    void FixDrawingOrder();
};
