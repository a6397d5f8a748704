#include "game/diagnostics/FightPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameSetting.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIInputController.h"
#include "game/hud/UISkillButton.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/SupplyManager.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::KeyCode;

constexpr std::array<KeyCode, 5> kKeys = {KeyCode::J, KeyCode::K, KeyCode::U, KeyCode::I, KeyCode::O};
constexpr int kAttack = 0;
constexpr int kJump = 1;
constexpr int kSkill1 = 2; // U, I, O follow

// How far a jab reaches, centre to centre, and how far off line it still lands.
constexpr float kReachX = 1.3f;
constexpr float kReachY = 0.5f;

// The walkable band (as the fighters' clamp keeps them).
constexpr float kLeft = -4.0f;
constexpr float kRight = 12.0f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Facing(const Actor& a) { return a.Driction() == ACTDriction::Right ? 1.0f : -1.0f; }

bool Grounded(const Actor& a)
{
    return a.isGround && (!a.m_ActorFly || a.m_ActorFly->flyState() == ACTFlyState::Ground);
}

bool Showing(const Actor& a, const char* tag)
{
    return a.m_ActorAnima && a.m_ActorAnima->IsStateWithTag(tag);
}

} // namespace

FightPilot::FightPilot(float skill, std::uint64_t seed)
    : m_skill(std::clamp(skill, 0.0f, 1.0f)), m_random(seed)
{
}

// The fighter the hero faces: the boss, or in versus the other player's hero.
const Actor* FightPilot::Opponent(const CharacterManager& registry, const Actor& hero)
{
    if (GameSetting::gameMode == GameMode::MULTIPLAYER)
        return registry.GetOtherPlayer(hero);
    return registry.GetAI(0);
}

bool FightPilot::Playing() const
{
    const GameManager* match = GameManager::share();
    if (!match || !match->IsGame || match->gameResult != GameResult::None)
        return false;
    if (engine::Time::timeScale() <= 0.0f)
        return false;
    if (const UITimeManager* clock = UITimeManager::share.Get(); clock && clock->time <= 0)
        return false;
    const CharacterManager* registry = CharacterManager::share.Get();
    if (!registry)
        return false;
    const Actor* hero = registry->currentHero();
    const Actor* boss = hero ? Opponent(*registry, *hero) : nullptr;
    return hero && boss && !hero->isDeath && !boss->isDeath;
}

FightPilot::BossMove FightPilot::MoveOf(const Actor& boss)
{
    if (Showing(boss, "atk"))
        return BossMove::Attack;
    if (Showing(boss, "skill"))
        return BossMove::Skill;
    if (Showing(boss, "damage"))
        return BossMove::Hurt;
    if (Showing(boss, "move"))
        return BossMove::Walk;
    if (Showing(boss, "idle"))
        return BossMove::Stand;
    return BossMove::Down;
}

float FightPilot::ReactionTime()
{
    // A first-timer takes about half a second to see a blow coming; an expert
    // about a seventh, and neither is the same every time.
    return Lerp(0.55f, 0.14f, m_skill) * Between(0.8f, 1.3f);
}

void FightPilot::Update(engine::InputScript& script)
{
    if (!Playing()) {
        if (m_holding || m_stick != glm::vec2(0.0f))
            Release(script);
        return;
    }
    const CharacterManager& registry = *CharacterManager::share;
    const Actor& hero = *registry.currentHero();
    const Actor& boss = *Opponent(registry, hero);
    m_now = engine::Time::time();

    const BossMove move = MoveOf(boss);
    if (move != m_seen) {
        m_seen = move;
        Notice(move, hero, boss);
    }
    React(script, hero, boss);
}

void FightPilot::Notice(BossMove move, const Actor& hero, const Actor& boss)
{
    if (move != BossMove::Attack && move != BossMove::Skill)
        return;
    // A first-timer does not read most wind-ups at all.
    const float readsIt = move == BossMove::Skill ? Lerp(0.3f, 1.0f, m_skill) : Lerp(0.1f, 0.9f, m_skill);
    if (Chance() >= readsIt)
        return;
    const glm::vec2 d = hero.position() - boss.position();
    const bool facingMe = d.x * Facing(boss) >= -0.2f;
    const float danger = move == BossMove::Skill ? 4.0f : 2.0f;
    if (!facingMe && move == BossMove::Attack)
        return;
    if (std::abs(d.x) > danger || std::abs(d.y) > 1.0f)
        return;
    m_threatPending = true;
    m_threat = move;
    m_reactAt = m_now + ReactionTime();
}

