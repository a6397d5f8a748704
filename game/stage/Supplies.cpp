/*
 * Heals the fighter whose foot touches it, through the ActorDataBase on the foot's parent, and
 * then removes the pickup, as the lifetime timer also does. Remove and OnDestroy can both report
 * to the supply manager, and the shared flag m_removed lets only the first of them do so.
 */
#include "game/stage/Supplies.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/Tags.h"
#include "game/stage/SupplyManager.h"

Supplies::Supplies() { Expose("Remove", &Supplies::Remove); }

void Supplies::Awake() { m_SpriteRenderer = GetComponent<engine::SpriteRenderer>(); }

// Invoke takes the name given to Expose in the constructor, so the two strings must match.
void Supplies::Start() { Invoke("Remove", kLifetime); }

void Supplies::SetOrder(const std::string& orderName)
{
    if (engine::SpriteRenderer* r = m_SpriteRenderer.Get())
        r->SetSortingLayerName(orderName);
}

engine::GameObject* Supplies::Pickup() const
{
    engine::Transform* parent = transform().parent();
    return parent ? &parent->gameObject() : &gameObject();
}

void Supplies::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (m_removed || !(other.CompareTag(Tags::HeroLeg) || other.CompareTag(Tags::AILeg)))
        return;
    engine::Transform* owner = other.transform().parent();
    ActorDataBase* data = owner ? owner->gameObject().GetComponent<ActorDataBase>() : nullptr;
    if (!data || !data->canTakeSupplies())
        return;
    data->AddHP(val);
    Remove();
}

void Supplies::Remove()
{
    if (m_removed)
        return;
    // Set before the manager is told, so that the OnDestroy that follows does not report the
    // pickup again.
    m_removed = true;
    engine::GameObject* pickup = Pickup();
    // Named while it still exists, so that the other device finds the same pickup.
    if (SupplyManager* manager = SupplyManager::share.Get())
        manager->RemoveSupplies(pickup);
    if (!pickup->IsPendingDestroy())
        engine::Destroy(pickup);
}

// Covers a pickup destroyed without Remove or MarkRemoved, which the manager would otherwise still
// list.
void Supplies::OnDestroy()
{
    if (m_removed)
        return;
    m_removed = true;
    if (SupplyManager* manager = SupplyManager::share.Get())
        manager->RemoveSupplies(Pickup());
}
