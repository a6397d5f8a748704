#pragma once
// A fresh engine context with every engine system the game runs on, headless,
// added as the executable adds them, and everything the game ships registered.

#include "app/Backends.h"
#include "tests/support/EngineFixture.h"

namespace sftest {

class GameTest : public EngineTest
{
protected:
    GameTest();
    ~GameTest() override;

    // Switches to the fight scene now: its objects are made and woken; its
    // first frame has not run.
    void StartFight();

private:
    app::Backends m_backends;
};

} // namespace sftest
