// The versus lobby on the hosting device, against a scripted peer in memory:
// the host's own entry and the peer's, their slots and looks, a second Host
// press, a peer that leaves, and the ready entries' countdown into the fight.

#include "engine/core/SceneManager.h"
#include "engine/net/NetworkIdentity.h"
#include "game/flow/GameSetting.h"
#include "game/hero/ACTHero.h"
#include "tests/game/versus/LobbyFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace engine;
using namespace lobbytest;

namespace {

using LobbyHost = LobbyTest;

// The entry's place on the panel: mirrored icon and the sprites of its side.
void ExpectLook(LobbyPlayerList& list, LobbyPlayer& entry, int side)
{
    const auto set = static_cast<std::size_t>(side);
    EXPECT_FLOAT_EQ(entry.playerIconObj->transform().localScale().x, side == 0 ? -1.0f : 1.0f);
    EXPECT_EQ(entry.playerIconBg->sprite, list.PlayerIconBgSprites[set]);
    EXPECT_EQ(entry.playerIcon->sprite, list.PlayerIconSprites[set]);
    EXPECT_EQ(entry.transform().parent(), &list.PlayerPos[set]->transform());
}

TEST_F(LobbyHost, SeatsTheHostThenAPeerAndFreesThePeersSlotWhenItLeaves)
{
    ASSERT_TRUE(Shows(lobby().mainMenuPanel));
    EXPECT_EQ(Status(), "Offline");

    ScriptedPeer& peer = HostWithPeer();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(m_requests[0].host);
    EXPECT_EQ(net().mode(), NetworkMode::Host);
    EXPECT_TRUE(Shows(lobby().lobbyPanel));
    EXPECT_FALSE(Shows(lobby().mainMenuPanel));
    EXPECT_EQ(Status(), "Hosting");
    EXPECT_TRUE(discovery().isServer());

    LobbyPlayer* mine = Entry(0);
    LobbyPlayer* theirs = Entry(1);
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->identity()->ownerConnectionId(), 0);
    EXPECT_TRUE(mine->isLocalPlayer());
    EXPECT_EQ(mine->playerName(), "Player0");
    EXPECT_EQ(theirs->identity()->ownerConnectionId(), 1);
    EXPECT_FALSE(theirs->isLocalPlayer());
    ExpectLook(list(), *mine, 0);
    ExpectLook(list(), *theirs, 1);

    // The peer names its entry as its own device would.
    peer.SendCommand(LobbyPlayer::kCmdNameChanged, theirs->netId(), std::string("Player1"));
    Frames(2);
    EXPECT_EQ(theirs->playerName(), "Player1");
    EXPECT_EQ(mine->playerName(), "Player0");

    // A second press while hosting: nothing new.
    const std::size_t objects = net().spawnedObjects().size();
    menu().OnClickHost();
    Frames(1);
    EXPECT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(net().mode(), NetworkMode::Host);
    EXPECT_EQ(Entry(0), mine);
    EXPECT_EQ(Entry(1), theirs);
    EXPECT_EQ(net().spawnedObjects().size(), objects);
    EXPECT_EQ(m_log.Count(LogType::Error), 0);

    // The peer leaves: its slot is free, the host goes on waiting.
    peer.Disconnect();
    Frames(2);
    EXPECT_EQ(Entry(0), mine);
    EXPECT_EQ(Entry(1), nullptr);
    EXPECT_EQ(lobby().occupiedSlots(), 1);
    EXPECT_EQ(list()._players.size(), 1u);
    EXPECT_EQ(net().mode(), NetworkMode::Host);
    EXPECT_TRUE(Shows(lobby().lobbyPanel));
    EXPECT_EQ(Status(), "Hosting");
    EXPECT_TRUE(discovery().isServer());

    // The next device to join takes the freed slot and its place on the panel.
    ScriptedPeer next(m_transport->Connect());
    Frames(1);
    next.SendReady();
    next.SendAddPlayer();
    Frames(1);
    LobbyPlayer* again = Entry(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->identity()->ownerConnectionId(), 2);
    ExpectLook(list(), *again, 1);
    EXPECT_EQ(list()._players.size(), 2u);
}

