// The training dummy, for tests and the developer scenes: a cutout figure on
// the shared rig, driven by Anim/Dummy, with the fighter components, its
// colliders and one hit volume. It stands on the bosses' side (actor id 3001).

#include "content/art/FighterArt.h"
#include "content/templates/ClipCache.h"
#include "content/templates/Templates.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ACTAISound2001.h"
#include "game/actors/ACTDummy.h"
#include "game/actors/ACTDummyAttack.h"
#include "game/actors/ACTDummyData.h"
#include "game/actors/ACTHeroSound.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorFly.h"
#include "game/actors/ActorMove.h"
#include "game/actors/ActorShadow.h"
#include "game/actors/EffectTrigger.h"
#include "game/actors/Tags.h"

namespace content {
namespace {

using engine::GameObject;

constexpr int kChannels = 3;
constexpr int kDummyId = 3001; // a boss-side id: the registry lists it with the bosses

bool IsBoss(int id) { return id >= 2001 && id <= 4999; }

// A sensor box on its own child, so that its fighter is the collider's parent.
engine::BoxCollider2D* Sensor(GameObject& root, const char* name, const char* tag, glm::vec2 size,
                              glm::vec2 offset)
{
    GameObject* go = GameObject::New(name, &root.transform());
    go->SetTag(tag);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
}

void FillSounds(ActorSoundBase& sound, GameObject& root)
{
    for (int i = 0; i < kChannels; ++i)
        sound.audioSources.emplace_back(root.AddComponent<engine::AudioSource>());
    sound.attack_air = CachedClips({"Audio/SFX/swing_1", "Audio/SFX/swing_2", "Audio/SFX/swing_3"});
    sound.attack_hitOn = CachedClips({"Audio/SFX/hit_light", "Audio/SFX/hit_heavy"});
    sound.moveStep = CachedClips({"Audio/SFX/step_1", "Audio/SFX/step_2", "Audio/SFX/step_3"});
    sound.damage = CachedClips({"Audio/SFX/hurt_1", "Audio/SFX/hurt_2"});
    sound.bigDamage = CachedClips({"Audio/SFX/knockdown"});
    sound.dead = CachedClips({"Audio/SFX/death"});
    if (auto* hero = dynamic_cast<ACTHeroSound*>(&sound)) {
        hero->attack3AirSounds = CachedClips({"Audio/SFX/swing_heavy"});
        hero->skill1_air = CachedClip("Audio/SFX/skill1_air");
        hero->skill1_bomb = CachedClip("Audio/SFX/skill1_bomb");
        hero->skill2_air = CachedClip("Audio/SFX/skill2_air");
        hero->skill2_feng = CachedClip("Audio/SFX/skill2_feng");
        hero->skill3_air = CachedClip("Audio/SFX/skill3_air");
        hero->skill3_feng = CachedClip("Audio/SFX/skill3_feng");
        hero->skill3_hit = CachedClip("Audio/SFX/skill3_hit");
    }
}

GameObject* BuildDummy(const std::string& path, int id)
{
    const bool boss = IsBoss(id);
    GameObject* root = GameObject::New(path.substr(path.rfind('/') + 1));

    auto* actor = root->AddComponent<ACTDummy>();
    actor->m_Id = id;
    root->AddComponent<ActorAnima>();
    auto* data = root->AddComponent<ACTDummyData>();
    data->hp = data->startHP = 300;
    data->mp = data->startMP = 100;
    data->atk = 30;
    data->skillAtk = {80};
    data->skillCostMP = {30};
    data->skillCT = {5};
    data->dis_atk = 1.4f;
    data->dis_y_atk = 0.3f;
    root->AddComponent<ActorMove>();
    auto* fly = root->AddComponent<ActorFly>();
    fly->gravity = 1.0f;
    fly->getUpTime = 0.3f;
    ActorSoundBase* sound = boss ? static_cast<ActorSoundBase*>(root->AddComponent<ACTAISound2001>())
                                 : static_cast<ActorSoundBase*>(root->AddComponent<ACTHeroSound>());
    // Fighters pass through each other and never drift in depth.
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    root->AddComponent<engine::Animator>()->SetController("Anim/Dummy");
    root->AddComponent<ACTDummyAttack>();
    root->AddComponent<engine::NetworkIdentity>()->SetAssetId(engine::NetworkAssetId(path));
    FillSounds(*sound, *root);

    GameObject* figure = GameObject::New("body", &root->transform());
    figure->AddComponent<engine::SpriteRenderer>();
    art::BuildFigure(art::LookOfActor(id), *figure);

    // The shadow lies on the background layer, under every fighter.
    GameObject* shadow = GameObject::New("shadow", &root->transform());
    auto* shadowSprite = shadow->AddComponent<engine::SpriteRenderer>();
    shadowSprite->sprite = art::GroundShadow();
    shadowSprite->sortingLayer = engine::SortingLayer::BackGround;
    shadowSprite->sortingOrder = 5;
    shadow->AddComponent<ActorShadow>();

    // y is the street's depth: the body and the blow are thin bands at the
    // feet, so a blow lands only on a fighter lined up with the attacker.
    Sensor(*root, "hitBox", boss ? Tags::AI : Tags::Hero, {0.6f, 0.6f}, {0.0f, 0.3f});
    Sensor(*root, "foot", boss ? Tags::AILeg : Tags::HeroLeg, {0.5f, 0.2f}, {0.0f, 0.1f});
    engine::BoxCollider2D* blow = Sensor(*root, "attack", "Untagged", {0.7f, 0.6f}, {0.75f, 0.3f});
    auto* volume = blow->gameObject().AddComponent<EffectTrigger>();
    volume->type = boss ? EffectTrigger::TargetType::Hero : EffectTrigger::TargetType::AI;
    blow->gameObject().SetActive(false); // the attack clips switch it on
    return root;
}

} // namespace

void RegisterFighterTemplates()
{
    engine::Resources::RegisterTemplate("Role/Dummy", [] { return BuildDummy("Role/Dummy", kDummyId); });
}

} // namespace content
