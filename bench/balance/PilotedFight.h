#pragma once
// One whole fight of the fight scene with the built-in pilot at the hero's
// controls, from the intro to the end (a death or the clock at zero), run
// headless in fixed 1/60 s frames. The engine context must have the game's
// systems added and its content registered (the balance tool and the tests
// do that their own way).

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorDataBase.h"
#include "game/diagnostics/FightPilot.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UITimeManager.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace pilotfight {

// Drives the pilot once a frame, as a player's hands would.
class PilotSeat : public engine::Component
{
public:
    std::optional<FightPilot> pilot;

protected:
    void Update() override
    {
        if (engine::InputSystem* input = engine::InputSystem::Current(); input && pilot)
            pilot->Update(input->script());
    }
};

struct Outcome
{
    bool heroWon = false;
    bool bossWon = false; // otherwise the clock ran out
    float seconds = 0;    // from the start of the match to its end
    int heroHP = 0;
    int heroStartHP = 0;
    int bossHP = 0;
    int bossStartHP = 0;
};

// Called after every frame from the scene's first (once both fighters are
// there: the intro too) to the last of the `afterEnd` frames that follow the
// match's end.
using FrameWatch = std::function<void(const Actor& hero, const Actor& boss)>;

// Opens the fight scene against boss 2001 + stage with the pilot at the hero's
// controls; its first frame has not run. `seed` seeds the game's random source
// and the pilot's.
inline void StartFight(engine::Engine& e, int stage, float skill, std::uint64_t seed)
{
    GameSetting::playId = stage;
    engine::Random::InitState(seed);
    engine::SceneManager::LoadScene(GameSetting::level_play);
    e.ApplyPendingSceneChange();
    engine::GameObject::New("Pilot")->AddComponent<PilotSeat>()->pilot.emplace(skill, seed * 7919u + 17u);
}

// The whole fight, from the intro to its end.
inline Outcome RunFight(engine::Engine& e, int stage, float skill, std::uint64_t seed,
                        const FrameWatch& watch = {}, int afterEnd = 0)
{
    constexpr float kFrame = 1.0f / 60.0f;
    StartFight(e, stage, skill, seed);

    Outcome out;
    const Actor* hero = nullptr;
    const Actor* boss = nullptr;
    int frame = 0;
    for (; frame < 600 && !(GameManager::share() && GameManager::share()->IsGame); ++frame) {
        e.Frame(kFrame);
        if (const CharacterManager* registry = CharacterManager::share.Get()) {
            hero = registry->currentHero();
            boss = registry->GetAI(0);
        }
        if (watch && hero && boss)
            watch(*hero, *boss);
    }
    const int start = frame;
    if (const CharacterManager* registry = CharacterManager::share.Get()) {
        hero = registry->currentHero();
        boss = registry->GetAI(0);
    }
    if (!hero || !boss)
        return out;
    // 90 s of clock and a little more for slow motion at the end.
    for (; frame < start + 96 * 60; ++frame) {
        if (hero->isDeath || boss->isDeath || (UITimeManager::share && UITimeManager::share->time <= 0))
            break;
        e.Frame(kFrame);
        if (watch)
            watch(*hero, *boss);
    }
    const int end = frame;
    for (int i = 0; i < afterEnd; ++i) {
        e.Frame(kFrame);
        if (watch)
            watch(*hero, *boss);
    }
    out.heroWon = boss->isDeath && !hero->isDeath;
    out.bossWon = hero->isDeath;
    out.seconds = static_cast<float>(end - start) * kFrame;
    const ActorDataBase* h = hero->actorData();
    const ActorDataBase* b = boss->actorData();
    out.heroHP = h ? h->GetHP() : 0;
    out.heroStartHP = h ? h->GetStartHP() : 0;
    out.bossHP = b ? b->GetHP() : 0;
    out.bossStartHP = b ? b->GetStartHP() : 0;
    return out;
}

} // namespace pilotfight
