/*
 * Turns stick or key input into walking, facing and jumping, and carries blows through to hit
 * points, hurt display and death. In single play a jump or a blow takes effect directly; in versus
 * it travels as a command and returns as a client call, so that both devices run the same local
 * method. FixedUpdate refreshes m_moveAxis, which OnControl uses on the ground and Update uses in
 * the air. The flags canContro, canDamage, isDeath and isGround decide what is accepted at any
 * moment.
 */
#include "game/hero/ACTHero.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkMethods.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "game/actors/ActorMove.h"
#include "game/actors/ActorShadow.h"
#include "game/actors/ActorSoundBase.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIDisplayBlood.h"
#include "game/hud/UITipsManager.h"
#include "game/stage/MainCamera.h"
#include "game/versus/RoundController.h"
#include "game/versus/SyncTranform.h"

#include <cmath>
#include <string>

namespace {

// The variable exists just to run the lambda during static initialisation, so the network handlers
// are registered without an explicit call. Its value is not used.
[[maybe_unused]] const bool s_net = [] {
    engine::NetworkClass<ACTHero>("ACTHero")
        .Command(ACTHero::kCmdSetMyRoundReady, "CmdSetMyRoundReady", &ACTHero::CmdSetMyRoundReady)
        .Command(ACTHero::kCmdJump, "CmdJump", &ACTHero::CmdJump)
        .ClientRpc(ACTHero::kRpcJump, "RpcJump", &ACTHero::RpcJump)
        .HostCommand(ACTHero::kCmdTakeBigDamage, "CmdTakeBigDamage", &ACTHero::CmdTakeBigDamage)
        .ClientRpc(ACTHero::kRpcTakeBigDamage, "RpcTakeBigDamage", &ACTHero::RpcTakeBigDamage)
        .HostCommand(ACTHero::kCmdTakeDamage, "CmdTakeDamage", &ACTHero::CmdTakeDamage)
        .ClientRpc(ACTHero::kRpcTakeDamage, "RpcTakeDamage", &ACTHero::RpcTakeDamage);
    return true;
}();

constexpr glm::vec4 kOwnShadow{1.0f, 0.922f, 0.016f, 1.0f};
constexpr glm::vec4 kOtherBody{0.5f, 0.5f, 0.5f, 1.0f};

int Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

} // namespace

// Registers the ready flag for syncing and names OnMyRoundReady as its change handler.
ACTHero::ACTHero() { SyncVar(1u, isRoundReady, &ACTHero::OnMyRoundReady); }

