// A peer that floods the host with bad messages gets each one refused, but
// the log takes only so many lines a second and then one that counts the rest.

#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace nettest;

namespace {

using DropFlood = NetTest;

TEST_F(DropFlood, EachSecondLogsABoundedNumberOfLinesThenCountsTheRest)
{
    ScriptedPeer& client = HostWithClient();
    GameObject* mine = PlayerOf(1);
    GameObject* hostHero = PlayerOf(0);
    ASSERT_TRUE(mine && hostHero);
    const std::uint32_t myId = mine->GetComponent<NetworkIdentity>()->netId();
    const std::uint32_t notMine = hostHero->GetComponent<NetworkIdentity>()->netId();
    const std::size_t before = m_log.entries().size();

    // Three seconds of 200 packets a frame, each too short for its header;
    // every frame also carries a command the host must still refuse and one
    // it must still run.
    const std::uint8_t bad[] = {0x00, 0x00, 0x05};
    constexpr int kSeconds = 3;
    constexpr int kFramesPerSecond = 60;
    constexpr int kBadPerFrame = 200;
    int refused = 0;
    for (int frame = 0; frame < kSeconds * kFramesPerSecond; ++frame) {
        for (int i = 0; i < kBadPerFrame; ++i)
            client.SendRaw(bad);
        client.SendCommand(NetStats::kCmdAddMP, notMine, 1);
        client.SendCommand(NetStats::kCmdAddMP, myId, 1);
        refused += kBadPerFrame + 1;
        Frames(1);
    }
    Frames(kFramesPerSecond + 1); // the last second ends
    EXPECT_EQ(mine->GetComponent<NetStats>()->mp, 10 + kSeconds * kFramesPerSecond);
    EXPECT_EQ(hostHero->GetComponent<NetStats>()->mp, 10);

    const std::string head = "Network: ";
    const std::string tail = " more messages dropped in the last second.";
    int lines = 0;
    int summaries = 0;
    int counted = 0;
    for (std::size_t i = before; i < m_log.entries().size(); ++i) {
        const std::string& m = m_log.entries()[i].message;
        if (m_log.entries()[i].type != LogType::Error)
            continue;
        if (m.starts_with(head) && m.ends_with(tail)) {
            ++summaries;
            counted += std::stoi(m.substr(head.size(), m.size() - head.size() - tail.size()));
        } else {
            ++lines;
        }
    }
    EXPECT_EQ(summaries, kSeconds);
    EXPECT_LE(lines, kSeconds * NetworkDropLog::kLinesPerSecond);
    EXPECT_EQ(lines + counted, refused) << "every drop is either written or counted";

    // A new second logs again.
    const int errors = m_log.Count(LogType::Error);
    client.SendRaw(bad);
    Frames(1);
    EXPECT_EQ(m_log.Count(LogType::Error), errors + 1);
    EXPECT_TRUE(m_log.Contains("too short for its header"));
}

} // namespace
