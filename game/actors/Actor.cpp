#include "game/actors/Actor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/NetworkMethods.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "game/actors/ActorMove.h"
#include "game/actors/ActorSoundBase.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/stage/MainCamera.h"
#include "game/stage/MapManager.h"

#include <glm/glm.hpp>

namespace {

[[maybe_unused]] const bool s_net = [] {
    engine::NetworkClass<Actor>("Actor")
        .Command(Actor::kCmdSetDeriction, "CmdSetDeriction", &Actor::CmdSetDeriction)
        .ClientRpc(Actor::kRpcSetDeriction, "RpcSetDeriction", &Actor::RpcSetDeriction);
    return true;
}();

// Fighters closer than this sort their drawing against each other.
constexpr float kDrawOrderDistance = 2.0f;

// Without a fight camera (a bare test scene) every fighter counts as shown.
bool Shown(const engine::Transform& t)
{
    MainCamera* camera = MainCamera::share.Get();
    return !camera || camera->isCameraShot(&t);
}

// A facing from the other device is right or left; any other number would
// scale the fighter, and its colliders, to nothing or to a giant.
bool IsFacing(int dir, const char* call)
{
    if (dir == static_cast<int>(ACTDriction::Right) || dir == static_cast<int>(ACTDriction::Left))
        return true;
    engine::Debug::LogError(std::string("Network: dropped ") + call + " with the facing " +
                            std::to_string(dir) + ": a fighter faces 1 or -1.");
    return false;
}

} // namespace

Actor::Actor()
{
    Expose("SetCanDamage", &Actor::SetCanDamage);
    Expose("SetCanNotDamage", &Actor::SetCanNotDamage);
    Expose("SetCanDrirection", &Actor::SetCanDrirection);
    Expose("SetCanNotDrirection", &Actor::SetCanNotDrirection);
}

void Actor::Awake()
{
    m_Transform = &transform();
    m_ActorAnima = GetComponent<ActorAnima>();
    m_ActorMove = GetComponent<ActorMove>();
    m_ActorFly = GetComponent<ActorFly>();
    m_ActorData = GetComponent<ActorDataBase>();
    m_ActorSound = GetComponent<ActorSoundBase>();
    if (engine::Transform* body = transform().Find("body"))
        m_SpriteRenderer = body->gameObject().GetComponent<engine::SpriteRenderer>();
    if (CharacterManager* registry = CharacterManager::share.Get())
        registry->AddActorList(*this);
}

void Actor::OnEnable()
{
    if (m_ActorAnima)
        m_ActorAnima->OnChangeAnimaHandle.Add(this, &Actor::m_ActorAnima_OnChangeAnimaHandle);
}

void Actor::OnDisable()
{
    if (m_ActorAnima)
        m_ActorAnima->OnChangeAnimaHandle.Remove(this, &Actor::m_ActorAnima_OnChangeAnimaHandle);
}

void Actor::Update()
{
    KeepInActiveArea();
    FixDrawingOrder();
}

ActorDataBase* Actor::actorData() const { return m_ActorData.Get(); }

bool Actor::isBigDamage() const { return m_ActorAnima && m_ActorAnima->IsStateWithName("bigDamage"); }

bool Actor::IsAirborne() const { return m_ActorFly && m_ActorFly->flyState() != ACTFlyState::Ground; }

glm::vec2 Actor::position() const
{
    const glm::vec3 p = transform().position();
    return {p.x, p.y};
}

void Actor::SetPosition(glm::vec2 pos) { transform().SetPosition({pos.x, pos.y, 0.0f}); }

void Actor::KeepInActiveArea()
{
    const ActorActiveArea& a = GameSetting::RoleActiveArea;
    glm::vec2 p = position();
    // During a jump or a knock-down flight y is the height: leave it alone.
    if (!IsAirborne() && isGround) {
        if (p.y > a.up) {
            p.y = a.up;
            SetPosition(p);
        } else if (p.y < a.buttom) {
            p.y = a.buttom;
            SetPosition(p);
        }
    }
    if (p.x > a.right) {
        p.x = a.right;
        SetPosition(p);
    } else if (p.x < a.left) {
        p.x = a.left;
        SetPosition(p);
    }
}

