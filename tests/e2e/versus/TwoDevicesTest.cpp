// Two copies of the game on one machine, as two phones on one network: they
// find each other (by the host's broadcast, or at a typed address), meet in
// the lobby, both press ready, count down together, load the fight with both
// heroes and the stage under the same network ids, play the match to its end
// and go back to the lobby.

#include "tests/e2e/versus/VersusRuns.h"
#include "tests/support/UdpRelay.h"

#include <gtest/gtest.h>

namespace {

using namespace versustest;

void ExpectOneMatch(const sftest::TempDir& dir, const Device& host, const Device& join)
{
    ASSERT_EQ(host.status, 0) << host.output;
    ASSERT_EQ(join.status, 0) << join.output;
    for (const Device* d : {&host, &join}) {
        // Back in the lobby after the match.
        EXPECT_EQ(Field(d->report, "scene"), "4") << d->report;
        // Both entries, with the names the lobby gives, both ready when it began.
        EXPECT_EQ(Field(d->report, "players"),
                  "[{\"name\":\"Player0\",\"ready\":true},{\"name\":\"Player1\",\"ready\":true}]")
            << d->report;
        EXPECT_EQ(Countdown(d->output), (std::vector<int>{4, 3, 2, 1, 0})) << d->output;
    }
    EXPECT_EQ(Field(host.report, "role"), "\"host\"");
    EXPECT_EQ(Field(join.report, "role"), "\"client\"");
    // The heroes and the stage had the same ids on both devices, and both saw
    // the same rounds end the same way, with the same hit points and the same
    // seconds left: the client's clock follows the host's.
    EXPECT_GT(Field(host.report, "heroNetIds").size(), 4u) << host.report;
    for (const char* key :
         {"heroNetIds", "mapNetId", "round", "player1Wins", "player2Wins", "draws", "rounds"})
        EXPECT_EQ(Field(join.report, key), Field(host.report, key)) << key;
    EXPECT_GE(std::stoi(Field(host.report, "round")), 2) << "three rounds: two at least decide";
    // A win on one side and a loss on the other, or a loss on both for a drawn match.
    const std::string h = Field(host.report, "result"), j = Field(join.report, "result");
    const bool drawn = Field(host.report, "player1Wins") == Field(host.report, "player2Wins");
    if (drawn) {
        EXPECT_EQ(h, "\"Lose\"");
        EXPECT_EQ(j, "\"Lose\"");
    } else {
        EXPECT_NE(h, j);
        EXPECT_TRUE(h == "\"Win\"" || j == "\"Win\"") << h << " " << j;
    }
    // Each device is paid once for the match: 100 coins a win, 20 otherwise, on the 100 it began with.
    EXPECT_EQ(SavedCoins(dir, "host"), 100 + (h == "\"Win\"" ? 100 : 20));
    EXPECT_EQ(SavedCoins(dir, "join"), 100 + (j == "\"Win\"" ? 100 : 20));
}

TEST(TwoDevicesTest, TheJoinerFindsTheHostByItsBroadcastAndBothPlayAMatch)
{
    sftest::TempDir dir;
    const std::string port = std::to_string(sftest::FreePort());
    const std::string discovery = std::to_string(sftest::FreePort());
    Pair pair(dir, {"--versus", "host", "--port", port, "--discovery-port", discovery},
              {"--versus", "join", "--port", port, "--discovery-port", discovery});
    const auto [host, join] = pair.Finish();
    ExpectOneMatch(dir, host, join);
    EXPECT_NE(join.output.find("Discovery: heard a host at 127.0.0.1"), std::string::npos) << join.output;
}

TEST(TwoDevicesTest, AJoinerWithTheHostsAddressNeedsNoBroadcast)
{
    PLAYED_IN_THE_RELEASE_BUILD();
    sftest::TempDir dir;
    const std::string port = std::to_string(sftest::FreePort());
    // The joiner listens on another discovery port than the host announces on: it can only use the address.
    Pair pair(dir,
              {"--versus", "host", "--port", port, "--discovery-port", std::to_string(sftest::FreePort())},
              {"--versus", "join", "--join-address", "127.0.0.1", "--port", port, "--discovery-port",
               std::to_string(sftest::FreePort())});
    const auto [host, join] = pair.Finish();
    ExpectOneMatch(dir, host, join);
    EXPECT_EQ(join.output.find("Discovery: heard a host"), std::string::npos) << join.output;
}

// A Wi-Fi network between the two: 80 ms round trip, 20 ms jitter and 3 %
// of the datagrams lost each way. The match still finishes, and both devices
// still agree on every round.
TEST(TwoDevicesTest, OverADelayingJitteringLossyNetworkTheMatchStillAgrees)
{
    PLAYED_IN_THE_RELEASE_BUILD();
    sftest::TempDir dir;
    const int hostPort = sftest::FreePort();
    const sftest::UdpRelay::Faults wifi{40.0, 20.0, 0.03};
    sftest::UdpRelay relay(static_cast<std::uint16_t>(hostPort), wifi, wifi, 7);
    ASSERT_NE(relay.port(), 0);
    Pair pair(dir,
              {"--versus", "host", "--port", std::to_string(hostPort), "--discovery-port",
               std::to_string(sftest::FreePort())},
              {"--versus", "join", "--join-address", "127.0.0.1", "--port", std::to_string(relay.port()),
               "--discovery-port", std::to_string(sftest::FreePort())});
    const auto [host, join] = pair.Finish();
    ExpectOneMatch(dir, host, join);
    const sftest::UdpRelay::Stats seen = relay.stats();
    EXPECT_GT(seen.toHost.dropped, 0u) << "the network lost some datagrams";
    EXPECT_GT(seen.toClient.dropped, 0u);
}

} // namespace
