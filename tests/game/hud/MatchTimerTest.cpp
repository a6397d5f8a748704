// The match clock: whole seconds down while the match runs, held by the
// pause, one tick for a frame of more than a second, the waves of pickups at
// 75, 50 and 25 s left, the time-out told once; in versus play the host's
// clock by frames that every device follows, and the draw it decides.

#include "content/scenes/FightTimerSupplies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/SupplyManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ScriptedPeer;

// The clock is tested in the real fight scene. StartMatch loads it and waits out the intro, and
// NextTick brings the clock to the very frame of a tick, so that a test can count frames from a
// known point. The time is read both as the number and as the text on screen.
class MatchTimerTest : public sftest::GameTest
{
protected:
    void StartMatch()
    {
        StartFight();
        timer = UITimeManager::share.Get();
        manager = GameManager::share();
        // The wait ends on the first frame with the match running. The limit of 300 makes an intro
        // that never finishes a failure and not a hang.
        for (int i = 0; i < 300 && !manager->IsGame; ++i)
            Frames(1);
        ASSERT_TRUE(manager->IsGame);
    }
    std::string Label() const { return timer->timeText->text(); }
    // Frames until the clock has ticked once more.
    void NextTick()
    {
        // A tick takes 60 frames, so 70 reach the next one from any point within a second.
        // Stopping at the change leaves almost a whole second before the tick after it.
        const int t = timer->time;
        for (int i = 0; i < 70 && timer->time == t; ++i)
            Frames(1);
        ASSERT_EQ(timer->time, t - 1);
    }
    UITimeManager* timer = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(MatchTimerTest, ItShowsNinetyAndWaitsForTheMatch)
{
    // The capture has to exist before the scene loads, or a line logged on the first frame would
    // be lost.
    sftest::LogCapture log;
    StartFight();
    timer = UITimeManager::share.Get();
    ASSERT_NE(timer, nullptr);
    Frames(1);
    EXPECT_TRUE(log.Contains("StartTime")) << "armed on the match's first frame";
    for (const auto& e : log.entries()) {
        if (e.message == "StartTime") {
            EXPECT_EQ(e.type, engine::LogType::Debug) << "a trace line, which a normal run does not print";
        }
    }
    EXPECT_TRUE(timer->canCountTime);
    EXPECT_EQ(timer->startTime, 90);
    EXPECT_EQ(Label(), "90");
    // 100 frames are more than a second, so a clock that ran from the moment it was armed would
    // show 89 here.
    for (int i = 0; i < 100 && !GameManager::share()->IsGame; ++i) {
        EXPECT_EQ(timer->time, 90) << "no tick before the intro has finished";
        Frames(1);
    }
}

TEST_F(MatchTimerTest, ItCountsWholeSecondsOfGameTimeWhileTheMatchRuns)
{
    StartMatch();
    NextTick();
    const int t = timer->time;
    // NextTick has just lined the clock up with a tick, so 600 frames hold exactly ten more.
    Frames(600);
    EXPECT_EQ(timer->time, t - 10);
    EXPECT_EQ(Label(), std::to_string(t - 10));

    // The pause holds the clock, and so does a match that is not running.
    engine::Time::SetTimeScale(0.0f);
    Frames(300);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(timer->time, t - 10);
    manager->SetGame(false);
    Frames(300);
    EXPECT_EQ(timer->time, t - 10);
    manager->SetGame(true);

    // A frame of three seconds is one tick.
    NextTick();
    // The limit on a frame's length is raised above three seconds, so that the long frame below
    // reaches the clock uncut.
    engine().time().maximumDeltaTime = 5.0f;
    Frames(1, 3.0f);
    // Of the 12, ten come from the 600 frames, one from NextTick and one from the long frame.
    EXPECT_EQ(timer->time, t - 12);
}

TEST_F(MatchTimerTest, WavesOfThreePickupsComeAtSeventyFiveFiftyAndTwentyFiveSecondsLeft)
{
    StartMatch();
    SupplyManager* supplies = SupplyManager::share.Get();
    for (const int wave : {75, 50, 25}) {
        supplies->Reset();
        // Starting two above the wave, the three ticks land just before it, on it and just after
        // it: for 75 they are 76, 75 and 74. The Reset before keeps the last wave's pickups out of
        // the count.
        timer->time = wave + 2;
        NextTick();
        EXPECT_TRUE(supplies->IsEmpty()) << wave + 1;
        NextTick();
        EXPECT_EQ(supplies->suppliesList.size(), 3u) << wave;
        NextTick();
        EXPECT_EQ(supplies->suppliesList.size(), 3u) << wave - 1;
    }
    supplies->Reset();
    // The ticks go to 1 and then to 0, which is a multiple of 25 like the three waves but must
    // bring nothing.
    timer->time = 2;
    NextTick();
    NextTick();
    EXPECT_TRUE(supplies->IsEmpty()) << "none at 0";
}

TEST_F(MatchTimerTest, AtZeroItStopsAndTellsTheMatchOnce)
{
    StartMatch();
    timer->time = 1;
    NextTick();
    EXPECT_EQ(timer->time, 0);
    EXPECT_EQ(Label(), "0");
    EXPECT_FALSE(timer->canCountTime);
    Frames(180);
    EXPECT_EQ(timer->time, 0) << "it stays stopped";
    EXPECT_EQ(Label(), "0");

    // Between versus rounds the clock goes back to its start.
    timer->ResetTime();
    EXPECT_EQ(timer->time, 90);
    EXPECT_EQ(Label(), "90");
}

// Versus play: the clock is a networked scene object.
class VersusTimerTest : public MatchTimerTest
{
protected:
    // The mode is set before the scene loads, so the fight starts up as a versus one. Each winner
    // reported is kept in a list, so a test sees how often the match ended as well as how.
    VersusTimerTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartFight();
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        timer = UITimeManager::share.Get();
        manager = GameManager::share();
        manager->onGameOver.Add([this](PVPGameWinner w) { overs.push_back(w); });
    }
    // Messages that are no call, or a call of another method, are passed over.
    static int Counts(const std::vector<ScriptedPeer::Message>& messages)
    {
        int n = 0;
        for (const auto& m : messages)
            if (auto c = m.call(); c && c->methodId == UITimeManager::kRpcCount)
                ++n;
        return n;
    }
    engine::NetworkManager* net = nullptr;
    std::vector<PVPGameWinner> overs;
    sftest::LogCapture quiet;
};

