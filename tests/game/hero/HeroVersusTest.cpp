// The hero in versus play: this process is one device in the fight scene, a
// scripted peer the other. The host decides damage; a client shows the
// flinch at once and loses hit points only when the host's call comes; the
// attacker's energy is asked for on the host alone; the jump and the round-
// ready flag go through the host; each device marks its own fighter.

#include "engine/core/GameObject.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorDataBase.h"
#include "game/actors/ActorFly.h"
#include "game/actors/ActorShadow.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIBarManager.h"
#include "game/hud/UITipsManager.h"
#include "tests/game/hero/HeroFight.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::NetworkMessageType;
using engine::ScriptedPeer;

// Runs the game as one end of a connection in memory and plays the other end by hand through a
// ScriptedPeer. AsClient or AsHost connects the two, sets mine and other and empties the peer's
// inbox; a test then acts on a hero, runs frames and uses CallsOf to see which remote calls went
// out. Where the game is the client, the test also sends the host's answer itself and checks the
// state before and after it. A test that plays both roles restarts the scene in between and
// fetches the network manager again.
ACTHero* HeroOf(engine::NetworkIdentity* id)
{
    return id ? id->gameObject().GetComponent<ACTHero>() : nullptr;
}

// The calls of one id among what the peer received (their payloads stay in `messages`).
std::vector<ScriptedPeer::Call> CallsOf(const std::vector<ScriptedPeer::Message>& messages, std::uint32_t id)
{
    std::vector<ScriptedPeer::Call> out;
    // A message that is not a remote call gives an empty result here and is skipped.
    for (const auto& m : messages)
        if (auto c = m.call(); c && c->methodId == id)
            out.push_back(*c);
    return out;
}

class HeroVersusTest : public sftest::HeroFight
{
protected:
    // The mode is set before StartFight, so the scene starts up in versus play. StartMatch is not
    // used, so the inherited hero and boss stay null: State, Until, T and BossInReach must not be
    // called here, and the tests go through mine and other instead.
    HeroVersusTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        StartFight();
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        net->RegisterSpawnable("Role/Hero");
        net->SetPlayerTemplate("Role/Hero");
        manager = GameManager::share();
    }

    // This device as a client: the host's hero (3) and this device's (4).
    ScriptedPeer& AsClient()
    {
        // The peer has to connect before the transport is moved into the network manager, as the
        // local pointer is empty afterwards.
        auto transport = std::make_unique<engine::MemoryTransport>();
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->StartClient(std::move(transport));
        Frames(1);
        // Id 3 is spawned without flags and is the other device's hero; id 4 carries the flags
        // that make it this device's own player. The tests address their calls to these ids.
        peer->SendSpawn(engine::NetworkAssetId("Role/Hero"), 3, 0, {1.6f, -1.35f, 0.0f});
        peer->SendSpawn(engine::NetworkAssetId("Role/Hero"), 4, engine::NetworkSpawnFlags::All,
                        {6.4f, -1.35f, 0.0f});
        Frames(3);
        other = HeroOf(net->FindIdentity(3));
        mine = HeroOf(net->FindIdentity(4));
        // An ASSERT needs a function returning void, so a failed setup is only recorded here and
        // the test goes on.
        EXPECT_TRUE(other && mine);
        // Throws away the traffic of the setup, so the calls a test counts are those it caused.
        peer->Receive();
        return *peer;
    }

    // This device as the host: its own hero and the client's.
    ScriptedPeer& AsHost()
    {
        auto transport = std::make_unique<engine::MemoryTransport>();
        peer = std::make_unique<ScriptedPeer>(transport->Connect());
        net->StartHost(std::move(transport));
        // The host's own player is added before the peer asks for one; below, connection 0 is the
        // host's and connection 1 the client's.
        net->AddLocalPlayer();
        Frames(1);
        peer->SendReady();
        peer->SendAddPlayer();
        Frames(3);
        mine = HeroOf(net->FindConnection(0)->playerObject());
        other = HeroOf(net->FindConnection(1)->playerObject());
        EXPECT_TRUE(other && mine);
        peer->Receive();
        return *peer;
    }

    engine::NetworkManager* net = nullptr;
    GameManager* manager = nullptr;
    std::unique_ptr<ScriptedPeer> peer;
    ACTHero* mine = nullptr;
    ACTHero* other = nullptr;
    // Being a member, it is built before the constructor's body runs and so captures the log from
    // StartFight on.
    sftest::LogCapture quiet;
};

