// The transform sync of the hero in versus play: what the local player's hero
// reports each physics step, how the other copies follow on the host (through
// the client's commands) and on a client (through the host's state records),
// the switches, the values refused, and what one walking, attacking hero
// costs on the wire. This process is one device, a scripted peer the other.
// Frames are one physics step long unless a case says otherwise.

#include "game/versus/SyncTranform.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "game/hero/ACTHeroAttack.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using engine::NetworkMessageType;
using engine::ScriptedPeer;

constexpr float kStep = 0.02f; // one physics step a frame

// One of SyncTranform's commands as the host received it.
struct Report
{
    std::uint32_t id = 0;
    glm::vec3 value{0.0f}; // a velocity in x and y
};

class SyncTranformTest : public sftest::GameTest
{
protected:
    SyncTranformTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartArena();
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        net->RegisterSpawnable("Role/Hero");
        net->SetPlayerTemplate("Role/Hero");
    }

    void Step(int n = 1) { Frames(n, kStep); }

    static SyncTranform& Sync(const Actor& hero) { return *hero.gameObject().GetComponent<SyncTranform>(); }
    static glm::vec3 Position(const Actor& hero) { return hero.transform().position(); }
    static glm::vec2 Velocity(const Actor& hero)
    {
        return hero.gameObject().GetComponent<engine::Rigidbody2D>()->velocity();
    }
    ACTHero* Hero(std::uint32_t netId) const
    {
        engine::NetworkIdentity* id = net->FindIdentity(netId);
        return id ? id->gameObject().GetComponent<ACTHero>() : nullptr;
    }

    // This device as a client: the host's hero (3) and its own (4, at `at`),
    // made; their first frame is the next.
    ScriptedPeer& AsClient(glm::vec2 at = {6.0f, -1.2f})
    {
        auto transport = std::make_unique<engine::MemoryTransport>();
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->StartClient(std::move(transport));
        Frames(1);
        peer->SendSpawn(engine::NetworkAssetId("Role/Hero"), 3, 0, {1.0f, -1.2f, 0.0f});
        peer->SendSpawn(engine::NetworkAssetId("Role/Hero"), 4, engine::NetworkSpawnFlags::All,
                        {at.x, at.y, 0.0f});
        Step();
        mine = Hero(4);
        other = Hero(3);
        EXPECT_TRUE(mine && other);
        peer->Receive();
        return *peer;
    }

    // This device as the host: its own hero and the client's, past their first frame.
    ScriptedPeer& AsHost()
    {
        auto transport = std::make_unique<engine::MemoryTransport>();
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->StartHost(std::move(transport));
        Frames(1);
        peer->SendReady();
        peer->SendAddPlayer();
        Step(2);
        mine = net->FindConnection(0)->playerObject()->gameObject().GetComponent<ACTHero>();
        other = net->FindConnection(1)->playerObject()->gameObject().GetComponent<ACTHero>();
        EXPECT_TRUE(mine && other);
        peer->Receive();
        return *peer;
    }

    // SyncTranform's commands among what the host received, drained.
    static std::vector<Report> Reports(ScriptedPeer& host)
    {
        std::vector<Report> out;
        for (const auto& m : host.Receive()) {
            const auto call = m.call();
            if (!call || m.type() != NetworkMessageType::Command)
                continue;
            auto r = call->reader();
            if (call->methodId == SyncTranform::kCmdProvideVelocityToServer)
                out.push_back({call->methodId, glm::vec3(r.ReadVector2(), 0.0f)});
            else if (call->methodId == SyncTranform::kCmdProvidePositionToServer ||
                     call->methodId == SyncTranform::kCmdProvideScaleToServer)
                out.push_back({call->methodId, r.ReadVector3()});
        }
        return out;
    }

    // SyncTranform's place among the hero's networked components (its state records' index).
    static std::uint32_t RecordIndex(const Actor& hero)
    {
        std::uint32_t index = 0;
        for (const auto& c : hero.gameObject().components()) {
            if (dynamic_cast<SyncTranform*>(c.get()))
                return index;
            if (dynamic_cast<engine::NetworkBehaviour*>(c.get()))
                ++index;
        }
        ADD_FAILURE() << "the hero has no SyncTranform";
        return 0;
    }

    // An update record of SyncTranform, as the host writes it.
    static ScriptedPeer::Record Update(const Actor& hero, std::uint32_t mask, glm::vec3 pos, glm::vec3 scale,
                                       glm::vec2 v)
    {
        engine::NetworkWriter w;
        w.WritePackedUInt32(mask);
        if (mask & 1)
            w.WriteVector3(pos);
        if (mask & 2)
            w.WriteVector3(scale);
        if (mask & 4)
            w.WriteVector2(v);
        return ScriptedPeer::Record::Of(RecordIndex(hero), w);
    }

    // How a copy follows what its owner reported: `deliver` brings a report
    // of one variable to this device (bits 1, 2, 4 as in the records).
    void ExpectFollows(Actor& copy, const std::function<void(std::uint32_t, glm::vec3)>& deliver)
    {
        // Nothing reported: it stays where its own code put it, at its own scale.
        const glm::vec3 start = Position(copy);
        const glm::vec3 scale = copy.transform().localScale();
        Step(3);
        EXPECT_EQ(Position(copy), start);
        EXPECT_EQ(copy.transform().localScale(), scale);

        const glm::vec3 target{4.0f, -1.0f, 0.0f};
        deliver(1, target);
        Step(); // it arrives after this frame's following
        const glm::vec3 p0 = Position(copy);
        Step();
        const glm::vec3 eased = glm::mix(p0, target, kStep * 6.0f);
        EXPECT_NEAR(Position(copy).x, eased.x, 1e-5f);
        EXPECT_NEAR(Position(copy).y, eased.y, 1e-5f);
        Frames(1, 0.2f); // 0.2 x 6 is more than 1: it is there
        EXPECT_EQ(Position(copy), target);

        deliver(4, {3.0f, 0.5f, 0.0f});
        Step();
        const glm::vec2 v0 = Velocity(copy);
        Step();
        const glm::vec2 v = glm::mix(v0, glm::vec2(3.0f, 0.5f), kStep * 20.0f);
        EXPECT_NEAR(Velocity(copy).x, v.x, 1e-5f);
        EXPECT_NEAR(Velocity(copy).y, v.y, 1e-5f);
        Frames(1, 0.05f); // 0.05 x 20 is 1
        EXPECT_EQ(Velocity(copy), glm::vec2(3.0f, 0.5f));

        deliver(2, {-1.0f, 1.0f, 0.0f});
        Step(2);
        EXPECT_EQ(copy.transform().localScale(), glm::vec3(-1.0f, 1.0f, 0.0f))
            << "at once, the facing with it";
    }

    engine::NetworkManager* net = nullptr;
    std::unique_ptr<ScriptedPeer> peer;
    ACTHero* mine = nullptr;
    ACTHero* other = nullptr;
    sftest::LogCapture log;
};

