/*
 * Builds the fight's clock and its health pickup pieces. BuildFightTimerSupplies makes the supply
 * manager as an object with no parent, then hangs the arrow layer and the timer plate under the
 * canvas. The manager and the timer each get a network identity with a fixed scene id; the arrows
 * get none, being only pictures with a component on their layer.
 */
#include "content/scenes/FightTimerSupplies.h"

#include "content/art/InterfaceArt.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/UISupplyTips.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/SupplyManager.h"

namespace content {
namespace {

using engine::GameObject;
using glm::vec2;

// A picture at its own size, centred `pos` from the parent's `anchor` point.
engine::Image* Picture(const char* name, engine::Transform& parent, std::shared_ptr<engine::Sprite> sprite,
                       vec2 anchor, vec2 pos)
{
    GameObject* go = GameObject::New(name, &parent);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    // The size comes from the sprite, so the sprite has to be set first.
    image->SetNativeSize();
    engine::RectTransform& r = image->rectTransform();
    // With both anchors on one point the picture keeps its size whatever the parent's size.
    r.SetAnchors(anchor, anchor);
    r.pivot = {0.5f, 0.5f};
    r.SetAnchoredPosition(pos);
    return image;
}

void BuildSupplyManager()
{
    GameObject* go = GameObject::New("SupplyManager");
    auto* identity = go->AddComponent<engine::NetworkIdentity>();
    identity->SetSceneId(kSupplyManagerSceneId);
    // Either player's hero can take a pickup; the removal goes through the host.
    identity->SetAcceptsCommandsFromAnyClient(true);
    go->AddComponent<SupplyManager>();
}

void BuildSupplyArrows(GameObject& canvas)
{
    GameObject* layer = GameObject::New("UISupplyTips", &canvas.transform());
    layer->AddComponent<engine::RectTransform>()->Stretch();
    for (const bool right : {false, true}) {
        // The right arrow mirrors the left: it hangs from the opposite edge with x negated, so
        // both stand equally far inwards.
        engine::Image* arrow =
            Picture(right ? "right" : "left", layer->transform(), art::SupplyArrow(right),
                    {right ? 1.0f : 0.0f, 0.5f},
                    {right ? -art::kEdgeArrowPlace.x : art::kEdgeArrowPlace.x, art::kEdgeArrowPlace.y});
        // Replaces the native size Picture gave it, so this has to come after that call.
        arrow->rectTransform().SetSize(art::kEdgeArrowShown);
    }
    layer->AddComponent<UISupplyTips>();
}

void BuildTimer(GameObject& canvas)
{
    // The pivot is the plate's centre, so half its height is added to the gap: a plate 100 high
    // would be centred at -120 + 50 = -70, its top edge 20 under the screen's.
    engine::Image* plate = Picture("UITimeManager", canvas.transform(), art::TimerPlate(), {0.5f, 1.0f},
                                   {0.0f, -20.0f - art::kTimerPlateSize.y * 0.5f});
    GameObject& go = plate->gameObject();
    GameObject* label = GameObject::New("textTime", &go.transform());
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("90");
    text->fontSize = 54;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->SetColor(art::kTextWhite);
    text->outlineColor = art::kTextOutline;
    text->outlineWidth = 3.0f;
    text->raycastTarget = false;
    engine::RectTransform& r = text->rectTransform();
    // Anchors and pivot share the plate's bottom left corner, so kTimerDigits.min is the label's
    // offset from that corner.
    r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    r.pivot = {0.0f, 0.0f};
    r.SetSize(art::kTimerDigits.size);
    r.SetAnchoredPosition(art::kTimerDigits.min);
    go.AddComponent<engine::NetworkIdentity>()->SetSceneId(kTimerSceneId);
    go.AddComponent<UITimeManager>();
}

} // namespace

void BuildFightTimerSupplies(GameObject& canvas)
{
    BuildSupplyManager();
    BuildSupplyArrows(canvas);
    BuildTimer(canvas);
}

} // namespace content
