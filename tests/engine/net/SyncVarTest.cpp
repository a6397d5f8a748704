// Synchronised variables: the initial record (every field, no mask, no hook)
// and the update record (mask, then the dirty fields; the hook runs), the
// host's property with its re-entry guard, and the send interval.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;
using namespace nettest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs a host or a client against a ScriptedPeer and compares raw record bytes, so both the field
// values and their layout on the wire are fixed. A test changes a synchronised field or sends a
// hand-written record, steps frames so that the net layer acts on it, then looks at the peer's
// messages, the component's fields, the recorded hook calls or the log. UpdateRecords flattens the
// matching messages into one list, while Floats and Concat build the expected bytes. A later check
// for an empty list counts on earlier records having been read already.
class SyncVars : public NetTest
{
protected:
    // The records an UpdateVars for `netId` carried, from the messages the peer has now.
    std::vector<ScriptedPeer::Record> UpdateRecords(ScriptedPeer& peer, std::uint32_t netId)
    {
        std::vector<ScriptedPeer::Record> out;
        for (const auto& m : ReceiveOfType(peer, NetworkMessageType::UpdateVars))
            if (auto u = m.update(); u && u->netId == netId)
                out.insert(out.end(), u->records.begin(), u->records.end());
        return out;
    }
};

// Goes through NetworkWriter, so the expected bytes follow the writer's own float encoding instead
// of a second copy of it here.
Bytes Floats(std::initializer_list<float> fs)
{
    NetworkWriter w;
    for (float f : fs)
        w.WriteFloat(f);
    return Bytes(w.data().begin(), w.data().end());
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(SyncVars, HostSendsTheInitialRecordWithoutMaskThenUpdatesWithMask)
{
    auto transport = std::make_unique<MemoryTransport>();
    ScriptedPeer client(transport->Connect());
    net().StartHost(std::move(transport));
    auto* map = Find<NetMap>("SceneMap");
    map->SendMapIndex(2); // on the host: runs at once, through the property
    EXPECT_EQ(map->hooks, std::vector<int>{2});
    EXPECT_EQ(map->mapIndex, 2);
    // A frame passes before the client is ready, so value 2 is old state by then and can reach the
    // client only in the spawn.
    Frames(1);
    client.SendReady();
    Frames(1);

    std::optional<ScriptedPeer::Spawn> spawn;
    for (const auto& m : ReceiveOfType(client, NetworkMessageType::ObjectSpawnScene))
        if (auto s = m.spawn(); s && s->sceneId == 2)
            spawn = s;
    ASSERT_TRUE(spawn);
    ASSERT_EQ(spawn->records.size(), 1u);
    EXPECT_EQ(spawn->records[0].behaviourIndex, 0u);
    // A single byte, 0x02, is the value 2 itself; a mask in front would make it two bytes.
    EXPECT_EQ(spawn->records[0].bytes, Bytes{0x02}) << "initial record: the field alone";

    map->SendMapIndex(3);
    EXPECT_EQ(map->hooks, (std::vector<int>{2, 3}));
    Frames(1);
    // Filtering by the netId from the spawn keeps updates of other objects out of the count.
    const auto records = UpdateRecords(client, spawn->netId);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bytes, (Bytes{0x01, 0x03})) << "update record: mask 1, then the field";

    Frames(1);
    EXPECT_TRUE(UpdateRecords(client, spawn->netId).empty()) << "nothing dirty, nothing sent";

    map->SendMapIndex(3); // the same value: the hook still runs, but nothing changed
    EXPECT_EQ(map->hooks, (std::vector<int>{2, 3, 3}));
    Frames(1);
    EXPECT_TRUE(UpdateRecords(client, spawn->netId).empty());
}

