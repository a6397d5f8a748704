// The six bosses, "Role/AI_2001" to "Role/AI_2006": each a cutout figure on
// the shared rig in its own look, driven by its own controller
// (content/anim/AI_<id>.anim), with the fighter components, a body collider
// ("AI") and a foot collider ("AILeg"), its hit volumes (children named like
// the attack component's fields, switched on by the clips), the skill's
// effect pictures, and the bosses' sounds. Also the bosses' hit spark,
// "Effect/Hero_DamageEffect", and the mystic's bolt, "Effect/AI_2003_Bolt".
//
// Per boss, besides the "AIInfo" record: how often it decides to attack
// (thinkTime), how fast it walks, and how big its body and its blows are.

#include "content/art/FightArt.h"
#include "content/art/FighterArt.h"
#include "content/art/bosses/BossArt.h"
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
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorFly.h"
#include "game/actors/ActorMove.h"
#include "game/actors/ActorShadow.h"
#include "game/actors/EffectTrigger.h"
#include "game/actors/Tags.h"
#include "game/ai/ACTAI.h"
#include "game/ai/ACTAIAttack2001.h"
#include "game/ai/ACTAIAttack2002.h"
#include "game/ai/ACTAIAttack2003.h"
#include "game/ai/ACTAIAttack2004.h"
#include "game/ai/ACTAIAttack2005.h"
#include "game/ai/ACTAIAttack2006.h"
#include "game/ai/ACTAIData.h"
#include "game/stage/Animation2D.h"
#include "game/stage/AutoDestroy.h"

#include <map>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::SortingLayer;
using glm::vec2;

constexpr int kChannels = 3;
constexpr const char* kBoltPath = "Effect/AI_2003_Bolt";

// A blow's trigger area, in the boss's own frame (facing right, feet at 0).
// Each starts just behind the boss's middle, so that a hero it stands on (two
// fighters pinned against the street's end) is not out of its reach.
struct Volume
{
    const char* name;
    vec2 size;
    vec2 offset;
};

// A skill effect picture the clips switch on.
struct Effect
{
    const char* name;
    std::shared_ptr<engine::Sprite> (*sprite)();
    vec2 at;
    SortingLayer layer;
};

// A boss's build: how often it decides to attack, how fast it walks, its
// body, its blows' volumes and its skill's pictures.
struct BossBuild
{
    float thinkTime;
    vec2 moveSpeed;
    vec2 bodySize; // the "AI" collider, standing on the feet
    std::vector<Volume> volumes;
    std::vector<Effect> effects;
};

std::shared_ptr<engine::Sprite> DustRing() { return art::ImpactRing(art::ImpactKind::Dust); }
std::shared_ptr<engine::Sprite> GoldRing() { return art::ImpactRing(art::ImpactKind::Gold); }

// From the street thug to the final boss: quicker to decide, and for the
// ninja quicker on its feet; the wrestler is broad and slow.
const std::map<int, BossBuild>& BossBuilds()
{
    static const std::map<int, BossBuild> builds = {
        {2001,
         {0.9f,
          {2.4f, 1.2f},
          {0.62f, 0.6f},
          {{"atkEffect", {1.17f, 0.5f}, {0.535f, 0.35f}}, {"skillEffect", {1.45f, 0.6f}, {0.675f, 0.3f}}},
          {{"fx_quake", DustRing, {1.0f, 0.0f}, SortingLayer::BackGround}}}},
        {2002,
         {0.8f,
          {2.8f, 1.4f},
          {0.62f, 0.6f},
          {{"atkEffect", {1.21f, 0.5f}, {0.555f, 0.35f}}, {"skillEffect", {0.95f, 0.6f}, {0.425f, 0.35f}}},
          {{"fx_rush", art::SpeedLines, {-0.25f, 1.1f}, SortingLayer::Default}}}},
        {2003,
         {0.7f,
          {2.6f, 1.3f},
          {0.6f, 0.6f},
          {{"atkEffect", {1.32f, 0.5f}, {0.61f, 0.35f}}},
          {{"fx_cast", art::CastGlow, {0.05f, 2.25f}, SortingLayer::ForeGround}}}},
        {2004,
         {0.6f,
          {2.2f, 1.1f},
          {0.78f, 0.65f},
          {{"atkEffect", {1.28f, 0.55f}, {0.59f, 0.35f}}, {"skillEffect", {1.7f, 0.7f}, {0.8f, 0.3f}}},
          {{"fx_quake", DustRing, {1.15f, 0.0f}, SortingLayer::BackGround}}}},
        {2005,
         {0.55f,
          {3.6f, 1.8f},
          {0.56f, 0.6f},
          {{"atkEffect", {1.41f, 0.5f}, {0.655f, 0.35f}}, {"skillEffect", {1.05f, 0.6f}, {0.475f, 0.35f}}},
          {{"fx_slash", art::SlashArc, {0.55f, 1.15f}, SortingLayer::ForeGround}}}},
        {2006,
         {0.45f,
          {3.0f, 1.5f},
          {0.64f, 0.6f},
          {{"atk1Effect", {1.35f, 0.5f}, {0.625f, 0.35f}},
           {"atk2Effect", {1.37f, 0.5f}, {0.635f, 0.35f}},
           {"atk3Effect", {1.28f, 0.5f}, {0.59f, 0.35f}},
           {"atk4Effect", {1.345f, 0.55f}, {0.622f, 0.35f}},
           {"skillEffect", {1.595f, 0.6f}, {0.747f, 0.3f}}},
          {{"fx_crush", GoldRing, {1.05f, 0.0f}, SortingLayer::BackGround}}}},
    };
    return builds;
}