TEST_F(SyncTranformTest, ALocalHeroReportsScaleAndVelocityEveryStepAndItsPositionOnlyAfterAMove)
{
    ScriptedPeer& host = AsClient({0.0f, -1.0f});
    const glm::vec3 scale = mine->transform().localScale();
    Step(); // its first frame: it stands 1 from the origin, where the last report is taken to be
    auto r = Reports(host);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].id, SyncTranform::kCmdProvidePositionToServer);
    EXPECT_EQ(r[0].value, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(r[1].id, SyncTranform::kCmdProvideScaleToServer);
    EXPECT_EQ(r[1].value, scale);
    EXPECT_EQ(r[2].id, SyncTranform::kCmdProvideVelocityToServer);
    EXPECT_EQ(r[2].value, glm::vec3(0.0f));

    // Standing still: scale and velocity every step, no position.
    Step(5);
    r = Reports(host);
    ASSERT_EQ(r.size(), 10u);
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i].id,
                  i % 2 ? SyncTranform::kCmdProvideVelocityToServer : SyncTranform::kCmdProvideScaleToServer)
            << i;

    // Exactly the threshold from the last report is not a move; beyond it is.
    mine->transform().SetPosition({0.05f, -1.0f, 0.0f});
    Step();
    EXPECT_EQ(Reports(host).size(), 2u);
    mine->transform().SetPosition({0.06f, -1.0f, 0.0f});
    Step();
    r = Reports(host);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].id, SyncTranform::kCmdProvidePositionToServer);
    EXPECT_EQ(r[0].value, glm::vec3(0.06f, -1.0f, 0.0f));
    // The next move is measured from there, in the plane only.
    mine->transform().SetPosition({0.06f, -1.0f, 0.3f});
    Step();
    EXPECT_EQ(Reports(host).size(), 2u);

    // The copy this device does not steer reports nothing.
    other->transform().SetPosition({2.0f, -1.5f, 0.0f});
    Step();
    for (const auto& m : host.Receive())
        EXPECT_NE(m.call() ? m.call()->netId : 0u, 3u);
}

