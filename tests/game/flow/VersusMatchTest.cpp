// The match manager in versus play: the two players' slots on the host and on
// a client, round outcomes, and the round restart behind the fader.

#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/ui/Image.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hud/UIScreenView.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::NetworkSpawnFlags;
using engine::ScriptedPeer;

// Checks who gets which player slot in a versus fight, who wins a round and how the next round
// begins. The fixture opens the fight in multiplayer mode, sets up the network manager with the
// hero template and records the match manager's start and game-over events. The first tests play
// the other device with a scripted peer over an in-memory transport. The round tests need no
// connection: they fill the slots directly and then call the manager's round methods.
class VersusMatchTest : public sftest::GameTest
{
protected:
    VersusMatchTest()
    {
        // Must come before StartFight, since the mode decides whether the manager makes a stage
        // and fighters.
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartFight(); // in versus play the manager makes no stage and no fighters
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        net->RegisterSpawnable("Role/Hero");
        net->SetPlayerTemplate("Role/Hero");
        manager = GameManager::share();
        // Both handlers write to fixture members, so the events must not fire once the fixture is
        // gone.
        manager->onPVPGameStart.Add([this] { ++started; });
        manager->onGameOver.Add([this](PVPGameWinner w) { winners.push_back(w); });
    }
    ACTHero* HeroOf(engine::NetworkIdentity* id) const
    {
        // A missing identity gives null, which the tests' ASSERT_TRUE then reports.
        return id ? id->gameObject().GetComponent<ACTHero>() : nullptr;
    }

    engine::NetworkManager* net = nullptr;
    GameManager* manager = nullptr;
    int started = 0;
    std::vector<PVPGameWinner> winners;
    sftest::LogCapture quiet;
};

TEST_F(VersusMatchTest, OnTheHostPlayerOneIsTheHostsHero)
{
    ASSERT_TRUE(CharacterManager::share->GetActorList().empty());
    auto transport = std::make_unique<engine::MemoryTransport>();
    // The peer's end is taken before the transport is moved into StartHost; afterwards the pointer
    // is empty.
    ScriptedPeer client(transport->Connect());
    net->StartHost(std::move(transport));
    net->AddLocalPlayer();
    Frames(1);
    client.SendReady();
    client.SendAddPlayer();
    Frames(1);
    // Connection 0 is the host's own player, connection 1 the scripted client.
    ACTHero* mine = HeroOf(net->FindConnection(0)->playerObject());
    ACTHero* theirs = HeroOf(net->FindConnection(1)->playerObject());
    ASSERT_TRUE(mine && theirs);
    // Each hero registers itself on its first frame.
    Frames(1);
    EXPECT_EQ(manager->Player1.Get(), mine);
    EXPECT_EQ(manager->Player2.Get(), theirs);
    EXPECT_EQ(started, 1);

    // Whichever registers first.
    manager->Player1.Reset();
    // With both slots empty, the heroes are added in reverse order. The client's hero must still
    // land in slot 2, and the start must wait until the second slot is filled.
    manager->Player2.Reset();
    started = 0;
    manager->AddPlayer(*theirs);
    EXPECT_EQ(manager->Player2.Get(), theirs);
    EXPECT_EQ(started, 0);
    manager->AddPlayer(*mine);
    EXPECT_EQ(manager->Player1.Get(), mine);
    EXPECT_EQ(started, 1);
}

TEST_F(VersusMatchTest, OnAClientPlayerOneIsTheOtherDevicesHero)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer host(transport->Connect());
    net->StartClient(std::move(transport));
    Frames(1);
    host.SendSpawn(engine::NetworkAssetId("Role/Hero"), 3, 0, {1.0f, -1.2f, 0.0f});
    // Identity 3 comes without flags and stands for the host's hero; identity 4 carries them all
    // and is this device's own.
    host.SendSpawn(engine::NetworkAssetId("Role/Hero"), 4, NetworkSpawnFlags::All, {6.0f, -1.2f, 0.0f});
    Frames(1);
    ACTHero* hosts = HeroOf(net->FindIdentity(3));
    ACTHero* mine = HeroOf(net->FindIdentity(4));
    ASSERT_TRUE(hosts && mine);
    // The own hero goes first, so a slot given by order of arrival would fail. The host's hero is
    // player one here as on the host, so both devices agree on the slots.
    manager->AddPlayer(*mine);
    manager->AddPlayer(*hosts);
    EXPECT_EQ(manager->Player1.Get(), hosts);
    EXPECT_EQ(manager->Player2.Get(), mine);
    EXPECT_EQ(started, 1);
}