TEST_F(VersusTimerTest, TheHostTicksByFramesForEveryDeviceEvenWhilePaused)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    // The scripted peer takes its end of the link while the test still owns the transport;
    // StartHost then takes the transport over.
    ScriptedPeer client(transport->Connect());
    net->StartHost(std::move(transport));
    Frames(1);
    client.SendReady();
    Frames(1);
    // What the joining sent is read and dropped here, so the counts below hold ticks alone.
    client.Receive();
    ASSERT_NE(timer->netId(), 0u);
    timer->StartTime();
    const int t = timer->time;

    engine::Time::SetTimeScale(0.0f); // neither the pause nor slow motion holds the versus clock
    // 181 frames are three seconds of 60 and one to spare.
    Frames(181);
    EXPECT_EQ(timer->time, t - 3);
    EXPECT_EQ(Counts(client.Receive()), 3) << "each second told to the client";
    engine::Time::SetTimeScale(1.0f);

    // Time out: every device ends the round itself, once.
    timer->time = 2;
    // Two ticks need 120 frames. The earlier messages have been read already, so the client must
    // find just these two.
    Frames(125);
    EXPECT_EQ(timer->time, 0);
    EXPECT_EQ(overs, std::vector<PVPGameWinner>{PVPGameWinner::DRAW});
    EXPECT_EQ(Counts(client.Receive()), 2);
}

TEST_F(VersusTimerTest, AClientOnlyFollowsTheHostsSeconds)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer host(transport->Connect());
    net->StartClient(std::move(transport));
    Frames(1);
    host.SendSpawnScene(content::kTimerSceneId, 12);
    Frames(1);
    ASSERT_EQ(timer->netId(), 12u);
    timer->StartTime();
    Frames(300);
    EXPECT_EQ(timer->time, 90) << "with the host silent (or gone), the clock stands";
    // Each call takes one second off, however few frames have passed: three within a single frame
    // bring 90 to 87.
    for (int i = 0; i < 3; ++i)
        host.SendClientRpc(UITimeManager::kRpcCount, 12);
    Frames(1);
    EXPECT_EQ(timer->time, 87);
    EXPECT_EQ(Label(), "87");
}

TEST_F(VersusTimerTest, ADeathWithNoWholeSecondLeftIsADraw)
{
    for (auto* slot : {&manager->Player1, &manager->Player2})
        *slot = dynamic_cast<ACTHero*>(Spawn(5001, {2.0f, -1.2f}));
    manager->StartGame();
    // Player 1 dies in both cases, and only the time left decides: at 0 it is a draw, at 1 the win
    // goes to player 2.
    const std::pair<int, PVPGameWinner> cases[] = {{0, PVPGameWinner::DRAW}, {1, PVPGameWinner::PLAYER_2}};
    for (const auto& [left, winner] : cases) {
        timer->time = left;
        manager->OnActorDead(*manager->Player1);
        EXPECT_EQ(manager->gameWinner, winner) << left;
    }
}

} // namespace
