// The stage, "Scene/MapManager": two background pieces side by side that show
// one of the three street pictures, each continued above and below by a
// stretched row of its picture (for views taller than the picture), and a
// wall lantern whose glow is a child of the lantern. A tint reaches the pieces and the lantern (direct
// children); the glow follows the lantern's tint only part of the way, so it dims with the street
// and still shines.

#include "content/art/ArtSprites.h"
#include "content/art/FightArt.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/Color.h"
#include "content/art/paint/Path.h"
#include "content/templates/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/GlowTint.h"
#include "game/stage/MapManager.h"
#include "game/stage/StageEdge.h"

namespace content {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
namespace art = content::art;

constexpr float kPpu = 100.0f;
const art::Color kOutline = art::Hex(0x17151CFF);

// A wall lantern on an iron bracket, 0.7 units tall, pivot where the bracket
// meets the wall.
std::shared_ptr<engine::Sprite> WallLamp()
{
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        art::Bitmap b(70, 80);
        art::Canvas c(b);
        const art::Color iron = art::Hex(0x2C3340FF);
        c.FillOutlined(art::Path::RoundedRect({2, 6}, {10, 22}, 3), iron, kOutline, 2);
        c.FillOutlined(art::Path::Rect({10, 12}, {34, 6}), iron, kOutline, 2);
        c.FillOutlined(art::Path::Rect({35, 18}, {4, 10}), iron, kOutline, 1.5f);
        c.FillOutlined(art::Path::RoundedRect({24, 28}, {26, 8}, 3), iron, kOutline, 2);
        c.FillOutlined(art::Path::Rect({27, 36}, {20, 28}), art::Hex(0xFFE7A6FF), kOutline, 2);
        c.FillOutlined(art::Path::RoundedRect({24, 64}, {26, 8}, 3), iron, kOutline, 2);
        return art::MakeSprite(b, "wall lamp", {0.05f, 0.8f}, kPpu);
    }();
    return sprite;
}

// The lamp's soft glow, pivot at its centre.
std::shared_ptr<engine::Sprite> LampGlow()
{
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        art::Bitmap b(160, 120);
        art::Canvas c(b);
        c.Glow(art::Path::Ellipse({80, 60}, {34, 20}), art::Color{1.0f, 0.86f, 0.5f, 0.55f}, 22, 1.0f);
        return art::MakeSprite(b, "lamp glow", {0.5f, 0.5f}, kPpu);
    }();
    return sprite;
}

GameObject* BuildMap()
{
    GameObject* root = GameObject::New("MapManager");
    root->AddComponent<engine::NetworkIdentity>()->SetAssetId(engine::NetworkAssetId("Scene/MapManager"));
    auto* map = root->AddComponent<MapManager>();
    for (int i = 0; i < art::kStagePictureCount; ++i)
        map->mapSprites.push_back(art::StagePicture(i));

    for (int i = 0; i < 2; ++i) {
        GameObject* piece = GameObject::New("bg" + std::to_string(i), &root->transform());
        piece->transform().SetLocalPosition({art::kStagePieceX[i], art::kStagePictureCentreY, 0.0f});
        auto* r = piece->AddComponent<SpriteRenderer>();
        r->sortingLayer = engine::SortingLayer::BackGround;
        r->sortingOrder = 0;
        map->maps.emplace_back(r); // the picture is chosen on the first frame
        for (const bool top : {true, false}) {
            GameObject* edge = GameObject::New(top ? "sky" : "pavement", &piece->transform());
            auto* er = edge->AddComponent<SpriteRenderer>();
            er->sortingLayer = engine::SortingLayer::BackGround;
            er->sortingOrder = -1;
            edge->AddComponent<StageEdge>()->top = top;
        }
    }

    // On the wall between the two fighters' start points, above head height.
    GameObject* lamp = GameObject::New("lamp", &root->transform());
    lamp->transform().SetLocalPosition({2.75f, 0.95f, 0.0f});
    auto* post = lamp->AddComponent<SpriteRenderer>();
    post->sprite = WallLamp();
    post->sortingLayer = engine::SortingLayer::BackGround;
    post->sortingOrder = 1;

    GameObject* glow = GameObject::New("glow", &lamp->transform());
    glow->transform().SetLocalPosition({0.37f, -0.15f, 0.0f});
    auto* light = glow->AddComponent<SpriteRenderer>();
    light->sprite = LampGlow();
    light->sortingLayer = engine::SortingLayer::BackGround;
    light->sortingOrder = 2;
    glow->AddComponent<GlowTint>();
    return root;
}

} // namespace

void RegisterMapTemplate() { engine::Resources::RegisterTemplate("Scene/MapManager", BuildMap); }

} // namespace content
