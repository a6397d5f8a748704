// The health pickup, "Scene/supplies": an empty root placed on the street and,
// on its child "supply", the green cross standing on its bottom edge, the
// trigger a fighter's foot takes it by, and the pickup's own component. The
// supply manager puts each copy on the back or front drawing layer.

#include "content/art/InterfaceArt.h"
#include "content/templates/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/Supplies.h"

namespace content {
namespace {

engine::GameObject* BuildSupplies()
{
    engine::GameObject* root = engine::GameObject::New("supplies");
    engine::GameObject* supply = engine::GameObject::New("supply", &root->transform());
    auto* r = supply->AddComponent<engine::SpriteRenderer>();
    r->sprite = art::SupplyPickup();
    r->sortingOrder = 10; // over the stage picture and the shadows on the back layer
    // A band at the cross's foot: a fighter standing about on the pickup's line takes it.
    auto* box = supply->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.3f});
    box->SetOffset({0.0f, 0.15f});
    supply->AddComponent<Supplies>()->val = 100;
    return root;
}

} // namespace

void RegisterSupplyTemplate()
{
    engine::Resources::RegisterTemplate("Scene/supplies", [] { return BuildSupplies(); });
}

} // namespace content