glm::vec2 FightPilot::FightSpot(const Actor& hero, const Actor& boss) const
{
    const glm::vec2 b = boss.position();
    float side = hero.position().x <= b.x ? -1.0f : 1.0f;
    // Against the end of the street, fight from the other side.
    if (b.x + side * m_gap < kLeft + 0.2f || b.x + side * m_gap > kRight - 0.2f)
        side = -side;
    return {b.x + side * m_gap, b.y + m_aimOffset};
}

glm::vec2 FightPilot::StickTowards(glm::vec2 from, glm::vec2 to, float slackX, float slackY) const
{
    const glm::vec2 d = to - from;
    glm::vec2 s{0.0f};
    if (std::abs(d.x) > slackX)
        s.x = d.x > 0.0f ? 1.0f : -1.0f;
    if (std::abs(d.y) > slackY)
        s.y = d.y > 0.0f ? 1.0f : -1.0f;
    return s;
}

void FightPilot::Steer(engine::InputScript& script, glm::vec2 stick)
{
    if (stick == m_stick)
        return;
    m_stick = stick;
    if (stick == glm::vec2(0.0f))
        script.ReleaseStick();
    else
        script.HoldStick(stick, 0);
    m_holding = true;
}

void FightPilot::Tap(engine::InputScript& script, int key)
{
    // One frame down, then at least one frame up before the next press of it.
    script.PressKey(kKeys[static_cast<std::size_t>(key)], 1);
    m_keyFreeAt[static_cast<std::size_t>(key)] = m_now + 2.5f / 60.0f;
    m_holding = true;
}

bool FightPilot::SkillReady(const Actor& hero, int skill) const
{
    const UIInputController* panel = UIInputController::share.Get();
    const ActorDataBase* data = hero.m_ActorData.Get();
    if (!panel || !data)
        return false;
    const engine::Button* buttons[] = {panel->btn_skill1.Get(), panel->btn_skill2.Get(),
                                       panel->btn_skill3.Get()};
    const engine::Button* button = buttons[skill - 1];
    const UISkillButton* cover = panel->skillButton(skill);
    if (!button || !button->interactable() || (cover && cover->isExecute()))
        return false;
    // The energy bar against what the skill costs: a player learns the prices.
    return data->GetMP() >= data->GetSkillCostMP(skill);
}

bool FightPilot::TryAttack(engine::InputScript& script, const Actor& hero, const Actor& boss, bool inReach)
{
    if (m_now < m_nextPress || m_now < m_keyFreeAt[kAttack])
        return false;
    const float dx = std::abs(boss.position().x - hero.position().x);
    const ActorAnima* anima = hero.m_ActorAnima.Get();
    if (!anima)
        return false;
    if (m_skill < 0.5f) {
        // Mashing: whenever the boss looks close, whether or not a blow can land.
        const float mashRange = Lerp(2.2f, kReachX + 0.2f, m_skill * 2.0f);
        if (dx > mashRange)
            return false;
        Tap(script, kAttack);
        m_nextPress = m_now + Between(0.1f, Lerp(0.45f, 0.25f, m_skill * 2.0f));
        // Bursts of presses, then a look at what happened.
        if (--m_burstLeft <= 0) {
            m_burstLeft = 2 + static_cast<int>(Chance() * 5.0f);
            m_nextPress += Between(0.3f, Lerp(1.6f, 0.6f, m_skill * 2.0f));
        }
        return true;
    }
    if (!inReach)
        return false;
    // In rhythm: one press per blow, each late enough in the blow to carry the chain on.
    const bool free = anima->IsStateWithTag("idle") || anima->IsStateWithTag("move");
    const bool chaining = anima->IsStateWithTag("atk") && anima->currentAnimaNormalizedTime() >= 0.3f;
    if (!free && !chaining)
        return false;
    Tap(script, kAttack);
    m_nextPress = m_now + Lerp(0.2f, 0.12f, m_skill);
    return true;
}