void Actor::FixDrawingOrder()
{
    CharacterManager* registry = CharacterManager::share.Get();
    engine::SpriteRenderer* mine = m_SpriteRenderer.Get();
    if (!registry || !mine || !Shown(transform()))
        return;
    const glm::vec2 here = position();
    for (const engine::Ref<Actor>& ref : registry->GetActorList()) {
        Actor* other = ref.Get();
        if (!other || other == this || !Shown(other->transform()))
            continue;
        if (glm::distance(other->position(), here) >= kDrawOrderDistance)
            continue;
        if (!(other->isGround && isGround))
            continue;
        engine::SpriteRenderer* theirs = other->m_SpriteRenderer.Get();
        const float y = other->position().y;
        // Lower y stands nearer the viewer and is drawn in front.
        if (theirs && y > here.y)
            theirs->sortingOrder = mine->sortingOrder - 1;
        else if (theirs && y < here.y)
            theirs->sortingOrder = mine->sortingOrder + 1;
        return;
    }
}

void Actor::LookAt(const Actor& actor) { LookAt(actor.position()); }

void Actor::LookAt(glm::vec2 pos)
{
    SetDriction(pos.x > position().x ? ACTDriction::Right : ACTDriction::Left);
}

void Actor::LookAt(float x)
{
    // The sign alone: a fraction truncated to an int would be a facing of 0, and an x scale of 0.
    if (x > 0.0f)
        SetDriction(ACTDriction::Right);
    else if (x < 0.0f)
        SetDriction(ACTDriction::Left);
}

void Actor::SetDriction(ACTDriction dir)
{
    if (GameSetting::gameMode != GameMode::MULTIPLAYER) {
        LocalSetDriction(dir);
        return;
    }
    // Walking asks for its facing every physics step; the other device needs
    // to hear only of a change. (A request still on its way is sent again
    // until the host's answer has turned this copy.)
    if (dir == m_Driction)
        return;
    const int value = static_cast<int>(dir);
    if (isServer())
        SendClientRpc(kRpcSetDeriction, value);
    else
        SendCommand(kCmdSetDeriction, value);
}

void Actor::CmdSetDeriction(int dir)
{
    if (IsFacing(dir, "CmdSetDeriction"))
        SendClientRpc(kRpcSetDeriction, dir);
}

void Actor::RpcSetDeriction(int dir)
{
    if (IsFacing(dir, "RpcSetDeriction"))
        LocalSetDriction(static_cast<ACTDriction>(dir));
}

void Actor::LocalSetDriction(ACTDriction dir)
{
    if (!canDirection)
        return;
    m_Driction = dir;
    // The whole fighter mirrors, sprites and hit volumes alike.
    transform().SetLocalScale({static_cast<float>(dir), 1.0f, 0.0f});
}

void Actor::TakeDamage(Actor& atker, int val, glm::vec2 force)
{
    // A fighter dies once: blows on the body would report a second death
    // (and pay the win again) or stand it up in a hit reaction.
    if (isDeath)
        return;
    if (m_ActorData)
        m_ActorData->CostHP(val);
    if (atker.m_ActorData)
        atker.m_ActorData->AddMP(engine::Random::Range(2, 6));

    if (m_ActorData && m_ActorData->GetHP() <= 0) {
        OnDead();
        if (m_ActorSound)
            m_ActorSound->PlaySound(m_ActorSound->bigDamage, true);
        if (m_ActorFly)
            m_ActorFly->Fly(force);
        canDamage = true;
        return;
    }
    if (!canDamage)
        return;
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->damage, true);
    if (IsAirborne()) {
        if (m_ActorSound)
            m_ActorSound->PlaySound(m_ActorSound->bigDamage, true);
        m_ActorFly->Fly(force);
    } else {
        LookAt(atker);
        if (m_ActorAnima)
            m_ActorAnima->PlayDamage();
    }
}

void Actor::TakeBigDamage(Actor& atker, int val, glm::vec2 force)
{
    if (isDeath)
        return;
    if (atker.m_ActorData)
        atker.m_ActorData->AddMP(engine::Random::Range(2, 6));
    if (m_ActorData)
        m_ActorData->CostHP(val);

    if (m_ActorData && m_ActorData->GetHP() <= 0) {
        OnDead();
        canDamage = true;
    } else if (!canDamage) {
        return;
    }
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->bigDamage, true);
    LookAt(atker);
    if (m_ActorFly)
        m_ActorFly->Fly(force);
}

void Actor::OnDead()
{
    isDeath = true;
    canDirection = false;
    canDamage = false;
    if (MainCamera* camera = MainCamera::share.Get())
        camera->SlowMotion(0.2f, 0.2f);
    if (MapManager* map = MapManager::share.Get())
        map->SetBgColor(MapManager::kDarken, 2.0f);
    if (GameManager* manager = GameManager::share())
        manager->OnActorDead(*this);
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->dead, true);
    canContro = false;
}