TEST_F(SyncVars, UpdateRecordsCarryTheDirtyFieldsInBitOrder)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* hero = PlayerOf(0);
    const std::uint32_t id = hero->GetComponent<NetworkIdentity>()->netId();
    auto* sync = hero->GetComponent<NetSync>();

    // Touches the field of bit 1 alone, so the mask is 0x02 and just its three floats follow.
    sync->SetScale({-1.0f, 1.0f, 0.0f});
    Frames(1);
    auto records = UpdateRecords(client, id);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].behaviourIndex, 3u);
    EXPECT_EQ(records[0].bytes, Concat({0x02}, Floats({-1.0f, 1.0f, 0.0f})));

    // Touches bits 0 and 2, giving mask 1 | 4 = 0x05. The scale's bit lies between them and is
    // clear, so the velocity's two floats come straight after the position's three.
    sync->SetPosAndVelocity({1.0f, 2.0f, 0.0f}, {0.5f, 0.0f});
    Frames(1);
    records = UpdateRecords(client, id);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bytes, Concat({0x05}, Floats({1.0f, 2.0f, 0.0f, 0.5f, 0.0f})));
    // Sending clears the mask; a bit left over would send the same field again at the next
    // interval.
    EXPECT_EQ(sync->syncVarDirtyBits(), 0u);
}