class VersusRoundTest : public VersusMatchTest
{
protected:
    VersusRoundTest()
    {
        // Two heroes made as each device's copies would be; only their slots
        // matter here, given once their first frames (which register them by
        // their network roles, absent here) have run.
        const auto t = engine::Resources::LoadTemplate("Role/Hero");
        p1 = engine::Instantiate(*t)->GetComponent<ACTHero>();
        p2 = engine::Instantiate(*t)->GetComponent<ACTHero>();
        Frames(1);
        // Assigning the slots bypasses AddPlayer, so each test calls StartGame itself.
        manager->Player1 = p1;
        manager->Player2 = p2;
    }
    ACTHero* p1 = nullptr;
    ACTHero* p2 = nullptr;
};

TEST_F(VersusRoundTest, TheStartGivesControlAndTheEndTakesItBack)
{
    // Cleared first, so that control seen afterwards can only come from StartGame.
    p1->canContro = p2->canContro = false;
    manager->StartGame();
    EXPECT_TRUE(manager->IsGame);
    EXPECT_TRUE(p1->canContro && p2->canContro);

    manager->OnActorDead(*p1);
    EXPECT_EQ(manager->gameWinner, PVPGameWinner::PLAYER_2);
    EXPECT_FALSE(p1->canContro || p2->canContro);
    // A second death is still reported after the first has decided the round: it replaces the
    // winner and raises game over again.
    manager->OnActorDead(*p2);
    EXPECT_EQ(manager->gameWinner, PVPGameWinner::PLAYER_1);
    EXPECT_EQ(winners, (std::vector<PVPGameWinner>{PVPGameWinner::PLAYER_2, PVPGameWinner::PLAYER_1}));
}

TEST_F(VersusRoundTest, ATimeOutGoesToTheFighterWithMoreHitPoints)
{
    manager->StartGame();
    const std::tuple<int, int, PVPGameWinner> cases[] = {{300, 200, PVPGameWinner::PLAYER_1},
                                                         {100, 200, PVPGameWinner::PLAYER_2},
                                                         {150, 150, PVPGameWinner::DRAW}};
    for (const auto& [hp1, hp2, winner] : cases) {
        // Hit points are set directly, so nobody dies and only the comparison decides: 300 to 200
        // goes to player one, 150 to 150 is a draw.
        Data(*p1).hp = hp1;
        Data(*p2).hp = hp2;
        manager->OnTimeOver();
        EXPECT_EQ(manager->gameWinner, winner) << hp1 << " vs " << hp2;
    }
    EXPECT_EQ(winners.size(), 3u);
}

TEST_F(VersusRoundTest, ANewRoundClosesTheFaderThenOpensItAgain)
{
    Frames(60); // the first opening is over
    UIScreenView* fader = UIScreenView::Instance();
    int closed = 0, opened = 0;
    // Added after the first opening, so that one is not counted. The handlers refer to locals and
    // must not fire after the test body ends.
    fader->OnCloseFinished.Add([&] { ++closed; });
    fader->OnOpenFinished.Add([&] { ++opened; });
    const auto* top = fader->viewPlanes[0].Get();
    // A vertical scale of 0 means the fader is open, 1 that it is closed.
    ASSERT_FLOAT_EQ(top->transform().localScale().y, 0.0f);

    manager->GameAgain();
    Frames(32); // 0.53 s
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(top->transform().localScale().y, 1.0f);
    // Now 87 frames or 1.45 s in: closing took about half a second and the wait is not over. The
    // next 40 frames reach 2.1 s, enough for the wait and the opening.
    Frames(55); // the reset waits 1 s behind the closed fader
    EXPECT_EQ(opened, 0);
    EXPECT_FLOAT_EQ(top->transform().localScale().y, 1.0f);
    Frames(40);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(top->transform().localScale().y, 0.0f);

    // A second round: the reset runs once per closing, not once per round so far.
    manager->GameAgain();
    // 2.5 s, longer than the whole sequence. The counters run on from the first round, hence 2 and
    // not 1.
    Frames(150);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(opened, 2);
}

TEST_F(VersusRoundTest, InSinglePlayTheStartTouchesNoVersusHero)
{
    GameSetting::gameMode = GameMode::SINGLEPLAYER;
    p1->canContro = p2->canContro = false;
    // The slots are emptied while p1 and p2 still point to the heroes, so StartGame must cope with
    // empty slots and the heroes can still be checked.
    manager->Player1.Reset();
    manager->Player2.Reset();
    manager->StartGame();
    EXPECT_FALSE(p1->canContro || p2->canContro);
}

} // namespace
