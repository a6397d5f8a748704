// What the layer queues in an update leaves in that update: answers to a
// client's messages and state updates alike, on transports that hold packets
// back until Flush.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace nettest;

namespace {

// Keeps every packet until Flush, then hands them to a memory transport.
class HoldingTransport final : public Transport
{
public:
    // Takes ownership of the memory transport, so a peer has to be connected to it before it is
    // moved in here.
    explicit HoldingTransport(std::unique_ptr<MemoryTransport> inner) : m_inner(std::move(inner)) {}

    bool Send(int connectionId, int channel, std::span<const std::uint8_t> packet) override
    {
        // Copies the bytes, because the span is only a view and the packet has to last until
        // Flush.
        m_held.push_back({connectionId, channel, std::vector<std::uint8_t>(packet.begin(), packet.end())});
        return true;
    }
    // Incoming events are not held back; only the outgoing side waits for Flush.
    bool Poll(TransportEvent& event) override { return m_inner->Poll(event); }
    void Disconnect(int connectionId) override { m_inner->Disconnect(connectionId); }
    void Flush() override
    {
        // Counts each call, even one with nothing held, so the test can match flushes to frames
        // one for one.
        ++flushes;
        for (const Held& p : m_held)
            m_inner->Send(p.connectionId, p.channel, p.bytes);
        // Without this the next Flush would send the same packets again, and held() would never
        // return to 0.
        m_held.clear();
    }
    std::size_t held() const { return m_held.size(); }

    int flushes = 0;

private:
    struct Held
    {
        int connectionId;
        int channel;
        std::vector<std::uint8_t> bytes;
    };
    std::unique_ptr<MemoryTransport> m_inner;
    std::vector<Held> m_held;
};

using TransportFlush = NetTest;

TEST_F(TransportFlush, EachUpdateFlushesOnceAfterEverythingItSent)
{
    // 0.05 s is 3 frames at 60 a second, so the 6 frames of the loop below leave room for a state
    // update.
    net().sendInterval = 0.05f;
    auto memory = std::make_unique<MemoryTransport>();
    ScriptedPeer client(memory->Connect());
    auto holding = std::make_unique<HoldingTransport>(std::move(memory));
    // Ownership moves to the net layer on the next line; this reference lets the test go on
    // reading the counters.
    HoldingTransport& transport = *holding;
    net().StartHost(std::move(holding));
    Frames(1);
    client.SendReady();
    client.SendAddPlayer();
    Frames(1);
    // One flush for each of the two frames so far, including the first, when the client had not
    // yet sent anything.
    EXPECT_EQ(transport.flushes, 2);
    EXPECT_EQ(transport.held(), 0u);
    EXPECT_EQ(ReceiveOfType(client, NetworkMessageType::ObjectSpawn).size(), 2u) << "both heroes, this frame";

    GameObject* player = PlayerOf(1);
    ASSERT_TRUE(player);
    client.SendCommand(NetStats::kCmdAddMP, player->GetComponent<NetworkIdentity>()->netId(), 4);
    // Gives the loop a state update to flush, next to whatever the command above brings about.
    Find<NetMap>("SceneMap")->SendMapIndex(3);
    int updates = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        EXPECT_EQ(transport.held(), 0u) << "frame " << frame << ": something waits for the next update";
        updates += static_cast<int>(ReceiveOfType(client, NetworkMessageType::UpdateVars).size());
    }
    // 2 flushes from before and 6 from the loop. More would mean that some update flushed twice.
    EXPECT_EQ(transport.flushes, 8);
    EXPECT_GE(updates, 1) << "a state update went out and was flushed with it";
}

} // namespace