TEST_F(HeroVersusTest, EachDeviceMarksItsOwnFighterAndSeatsThePlayers)
{
    AsClient();
    EXPECT_EQ(manager->Player1.Get(), other) << "the host's hero";
    EXPECT_EQ(manager->Player2.Get(), mine);
    EXPECT_EQ(manager->myLocalPlayer.Get(), mine);
    EXPECT_EQ(CharacterManager::share->currentHero(), mine);
    EXPECT_EQ(mine->myWinnerTag, PVPGameWinner::PLAYER_2);
    EXPECT_EQ(mine->gameObject().name(), "Player_4");
    EXPECT_EQ(other->gameObject().name(), "Player_3");
    // A yellow shadow marks this device's own fighter, while the opponent keeps a white shadow and
    // has its sprite darkened to half.
    EXPECT_EQ(Fly(*mine).shadow()->mSpriteRenderer->color, glm::vec4(1.0f, 0.922f, 0.016f, 1.0f));
    EXPECT_EQ(mine->m_SpriteRenderer->color, glm::vec4(1.0f));
    EXPECT_EQ(other->m_SpriteRenderer->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Fly(*other).shadow()->mSpriteRenderer->color, glm::vec4(1.0f));
    // The client's start point; the host's hero keeps where its owner put it.
    const glm::vec3 start = manager->PVP_ActorPos[1]->transform().position();
    EXPECT_EQ(mine->position(), glm::vec2(start.x, start.y));
    // The host's player on the left group, this device's on the right.
    EXPECT_EQ(UIBarManager::share->HeroData(), &Data(*other));
}

TEST_F(HeroVersusTest, OnAClientTheFlinchShowsAtOnceButHitPointsWaitForTheHost)
{
    ScriptedPeer& host = AsClient();
    const int hp = Data(*mine).hp;
    // On a client this only starts the flinch and takes control away. Control comes back with the
    // statistics step, which waits for the host's call.
    mine->TakeDamage(*other, 30, {2.0f, 4.0f});
    EXPECT_FALSE(mine->canContro);
    Frames(2);
    EXPECT_TRUE(Anima(*mine).IsStateWithName("damage"));
    EXPECT_EQ(Data(*mine).hp, hp) << "nothing until the host decides";
    const auto sent = host.Receive();
    EXPECT_TRUE(CallsOf(sent, ACTHero::kCmdTakeDamage).empty()) << "a client asks the host nothing";

    // The peer speaks as the host: the call goes to hero 4 with the damage and the push, and only
    // now do the hit points fall.
    host.SendClientRpc(ACTHero::kRpcTakeDamage, 4, 30, glm::vec2(2.0f, 4.0f));
    Frames(1);
    EXPECT_EQ(Data(*mine).hp, hp - 30);
    EXPECT_TRUE(mine->canContro);
    // One tip in all, so the local flinch and the host's call together do not announce the loss
    // twice.
    EXPECT_EQ(UITipsManager::share->transform().childCount(), 1);
    EXPECT_TRUE(CallsOf(host.Receive(), ActorDataBase::kCmdAddMP).empty())
        << "the attacker's energy is the host's to ask for";
}

TEST_F(HeroVersusTest, OnTheHostOneHitIsOneLossAndOneEnergyGainOnBothDevices)
{
    ScriptedPeer& client = AsHost();
    Data(*mine).mp = 50;
    const int hp = Data(*other).hp;
    other->TakeDamage(*mine, 30, {2.0f, 4.0f});
    EXPECT_EQ(Data(*other).hp, hp - 30) << "the host's own copy at once";
    EXPECT_GE(Data(*mine).mp, 52);
    EXPECT_LE(Data(*mine).mp, 56);
    Frames(2);
    // Kept in a variable because the readers used below still need the payloads held in these
    // messages.
    const auto sent = client.Receive();
    const auto damage = CallsOf(sent, ACTHero::kRpcTakeDamage);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].netId, other->netId());
    // Values have to be read in the order in which they were written: the damage first, then the
    // push.
    auto r = damage[0].reader();
    EXPECT_EQ(r.ReadInt(), 30);
    EXPECT_EQ(r.ReadVector2(), glm::vec2(2.0f, 4.0f));
    const auto gains = CallsOf(sent, ActorDataBase::kRpcAddMP);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].netId, mine->netId());

    // A knock-down hit likewise, through its own call.
    other->TakeBigDamage(*mine, 40, {3.0f, 5.0f});
    // 30 from the first hit and 40 from this one. A loss of exactly 70 also shows that the frames
    // in between did not apply the first hit a second time.
    EXPECT_EQ(Data(*other).hp, hp - 70);
    EXPECT_EQ(CallsOf(client.Receive(), ACTHero::kRpcTakeBigDamage).size(), 1u);
}

