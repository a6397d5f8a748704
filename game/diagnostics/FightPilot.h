#pragma once
// A built-in player for the hero of a fight (against the boss, or in versus
// against the other player's hero). It plays like a
// person at a phone: it looks only at what the screen shows (where the two
// fighters stand and face, which move the boss is visibly making, the bars,
// the skill buttons' cooldown covers, the pickups, the clock) and acts only
// through the controls: the stick and the keys of the five fight buttons
// (J attack, K jump, U/I/O skills), through an engine::InputScript, so what
// it asks takes effect from the next frame.
//
// `skill` 0 is a first-time player: slow to react, mashing attack when the
// boss is near, lined up roughly, rarely dodging or using a skill. 1 is an
// expert: it stands at a jab's length on the boss's line, chains its blows,
// spends its energy on skills when they land best, and jumps or backs off
// from the blows it sees coming. Reaction times, aim and choices come from
// `skill` and the pilot's own random source, seeded by `seed`: the pilot
// never draws from the game's random sequence.
//
//   FightPilot pilot(0.3f, seed);
//   pilot.Update(input.script()); // once a frame, from a component's Update

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <random>

namespace engine {
class InputScript;
}
class Actor;
class CharacterManager;

class FightPilot
{
public:
    // skill 0: a first-time player (slow to react, mashes attack, rarely dodges or uses skills);
    // 1: an expert (spaces, lines up, uses skills at the right moment, jumps or backs off from big blows).
    explicit FightPilot(float skill, std::uint64_t seed = 1);
    // Once a frame while a fight scene runs, from a component's Update: looks at the fight and presses
    // the hero's controls through `script` (they take effect from the next frame). Does nothing when
    // there is no running fight (no hero, intro still playing, fight over, game paused).
    void Update(engine::InputScript& script);
    // Lets go of everything the pilot holds.
    void Release(engine::InputScript& script);

private:
    // The boss's move as its pose shows it.
    enum class BossMove : std::uint8_t
    {
        Stand,
        Walk,
        Attack,
        Skill,
        Hurt,
        Down,
    };
    // What the pilot is busy with for a while, once it has reacted.
    enum class Plan : std::uint8_t
    {
        Fight,  // get into place and hit
        Evade,  // back away from a blow seen coming
        Pickup, // walk to a health pickup
    };

    bool Playing() const;
    static const Actor* Opponent(const CharacterManager& registry, const Actor& hero);
    static BossMove MoveOf(const Actor& boss);
    void Notice(BossMove move, const Actor& hero, const Actor& boss);
    void React(engine::InputScript& script, const Actor& hero, const Actor& boss);
    glm::vec2 FightSpot(const Actor& hero, const Actor& boss) const;
    glm::vec2 StickTowards(glm::vec2 from, glm::vec2 to, float slackX, float slackY) const;
    void Steer(engine::InputScript& script, glm::vec2 stick);
    void Tap(engine::InputScript& script, int key);
    bool TryAttack(engine::InputScript& script, const Actor& hero, const Actor& boss, bool inReach);
    bool TrySkill(engine::InputScript& script, const Actor& hero, const Actor& boss, bool inReach,
                  bool counter);
    bool SkillReady(const Actor& hero, int skill) const;
    bool PickupWanted(const Actor& hero, const Actor& boss, glm::vec2* at) const;

    float Chance() { return m_unit(m_random); }
    float Between(float a, float b) { return a + (b - a) * m_unit(m_random); }
    float ReactionTime();

    const float m_skill;
    std::mt19937_64 m_random;
    std::uniform_real_distribution<float> m_unit{0.0f, 1.0f};

    // The controls as the pilot holds them.
    glm::vec2 m_stick{0.0f};
    bool m_holding = false;
    std::array<float, 5> m_keyFreeAt{}; // J, K, U, I, O: when the finger is off the key again

    // What the pilot has seen and when it will act on it.
    BossMove m_seen = BossMove::Stand;
    bool m_threatPending = false;
    BossMove m_threat = BossMove::Stand;
    float m_reactAt = 0.0f;

    Plan m_plan = Plan::Fight;
    float m_planUntil = 0.0f;
    float m_now = 0.0f;
    float m_nextPress = 0.0f;  // the next attack press at the earliest
    float m_nextChoice = 0.0f; // when a first-timer next thinks of a skill or a pickup
    float m_aimOffset = 0.0f;  // how far off the boss's line it stands, in depth
    float m_aimUntil = 0.0f;
    float m_gap = 1.0f; // how far in front of the boss it wants to stand
    bool m_wantsPickup = false;
    int m_burstLeft = 3; // a first-timer's presses before it stops to look
};
