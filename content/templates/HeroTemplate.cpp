// The hero, "Role/Hero": the martial artist on the shared rig, driven by
// Anim/Hero, with the fighter components, the body and foot colliders, the
// seven hit volumes on its one body and the skill effects; the travelling
// wave of skill 2, "Effect/HeroSkill2"; and the spark of the hero's blows,
// "Effect/AI_DamageEffect".
//
// y is the street's depth: the body and every volume are bands at the feet,
// so a blow lands only on a fighter lined up with the hero. The jump kick's
// volume reaches down from the hero's height to the street.

#include "content/art/FightArt.h"
#include "content/art/FighterArt.h"
#include "content/art/hero/HeroEffects.h"
#include "content/templates/ClipCache.h"
#include "content/templates/Templates.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ACTHeroSound.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorFly.h"
#include "game/actors/ActorMove.h"
#include "game/actors/ActorShadow.h"
#include "game/actors/EffectTrigger.h"
#include "game/actors/Tags.h"
#include "game/hero/ACTHero.h"
#include "game/hero/ACTHeroAttack.h"
#include "game/hero/ACTHeroData.h"
#include "game/stage/Animation2D.h"
#include "game/stage/AutoDestroy.h"
#include "game/versus/SyncTranform.h"

#include <map>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using glm::vec2;

constexpr int kHeroId = 5001;
constexpr int kChannels = 3;
constexpr const char* kHeroPath = "Role/Hero";
constexpr const char* kWavePath = "Effect/HeroSkill2";
constexpr const char* kSparkPath = "Effect/AI_DamageEffect";
// Above the fighters and the stage: the skill effects and sparks.
constexpr int kEffectOrder = 40;

engine::BoxCollider2D* Sensor(GameObject& root, const char* name, const char* tag, vec2 size, vec2 offset)
{
    GameObject* go = GameObject::New(name, &root.transform());
    go->SetTag(tag);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
}

// A hit volume, off until its clip switches it on.
EffectTrigger* Volume(GameObject& root, const char* name, vec2 size, vec2 offset)
{
    engine::BoxCollider2D* box = Sensor(root, name, "Untagged", size, offset);
    auto* volume = box->gameObject().AddComponent<EffectTrigger>();
    volume->type = EffectTrigger::TargetType::AI;
    box->gameObject().SetActive(false);
    return volume;
}

// A skill effect: a sprite the hero's clips switch on, move, scale and fade.
engine::SpriteRenderer* Effect(GameObject& root, const char* name, std::shared_ptr<engine::Sprite> sprite,
                               vec2 at)
{
    GameObject* go = GameObject::New(name, &root.transform());
    go->transform().SetLocalPosition({at.x, at.y, 0.0f});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayer = engine::SortingLayer::ForeGround;
    r->sortingOrder = kEffectOrder;
    go->SetActive(false);
    return r;
}

// A walking pace of footfalls: the step twice, 0.28 s apart, in one clip, so
// that one busy channel keeps time with the walk instead of every physics step.
std::shared_ptr<engine::AudioClip> Pace(const std::string& stepPath)
{
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
    if (auto it = made.find(stepPath); it != made.end())
        return it->second;
    const auto step = CachedClip(stepPath);
    if (!step)
        return nullptr;
    const std::size_t second = static_cast<std::size_t>(0.28f * engine::AudioClip::kSampleRate);
    const int channels = step->channels();
    std::vector<float> pcm((second * 2) * static_cast<std::size_t>(channels), 0.0f);
    const std::vector<std::int16_t>& src = step->data();
    // Softer than a single step: while the hero walks the channels that are
    // free all play a pace, a few milliseconds apart.
    for (std::size_t i = 0; i < src.size(); ++i) {
        const float v = src[i] * engine::AudioClip::kSampleStep;
        if (i < pcm.size())
            pcm[i] += v * 0.5f;
        // The second footfall softer still, as the trailing foot lands.
        const std::size_t j = i + second * static_cast<std::size_t>(channels);
        if (j < pcm.size())
            pcm[j] += v * 0.4f;
    }
    auto clip = std::make_shared<engine::AudioClip>(step->name() + " pace", channels, std::move(pcm));
    made.emplace(stepPath, clip);
    return clip;
}

void FillSounds(ACTHeroSound& sound, GameObject& root)
{
    for (int i = 0; i < kChannels; ++i)
        sound.audioSources.emplace_back(root.AddComponent<engine::AudioSource>());
    sound.attack_air = CachedClips({"Audio/SFX/swing_1", "Audio/SFX/swing_2", "Audio/SFX/swing_3"});
    sound.attack_hitOn = CachedClips({"Audio/SFX/hit_light", "Audio/SFX/hit_heavy"});
    for (const char* step : {"Audio/SFX/step_1", "Audio/SFX/step_2", "Audio/SFX/step_3"})
        if (auto pace = Pace(step))
            sound.moveStep.push_back(std::move(pace));
    sound.damage = CachedClips({"Audio/SFX/hurt_1", "Audio/SFX/hurt_2"});
    sound.bigDamage = CachedClips({"Audio/SFX/knockdown"});
    sound.dead = CachedClips({"Audio/SFX/death"});
    sound.attack3AirSounds = CachedClips({"Audio/SFX/swing_heavy"});
    sound.skill1_air = CachedClip("Audio/SFX/skill1_air");
    sound.skill1_bomb = CachedClip("Audio/SFX/skill1_bomb");
    sound.skill2_air = CachedClip("Audio/SFX/skill2_air");
    sound.skill2_feng = CachedClip("Audio/SFX/skill2_feng");
    sound.skill3_air = CachedClip("Audio/SFX/skill3_air");
    sound.skill3_feng = CachedClip("Audio/SFX/skill3_feng");
    sound.skill3_hit = CachedClip("Audio/SFX/skill3_hit");
}