TEST_F(SyncTranformTest, TheFirstReportSendsThePositionOnlyFromBeyondTheThresholdOffTheOrigin)
{
    ScriptedPeer& host = AsClient();
    const struct
    {
        glm::vec2 at;
        bool sent;
    } cases[] = {
        {{0.0f, 0.0f}, false}, {{0.05f, 0.0f}, false}, {{0.0f, -0.06f}, true}, {{3.2f, -1.2f}, true}};
    std::uint32_t id = 10;
    for (const auto& c : cases) {
        // A new hero of this device's for each case; the one before stops reporting.
        host.SendSpawn(engine::NetworkAssetId("Role/Hero"), ++id, engine::NetworkSpawnFlags::All,
                       {c.at.x, c.at.y, 0.0f});
        Step();
        host.Receive();
        Step();
        const auto r = Reports(host);
        ASSERT_FALSE(r.empty()) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(r[0].id == SyncTranform::kCmdProvidePositionToServer, c.sent) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(r.size(), c.sent ? 3u : 2u) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(SyncTranformTest, OnTheHostTheClientsHeroFollowsItsCommands)
{
    ScriptedPeer& client = AsHost();
    const std::uint32_t id = other->netId();
    ExpectFollows(*other, [&](std::uint32_t bit, glm::vec3 value) {
        if (bit == 1)
            client.SendCommand(SyncTranform::kCmdProvidePositionToServer, id, value);
        else if (bit == 2)
            client.SendCommand(SyncTranform::kCmdProvideScaleToServer, id, value);
        else
            client.SendCommand(SyncTranform::kCmdProvideVelocityToServer, id, glm::vec2(value));
    });
    EXPECT_EQ(Sync(*other).syncPos, glm::vec3(4.0f, -1.0f, 0.0f));
}

TEST_F(SyncTranformTest, OnAClientTheHostsHeroFollowsItsStateRecordsAndItsOwnHeroNever)
{
    ScriptedPeer& host = AsClient();
    ExpectFollows(*other, [&](std::uint32_t bit, glm::vec3 value) {
        host.SendUpdateVars(3, {Update(*other, bit, value, value, glm::vec2(value))});
    });

    // The host's records for this device's own hero are stored, never followed.
    const glm::vec3 at = Position(*mine);
    host.SendUpdateVars(4, {Update(*mine, 7, {0.0f, -2.0f, 0.0f}, {-2.0f, 2.0f, 0.0f}, {5.0f, 0.0f})});
    Frames(2, 0.2f);
    EXPECT_EQ(Sync(*mine).syncPos, glm::vec3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(Position(*mine), at);
    EXPECT_EQ(mine->transform().localScale().y, 1.0f);
}

TEST_F(SyncTranformTest, OnTheHostItsOwnHerosReportsRunAtOnceAndReachTheClientInItsStateRecord)
{
    ScriptedPeer& client = AsHost();
    mine->transform().SetPosition({2.5f, -1.1f, 0.0f});
    Step();
    const SyncTranform& sync = Sync(*mine);
    EXPECT_EQ(sync.syncPos, glm::vec3(2.5f, -1.1f, 0.0f)) << "stored by the host itself";
    EXPECT_EQ(sync.syncScale, mine->transform().localScale());
    std::vector<ScriptedPeer::Update> records;
    for (const auto& m : client.Receive()) {
        EXPECT_NE(m.type(), NetworkMessageType::Command);
        if (auto u = m.update(); u && u->netId == mine->netId())
            records.push_back(*u);
    }
    ASSERT_EQ(records.size(), 1u);
    const std::uint32_t index = RecordIndex(*mine);
    bool found = false;
    for (const auto& rec : records[0].records) {
        if (rec.behaviourIndex != index)
            continue;
        found = true;
        engine::NetworkReader r(rec.bytes);
        EXPECT_EQ(r.ReadPackedUInt32(), 1u) << "the position moved; scale and velocity are as before";
        EXPECT_EQ(r.ReadVector3(), glm::vec3(2.5f, -1.1f, 0.0f));
        EXPECT_EQ(r.remaining(), 0u);
    }
    EXPECT_TRUE(found);

    // Standing still changes no variable: no record, and never a command on the wire.
    Step(3);
    for (const auto& m : client.Receive()) {
        EXPECT_NE(m.type(), NetworkMessageType::Command);
        EXPECT_FALSE(m.update() && m.update()->netId == mine->netId());
    }
}

TEST_F(SyncTranformTest, WithScaleSyncOffScaleIsNeitherReportedNorFollowed)
{
    ScriptedPeer& host = AsClient({6.0f, -1.2f});
    Sync(*mine).isSyncScale = false;
    Sync(*other).isSyncScale = false;
    Step();
    auto r = Reports(host);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].id, SyncTranform::kCmdProvidePositionToServer);
    EXPECT_EQ(r[1].id, SyncTranform::kCmdProvideVelocityToServer);
    Step(2);
    r = Reports(host);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].id, SyncTranform::kCmdProvideVelocityToServer);

    const glm::vec3 scale = other->transform().localScale();
    host.SendUpdateVars(3, {Update(*other, 7, {3.0f, -1.0f, 0.0f}, {-3.0f, 3.0f, 0.0f}, {1.0f, 0.0f})});
    Step();
    Frames(1, 0.2f);
    EXPECT_EQ(other->transform().localScale(), scale);
    EXPECT_EQ(Position(*other), glm::vec3(3.0f, -1.0f, 0.0f)) << "position still followed";
    EXPECT_EQ(Velocity(*other), glm::vec2(1.0f, 0.0f)) << "velocity still followed";
}