// A sensor box on its own child, so that its fighter is the collider's parent.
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

void FillSounds(ActorSoundBase& sound, GameObject& root)
{
    for (int i = 0; i < kChannels; ++i)
        sound.audioSources.emplace_back(root.AddComponent<engine::AudioSource>());
    // A boss plays these three; the rest stay empty.
    sound.damage = CachedClips({"Audio/SFX/hurt_1", "Audio/SFX/hurt_2"});
    sound.bigDamage = CachedClips({"Audio/SFX/knockdown"});
    sound.dead = CachedClips({"Audio/SFX/death"});
}

// Binds each volume to the attack component's field of the same name.
void BindVolumes(GameObject& root, int id, const std::map<std::string, EffectTrigger*>& v)
{
    const auto get = [&v](const char* name) -> EffectTrigger* {
        const auto it = v.find(name);
        return it == v.end() ? nullptr : it->second;
    };
    switch (id) {
    case 2001: {
        auto* a = root.AddComponent<ACTAIAttack2001>();
        a->atkEffect = get("atkEffect");
        a->skillEffect = get("skillEffect");
        break;
    }
    case 2002: {
        auto* a = root.AddComponent<ACTAIAttack2002>();
        a->atkEffect = get("atkEffect");
        a->skillEffect = get("skillEffect");
        break;
    }
    case 2003: {
        auto* a = root.AddComponent<ACTAIAttack2003>();
        a->atkEffect = get("atkEffect");
        a->skillEffectPrefab = engine::Resources::LoadTemplate(kBoltPath);
        // Her bolts are painted with her, in the fight's build, not when the first one strikes.
        art::MysticBoltFrames();
        break;
    }
    case 2004: {
        auto* a = root.AddComponent<ACTAIAttack2004>();
        a->atkEffect = get("atkEffect");
        a->skillEffect = get("skillEffect");
        break;
    }
    case 2005: {
        auto* a = root.AddComponent<ACTAIAttack2005>();
        a->atkEffect = get("atkEffect");
        a->skillEffect = get("skillEffect");
        break;
    }
    case 2006: {
        auto* a = root.AddComponent<ACTAIAttack2006>();
        a->atk1Effect = get("atk1Effect");
        a->atk2Effect = get("atk2Effect");
        a->atk3Effect = get("atk3Effect");
        a->atk4Effect = get("atk4Effect");
        a->skillEffect = get("skillEffect");
        break;
    }
    default:
        break;
    }
}