TEST_F(SyncVars, SpawnCarriesAnInitialRecordForEachComponentWithVariables)
{
    auto transport = std::make_unique<MemoryTransport>();
    ScriptedPeer client(transport->Connect());
    net().StartHost(std::move(transport));
    // Both components get their values before the client is ready, so they must arrive inside the
    // spawn and not as updates.
    PlayerOf(0)->GetComponent<NetHero>()->SetMyRoundReady(true);
    PlayerOf(0)->GetComponent<NetSync>()->Set({1, 2, 3}, {4, 5, 6}, {7, 8});
    Frames(1);
    client.SendReady();
    Frames(1);
    std::optional<ScriptedPeer::Spawn> hero;
    for (const auto& m : ReceiveOfType(client, NetworkMessageType::ObjectSpawn))
        hero = m.spawn();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->flags, 0) << "the host's hero is not the client's";
    ASSERT_EQ(hero->records.size(), 2u) << "only NetHero and NetSync have variables";
    // Indices 2 and 3, not 0 and 1: a component without variables sends no record but still takes
    // up an index.
    EXPECT_EQ(hero->records[0].behaviourIndex, 2u);
    EXPECT_EQ(hero->records[0].bytes, Bytes{0x01});
    EXPECT_EQ(hero->records[1].behaviourIndex, 3u);
    // All eight floats without a mask, in the order they were passed to Set.
    EXPECT_EQ(hero->records[1].bytes, Floats({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(SyncVars, ClientStoresTheInitialRecordWithoutTheHookAndPassesUpdatesToIt)
{
    ScriptedPeer& host = ClientWithHost();
    auto* map = Find<NetMap>("SceneMap");
    NetworkWriter initial;
    initial.WriteInt(4);
    // Binds scene object 2 to netId 5; the update records below address the map by that netId.
    host.SendSpawnScene(2, 5, {ScriptedPeer::Record::Of(0, initial)});
    Frames(1);
    EXPECT_EQ(map->mapIndex, 4);
    EXPECT_TRUE(map->hooks.empty());
    EXPECT_EQ(map->netId(), 5u);

    NetworkWriter update;
    // Mask 1 selects the map's only field, and the value 6 follows it.
    update.WritePackedUInt32(1);
    update.WriteInt(6);
    host.SendUpdateVars(5, {ScriptedPeer::Record::Of(0, update)});
    Frames(1);
    EXPECT_EQ(map->hooks, std::vector<int>{6});
    EXPECT_EQ(map->mapIndex, 6);

    // A mask of 0 is a valid record that names no field, so neither the value nor the hook list
    // may change.
    NetworkWriter empty;
    empty.WritePackedUInt32(0);
    host.SendUpdateVars(5, {ScriptedPeer::Record::Of(0, empty)});
    NetworkWriter unknownBit;
    // Mask 2 sets bit 1, which the map lacks. The 9 after it must not be taken for the map index,
    // so the record is refused and logged.
    unknownBit.WritePackedUInt32(2);
    unknownBit.WriteInt(9);
    host.SendUpdateVars(5, {ScriptedPeer::Record::Of(0, unknownBit)});
    Frames(1);
    EXPECT_EQ(map->hooks, std::vector<int>{6});
    EXPECT_EQ(map->mapIndex, 6);
    EXPECT_TRUE(m_log.Contains("a dirty mask with bits this component does not have"));
}

TEST_F(SyncVars, AClientRecordIsCheckedWholeBeforeAnyHookRuns)
{
    ScriptedPeer& host = ClientWithHost();
    host.SendSpawn(NetworkAssetId(kHeroTemplate), 7, NetworkSpawnFlags::All, glm::vec3(0.0f));
    Frames(1);
    auto* sync = net().FindIdentity(7)->GetComponent<NetSync>();
    NetworkWriter cut;
    // Mask 5 promises five floats, three of position and two of velocity, but only four are
    // written.
    cut.WritePackedUInt32(1 | 4);
    cut.WriteVector3({1, 2, 3});
    cut.WriteFloat(0.5f); // the velocity's y is missing
    host.SendUpdateVars(7, {ScriptedPeer::Record::Of(3, cut)});
    Frames(1);
    // The position was complete in the record, yet it stays at zero: a record that ends too early
    // is not applied in part.
    EXPECT_EQ(sync->syncPos, glm::vec3(0.0f));
    EXPECT_TRUE(m_log.Contains("skipped a state record for 'Hero'"));
}

TEST_F(SyncVars, AHookThatStoresThroughThePropertyRunsOnceAndStillMarksTheFieldDirty)
{
    ScriptedPeer& client = HostWithClient(false);
    auto* map = Find<NetMap>("SceneMap");
    // Makes the hook write back through the property that called it. Without the re-entry guard
    // the hook would be entered again, and the list would hold more than one 5.
    map->storeThroughProperty = true;
    map->SendMapIndex(5);
    EXPECT_EQ(map->hooks, std::vector<int>{5});
    EXPECT_EQ(map->mapIndex, 5);
    Frames(1);
    // The one record shows that the store made inside the hook still marked the field for sending.
    EXPECT_EQ(UpdateRecords(client, map->netId()).size(), 1u);
}

TEST_F(SyncVars, StateGoesOutAtTheSendInterval)
{
    net().sendInterval = 0.1f;
    ScriptedPeer& client = HostWithClient(false);
    auto* map = Find<NetMap>("SceneMap");
    // Gives the frame on which the update came, its negative when the content is not mask 1 and
    // value 3, and 0 when 20 frames bring nothing. Both failure values fall outside the ranges
    // checked below.
    const auto framesUntilUpdate = [&] {
        for (int i = 1; i <= 20; ++i) {
            Frames(1);
            if (const auto records = UpdateRecords(client, map->netId()); !records.empty())
                return records.size() == 1 && records[0].bytes == Bytes{0x01, 0x03} ? i : -i;
        }
        return 0;
    };
    map->SendMapIndex(3);
    const int first = framesUntilUpdate();
    // The change lands at an unknown point of a running interval, so any wait from 1 to 6 frames
    // is right.
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 6);

    // Changes inside one interval travel together, one record with the last value.
    map->SendMapIndex(2);
    // Returns to the value the client already has. The record is still sent, because a change
    // marks the field dirty without comparing it with what went out last.
    map->SendMapIndex(3);
    // The previous update began a new interval, so this wait is a whole one: 0.1 * 60 = 6 frames.
    EXPECT_EQ(framesUntilUpdate(), 6) << "0.1 s at 60 frames a second";
}

} // namespace