TEST_F(SyncTranformTest, ValuesThatWouldHarmTheGameAreRefusedWithALine)
{
    ScriptedPeer& client = AsHost();
    const std::uint32_t id = other->netId();
    const SyncTranform& sync = Sync(*other);
    const glm::vec3 at = Position(*other);
    const glm::vec3 scale = other->transform().localScale();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        std::uint32_t command;
        glm::vec3 value;
        const char* line;
    } commands[] = {
        {SyncTranform::kCmdProvidePositionToServer,
         {1e6f, -1.0f, 0.0f},
         "refused CmdProvidePositionToServer"},
        {SyncTranform::kCmdProvidePositionToServer,
         {1.0f, -1.0f, -5e4f},
         "refused CmdProvidePositionToServer"},
        {SyncTranform::kCmdProvidePositionToServer,
         {nan, -1.0f, 0.0f},
         "dropped command CmdProvidePositionToServer"},
        {SyncTranform::kCmdProvideScaleToServer, {0.0f, 1.0f, 0.0f}, "refused CmdProvideScaleToServer"},
        {SyncTranform::kCmdProvideScaleToServer, {1.0f, 1e-4f, 0.0f}, "refused CmdProvideScaleToServer"},
        {SyncTranform::kCmdProvideScaleToServer, {-1e6f, 1.0f, 0.0f}, "refused CmdProvideScaleToServer"},
        {SyncTranform::kCmdProvideScaleToServer, {1.0f, 1.0f, 1e6f}, "refused CmdProvideScaleToServer"},
        {SyncTranform::kCmdProvideVelocityToServer, {1e5f, 0.0f, 0.0f}, "refused CmdProvideVelocityToServer"},
    };
    for (const auto& c : commands) {
        const int before = log.Count(engine::LogType::Error);
        if (c.command == SyncTranform::kCmdProvideVelocityToServer)
            client.SendCommand(c.command, id, glm::vec2(c.value));
        else
            client.SendCommand(c.command, id, c.value);
        Frames(1, 0.2f);
        EXPECT_EQ(log.Count(engine::LogType::Error), before + 1) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(sync.syncPos, glm::vec3(0.0f)) << c.line;
        EXPECT_EQ(sync.syncScale, glm::vec3(0.0f)) << c.line;
        EXPECT_EQ(sync.syncVelocity, glm::vec2(0.0f)) << c.line;
        EXPECT_EQ(Position(*other), at) << c.line;
        EXPECT_EQ(other->transform().localScale(), scale) << c.line;
    }
}