bool FightPilot::TrySkill(engine::InputScript& script, const Actor& hero, const Actor& boss, bool inReach,
                          bool counter)
{
    const glm::vec2 d = boss.position() - hero.position();
    const bool facing = d.x * Facing(hero) > 0.0f;
    const ActorAnima* anima = hero.m_ActorAnima.Get();
    if (!anima || anima->IsStateWithTag("skill") || !Grounded(hero))
        return false;
    if (m_skill < 0.5f) {
        // Now and then a first-timer tries a button to see what it does.
        if (m_now < m_nextChoice)
            return false;
        m_nextChoice = m_now + Between(0.5f, 1.5f);
        const float tries = Lerp(0.04f, 0.35f, m_skill * 2.0f) * (inReach ? 1.5f : 0.5f);
        if (Chance() >= tries)
            return false;
        const int skill = 1 + static_cast<int>(Chance() * 2.999f);
        if (!SkillReady(hero, skill) || m_now < m_keyFreeAt[static_cast<std::size_t>(kSkill1 + skill - 1)])
            return false;
        Tap(script, kSkill1 + skill - 1);
        return true;
    }
    // The strongest skill that lands from here. The flame and the burst need
    // the boss at hand; the wave travels down the line.
    const bool lined = std::abs(d.y) < 0.35f;
    int best = 0;
    if (inReach && facing && SkillReady(hero, 3))
        best = 3;
    else if (facing && lined && std::abs(d.x) > 0.8f && std::abs(d.x) < 4.5f && SkillReady(hero, 2))
        best = 2;
    else if (std::abs(d.x) < 1.2f && std::abs(d.y) < 0.4f && SkillReady(hero, 1))
        best = 1;
    if (best == 0)
        return false;
    // Outside a counter an expert keeps energy for the armoured flame.
    if (!counter && best != 3 && m_skill > 0.75f && hero.m_ActorData && SkillReady(hero, 3) &&
        hero.m_ActorData->GetMP() <
            hero.m_ActorData->GetSkillCostMP(3) + hero.m_ActorData->GetSkillCostMP(best))
        return false;
    // Skills go in when the chain is between blows or at rest, not mid-swing.
    const bool free = anima->IsStateWithTag("idle") || anima->IsStateWithTag("move") ||
                      (anima->IsStateWithTag("atk") && anima->currentAnimaNormalizedTime() >= 0.6f);
    if (!free || m_now < m_keyFreeAt[static_cast<std::size_t>(kSkill1 + best - 1)])
        return false;
    Tap(script, kSkill1 + best - 1);
    return true;
}

bool FightPilot::PickupWanted(const Actor& hero, const Actor& boss, glm::vec2* at) const
{
    const SupplyManager* supplies = SupplyManager::share.Get();
    const ActorDataBase* data = hero.m_ActorData.Get();
    if (!supplies || supplies->IsEmpty() || !data)
        return false;
    const float health =
        static_cast<float>(data->GetHP()) / static_cast<float>(std::max(1, data->GetStartHP()));
    const ActorDataBase* bossData = boss.m_ActorData.Get();
    const float bossHealth = bossData ? static_cast<float>(bossData->GetHP()) /
                                            static_cast<float>(std::max(1, bossData->GetStartHP()))
                                      : 1.0f;
    // An expert takes a pickup when hurt, and snatches one from a boss that is nearly beaten.
    const bool wants = m_wantsPickup || (m_skill >= 0.5f && (health < 0.65f || bossHealth < 0.22f));
    if (!wants)
        return false;
    const glm::vec2 h = hero.position();
    float best = 1e9f;
    for (const auto& ref : supplies->suppliesList) {
        const engine::GameObject* go = ref.Get();
        if (!go)
            continue;
        const glm::vec3 p = go->transform().position();
        const float dist = glm::distance(glm::vec2(p.x, p.y), h);
        if (dist < best) {
            best = dist;
            *at = {p.x, p.y};
        }
    }
    return best < 1e8f;
}

