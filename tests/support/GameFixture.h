#pragma once
// A fresh engine context with every engine system the game runs on, headless,
// added as the executable adds them, and everything the game ships registered.
//
// Fighter tests use a bare arena: the actor registry and, when asked, the
// fight camera, with fighters made from their shipped templates; no match
// manager and no stage, so the fighters skip what they would tell them.

#include "app/Backends.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorAnima.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "tests/support/EngineFixture.h"

#include <glm/glm.hpp>

namespace sftest {

class GameTest : public EngineTest
{
protected:
    GameTest();
    ~GameTest() override;

    // Switches to the fight scene now: its objects are made and woken; its
    // first frame has not run.
    void StartFight();

    // Builds the arena (the registry first, then the camera if wanted) now.
    void StartArena(bool withCamera = false);
    // A fighter from "Role/Hero" (5001) or "Role/AI_" + id, standing at `at`.
    Actor* Spawn(int id, glm::vec2 at);
    // The training dummy ("Role/Dummy"): a fighter with no will of its own, on the bosses' side.
    Actor* SpawnDummy(glm::vec2 at);

    // The fighter's statistics, whatever their kind (the dummy's, a boss's, ...).
    static ActorDataBase& Data(Actor& a);
    static ActorAnima& Anima(Actor& a);
    static ActorFly& Fly(Actor& a);

private:
    app::Backends m_backends;
};

} // namespace sftest
