// The floating tips under "Effect/Tips": a bold number that pops up over a
// fighter's head, rises and fades in about a second, then removes itself. Red
// for hit points lost, green for hit points healed; the hero's own are a
// little larger than a boss's. A dark outline and a light halo round it make
// it read on every stage, day or night.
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
// Two outlines, so that one of them stands out from any street behind: the
// dark one against light walls, the light halo round it against the night.
constexpr glm::vec4 kTipHalo{1.0f, 0.97f, 0.9f, 1.0f};
constexpr float kHaloWidth = 6.0f;
constexpr float kOutlineWidth = 3.0f;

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

// A text of the tip's look, outlined `outline` wide in `outlineColor`.
engine::Text* TipText(GameObject& go, const TipLook& look, glm::vec4 outlineColor, float outline)
{
    auto* text = go.AddComponent<engine::Text>();
    text->fontSize = look.fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->SetColor(look.color);
    text->outlineColor = outlineColor;
    text->outlineWidth = outline;
    text->raycastTarget = false;
    return text;
}

GameObject* BuildTip(const TipLook& look)
{
    // The root draws the halo; its child "face" the same text over it, with the dark outline.
    GameObject* root = GameObject::New(look.name);
    engine::Text* halo = TipText(*root, look, kTipHalo, kHaloWidth);
    engine::RectTransform& rect = halo->rectTransform();
    rect.pivot = {0.5f, -kAboveFeet};
    rect.SetSize(kSize);
    GameObject* face = GameObject::New("face", &root->transform());
    TipText(*face, look, art::kTextOutline, kOutlineWidth)->rectTransform().Stretch();

    // Up, and out after a short look.
    auto* rise = root->AddComponent<TweenComponent>();
    rise->kind = TweenComponent::Kind::LocalMoveY;
    rise->relative = true;
    rise->endFloat = kRise;
    rise->duration = kLife;
    rise->ease = engine::Ease::OutCubic;
    for (GameObject* faded : {root, face}) {
        auto* fade = root->AddComponent<TweenComponent>();
        fade->kind = TweenComponent::Kind::Fade;
        fade->target = faded;
        fade->endFloat = 0.0f;
        fade->delay = 0.55f;
        fade->duration = kLife - 0.55f;
        fade->ease = engine::Ease::InQuad;
    }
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