void FightPilot::React(engine::InputScript& script, const Actor& hero, const Actor& boss)
{
    const glm::vec2 h = hero.position();
    const glm::vec2 b = boss.position();
    const glm::vec2 d = b - h;
    const bool facing = d.x * Facing(hero) > 0.0f;
    const bool inReach = std::abs(d.x) < kReachX && std::abs(d.x) > 0.25f && std::abs(d.y) < kReachY;
    const ActorAnima* anima = hero.m_ActorAnima.Get();
    const bool grounded = Grounded(hero);

    // Where to stand: the aim drifts off the boss's line for a first-timer.
    if (m_now >= m_aimUntil) {
        const float sloppiness = (1.0f - m_skill) * 0.7f;
        m_aimOffset = Between(-sloppiness, sloppiness);
        m_gap = Between(Lerp(0.5f, 0.95f, m_skill), Lerp(1.5f, 1.05f, m_skill));
        m_aimUntil = m_now + Between(1.0f, 2.5f);
    }
    if (m_skill < 0.5f && m_now >= m_nextChoice && !m_wantsPickup && SupplyManager::share &&
        !SupplyManager::share->IsEmpty() && Chance() < 0.05f)
        m_wantsPickup = true;
    if (!SupplyManager::share || SupplyManager::share->IsEmpty())
        m_wantsPickup = false;

    // A blow seen coming, once the pilot has taken it in.
    if (m_threatPending && m_now >= m_reactAt) {
        m_threatPending = false;
        const bool stillComing = MoveOf(boss) == m_threat;
        if (stillComing) {
            const bool bigBlow = m_threat == BossMove::Skill;
            // An expert meets a swing with an armoured skill when it has one ready.
            if (!bigBlow && m_skill >= 0.5f && inReach && TrySkill(script, hero, boss, inReach, true))
                return;
            const bool canJump = grounded && anima && !anima->IsStateWithTag("atk") &&
                                 !anima->IsStateWithTag("skill") && !anima->IsStateWithTag("damage");
            if (bigBlow && canJump && m_now >= m_keyFreeAt[kJump]) {
                // Over the big blow, drifting away from it.
                Steer(script, {d.x > 0.0f ? -1.0f : 1.0f, 0.0f});
                Tap(script, kJump);
                m_plan = Plan::Evade;
                m_planUntil = m_now + 0.5f;
                return;
            }
            m_plan = Plan::Evade;
            m_planUntil = m_now + (bigBlow ? 0.7f : 0.35f);
        }
    }
    if (m_plan == Plan::Evade && m_now >= m_planUntil)
        m_plan = Plan::Fight;

    if (m_plan == Plan::Evade) {
        // Back off along the street, and off the boss's line.
        glm::vec2 away{d.x > 0.0f ? -1.0f : 1.0f, std::abs(d.y) < 0.6f ? (d.y > 0.0f ? -1.0f : 1.0f) : 0.0f};
        if ((away.x < 0.0f && h.x < kLeft + 0.3f) || (away.x > 0.0f && h.x > kRight - 0.3f))
            away.x = 0.0f;
        Steer(script, away);
        return;
    }

    glm::vec2 pickup{0.0f};
    if (PickupWanted(hero, boss, &pickup) && !inReach) {
        Steer(script, StickTowards(h, pickup, 0.1f, 0.08f));
        return;
    }

    if (TrySkill(script, hero, boss, inReach, false)) {
        Steer(script, {0.0f, 0.0f});
        return;
    }
    const bool busy = anima && (anima->IsStateWithTag("atk") || anima->IsStateWithTag("skill"));
    if (inReach || busy) {
        // In place: face the boss and hit. A nudge of the stick turns the hero.
        glm::vec2 stick{0.0f};
        if (!facing)
            stick.x = d.x > 0.0f ? 1.0f : -1.0f;
        Steer(script, stick);
        if (facing || m_skill < 0.5f)
            TryAttack(script, hero, boss, inReach && facing);
        return;
    }
    // On the way in, a first-timer is already mashing.
    if (m_skill < 0.5f)
        TryAttack(script, hero, boss, false);
    const glm::vec2 spot = FightSpot(hero, boss);
    glm::vec2 stick = StickTowards(h, spot, Lerp(0.3f, 0.12f, m_skill), Lerp(0.15f, 0.06f, m_skill));
    // Close enough to hit: turn to the boss instead of walking past it.
    if (stick.x == 0.0f && !facing)
        stick.x = d.x > 0.0f ? 1.0f : -1.0f;
    Steer(script, stick);
}

void FightPilot::Release(engine::InputScript& script)
{
    script.ReleaseStick();
    for (const KeyCode key : kKeys)
        script.ReleaseKey(key);
    m_stick = glm::vec2(0.0f);
    m_holding = false;
    m_threatPending = false;
    m_plan = Plan::Fight;
}