bool ACTHero::IsVersus() const { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

// In single play this is true without asking the network; in versus it is true for the hero
// steered on this device.
bool ACTHero::IsMine() const { return !IsVersus() || isLocalPlayer(); }

bool ACTHero::OnSerialize(engine::NetworkWriter& writer, bool initialState)
{
    return SerializeSyncVars(writer, initialState);
}

void ACTHero::OnDeserialize(engine::NetworkReader& reader, bool initialState)
{
    DeserializeSyncVars(reader, initialState);
}

void ACTHero::Awake()
{
    Actor::Awake();
    if (GameManager* manager = GameManager::share())
        myJoystick = manager->myJoystick;
    mRigidbody = GetComponent<engine::Rigidbody2D>();
    // Versus play keeps this fighter in step with its copy on the other
    // device; single play has no other device.
    const bool versus = IsVersus();
    if (SyncTranform* sync = GetComponent<SyncTranform>())
        sync->SetEnabled(versus);
    if (engine::NetworkAnimator* animation = GetComponent<engine::NetworkAnimator>())
        animation->SetEnabled(versus);
}

// In versus this makes the steered hero the current one, whichever of the two heroes was
// registered first.
void ACTHero::OnStartLocalPlayer()
{
    if (GameManager* manager = GameManager::share())
        manager->myLocalPlayer = this;
    if (CharacterManager* registry = CharacterManager::share.Get())
        registry->SetCurrentHero(this);
}

void ACTHero::Start()
{
    Actor::Start();
    if (!IsVersus())
        return;
    // The player's own fighter stands on a yellow shadow; the other one is dimmed.
    engine::SpriteRenderer* shadow =
        m_ActorFly && m_ActorFly->shadow() ? m_ActorFly->shadow()->mSpriteRenderer.Get() : nullptr;
    engine::SpriteRenderer* body = m_SpriteRenderer.Get();
    const bool mine = isLocalPlayer();
    if (shadow)
        shadow->color = mine ? kOwnShadow : glm::vec4(1.0f);
    if (body)
        body->color = mine ? glm::vec4(1.0f) : kOtherBody;
    SetStartPosition();
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    // The tag follows the role of this device, host or client, and does not look at isLocalPlayer.
    myWinnerTag = net && net->isServerActive() ? PVPGameWinner::PLAYER_1 : PVPGameWinner::PLAYER_2;
    if (GameManager* manager = GameManager::share())
        manager->AddPlayer(*this);
    gameObject().SetName("Player_" + std::to_string(netId()));
}

// The host's device uses start point 0 and faces right; a client uses point 1 and faces left. When
// the point is missing the position stays as it is, but the facing is still set.
void ACTHero::SetStartPosition()
{
    GameManager* manager = GameManager::share();
    if (!manager)
        return;
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    const bool host = net && net->isServerActive();
    const engine::GameObject* point = manager->PVP_ActorPos[host ? 0 : 1].Get();
    if (point) {
        const glm::vec3 p = point->transform().position();
        SetPosition({p.x, p.y});
    }
    SetDriction(host ? ACTDriction::Right : ACTDriction::Left);
}

// ---- input and walking

void ACTHero::FixedUpdate()
{
    Actor::FixedUpdate();
    // Keeps this device's input from steering the copy of the other player's hero.
    if (IsMine())
        OnInputController();
}

void ACTHero::OnInputController()
{
    const engine::Joystick* stick = myJoystick.Get();
    // The stick wins as soon as one of its axes is off zero; otherwise the keyboard axes are read,
    // which also brings the value back to rest when nothing is held.
    if (stick && (stick->axisX() != 0.0f || stick->axisY() != 0.0f))
        m_moveAxis = {stick->axisX(), stick->axisY()};
    else
        m_moveAxis = {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};

    // The axis is refreshed before this exit on purpose, because Update still needs it to steer a
    // hero in mid-jump.
    if (IsAirborne() || !canContro)
        return;
    const GameManager* manager = GameManager::share();
    if (manager && manager->isGame())
        OnControl();
    else if (m_ActorAnima)
        m_ActorAnima->PlayIdle();
}

void ACTHero::OnControl()
{
    if (!m_ActorAnima)
        return;
    // The hero rests only when both axes are inside their dead zones. With zones of 0.2, an input
    // of (-0.1, 0.5) passes: the hero turns left, and the axis becomes (-1, 1) below.
    if (std::abs(m_moveAxis.x) <= deadAxis.x && std::abs(m_moveAxis.y) <= deadAxis.y) {
        m_ActorAnima->PlayIdle();
        return;
    }
    // The raw value turns the hero even inside its dead zone.
    if (m_moveAxis.x > 0.0f)
        SetDriction(ACTDriction::Right);
    else if (m_moveAxis.x < 0.0f)
        SetDriction(ACTDriction::Left);
    // Reduces each axis to -1, 0 or 1, so a slight push walks like a full one.
    m_moveAxis = {static_cast<float>(Sign(m_moveAxis.x)), static_cast<float>(Sign(m_moveAxis.y))};

    m_ActorAnima->PlayMove(true);
    // PlayMove merely asks for the animation. The hero moves, and the step sounds, once the
    // animator has reached the move state, so the body does not slide in another pose.
    if (m_ActorAnima->IsStateWithName("move") && m_ActorMove) {
        m_ActorMove->Move(position() + m_moveAxis);
        if (m_ActorSound)
            m_ActorSound->PlaySound(m_ActorSound->moveStep, false);
    }
}

// ---- the jump

void ACTHero::Update()
{
    Actor::Update();
    if (MainCamera* camera = MainCamera::share.Get()) {
        if (m_State != ACTState::Idle)
            camera->SetFarSize(0.5f);
        else
            camera->SetNearSize(1.0f);
    }
    if (isGround)
        return;

    engine::Rigidbody2D* body = mRigidbody.Get();
    const float vy = body ? body->velocity().y : 0.0f;
    // Sideways steering applies in the jump states alone, so a hero thrown by a blow keeps the
    // speed the blow gave. The vertical speed is passed back unchanged, or the arc would be lost.
    if (body && m_ActorAnima && m_ActorAnima->IsStateWithTag("jump"))
        body->SetVelocity({m_moveAxis.x * moveSpeedUnGround, vy});
    const float groundY = m_ActorFly ? m_ActorFly->PosOnFlyStart().y : position().y;
    // The ground is the height recorded at take-off. With a take-off at -2.0, a hero at -2.1 has
    // landed.
    if (position().y < groundY) {
        Land();
        return;
    }
    if (m_ActorFly && m_ActorFly->shadow())
        m_ActorFly->shadow()->FollowAt(position());
    // The pose follows the vertical speed: 0.6 while rising or at the very top, 1.0 while falling.
    // Land sets it to 0.
    if (m_ActorAnima)
        m_ActorAnima->PlayJump(vy >= 0.0f ? 0.6f : 1.0f);
}

// Ends a jump or a throw. Gravity and speed are cleared, or the body would go on sinking, and the
// hero is lifted back to the take-off height it has just passed. Setting isGround stops the
// airborne part of Update and permits the next jump.
void ACTHero::Land()
{
    if (m_ActorAnima)
        m_ActorAnima->PlayJump(0.0f);
    engine::Rigidbody2D* body = mRigidbody.Get();
    if (body)
        body->SetGravityScale(0.0f);
    const float groundY = m_ActorFly ? m_ActorFly->PosOnFlyStart().y : position().y;
    SetPosition({position().x, groundY});
    isGround = true;
    if (body)
        body->SetVelocity({0.0f, 0.0f});
    if (m_ActorFly && m_ActorFly->shadow())
        m_ActorFly->shadow()->Reset(transform());
}

// No condition is tested here. ActorJump does that where it runs, so in versus a device judges the
// jump by its own copy of the hero when the call arrives.
void ACTHero::Jump()
{
    if (IsVersus())
        SendCommand(kCmdJump);
    else
        ActorJump();
}

void ACTHero::CmdJump() { SendClientRpc(kRpcJump); }

void ACTHero::RpcJump() { ActorJump(); }

// Refused in the air, without control, or during a skill, an attack or a hurt animation.
void ACTHero::ActorJump()
{
    if (!isGround || !canContro)
        return;
    if (m_ActorAnima && (m_ActorAnima->IsStateWithTag("skill") || m_ActorAnima->IsStateWithTag("atk") ||
                         m_ActorAnima->IsStateWithTag("damage")))
        return;
    if (engine::Rigidbody2D* body = mRigidbody.Get()) {
        // The running speed is kept and the upward speed replaced. Gravity has to be switched on
        // with it, because Land leaves it at zero.
        body->SetVelocity({body->velocity().x, jumpSpeed});
        body->SetGravityScale(m_ActorFly ? m_ActorFly->gravity : 1.0f);
    }
    if (m_ActorFly) {
        // This point is the floor for the whole jump: Update compares the hero's height with it,
        // and Land returns to it.
        m_ActorFly->SetPosOnFlyStart(position());
        if (m_ActorFly->shadow())
            m_ActorFly->shadow()->RecordPosition();
    }
    isGround = false;
}

// ---- hits

void ACTHero::TakeDamage(Actor& atker, int val, glm::vec2 force)
{
    // The sound and the hurt pose or throw start at once, while the hit points wait for the local
    // method. Control is taken away first and comes back in ShowHurt when the blow was not deadly.
    if (isDeath || !canDamage)
        return;
    canContro = false;
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->damage, true);
    // A hero hit in the air is thrown by the force; one on the ground turns to the attacker and
    // plays the hurt animation.
    if (IsAirborne()) {
        if (m_ActorSound)
            m_ActorSound->PlaySound(m_ActorSound->bigDamage, true);
        if (m_ActorFly)
            m_ActorFly->Fly(force);
    } else {
        LookAt(atker);
        if (m_ActorAnima)
            m_ActorAnima->PlayDamage();
    }
    // In versus the host alone reports the blow, so a hit that both devices see costs hit points
    // once.
    if (!IsVersus())
        LocalTakeDamage(atker, val, force);
    else if (isServer())
        SendCommand(kCmdTakeDamage, val, force);
}