TEST_F(HeroVersusTest, APickupHealsOnceWhoeverSeesIt)
{
    {
        ScriptedPeer& client = AsHost();
        // Lowered well below full, so that the 100 healed is not cut off by the maximum.
        Data(*other).hp = 500;
        other->actorData()->AddHP(100);
        EXPECT_EQ(Data(*other).hp, 600);
        Frames(1);
        const auto sent = client.Receive();
        EXPECT_EQ(CallsOf(sent, ActorDataBase::kRpcAddHP).size(), 1u);
    }
    // The second half plays the other role in a fresh scene. The network manager is fetched again
    // and the hero's template registered anew, since the client has to build the heroes it is told
    // to spawn.
    StartFight();
    net = engine::NetworkManager::Get();
    net->RegisterSpawnable("Role/Hero");
    ScriptedPeer& host = AsClient();
    Data(*mine).hp = 500;
    mine->actorData()->AddHP(100);
    Frames(1);
    EXPECT_EQ(Data(*mine).hp, 500) << "the host's call heals it";
    EXPECT_TRUE(CallsOf(host.Receive(), ActorDataBase::kCmdAddHP).empty());
    EXPECT_EQ(UITipsManager::share->transform().childCount(), 1) << "the tip shows here all the same";
    host.SendClientRpc(ActorDataBase::kRpcAddHP, 4, 100);
    Frames(1);
    EXPECT_EQ(Data(*mine).hp, 600);
}

TEST_F(HeroVersusTest, TheJumpGoesThroughTheHost)
{
    ScriptedPeer& host = AsClient();
    // The fixture does not wait for the match to begin, so it is started here before the jump is
    // asked for.
    manager->StartGame();
    mine->Jump();
    Frames(1);
    EXPECT_TRUE(mine->isGround) << "not before the host's call";
    EXPECT_EQ(CallsOf(host.Receive(), ACTHero::kCmdJump).size(), 1u);
    host.SendClientRpc(ACTHero::kRpcJump, 4);
    Frames(1);
    EXPECT_FALSE(mine->isGround);
}

TEST_F(HeroVersusTest, RoundReadinessIsTheHostsVariable)
{
    {
        ScriptedPeer& client = AsHost();
        mine->SetMyRoundReady(true);
        EXPECT_TRUE(mine->isRoundReady) << "the host sets it at once";
        // The client reports for its own hero, so the command carries that hero's id and must
        // leave the host's hero out of it.
        client.SendCommand(ACTHero::kCmdSetMyRoundReady, other->netId(), true);
        Frames(1);
        EXPECT_TRUE(other->isRoundReady);
    }
    StartFight();
    net = engine::NetworkManager::Get();
    net->RegisterSpawnable("Role/Hero");
    ScriptedPeer& host = AsClient();
    mine->SetMyRoundReady(true);
    // The client's copy stays unchanged until the host's update arrives; the call itself only
    // sends a request.
    EXPECT_FALSE(mine->isRoundReady);
    const auto sent = host.Receive();
    const auto asked = CallsOf(sent, ACTHero::kCmdSetMyRoundReady);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].reader().ReadBool());
    // Written by hand as the host would send it: first the mask of changed variables with its
    // lowest bit set, then the new value. The order has to match what the hero reads.
    engine::NetworkWriter update;
    update.WritePackedUInt32(1);
    update.WriteBool(true);
    host.SendUpdateVars(4, {ScriptedPeer::Record::Of(0, update)});
    Frames(1);
    EXPECT_TRUE(mine->isRoundReady);
}

TEST_F(HeroVersusTest, ARebornHeroIsWholeAgainAtItsStart)
{
    AsHost();
    Data(*mine).hp = 10;
    mine->TakeDamage(*other, 30, {2.0f, 4.0f});
    ASSERT_TRUE(mine->isDeath);
    // The killing hit throws the hero, so the rebirth waits until the flight is over.
    for (int i = 0; i < 120 && Fly(*mine).flyState() != ACTFlyState::Ground; ++i)
        Frames(1);
    mine->Reborn();
    Frames(1);
    EXPECT_FALSE(mine->isDeath);
    EXPECT_TRUE(mine->canDamage);
    EXPECT_EQ(Data(*mine).hp, Data(*mine).GetStartHP());
    EXPECT_EQ(Data(*mine).mp, Data(*mine).GetStartMP());
    // Start point 0 belongs to the host's seat, as point 1 does to the client's.
    const glm::vec3 start = manager->PVP_ActorPos[0]->transform().position();
    EXPECT_EQ(mine->position(), glm::vec2(start.x, start.y));
    EXPECT_EQ(mine->m_Driction, ACTDriction::Right);
    EXPECT_EQ(Fly(*mine).shadow()->transform().parent(), &mine->transform());
}

} // namespace