TEST_F(LobbyHost, ReadyEntriesCountDownThenTakeBothDevicesIntoTheFight)
{
    ScriptedPeer& peer = HostWithPeer();
    LobbyPlayer* mine = Entry(0);
    LobbyPlayer* theirs = Entry(1);
    ASSERT_TRUE(mine && theirs);
    const std::set<std::uint32_t> entryIds = {mine->netId(), theirs->netId()};
    peer.Receive();

    // The host's ready button, then the peer's ready message.
    mine->readyButton->Click();
    Frames(1);
    EXPECT_TRUE(mine->readyToBegin());
    EXPECT_FALSE(lobby().countdownPanel->gameObject().activeSelf()) << "one entry is not ready yet";
    NetworkWriter ready;
    ready.WriteByte(1);
    ready.WriteBool(true);
    peer.SendMessage(NetworkMessageType::LobbyReadyToBegin, ready);

    // Five seconds of frames, and a little more for the scene change.
    std::map<std::uint32_t, std::vector<int>> countdowns; // by entry
    std::vector<std::uint32_t> scenes;
    bool panelShown = false;
    for (int frame = 0; frame < 5 * 60 + 30 && scenes.empty(); ++frame) {
        Frames(1, kFrame);
        panelShown = panelShown || lobby().countdownPanel->gameObject().activeSelf();
        for (const auto& m : peer.Receive()) {
            if (const auto call = m.call(); call && call->methodId == LobbyPlayer::kRpcUpdateCountdown)
                countdowns[call->netId].push_back(IntArgument(*call));
            if (m.type() == NetworkMessageType::Scene) {
                NetworkReader body = m.body();
                scenes.push_back(body.ReadPackedUInt32());
                EXPECT_TRUE(body.ok() && body.remaining() == 0);
            }
        }
    }
    EXPECT_TRUE(panelShown);
    ASSERT_EQ(countdowns.size(), 2u) << "every entry carries the countdown";
    for (const std::uint32_t id : entryIds)
        EXPECT_EQ(countdowns[id], (std::vector<int>{4, 3, 2, 1, 0, 0})) << "entry " << id;
    ASSERT_EQ(scenes, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(GameSetting::level_play)}));

    // The host is in the fight with the stage and its own hero.
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_play);
    NetworkIdentity* hostsPlayer = net().FindConnection(0)->playerObject();
    ASSERT_TRUE(hostsPlayer);
    EXPECT_TRUE(hostsPlayer->gameObject().GetComponent<ACTHero>());
    EXPECT_EQ(hostsPlayer->assetId(), NetworkAssetId("Role/Hero"));
    int maps = 0;
    for (const NetworkIdentity* id : net().spawnedObjects())
        maps += id->assetId() == NetworkAssetId("Scene/MapManager") ? 1 : 0;
    EXPECT_EQ(maps, 1);
    EXPECT_FALSE(Shows(lobby().lobbyPanel));

    // The peer has loaded it and says Ready: the world of the fight, once.
    peer.Receive();
    peer.SendReady();
    Frames(2);
    std::vector<ScriptedPeer::Spawn> spawns;
    for (const auto& m : peer.Receive())
        if (const auto s = m.spawn())
            spawns.push_back(*s);
    int heroes = 0, myHeroes = 0, mapSpawns = 0;
    for (const auto& s : spawns) {
        EXPECT_EQ(entryIds.count(s.netId), 0u) << "a lobby entry was spawned again";
        if (s.assetId == NetworkAssetId("Role/Hero")) {
            ++heroes;
            myHeroes += (s.flags & NetworkSpawnFlags::LocalPlayer) ? 1 : 0;
        }
        mapSpawns += s.assetId == NetworkAssetId("Scene/MapManager") ? 1 : 0;
    }
    EXPECT_EQ(heroes, 2);
    EXPECT_EQ(myHeroes, 1);
    EXPECT_EQ(mapSpawns, 1);
    NetworkIdentity* peersPlayer = net().FindConnection(1)->playerObject();
    ASSERT_TRUE(peersPlayer);
    EXPECT_TRUE(peersPlayer->gameObject().GetComponent<ACTHero>());
}

// A countdown under way is called off when the other player leaves or takes
// back their ready: nobody is taken into a fight alone.
TEST_F(LobbyHost, ACountdownIsCalledOffWhenThePeerLeavesOrIsNoLongerReady)
{
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "the peer leaves" : "the peer is no longer ready");
        ScriptedPeer& peer = HostWithPeer();
        LobbyPlayer* mine = Entry(0);
        ASSERT_TRUE(mine && Entry(1));
        mine->readyButton->Click();
        NetworkWriter ready;
        ready.WriteByte(1);
        ready.WriteBool(true);
        peer.SendMessage(NetworkMessageType::LobbyReadyToBegin, ready);
        Frames(90, kFrame);
        ASSERT_TRUE(lobby().countdownPanel->gameObject().activeSelf()) << "counting down";
        if (leaves) {
            peer.Disconnect();
        } else {
            NetworkWriter notReady;
            notReady.WriteByte(1);
            notReady.WriteBool(false);
            peer.SendMessage(NetworkMessageType::LobbyReadyToBegin, notReady);
        }
        Frames(6 * 60, kFrame);
        EXPECT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_lobby);
        EXPECT_FALSE(lobby().countdownPanel->gameObject().activeSelf());
        EXPECT_TRUE(Shows(lobby().lobbyPanel)) << "the host goes on waiting";
        lobby().StopHostClbk();
        Frames(2, kFrame);
    }
}

} // namespace
