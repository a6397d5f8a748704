#pragma once
// The fight scene with the hero and the training dummy as its boss, run until
// the match is on, driven by scripted keys and the gamepad's stick as a
// player on a desktop would drive it.

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/actors/ActorAnima.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/hero/ACTHero.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace sftest {

class HeroFight : public GameTest
{
protected:
    // Starts the fight scene and runs it until the match is on.
    void StartMatch()
    {
        // The stage's boss is the training dummy, so that nothing but the test moves it.
        const auto dummy = engine::Resources::LoadTemplate("Role/Dummy");
        engine::Resources::RegisterTemplate("Role/AI_2001", [dummy] { return dummy->Build(); });
        StartFight();
        for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
            Frames(1);
        ASSERT_TRUE(GameManager::share()->IsGame);
        hero = dynamic_cast<ACTHero*>(CharacterManager::share->currentHero());
        boss = CharacterManager::share->GetAI(0);
        ASSERT_TRUE(hero && boss);
    }

    engine::InputScript& Keys() { return engine().GetSystem<engine::InputSystem>()->script(); }
    // One press of a key, as a player taps it.
    void Tap(engine::KeyCode key)
    {
        Keys().PressKey(key, 1);
        Frames(1);
    }
    // Runs frames until the hero's animation state is `name` (at most `limit` frames).
    bool Until(const std::string& name, int limit = 120)
    {
        for (int i = 0; i < limit && !State(name); ++i)
            Frames(1);
        return State(name);
    }
    bool State(const std::string& name) const { return Anima(*hero).IsStateWithName(name); }
    float T() const { return Anima(*hero).currentAnimaNormalizedTime(); }
    // Runs frames until the hero's state has run to normalised time t.
    void UntilTime(float t, int limit = 120)
    {
        for (int i = 0; i < limit && T() < t; ++i)
            Frames(1);
    }
    // Puts the boss within reach, in front of the hero, lined up in depth.
    void BossInReach(float gap = 1.0f)
    {
        boss->SetPosition(hero->position() + glm::vec2(gap, 0.0f));
        Frames(1);
    }

    ACTHero* hero = nullptr;
    Actor* boss = nullptr;
};

} // namespace sftest