TEST_F(SyncTranformTest, OnAClientARecordWithSuchAValueIsRefusedWholeButUnreportedZerosAreNot)
{
    // A record with a scale of nothing: the good position in it is not taken either.
    ScriptedPeer& host = AsClient();
    const glm::vec3 there = Position(*other);
    const glm::vec3 size = other->transform().localScale();
    const int before = log.Count(engine::LogType::Error);
    host.SendUpdateVars(3, {Update(*other, 3, {3.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {})});
    Step();
    Frames(1, 0.2f);
    EXPECT_EQ(log.Count(engine::LogType::Error), before + 1);
    EXPECT_TRUE(log.Contains("skipped a state record"));
    EXPECT_EQ(Position(*other), there);
    EXPECT_EQ(other->transform().localScale(), size);

    // A spawn's record holds every variable, those not reported yet at zero:
    // stored without a word, and not followed.
    engine::NetworkWriter initial;
    initial.WriteVector3(glm::vec3(0.0f));
    initial.WriteVector3(glm::vec3(0.0f));
    initial.WriteVector2(glm::vec2(0.0f));
    host.SendSpawn(engine::NetworkAssetId("Role/Hero"), 5, 0, {2.0f, -1.0f, 0.0f},
                   {ScriptedPeer::Record::Of(RecordIndex(*other), initial)});
    Step(2);
    Frames(1, 0.2f);
    ACTHero* late = Hero(5);
    ASSERT_TRUE(late);
    EXPECT_EQ(log.Count(engine::LogType::Error), before + 1);
    EXPECT_EQ(late->transform().localScale().y, 1.0f);
    EXPECT_EQ(Position(*late).x, 2.0f);
}

TEST_F(SyncTranformTest, TheHeroSwitchesBothSyncsOnInVersusPlayAndOffInSinglePlay)
{
    for (const GameMode mode : {GameMode::SINGLEPLAYER, GameMode::MULTIPLAYER}) {
        GameSetting::gameMode = mode;
        const Actor* hero = Spawn(5001, {1.0f, -1.2f});
        const bool versus = mode == GameMode::MULTIPLAYER;
        EXPECT_EQ(Sync(*hero).enabled(), versus);
        EXPECT_EQ(hero->gameObject().GetComponent<engine::NetworkAnimator>()->enabled(), versus);
    }
}

// What one hero walking and attacking in versus play puts on the wire, as the
// host's end of the in-memory connection receives it over one second.
TEST_F(SyncTranformTest, AWalkingAttackingHeroSendsThreeReportsAStepAtMostAndAnimationOnlyOnChanges)
{
    StartFight();
    ScriptedPeer& host = AsClient();
    GameManager::share()->StartGame();
    auto* attack = mine->gameObject().GetComponent<ACTHeroAttack>();
    engine::InputScript& keys = engine().GetSystem<engine::InputSystem>()->script();
    host.Receive();
    keys.HoldStick({-1.0f, 0.0f}, 0);

    int steps = 0, reports = 0, reportBytes = 0, animationMessages = 0, animationBytes = 0;
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 15 || frame == 25)
            attack->BtnPressAttack(); // a two-blow chain, then it walks on
        Frames(1);
        int animationThisFrame = 0;
        for (const auto& m : host.Receive()) {
            const auto call = m.call();
            const bool report = call && (call->methodId == SyncTranform::kCmdProvidePositionToServer ||
                                         call->methodId == SyncTranform::kCmdProvideScaleToServer ||
                                         call->methodId == SyncTranform::kCmdProvideVelocityToServer);
            if (report) {
                ++reports;
                reportBytes += static_cast<int>(m.bytes.size());
                steps += call->methodId == SyncTranform::kCmdProvideScaleToServer ? 1 : 0;
            } else if (m.type() == engine::NetworkAnimator::kParametersMessage) {
                ++animationThisFrame;
                animationBytes += static_cast<int>(m.bytes.size());
            }
        }
        EXPECT_LE(animationThisFrame, 1) << "frame " << frame;
        animationMessages += animationThisFrame;
    }
    keys.ReleaseStick();
    std::printf("one second: %d physics steps, %d transform reports, %d bytes (%.1f a step); "
                "%d animation messages, %d bytes (%.2f a frame)\n",
                steps, reports, reportBytes, static_cast<double>(reportBytes) / steps, animationMessages,
                animationBytes, animationBytes / 60.0);
    EXPECT_GE(steps, 49);
    EXPECT_LE(reports, 3 * steps);
    EXPECT_GE(reports, 2 * steps + 1) << "it walked";
    EXPECT_LE(reportBytes, 62 * steps);
    EXPECT_GE(animationMessages, 4) << "the walk, two blows, the end of the chain";
    EXPECT_LT(animationMessages, 20) << "only when something changed";
}

} // namespace

