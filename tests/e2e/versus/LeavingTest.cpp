// A versus match that one device leaves in the middle of a round: killed as a
// crash or a flat battery would, or by its player from the pause menu. The
// other device goes back to the lobby's first panel on its own, never frozen
// and never crashed, with the match's seat freed and its saves whole.

#include "tests/e2e/versus/VersusRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace versustest;

// The round's clock has started on that device: its trace line, which the
// game prints only when STREETFIGHT_DEBUG_LOG asks for the debug level.
constexpr const char* kRoundUnderWay = "StartTime";

// The two copies started while it lives print their trace lines.
struct TraceLines
{
    TraceLines() { setenv("STREETFIGHT_DEBUG_LOG", "1", 1); }
    ~TraceLines() { unsetenv("STREETFIGHT_DEBUG_LOG"); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;
};

struct Ports
{
    std::string game = std::to_string(sftest::FreePort());
    std::string discovery = std::to_string(sftest::FreePort());
    std::vector<std::string> Host() const
    {
        return {"--versus", "host", "--port", game, "--discovery-port", discovery};
    }
    std::vector<std::string> Join() const
    {
        return {"--versus", "join", "--port", game, "--discovery-port", discovery};
    }
};

// Back in the lobby's first panel with nobody seated, and no coins for a match never finished.
void ExpectBackInTheLobby(const sftest::TempDir& dir, const std::string& name, const Device& d)
{
    ASSERT_EQ(d.status, 0) << d.output;
    EXPECT_EQ(Field(d.report, "scene"), "4") << d.report;
    EXPECT_EQ(Field(d.report, "lobby"), "\"main\"") << d.report;
    EXPECT_EQ(Field(d.report, "slots"), "[]") << d.report;
    EXPECT_EQ(Field(d.report, "result"), "\"None\"") << d.report;
    EXPECT_EQ(SavedCoins(dir, name), 100) << "the Data file parses and holds the purse it began with";
}

TEST(LeavingTest, AClientKilledMidRoundLeavesTheHostBackInTheLobby)
{
    sftest::TempDir dir;
    const Ports ports;
    const TraceLines traced;
    Pair pair(dir, ports.Host(), ports.Join());
    ASSERT_TRUE(Pair::WaitForOutput(*pair.join, kRoundUnderWay, kDeadlineSeconds)) << pair.join->output();
    pair.join->Kill();
    const auto [host, join] = pair.Finish();
    ExpectBackInTheLobby(dir, "host", host);
    EXPECT_NE(host.output.find("Lobby: the other player has left the match."), std::string::npos)
        << host.output;
}

TEST(LeavingTest, AHostKilledMidRoundLeavesTheClientBackInTheLobbyWithTheError)
{
    sftest::TempDir dir;
    const Ports ports;
    const TraceLines traced;
    Pair pair(dir, ports.Host(), ports.Join());
    ASSERT_TRUE(Pair::WaitForOutput(*pair.host, kRoundUnderWay, kDeadlineSeconds)) << pair.host->output();
    pair.host->Kill();
    const auto [host, join] = pair.Finish();
    ExpectBackInTheLobby(dir, "join", join);
    // A host that stops answering is a time-out.
    EXPECT_EQ(Field(join.report, "info"), "\"Cient error : timeout\"") << join.report;
}

TEST(LeavingTest, AClientThatLeavesFromThePauseMenuTakesBothDevicesToTheLobby)
{
    sftest::TempDir dir;
    const Ports ports;
    std::vector<std::string> join = ports.Join();
    join.insert(join.end(), {"--leave-round", "1"});
    Pair pair(dir, ports.Host(), join);
    const auto [h, j] = pair.Finish();
    ExpectBackInTheLobby(dir, "host", h);
    ExpectBackInTheLobby(dir, "join", j);
    EXPECT_NE(h.output.find("Lobby: the other player has left the match."), std::string::npos) << h.output;
    EXPECT_EQ(Field(j.report, "info"), "\"\"") << "the one who left sees no error";
}

} // namespace