GameObject* BuildHero()
{
    GameObject* root = GameObject::New("Hero");

    auto* hero = root->AddComponent<ACTHero>();
    hero->m_Id = kHeroId;
    root->AddComponent<ActorAnima>();
    root->AddComponent<ACTHeroData>();
    root->AddComponent<ActorMove>();
    auto* fly = root->AddComponent<ActorFly>();
    fly->gravity = 1.0f;
    fly->getUpTime = 0.3f;
    auto* sound = root->AddComponent<ACTHeroSound>();
    // Fighters pass through each other and never drift in depth.
    root->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    root->AddComponent<engine::Animator>()->SetController("Anim/Hero");
    auto* attack = root->AddComponent<ACTHeroAttack>();
    root->AddComponent<engine::NetworkIdentity>()->SetAssetId(engine::NetworkAssetId(kHeroPath));
    // Versus play only (the hero switches them on): the other device's copy
    // follows this one. Last, so that the networked components before them
    // keep their places in the hero's state records.
    root->AddComponent<SyncTranform>();
    root->AddComponent<engine::NetworkAnimator>();
    FillSounds(*sound, *root);

    GameObject* figure = GameObject::New("body", &root->transform());
    figure->AddComponent<engine::SpriteRenderer>();
    art::BuildFigure(art::FighterLook::Hero, *figure);

    // The shadow lies on the background layer, under every fighter.
    GameObject* shadow = GameObject::New("shadow", &root->transform());
    auto* shadowSprite = shadow->AddComponent<engine::SpriteRenderer>();
    shadowSprite->sprite = art::GroundShadow();
    shadowSprite->sortingLayer = engine::SortingLayer::BackGround;
    shadowSprite->sortingOrder = 5;
    shadow->AddComponent<ActorShadow>();

    Sensor(*root, "hitBox", Tags::Hero, {0.6f, 0.6f}, {0.0f, 0.3f});
    Sensor(*root, "foot", Tags::HeroLeg, {0.5f, 0.2f}, {0.0f, 0.1f});

    // Reach from the hero's centre: the jab about 1.1, the kicks 1.3, the
    // burst all round.
    attack->attack1Effect = Volume(*root, "attack1Effect", {0.7f, 0.6f}, {0.75f, 0.3f});
    attack->attack2Effect = Volume(*root, "attack2Effect", {0.75f, 0.6f}, {0.8f, 0.3f});
    attack->attack3Effect = Volume(*root, "attack3Effect", {0.9f, 0.6f}, {0.85f, 0.3f});
    attack->attack4Effect = Volume(*root, "attack4Effect", {1.0f, 0.7f}, {0.85f, 0.3f});
    attack->attackJumpEffect = Volume(*root, "attackJumpEffect", {0.9f, 2.4f}, {0.75f, -0.7f});
    attack->skill1Effect = Volume(*root, "skill1Effect", {2.6f, 0.9f}, {0.2f, 0.3f});
    attack->skill3Effect = Volume(*root, "skill3Effect", {1.2f, 0.8f}, {0.75f, 0.3f});
    attack->skill2EffectPrefab = engine::Resources::LoadTemplate(kWavePath);

    Effect(*root, "fx_ring", art::SkillRing(), {0.1f, 0.95f});
    Effect(*root, "fx_bomb", art::SkillBomb(), {0.8f, 1.0f});
    Effect(*root, "fx_orb", art::DarkOrb(), {-0.22f, 0.8f});
    const auto flames = art::FlameColumnFrames();
    engine::SpriteRenderer* flame = Effect(*root, "fx_flame", flames.front(), {0.15f, -0.05f});
    flame->frames = flames;
    return root;
}

// The dark wave of skill 2: it travels on its own (right along its own axes,
// so a half turn sends it left) and goes after 1.6 s. The hero gives it its
// owner when it spawns it. It shows at chest height, a unit above the feet it
// is spawned at; its volume reaches back from there to the street.
GameObject* BuildWave()
{
    GameObject* root = GameObject::New("HeroSkill2");
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sprite = art::DarkWave();
    r->sortingLayer = engine::SortingLayer::ForeGround;
    r->sortingOrder = kEffectOrder;
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({1.6f, 0.9f});
    box->SetOffset({-0.6f, -0.7f});
    auto* volume = root->AddComponent<EffectTrigger>();
    volume->type = EffectTrigger::TargetType::AI;
    volume->isMove = true;
    volume->moveSpeed = 6.0f;
    root->AddComponent<AutoDestroy>()->time = 1.6f;
    return root;
}

} // namespace

void RegisterHeroTemplates()
{
    // The wave first: the hero takes it when it is made.
    engine::Resources::RegisterTemplate(kWavePath, [] { return BuildWave(); });
    engine::Resources::RegisterTemplate(kSparkPath, [name = std::string("AI_DamageEffect")] {
        return BuildHitSpark(name, true, 30, kEffectOrder + 1);
    });
    engine::Resources::RegisterTemplate(kHeroPath, [] { return BuildHero(); });
}

} // namespace content