namespace {

// How far behind its owner the other device's copy of a walking hero runs.
// Disabled: they print figures for the README; run them with
// --gtest_also_run_disabled_tests --gtest_filter='*PrintsHowFarBehind*'.
class SyncLagFigures : public SyncTranformTest
{
protected:
    static constexpr float kWalk = 3.0f; // the hero's speed along the street, units a second
    static constexpr float kFrame = 1.0f / 60.0f;
    // The copy's mean lag behind its owner, in units and in frames of walking.
    std::pair<double, double> Measure(Actor& copy, int reportEvery,
                                      const std::function<void(glm::vec3)>& deliver)
    {
        // Four seconds along the street, from its left end: well inside it all the way.
        glm::vec3 owner{-3.5f, -1.2f, 0.0f};
        copy.transform().SetPosition(owner);
        deliver(owner);
        Frames(30, kFrame);
        double lagSum = 0;
        int samples = 0;
        for (int frame = 0; frame < 240; ++frame) {
            owner.x += kWalk * kFrame;
            if (frame % reportEvery == 0)
                deliver(owner);
            Frames(1, kFrame);
            if (frame >= 120) {
                lagSum += owner.x - Position(copy).x;
                ++samples;
            }
        }
        const double lag = lagSum / samples;
        return {lag, lag / (kWalk * kFrame)};
    }
};

TEST_F(SyncLagFigures, DISABLED_PrintsHowFarBehindTheClientsCopyOfTheHostsWalkingHeroRuns)
{
    ScriptedPeer& host = AsClient();
    // The host's hero reaches this device in state records, every 0.1 s.
    const auto [units, frames] = Measure(*other, 6, [&](glm::vec3 at) {
        host.SendUpdateVars(3, {Update(*other, 1, at, {1, 1, 1}, {0, 0})});
    });
    std::printf("client's copy of the host's hero: %.2f units, %.1f frames behind (no network delay)\n",
                units, frames);
}

TEST_F(SyncLagFigures, DISABLED_PrintsHowFarBehindTheHostsCopyOfTheClientsWalkingHeroRuns)
{
    ScriptedPeer& client = AsHost();
    // The client's hero reports its position every physics step it has moved.
    const auto [units, frames] = Measure(*other, 1, [&](glm::vec3 at) {
        client.SendCommand(SyncTranform::kCmdProvidePositionToServer, other->netId(), at);
    });
    std::printf("host's copy of the client's hero: %.2f units, %.1f frames behind (no network delay)\n",
                units, frames);
}

} // namespace
