#pragma once
// The fight scene with a chosen boss, headless: helpers to reach the running
// match and the two fighters, and an arena with a standing dummy hero.

#include "engine/anim/Animator.h"
#include "game/ai/ACTAI.h"
#include "game/ai/ACTAIData.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace bosstest {

class BossTest : public sftest::GameTest
{
protected:
    // The fight scene against boss 2001 + stage, up to the end of the intro.
    void StartMatch(int stage = 0)
    {
        GameSetting::playId = stage;
        StartFight();
        for (int i = 0; i < 300 && !GameManager::share()->IsGame; ++i)
            Frames(1);
        ASSERT_TRUE(GameManager::share()->IsGame);
    }
    Actor* Hero() const { return CharacterManager::share->currentHero(); }
    ACTAI* Boss() const { return dynamic_cast<ACTAI*>(CharacterManager::share->GetAI(0)); }
    static ACTAIData& BossData(Actor& boss) { return dynamic_cast<ACTAIData&>(Data(boss)); }
    static std::string StateOf(Actor& a) { return Anima(a).animator()->currentStateName(); }
};

} // namespace bosstest
