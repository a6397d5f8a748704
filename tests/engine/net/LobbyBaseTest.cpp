// The layer's lobby base with a lobby and an entry of the test's own, no game
// content: who is let in (not a third device into a full lobby, nobody while
// a match is played) and the way back from a match to the lobby.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkLobbyManager.h"
#include "engine/net/NetworkLobbyPlayer.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kLobbyScene = 1;
constexpr int kPlayScene = 2;
// The template names do two jobs: Resources finds the template by them, and the same string makes
// the asset id that spawned objects carry. The tests tell entries from match players by that id.
const std::string kEntryTemplate = "LobbyBase/Entry";
const std::string kPlayerTemplate = "LobbyBase/Player";

class Entry : public NetworkLobbyPlayer
{
};

// The base as it is, with the test's templates and scenes.
class Lobby : public NetworkLobbyManager
{
};

class LobbyBase : public sftest::EngineTest
{
protected:
    // Templates and the play scene are registered before the lobby scene starts. The lobby itself
    // gets only names and scene numbers, and turns them into objects later.
    LobbyBase()
    {
        Resources::RegisterTemplate(kEntryTemplate, [] {
            GameObject* go = GameObject::New("Entry");
            go->AddComponent<NetworkIdentity>()->SetAssetId(NetworkAssetId(kEntryTemplate));
            go->AddComponent<Entry>();
            DontDestroyOnLoad(go); // entries stay spawned through a match
            return go;
        });
        Resources::RegisterTemplate(kPlayerTemplate, [] {
            GameObject* go = GameObject::New("Player");
            go->AddComponent<NetworkIdentity>()->SetAssetId(NetworkAssetId(kPlayerTemplate));
            return go;
        });
        SceneManager::Register(SceneDefinition{kPlayScene, "Play", [] { GameObject::New("Street"); }, {}});
        m_net = &engine().AddSystem<NetworkManager>();
        m_net->sendInterval = 0;
        // The lobby outlives the scene, which makes it only once.
        StartScene(kLobbyScene, [this] {
            // The scene function runs again when a test returns to the lobby scene. Without this
            // check a second Lobby would appear beside the one that survived.
            if (m_lobby)
                return;
            GameObject* go = GameObject::New("Lobby");
            DontDestroyOnLoad(go);
            m_lobby = go->AddComponent<Lobby>();
            m_lobby->lobbyScene = kLobbyScene;
            m_lobby->playScene = kPlayScene;
            m_lobby->lobbyPlayerTemplate = kEntryTemplate;
            m_lobby->gamePlayerTemplate = kPlayerTemplate;
            // The caller owns the transport; m_transport is a plain pointer to the newest one,
            // through which Connect() attaches peers. It is only good while that host runs, and
            // each new StartHost replaces it.
            m_lobby->makeTransport = [this](bool, NetworkError*) -> std::unique_ptr<Transport> {
                auto transport = std::make_unique<MemoryTransport>();
                m_transport = transport.get();
                return transport;
            };
        });
    }

    // Hosts with one peer that is ready and has its entry.
    ScriptedPeer& HostWithPeer()
    {
        // Hosting comes first because it creates the transport that Connect() needs. The peer
        // takes slot 1 after the host's own entry in slot 0.
        EXPECT_TRUE(m_lobby->StartHost());
        ScriptedPeer& peer = Connect();
        peer.SendReady();
        peer.SendAddPlayer();
        Frames(1);
        return peer;
    }
    ScriptedPeer& Connect()
    {
        m_peers.push_back(std::make_unique<ScriptedPeer>(m_transport->Connect()));
        Frames(1);
        return *m_peers.back();
    }
    // The body is the slot as one byte and then the ready flag. The peer is scripted and has no
    // entry object that could send this for it.
    static void SendReadyToBegin(ScriptedPeer& peer, std::uint8_t slot)
    {
        NetworkWriter body;
        body.WriteByte(slot);
        body.WriteBool(true);
        peer.SendMessage(NetworkMessageType::LobbyReadyToBegin, body);
    }
    // Both entries ready: the host goes into the play scene and the peer follows.
    void BothReadyIntoPlay(ScriptedPeer& peer)
    {
        // The host's entry speaks for slot 0 through its own method, the peer for slot 1 with a
        // raw message. The match starts only when both are ready.
        m_lobby->slotPlayer(0)->SendReadyToBeginMessage();
        SendReadyToBegin(peer, 1);
        Frames(2);
        ASSERT_EQ(SceneManager::activeSceneIndex(), kPlayScene);
        // The scripted peer loads no scene, so it has to say by hand that it is ready in the new
        // one.
        peer.SendReady();
        Frames(1);
    }
    NetworkIdentity* PlayerOf(int connectionId) const
    {
        // Null for an unknown connection as well as for one without a player, so tests assert the
        // result before using it.
        const NetworkConnection* c = m_net->FindConnection(connectionId);
        return c ? c->playerObject() : nullptr;
    }
    static std::vector<std::uint16_t> Types(const std::vector<ScriptedPeer::Message>& messages)
    {
        std::vector<std::uint16_t> out;
        for (const auto& m : messages)
            out.push_back(m.type());
        return out;
    }

    NetworkManager* m_net = nullptr;
    Lobby* m_lobby = nullptr;
    MemoryTransport* m_transport = nullptr;
    // Held by pointer so that the references Connect() hands out stay valid when a further peer
    // makes the vector grow. They end when a test clears the list.
    std::vector<std::unique_ptr<ScriptedPeer>> m_peers;
    sftest::LogCapture m_log;
};