void ACTHero::CmdTakeDamage(int val, glm::vec2 force) { SendClientRpc(kRpcTakeDamage, val, force); }

// Checks the numbers that arrive over the network, with the limits themselves allowed. A negative
// val is refused, and so is a force that is not a number, because every comparison with it is
// false.
bool ACTHero::IsBlow(const char* method, int val, glm::vec2 force)
{
    if (val >= 0 && val <= ActorDataBase::kMaxChange && std::abs(force.x) <= kMaxForce &&
        std::abs(force.y) <= kMaxForce)
        return true;
    // The text is built inside the lambda, so it costs nothing unless RefuseInput calls for it.
    RefuseInput([&] {
        return std::string("Network: refused ") + method + "(" + std::to_string(val) + ", (" +
               std::to_string(force.x) + ", " + std::to_string(force.y) + ")): no blow is that hard.";
    });
    return false;
}

void ACTHero::RpcTakeDamage(int val, glm::vec2 force)
{
    if (!IsBlow("RpcTakeDamage", val, force))
        return;
    // The attacker is not sent along: it is taken to be the other registered hero. With fewer than
    // two heroes there is none, and the blow is dropped.
    const CharacterManager* registry = CharacterManager::share.Get();
    if (Actor* other = registry ? registry->GetOtherPlayer(*this) : nullptr)
        LocalTakeDamage(*other, val, force);
}

