// The developer cast sheet (build index 11): every fighter's figure side by
// side in the rest pose, a guard stance and mid-punch, with their ground
// shadows and portraits, for judging the drawings at the game's own size.

#include "content/art/ArtSprites.h"
#include "content/art/FighterArt.h"
#include "content/art/fighters/RigPoses.h"
#include "content/art/paint/Canvas.h"
#include "content/art/paint/StrokeFont.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShowcaseWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {
namespace {

using art::FighterLook;
using engine::GameObject;
using engine::Ref;
using engine::SortingLayer;
using engine::SpriteRenderer;
using glm::vec2;

// kNames runs in the same order, and the index also sets the column, so change both arrays
// together.
constexpr std::array<FighterLook, 8> kCast = {
    FighterLook::Hero,     FighterLook::Thug,  FighterLook::Biker,     FighterLook::Mystic,
    FighterLook::Wrestler, FighterLook::Ninja, FighterLook::CrimeBoss, FighterLook::Dummy};
constexpr std::array<std::string_view, 8> kNames = {"HERO 5001",   "THUG 2001",     "BIKER 2002",
                                                    "MYSTIC 2003", "WRESTLER 2004", "NINJA 2005",
                                                    "BOSS 2006",   "DUMMY"};

// With the centre below, the view shows world y from -0.35 to 7.85.
constexpr float kViewHalfHeight = 4.1f;
constexpr vec2 kViewCentre{0.0f, 3.75f};
// Eight columns centred on x = 0 put the figures from -6.3 to 6.3.
constexpr float kColumn = 1.8f;
constexpr float kRowGround[3] = {4.55f, 2.35f, 0.15f};
constexpr float kPortraitY = 7.3f;
constexpr float kPortraitSize = 0.9f;

// Holds each figure in its row's pose (none for the rest row).
class CastPose : public engine::Component
{
public:
    struct Held
    {
        Ref<GameObject> body;
        FighterLook look;
        // Not owned: the address of what GuardPose or PunchPose returns by reference, so that pose
        // has to outlive this component.
        const art::RigPose* pose;
    };
    std::vector<Held> held;

protected:
    void Update() override
    {
        // The pose is applied again on each update; a body that is gone gives null and is skipped.
        for (const Held& h : held)
            if (GameObject* body = h.body.Get())
                art::ApplyPose(*body, h.look, *h.pose);
    }
};

void Caption(art::Canvas& c, std::string_view text, vec2 centre, float height)
{
    const float w = art::StrokeTextWidth(text, height);
    const art::Path lines = art::StrokeTextPath(text, centre - vec2{0.5f * w, 0.5f * height}, height);
    const float pen = std::max(1.5f, height * 0.16f);
    c.Stroke(lines, pen + 3.0f, art::Hex(0x121018FF));
    c.Stroke(lines, pen, art::Hex(0xFFFFFFFF));
}

// A plain backdrop the size of the view, a lighter floor under each row, the names along the bottom.
std::shared_ptr<engine::Sprite> Backdrop()
{
    constexpr int kW = 1280, kH = 720;
    // Pixels to a world unit, so that the bitmap's height is exactly the view's: 720 / 8.2 is
    // about 87.8.
    const float ppu = kH / (2.0f * kViewHalfHeight);
    art::Bitmap b(kW, kH);
    art::Canvas c(b);
    // World y points up and bitmap y down: 7.85 lands on row 0 and -0.35 on row 720.
    const auto py = [&](float worldY) { return (kViewCentre.y + kViewHalfHeight - worldY) * ppu; };
    c.Fill(art::Path::Rect({0, 0}, {kW, kH}),
           art::Paint::Linear({0, 0}, {0, kH}, art::Hex(0x66708AFF), art::Hex(0x3C4356FF)));
    for (const float ground : kRowGround) {
        // The band reaches from 0.12 above the ground line to 0.22 below it, about 30 pixels, so
        // the feet stand inside it.
        c.Fill(art::Path::Rect({0, py(ground + 0.12f)}, {kW, py(ground - 0.22f) - py(ground + 0.12f)}),
               art::Color{1.0f, 1.0f, 1.0f, 0.1f});
        c.Fill(art::Path::Rect({0, py(ground + 0.12f)}, {kW, 2}), art::Color{1.0f, 1.0f, 1.0f, 0.18f});
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The same column formula as BuildCastScene's, in pixels from the bitmap's middle: column
        // 0 falls at about 87. Change the two together or the names drift from their figures.
        const float x = (static_cast<float>(i) - 3.5f) * kColumn * ppu + 0.5f * kW;
        Caption(c, kNames[i], {x, py(-0.12f)}, 11.0f);
    }
    return art::MakeSprite(b, "CastBackdrop", {0.5f, 0.5f}, ppu);
}

} // namespace

// Sets up the camera and backdrop, then goes column by column: a portrait on top, and below it one
// figure for each row. The figures of the two lower rows are handed to a single CastPose, which
// keeps them posed.
void BuildCastScene()
{
    GameObject* camGo = GameObject::New("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({kViewCentre, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = kViewHalfHeight;
    cam->backgroundColor = {0.3f, 0.33f, 0.4f, 1};
    PlaceSprite("backdrop", Backdrop(), SortingLayer::BackGround, 0, kViewCentre);

    auto* poser = GameObject::New("Poser")->AddComponent<CastPose>();
    for (std::size_t i = 0; i < kCast.size(); ++i) {
        const float x = (static_cast<float>(i) - 3.5f) * kColumn;
        GameObject* portrait = GameObject::New("portrait");
        portrait->transform().SetPosition({x, kPortraitY, 0});
        // Scaled by the picture's own width, so that portraits painted at different sizes come out
        // equally wide.
        const float scale = kPortraitSize / static_cast<float>(art::Portrait(kCast[i])->rect.w);
        portrait->transform().SetLocalScale({scale, scale, 1});
        portrait->AddComponent<SpriteRenderer>()->sprite = art::Portrait(kCast[i]);

        for (int row = 0; row < 3; ++row) {
            GameObject* root = GameObject::New(std::string(kNames[i]) + " " + std::to_string(row));
            root->transform().SetPosition({x, kRowGround[row], 0});
            PlaceSprite("shadow", art::GroundShadow(), SortingLayer::BackGround, 1, {0, 0},
                        &root->transform());
            GameObject* body = GameObject::New("body", &root->transform());
            auto* renderer = body->AddComponent<SpriteRenderer>();
            // Ten a row is more than the eight columns, so no two figures share an order: row 2,
            // column 3 gets 23.
            renderer->sortingOrder = row * 10 + static_cast<int>(i);
            art::BuildFigure(kCast[i], *body);

            // Row 0 is not handed over, so it stays as BuildFigure leaves it.
            if (row == 1)
                poser->held.push_back({Ref<GameObject>(body), kCast[i], &art::GuardPose()});
            else if (row == 2)
                poser->held.push_back({Ref<GameObject>(body), kCast[i], &art::PunchPose()});
        }
    }
}

} // namespace content
