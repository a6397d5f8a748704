// The developer view of the fight's pictures (build index 12): the stage
// picture on two background pieces exactly as the fight shows it, a camera
// touring it, two fighters on the walkable band for scale, the hit sparks,
// and the fader panels and intro banners on the canvas.
//
// A loop of six four-second shots: day, dusk, night seen wide, then the same
// three seen close. Each shot opens the fader, runs an intro banner while the
// camera sweeps from x = 0 to 8.54 and back, holds still from 2.3 s to 3.6 s
// with the seam between the two pieces in view, and closes the fader again.

#include "content/art/FightArt.h"
#include "content/art/FighterArt.h"
#include "content/scenes/FightHud.h"
#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;
using glm::vec2;
using glm::vec3;

constexpr float kShot = 4.0f; // seconds a shot
constexpr float kWide = 3.6f; // the fight camera's half-heights
constexpr float kClose = 1.9f;
constexpr float kCameraMaxX = 8.54f;

float Smooth(float t)
{
    t = glm::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Runs the shots: which picture the pieces show, where the camera is, the
// fighters beside it, the sparks, the fader and the banners.
class StagesTour : public engine::Component
{
public:
    Ref<GameObject> camera;
    std::array<Ref<engine::SpriteRenderer>, 2> pieces;
    std::array<std::shared_ptr<engine::Sprite>, content::art::kStagePictureCount>
        pictures; // held for the tour
    std::array<Ref<GameObject>, 2> fighters;
    Ref<engine::SpriteRenderer> spark;
    std::array<Ref<GameObject>, 2> faders;
    Ref<engine::RectTransform> fight;
    Ref<engine::RectTransform> round;
    Ref<engine::RectTransform> number;
    Ref<engine::Image> numberImage;
    Ref<engine::Text> caption;

protected:
    // The first shot is set up before the scene is first drawn.
    void Start() override { Tour(); }
    void Update() override { Tour(); }

private:
    void Tour()
    {
        const float t = engine::Time::time();
        const int shot = static_cast<int>(std::floor(t / kShot));
        const float tau = t - static_cast<float>(shot) * kShot;
        const int stage = shot % 3;
        const bool close = (shot / 3) % 2 == 1;
        if (stage != m_stage) {
            m_stage = stage;
            for (const auto& piece : pieces)
                if (piece)
                    piece->sprite = pictures[static_cast<std::size_t>(stage)];
            if (numberImage)
                numberImage->sprite = content::art::RoundNumber(stage);
            if (caption) {
                static constexpr std::array<const char*, 3> hours{"DAY", "DUSK", "NIGHT"};
                caption->SetText(std::string("STAGE ") + std::to_string(stage) + "  " + hours[stage] +
                                 (close ? "  close 1.9" : "  wide 3.6"));
            }
        }

        // Sweep to the far end and back to where the shot holds, zooming on the way.
        const float hold = close ? 4.6f : 3.0f;
        float x = kCameraMaxX * Smooth(tau / 1.2f);
        if (tau > 1.2f)
            x = kCameraMaxX + (hold - kCameraMaxX) * Smooth((tau - 1.2f) / 1.1f);
        const float size = close ? kWide + (kClose - kWide) * Smooth((tau - 0.4f) / 1.5f) : kWide;
        if (GameObject* cam = camera.Get()) {
            cam->transform().SetPosition({x, content::art::kStagePictureCentreY, -10});
            if (auto* c = cam->GetComponent<engine::Camera>())
                c->orthographicSize = size;
        }
        // The fighters keep beside the camera, one at each edge of the walkable band.
        const std::array<vec2, 2> at{vec2{x - 1.8f, -0.7f}, vec2{x - 0.55f, -1.9f}};
        for (std::size_t i = 0; i < fighters.size(); ++i)
            if (GameObject* f = fighters[i].Get())
                f->transform().SetPosition({at[i], 0});

        // A hero's spark, a pause, a boss's spark, a pause: 15 frames a second.
        if (engine::SpriteRenderer* s = spark.Get()) {
            const float phase = std::fmod(t + 0.1f, 1.0f);
            const bool hero = phase < 0.5f;
            const int frame = static_cast<int>(std::fmod(phase, 0.5f) * 15.0f);
            const auto& frames = hero ? m_heroSpark : m_bossSpark;
            s->sprite =
                frame < static_cast<int>(frames.size()) ? frames[static_cast<std::size_t>(frame)] : nullptr;
            s->gameObject().transform().SetPosition({x - 1.15f, -1.3f + (hero ? 1.05f : 0.35f), 0});
        }

        // The fader opens at the start of a shot and closes at its end.
        const float cover = tau < 0.4f ? 1.0f - Smooth(tau / 0.4f) : Smooth((tau - 3.6f) / 0.4f);
        for (const auto& f : faders)
            if (GameObject* go = f.Get())
                go->transform().SetLocalScale({1, cover, 1});

        // The intro: FIGHT! on wide shots, ROUND and its number on close ones.
        const float in = Smooth((tau - 0.4f) / 0.3f);
        const float out = Smooth((tau - 1.7f) / 0.3f);
        if (engine::RectTransform* r = fight.Get())
            r->SetAnchoredPosition({close ? 2000.0f : 1000.0f * (1.0f - in) - 1000.0f * out, 60});
        if (engine::RectTransform* r = round.Get()) {
            const float leave = Smooth((tau - 2.0f) / 0.3f);
            r->SetAnchoredPosition(
                {close ? -1000.0f * leave : 2000.0f, close ? 1000.0f * (1.0f - in) + 60 : 60});
            if (engine::RectTransform* n = number.Get())
                n->SetAnchoredPosition(
                    {1000.0f + (content::art::kRoundNumberX - 1000.0f) * Smooth((tau - 0.7f) / 0.3f), 0});
        }
    }

protected:
    void Awake() override
    {
        m_heroSpark = content::art::HitSparkFrames(true);
        m_bossSpark = content::art::HitSparkFrames(false);
    }

private:
    int m_stage = -1;
    std::vector<std::shared_ptr<engine::Sprite>> m_heroSpark;
    std::vector<std::shared_ptr<engine::Sprite>> m_bossSpark;
};

GameObject* Piece(const char* name, float x, engine::Transform* parent)
{
    GameObject* go = GameObject::New(name, parent);
    go->transform().SetLocalPosition({x, content::art::kStagePictureCentreY, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sortingLayer = engine::SortingLayer::BackGround;
    return go;
}

GameObject* Fighter(const char* name, content::art::FighterLook look, float facing, int order)
{
    GameObject* root = GameObject::New(name);
    GameObject* shadow = GameObject::New("shadow", &root->transform());
    auto* s = shadow->AddComponent<engine::SpriteRenderer>();
    s->sprite = content::art::GroundShadow();
    s->sortingLayer = engine::SortingLayer::BackGround;
    s->sortingOrder = 10;
    GameObject* body = GameObject::New("body", &root->transform());
    body->transform().SetLocalScale({facing, 1, 1});
    auto* r = body->AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = order;
    content::art::BuildFigure(look, *body);
    return root;
}

engine::RectTransform* Picture(const char* name, GameObject& parent,
                               const std::shared_ptr<engine::Sprite>& sprite, vec2 anchor, vec2 pivot)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    // Interface pictures are drawn one pixel to a canvas unit.
    rt->SetSize(sprite->worldSize());
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

} // namespace

void BuildStagesScene()
{
    GameObject* camGo = GameObject::New("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, content::art::kStagePictureCentreY, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = kWide;
    cam->backgroundColor = {0.05f, 0.05f, 0.08f, 1};

    GameObject* map = GameObject::New("MapManager");
    auto* tour = map->AddComponent<StagesTour>();
    // All three held for the whole tour, so that each is painted once.
    for (int i = 0; i < content::art::kStagePictureCount; ++i)
        tour->pictures[static_cast<std::size_t>(i)] = content::art::StagePicture(i);
    tour->camera = camGo;
    for (int i = 0; i < 2; ++i)
        tour->pieces[static_cast<std::size_t>(i)] =
            Piece(i == 0 ? "bg0" : "bg1", content::art::kStagePieceX[i], &map->transform())
                ->GetComponent<engine::SpriteRenderer>();
    tour->fighters = {Fighter("Hero", content::art::FighterLook::Hero, 1.0f, 0),
                      Fighter("Thug", content::art::FighterLook::Thug, -1.0f, 1)};
    GameObject* spark = GameObject::New("Spark");
    auto* sparkRenderer = spark->AddComponent<engine::SpriteRenderer>();
    sparkRenderer->sortingLayer = engine::SortingLayer::ForeGround;
    tour->spark = sparkRenderer;

    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* fight =
        Picture("fight", *canvas, content::art::FightBanner(), {0.5f, 0.5f}, {0.5f, 0.5f});
    engine::RectTransform* round =
        Picture("Round", *canvas, content::art::RoundBanner(), {0.5f, 0.5f}, {0.5f, 0.5f});
    engine::RectTransform* number =
        Picture("number", round->gameObject(), content::art::RoundNumber(0), {0.5f, 0.5f}, {0.5f, 0.5f});
    tour->fight = fight;
    tour->round = round;
    tour->number = number;
    tour->numberImage = number->gameObject().GetComponent<engine::Image>();
    tour->faders = {&content::FaderPanelImage(canvas->transform(), "ViewTop", true)->gameObject(),
                    &content::FaderPanelImage(canvas->transform(), "ViewBottom", false)->gameObject()};

    GameObject* captionGo = GameObject::New("Caption", &canvas->transform());
    auto* crt = captionGo->AddComponent<engine::RectTransform>();
    auto* caption = captionGo->AddComponent<engine::Text>();
    caption->fontSize = 20;
    caption->outlineColor = {0.05f, 0.04f, 0.08f, 1};
    caption->outlineWidth = 2;
    caption->raycastTarget = false;
    crt->SetAnchors({0, 1}, {0, 1});
    crt->pivot = {0, 1};
    crt->SetSize({600, 40});
    crt->SetAnchoredPosition({16, -12});
    tour->caption = caption;
}

} // namespace content