void ACTHero::LocalTakeDamage(Actor& atker, int val, glm::vec2 force)
{
    // In versus play both devices run this; the host alone asks for the
    // attacker's energy, so that one hit gives one gain.
    if (atker.m_ActorData && (!IsVersus() || isServer()))
        atker.m_ActorData->AddMP(engine::Random::Range(2, 6));
    if (m_ActorData)
        m_ActorData->CostHP(val);
    // Tested after the cost, so the blow that empties the hit points is the one that kills. This
    // branch returns before ShowHurt, which would otherwise show the amount and hand control back.
    if (m_ActorData && m_ActorData->GetHP() <= 0) {
        OnDead();
        if (m_ActorSound)
            m_ActorSound->PlaySound(m_ActorSound->bigDamage, true);
        if (m_ActorFly)
            m_ActorFly->Fly(force);
        return;
    }
    ShowHurt(val);
}

// Unlike TakeDamage, this throws the hero from the ground as well, and turns it to the attacker in
// either case.
void ACTHero::TakeBigDamage(Actor& atker, int val, glm::vec2 force)
{
    if (isDeath || !canDamage)
        return;
    canContro = false;
    if (m_ActorSound)
        m_ActorSound->PlaySound(m_ActorSound->bigDamage, true);
    LookAt(atker);
    if (m_ActorFly)
        m_ActorFly->Fly(force);
    if (!IsVersus())
        LocalTakeBigDamage(atker, val, force);
    else if (isServer())
        SendCommand(kCmdTakeBigDamage, val, force);
}

void ACTHero::CmdTakeBigDamage(int val, glm::vec2 force) { SendClientRpc(kRpcTakeBigDamage, val, force); }

void ACTHero::RpcTakeBigDamage(int val, glm::vec2 force)
{
    if (!IsBlow("RpcTakeBigDamage", val, force))
        return;
    const CharacterManager* registry = CharacterManager::share.Get();
    if (Actor* other = registry ? registry->GetOtherPlayer(*this) : nullptr)
        LocalTakeBigDamage(*other, val, force);
}

// The force goes unused because the throw belongs to TakeBigDamage; applying it here would throw
// the hero a second time.
void ACTHero::LocalTakeBigDamage(Actor& atker, int val, glm::vec2 /*force*/)
{
    if (atker.m_ActorData && (!IsVersus() || isServer()))
        atker.m_ActorData->AddMP(engine::Random::Range(2, 6));
    if (m_ActorData)
        m_ActorData->CostHP(val);
    if (m_ActorData && m_ActorData->GetHP() <= 0)
        OnDead();
    ShowHurt(val);
}

// The lost amount appears over either hero, but the blood effect shows just on the device whose
// player was hit. Attack and skill are reset before control returns, so the hero starts afresh
// after the blow.
void ACTHero::ShowHurt(int val)
{
    if (UITipsManager* tips = UITipsManager::share.Get())
        tips->AddTips("heroCostHP", UITipsManager::Amount('-', val), transform());
    if (IsMine())
        if (UIDisplayBlood* blood = UIDisplayBlood::share.Get())
            blood->Show();
    ResetAttackAndSkill();
    canContro = true;
}

void ACTHero::ResetAttackAndSkill()
{
    if (!m_ActorAnima)
        return;
    m_ActorAnima->PlayResetAttack();
    m_ActorAnima->PlayResetSkill();
}

// The jump pose is ended first, then the hero turns round and dodges: one facing right gets up
// facing left. The turn comes before the dodge so that the animation starts with the new facing.
void ACTHero::OnGetUp()
{
    if (!m_ActorAnima)
        return;
    m_ActorAnima->PlayJump(0.0f);
    SetDriction(m_Driction == ACTDriction::Right ? ACTDriction::Left : ACTDriction::Right);
    m_ActorAnima->PlayDodge();
}

// Prepares the hero for another round with its data reset. Control is not given back here;
// StartGame does that for both players.
void ACTHero::Reborn()
{
    if (m_ActorAnima)
        m_ActorAnima->PlayGetUp();
    if (m_ActorData)
        m_ActorData->Reset();
    // Death locked the facing; the new round's start point sets it again.
    canDirection = true;
    SetStartPosition();
    canDamage = true;
    isDeath = false;
    // Comes after the move to the start point, so the shadow is reset against the new position.
    if (m_ActorFly && m_ActorFly->shadow())
        m_ActorFly->shadow()->Reset(transform());
}

// ---- round readiness

void ACTHero::SetMyRoundReady(bool val) { SendCommand(kCmdSetMyRoundReady, val); }

// Goes through SetSyncVar instead of a plain assignment, so that the change is passed on.
void ACTHero::CmdSetMyRoundReady(bool val) { SetSyncVar(isRoundReady, val); }

// Stores the value itself before telling the round controller, which hears of a withdrawn ready
// mark as well as a given one.
void ACTHero::OnMyRoundReady(bool newVal)
{
    isRoundReady = newVal;
    if (RoundController* rounds = RoundController::Instance())
        rounds->OnSetReadyFinised(isRoundReady);
}
