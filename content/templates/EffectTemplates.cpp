// Hit sparks: a short frame animation that removes itself.

#include "content/art/FightArt.h"
#include "content/templates/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/Animation2D.h"
#include "game/stage/AutoDestroy.h"

namespace content {

engine::GameObject* BuildHitSpark(const std::string& name, bool herosBlow, int fps, int sortingOrder)
{
    engine::GameObject* root = engine::GameObject::New(name);
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sortingLayer = engine::SortingLayer::ForeGround;
    r->sortingOrder = sortingOrder;
    auto* frames = root->AddComponent<Animation2D>();
    const auto& sparks = art::HitSparkFrames(herosBlow);
    frames->sprite.assign(sparks.begin(), sparks.end());
    if (!frames->sprite.empty())
        r->sprite = frames->sprite.front();
    frames->fps = static_cast<float>(fps);
    frames->loop = 1;
    frames->useDestroy = true;
    // However the frames go, the spark is gone within half a second.
    root->AddComponent<AutoDestroy>()->time = 0.5f;
    return root;
}

namespace {

void RegisterSpark(const std::string& path, bool herosBlow)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    engine::Resources::RegisterTemplate(path,
                                        [name, herosBlow] { return BuildHitSpark(name, herosBlow, 24); });
}

} // namespace

void RegisterEffectTemplates()
{
    RegisterSpark("Effect/HitSpark", true);
    RegisterSpark("Effect/HitSpark_Boss", false);
    // The sparks of struck fighters are registered with the hero and the bosses.
}

} // namespace content
