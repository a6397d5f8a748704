/*
 * Sends the three physics callbacks through one filter, with triggerType choosing which kind
 * reaches OnHitOn. There a collider must carry the wanted tag, be new to triggeredObjectList and
 * have a parent with an Actor other than the owner before the handlers run. OnDisable empties the
 * list, so the next activation can strike the same targets again.
 */
#include "game/actors/EffectTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/actors/Actor.h"
#include "game/actors/Tags.h"
#include "game/flow/GameSetting.h"

#include <algorithm>

void EffectTrigger::Awake() { m_Transform = &transform(); }

void EffectTrigger::Start()
{
    // In versus play both fighters are heroes.
    if (GameSetting::gameMode == GameMode::MULTIPLAYER)
        type = TargetType::Hero;
}

void EffectTrigger::Update()
{
    if (!isMove)
        return;
    // The direction's value serves as the sign: with -1, a moveSpeed of 4 and a frame of 0.02 s,
    // the step is -0.08.
    const float step = static_cast<float>(direction) * engine::Time::deltaTime() * moveSpeed;
    transform().Translate({step, 0.0f, 0.0f}, true);
}

void EffectTrigger::OnDisable() { triggeredObjectList.clear(); }

void EffectTrigger::SetMyActor(Actor& a) { myActor = &a; }

void EffectTrigger::SetDirection(ACTDriction dir)
{
    direction = dir;
    transform().SetLocalScale({static_cast<float>(dir), 1.0f, 0.0f});
}

void EffectTrigger::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (triggerType == TriggerType::Enter)
        OnHitOn(other);
}

void EffectTrigger::OnTriggerStay2D(engine::Collider2D& other)
{
    if (triggerType == TriggerType::Stay)
        OnHitOn(other);
}

void EffectTrigger::OnTriggerExit2D(engine::Collider2D& other)
{
    if (triggerType == TriggerType::Exit)
        OnHitOn(other);
}

void EffectTrigger::OnHitOn(engine::Collider2D& col)
{
    const char* wanted = type == TargetType::AI ? Tags::AI : Tags::Hero;
    if (!col.CompareTag(wanted))
        return;
    engine::GameObject* hit = &col.gameObject();
    // Compared by game object, not by fighter: two colliders on one object count once, while two
    // tagged objects under the same fighter count separately.
    const bool already =
        std::any_of(triggeredObjectList.begin(), triggeredObjectList.end(),
                    [hit](const engine::Ref<engine::GameObject>& r) { return r.Get() == hit; });
    if (already)
        return;
    engine::Transform* parent = col.transform().parent();
    Actor* target = parent ? parent->gameObject().GetComponent<Actor>() : nullptr;
    if (!target || target == myActor.Get())
        return;
    if (OnTriggerHandle.HasHandlers())
        OnTriggerHandle.Invoke(*target);
    // Recorded even when no handler was attached, so one added later in this activation is not
    // told of this object.
    triggeredObjectList.emplace_back(hit);
}
