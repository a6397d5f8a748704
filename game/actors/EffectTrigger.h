#pragma once
// A hit volume: a trigger area that belongs to one attack of one fighter. It
// decides whom it touched, not what the hit does: it raises OnTriggerHandle
// with the fighter of each collider of the wanted side, at most once per
// collider while it stays switched on. The attack component that owns it
// applies the blow. Clips switch a fighter's volumes on for their striking
// frames; volumes on the fighter's own body never report that fighter, and
// a volume spawned on its own is given its owner with SetMyActor.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/actors/ACTDriction.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Transform;
} // namespace engine
class Actor;

class EffectTrigger : public engine::Component
{
public:
    enum class TargetType : int
    {
        Hero = 0,
        AI = 1,
    };
    enum class TriggerType : int
    {
        Enter = 0,
        Stay = 1,
        Exit = 2,
    };
    using OnTrigger = engine::Event<Actor&>;

    // Room for everyone a blow can strike, made with the fighter: a volume
    // wakes on its first striking frame, and a hit grows no list. In recycled
    // memory, so that a volume spawned in a fight (the hero's wave) allocates nothing.
    EffectTrigger() { triggeredObjectList.reserve(4); }

    std::vector<engine::Ref<engine::GameObject>, engine::RecyclingAllocator<engine::Ref<engine::GameObject>>>
        triggeredObjectList;          // colliders hit this activation
    TargetType type = TargetType::AI; // forced to Hero in versus play
    bool isMove = false;
    float moveSpeed = 4.0f;
    TriggerType triggerType = TriggerType::Enter;

    template <class C>
    void AddTriggerHandle(C* owner, void (C::*fn)(Actor&))
    {
        OnTriggerHandle.Add(owner, fn);
    }
    template <class C>
    void RemoveTriggerHandle(C* owner, void (C::*fn)(Actor&))
    {
        OnTriggerHandle.Remove(owner, fn);
    }

    void SetMyActor(Actor& a);
    // Mirrors the volume for Left.
    void SetDirection(ACTDriction dir);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnHitOn(engine::Collider2D& col);

    OnTrigger OnTriggerHandle;
    ACTDriction direction = ACTDriction::Right;
    engine::Transform* m_Transform = nullptr;
    engine::Ref<Actor> myActor;
};
