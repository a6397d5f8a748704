// The floating tips under "Effect/Tips": a bold outlined number that pops up
// over a fighter's head, rises and fades in about a second, then removes
// itself. Red for hit points lost, green for hit points healed; the hero's
// own are a little larger than a boss's.
//
// The tips manager puts a tip's rectangle at the fighter's feet on the
// canvas; the rectangle hangs well above its pivot, so the text shows over
// the head at either zoom of the fight camera.

#include "content/art/InterfaceArt.h"
#include "content/templates/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/AutoDestroy.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::TweenComponent;

struct TipLook
{
    const char* name;
    glm::vec4 color;
    float fontSize;
};

constexpr glm::vec4 kDamageRed{1.0f, 0.28f, 0.22f, 1.0f};
constexpr glm::vec4 kHealGreen{0.36f, 1.0f, 0.46f, 1.0f};

constexpr TipLook kTips[] = {
    {"heroCostHP", kDamageRed, 46.0f},
    {"heroAddHP", kHealGreen, 46.0f},
    {"enemyCostHP", kDamageRed, 40.0f},
    {"enemyAddHP", kHealGreen, 40.0f},
};

constexpr glm::vec2 kSize{220.0f, 60.0f};
// Where the text sits above the point it is placed at, in its own heights.
constexpr float kAboveFeet = 4.6f;
constexpr float kRise = 90.0f;
constexpr float kLife = 1.1f;

GameObject* BuildTip(const TipLook& look)
{
    GameObject* root = GameObject::New(look.name);
    auto* text = root->AddComponent<engine::Text>();
    text->fontSize = look.fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->SetColor(look.color);
    text->outlineColor = art::kTextOutline;
    text->outlineWidth = 3.0f;
    text->raycastTarget = false;
    engine::RectTransform& rect = text->rectTransform();
    rect.pivot = {0.5f, -kAboveFeet};
    rect.SetSize(kSize);

    // Up, and out after a short look.
    auto* rise = root->AddComponent<TweenComponent>();
    rise->kind = TweenComponent::Kind::LocalMoveY;
    rise->relative = true;
    rise->endFloat = kRise;
    rise->duration = kLife;
    rise->ease = engine::Ease::OutCubic;
    auto* fade = root->AddComponent<TweenComponent>();
    fade->kind = TweenComponent::Kind::Fade;
    fade->endFloat = 0.0f;
    fade->delay = 0.55f;
    fade->duration = kLife - 0.55f;
    fade->ease = engine::Ease::InQuad;
    root->AddComponent<AutoDestroy>()->time = kLife + 0.05f;
    return root;
}

} // namespace

void RegisterTipTemplates()
{
    for (const TipLook& look : kTips)
        engine::Resources::RegisterTemplate(std::string("Effect/Tips/") + look.name,
                                            [look] { return BuildTip(look); });
}

} // namespace content