TEST_F(LobbyBase, NobodyElseComesIntoAFullLobbyOrAMatch)
{
    const struct
    {
        const char* what;
        std::function<void(ScriptedPeer&)> setUp;
        int scene;
    } cases[] = {
        {"a full lobby", [](ScriptedPeer&) {}, kLobbyScene},
        {"a match being played", [this](ScriptedPeer& peer) { BothReadyIntoPlay(peer); }, kPlayScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPeer& peer = HostWithPeer();
        ASSERT_EQ(m_lobby->occupiedSlots(), 2);
        c.setUp(peer);
        ASSERT_EQ(SceneManager::activeSceneIndex(), c.scene);
        // Taken before the third device asks, so that an entry spawned for it and left behind
        // would show as a higher number.
        const std::size_t objects = m_net->spawnedObjects().size();

        ScriptedPeer& third = Connect();
        third.SendReady();
        third.SendAddPlayer();
        Frames(1);
        // Comparing the whole list checks two things: the refusal was sent, and no spawn or scene
        // message went out with it.
        EXPECT_EQ(Types(third.Receive()),
                  std::vector<std::uint16_t>{NetworkMessageType::LobbyAddPlayerFailed})
            << "told, then nothing more";
        EXPECT_FALSE(third.connected());
        EXPECT_EQ(m_net->connections().size(), 2u);
        EXPECT_EQ(m_lobby->occupiedSlots(), 2);
        EXPECT_EQ(m_net->spawnedObjects().size(), objects);
        EXPECT_TRUE(peer.connected());
        EXPECT_TRUE(m_log.Contains("is refused"));

        // Puts things back for the next case. The entries were marked DontDestroyOnLoad, so
        // loading the lobby scene would not remove them and they are destroyed by hand. Clearing
        // the peers ends the references taken above, so nothing may use them after this.
        m_lobby->StopHost();
        m_peers.clear();
        for (Entry* entry : FindObjectsOfType<Entry>(true))
            Destroy(&entry->gameObject());
        SceneManager::LoadScene(kLobbyScene);
        engine().ApplyPendingSceneChange();
        Frames(1);
    }
}

TEST_F(LobbyBase, ReturningToTheLobbyMakesEachEntryItsConnectionsPlayerAgainNotReady)
{
    ScriptedPeer& peer = HostWithPeer();
    // These pointers are compared again after the match, to show that the lobby brings the same
    // entries back and does not make new ones.
    NetworkLobbyPlayer* hosts = m_lobby->slotPlayer(0);
    NetworkLobbyPlayer* theirs = m_lobby->slotPlayer(1);
    ASSERT_TRUE(hosts && theirs);
    const std::uint32_t theirsId = theirs->netId();
    BothReadyIntoPlay(peer);
    NetworkIdentity* hostsHero = PlayerOf(0);
    NetworkIdentity* theirHero = PlayerOf(1);
    ASSERT_TRUE(hostsHero && theirHero);
    EXPECT_EQ(hostsHero->assetId(), NetworkAssetId(kPlayerTemplate));
    EXPECT_EQ(theirHero->assetId(), NetworkAssetId(kPlayerTemplate));
    EXPECT_TRUE(hostsHero->isLocalPlayer());
    // During a match the hero is the local player and the entry is not, though it still exists and
    // keeps its slot.
    EXPECT_FALSE(hosts->isLocalPlayer());
    // Throws away what was sent up to now, so that the counts below cover only the way back.
    peer.Receive();

    m_lobby->ServerReturnToLobby();
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), kLobbyScene);
    EXPECT_EQ(m_lobby->slotPlayer(0), hosts);
    EXPECT_EQ(m_lobby->slotPlayer(1), theirs);
    EXPECT_FALSE(hosts->readyToBegin());
    EXPECT_FALSE(theirs->readyToBegin());
    // The entry is its connection's player again, in place of the hero that was made for the
    // match.
    EXPECT_EQ(PlayerOf(0), hosts->identity());
    EXPECT_EQ(PlayerOf(1), theirs->identity());
    EXPECT_TRUE(hosts->isLocalPlayer());

    // The peer follows and says Ready in the lobby: its entry comes back to it as its player.
    peer.SendReady();
    Frames(1);
    int sceneOrders = 0, mine = 0;
    for (const auto& m : peer.Receive()) {
        if (m.type() == NetworkMessageType::Scene) {
            NetworkReader body = m.body();
            EXPECT_EQ(body.ReadPackedUInt32(), static_cast<std::uint32_t>(kLobbyScene));
            ++sceneOrders;
        }
        // spawn() gives an empty result for other message types, so the init statement filters
        // those before the net id is compared. Other objects may be sent as well; only the peer's
        // own entry is counted.
        if (const auto s = m.spawn(); s && s->netId == theirsId) {
            EXPECT_TRUE(s->flags & NetworkSpawnFlags::LocalPlayer);
            ASSERT_FALSE(s->records.empty());
            // The first record's state starts with the slot and then the ready flag, one byte
            // each, so two bytes are the least that can be checked.
            ASSERT_GE(s->records[0].bytes.size(), 2u);
            EXPECT_EQ(s->records[0].bytes[0], 1) << "its slot";
            EXPECT_EQ(s->records[0].bytes[1], 0) << "not ready";
            ++mine;
        }
    }
    EXPECT_EQ(sceneOrders, 1);
    EXPECT_EQ(mine, 1) << "the peer's entry, sent again as its player";

    // A new round of ready messages starts the next match.
    m_lobby->slotPlayer(0)->SendReadyToBeginMessage();
    SendReadyToBegin(peer, 1);
    Frames(2);
    EXPECT_EQ(SceneManager::activeSceneIndex(), kPlayScene);
}

} // namespace