GameObject* BuildBoss(const std::string& path, int id)
{
    const BossBuild& build = BossBuilds().at(id);
    GameObject* root = GameObject::New(path.substr(path.rfind('/') + 1));

    auto* actor = root->AddComponent<ACTAI>();
    actor->m_Id = id;
    actor->thinkTime = build.thinkTime;
    root->AddComponent<ActorAnima>();
    root->AddComponent<ACTAIData>();
    root->AddComponent<ActorMove>()->moveSpeed = build.moveSpeed;
    auto* fly = root->AddComponent<ActorFly>();
    fly->gravity = 1.0f;
    fly->getUpTime = 0.3f;
    auto* sound = root->AddComponent<ACTAISound2001>();
    // Fighters pass through each other and never drift in depth.
    root->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    root->AddComponent<engine::Animator>()->SetController("Anim/AI_" + std::to_string(id));
    root->AddComponent<engine::NetworkIdentity>()->SetAssetId(engine::NetworkAssetId(path));
    FillSounds(*sound, *root);

    GameObject* figure = GameObject::New("body", &root->transform());
    figure->AddComponent<engine::SpriteRenderer>();
    art::BuildFigure(art::LookOfActor(id), *figure);

    // The shadow lies on the background layer, under every fighter.
    GameObject* shadow = GameObject::New("shadow", &root->transform());
    auto* shadowSprite = shadow->AddComponent<engine::SpriteRenderer>();
    shadowSprite->sprite = art::GroundShadow();
    shadowSprite->sortingLayer = SortingLayer::BackGround;
    shadowSprite->sortingOrder = 5;
    shadow->AddComponent<ActorShadow>();

    // y is the street's depth: the body and the blows are thin bands at the
    // feet, so a blow lands only on a fighter more or less lined up.
    Sensor(*root, "hitBox", Tags::AI, build.bodySize, {0.0f, build.bodySize.y * 0.5f});
    Sensor(*root, "foot", Tags::AILeg, {0.5f, 0.2f}, {0.0f, 0.1f});
    std::map<std::string, EffectTrigger*> volumes;
    for (const Volume& v : build.volumes) {
        engine::BoxCollider2D* box = Sensor(*root, v.name, "Untagged", v.size, v.offset);
        auto* trigger = box->gameObject().AddComponent<EffectTrigger>();
        trigger->type = EffectTrigger::TargetType::Hero;
        box->gameObject().SetActive(false); // the clips switch it on for the striking frames
        volumes[v.name] = trigger;
    }
    BindVolumes(*root, id, volumes);

    for (const Effect& e : build.effects) {
        GameObject* fx = GameObject::New(e.name, &root->transform());
        fx->transform().SetLocalPosition({e.at.x, e.at.y, 0.0f});
        auto* r = fx->AddComponent<engine::SpriteRenderer>();
        r->sprite = e.sprite();
        r->sortingLayer = e.layer;
        r->sortingOrder = e.layer == SortingLayer::BackGround ? 6 : 40;
        fx->SetActive(false);
    }
    return root;
}

// The mystic's bolt: it strikes as it appears, flickers through its frames
// and goes; its splash, 1 unit below its place, is the blow.
GameObject* BuildBolt()
{
    GameObject* root = GameObject::New("AI_2003_Bolt");
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sortingLayer = SortingLayer::ForeGround;
    auto* frames = root->AddComponent<Animation2D>();
    const auto bolts = art::MysticBoltFrames();
    frames->sprite.assign(bolts.begin(), bolts.end());
    r->sprite = frames->sprite.front();
    frames->fps = 10;
    frames->loop = 1;
    frames->useDestroy = true;
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.6f, 0.5f});
    box->SetOffset({0.0f, -art::kBoltStrikeBelowPivot + 0.15f});
    root->AddComponent<EffectTrigger>()->type = EffectTrigger::TargetType::Hero;
    // However the frames go, the bolt is gone within a second.
    root->AddComponent<AutoDestroy>()->time = 1.0f;
    return root;
}

} // namespace

void RegisterBossTemplates()
{
    engine::Resources::RegisterTemplate(kBoltPath, [] { return BuildBolt(); });
    engine::Resources::RegisterTemplate(
        "Effect/Hero_DamageEffect",
        [name = std::string("Hero_DamageEffect")] { return BuildHitSpark(name, false, 24); });
    for (int id = 2001; id <= 2006; ++id) {
        const std::string path = FighterTemplatePath(id);
        engine::Resources::RegisterTemplate(path, [path, id] { return BuildBoss(path, id); });
    }
}

} // namespace content
