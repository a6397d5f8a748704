// Two copies of the game on one machine, as two phones on one network: they
// find each other (by the host's broadcast, or at a typed address), meet in
// the lobby, both press ready, count down together, load the fight with both
// heroes and the stage under the same network ids, play the match to its end
// and go back to the lobby. Loopback only; the runs are paced at eight times
// real time and bounded by a deadline.

#include "engine/data/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using sftest::GameProcess;

constexpr double kDeadlineSeconds = 150.0;

struct Device
{
    std::string report;
    std::string output;
    int status = -1;
};

// Both devices' runs: the host starts first, the joiner a moment later.
std::pair<Device, Device> PlayBoth(const sftest::TempDir& dir, const std::vector<std::string>& hostArgs,
                                   const std::vector<std::string>& joinArgs)
{
    const std::vector<std::string> common = {
        "--headless", "--autoplay",          "--speed",        "8", "--frames",
        "60000",      "--discovery-address", "127.255.255.255"};
    auto with = [&](std::vector<std::string> args, const std::string& name) {
        args.insert(args.end(), common.begin(), common.end());
        for (const std::string& a :
             {std::string("--data-dir"), dir.File(name), std::string("--report"), dir.File(name + ".json")})
            args.push_back(a);
        return args;
    };
    GameProcess host(with(hostArgs, "host"), dir.File("host.log"));
    GameProcess join(with(joinArgs, "join"), dir.File("join.log"));
    Device h, j;
    j.status = join.Wait(kDeadlineSeconds).value_or(-1);
    h.status = host.Wait(kDeadlineSeconds).value_or(-1);
    h.output = host.output();
    j.output = join.output();
    h.report = engine::files::ReadText(dir.File("host.json")).value_or("");
    j.report = engine::files::ReadText(dir.File("join.json")).value_or("");
    return {h, j};
}

// The numbers a device showed, in order, from its "match starting in N" lines.
std::vector<int> Countdown(const std::string& output)
{
    std::vector<int> out;
    const std::regex line("Lobby: match starting in (-?[0-9]+)\\.");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

std::string Field(const std::string& report, const std::string& key)
{
    const std::regex field("\"" + key + "\":(\"[^\"]*\"|\\[[^\\]]*\\]|[-0-9a-z]+)");
    std::smatch m;
    return std::regex_search(report, m, field) ? m[1].str() : std::string();
}

void ExpectOneMatch(const Device& host, const Device& join)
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
    // The heroes and the stage had the same ids on both devices.
    EXPECT_EQ(Field(host.report, "heroNetIds").size() > 2, true) << host.report;
    for (const char* key :
         {"heroNetIds", "mapNetId", "round", "player1Wins", "player2Wins", "draws", "rounds"})
        EXPECT_EQ(Field(join.report, key), Field(host.report, key)) << key;
    // Played to its end: a win on one side and a loss on the other, or a loss on both for a draw.
    const std::string h = Field(host.report, "result"), j = Field(join.report, "result");
    const bool drawn = Field(host.report, "player1Wins") == Field(host.report, "player2Wins");
    if (drawn) {
        EXPECT_EQ(h, "\"Lose\"");
        EXPECT_EQ(j, "\"Lose\"");
    } else {
        EXPECT_NE(h, j);
        EXPECT_TRUE(h == "\"Win\"" || j == "\"Win\"") << h << " " << j;
    }
}

TEST(TwoDevicesTest, TheJoinerFindsTheHostByItsBroadcastAndBothLoadTheFight)
{
    sftest::TempDir dir;
    const std::string port = std::to_string(sftest::FreePort());
    const std::string discovery = std::to_string(sftest::FreePort());
    const auto [host, join] =
        PlayBoth(dir, {"--versus", "host", "--port", port, "--discovery-port", discovery},
                 {"--versus", "join", "--port", port, "--discovery-port", discovery});
    ExpectOneMatch(host, join);
    EXPECT_NE(join.output.find("Discovery: heard a host at 127.0.0.1"), std::string::npos) << join.output;
}

TEST(TwoDevicesTest, AJoinerWithTheHostsAddressNeedsNoBroadcast)
{
    sftest::TempDir dir;
    const std::string port = std::to_string(sftest::FreePort());
    // The joiner listens on another discovery port than the host announces on: it can only use the address.
    const auto [host, join] = PlayBoth(
        dir, {"--versus", "host", "--port", port, "--discovery-port", std::to_string(sftest::FreePort())},
        {"--versus", "join", "--join-address", "127.0.0.1", "--port", port, "--discovery-port",
         std::to_string(sftest::FreePort())});
    ExpectOneMatch(host, join);
    EXPECT_EQ(join.output.find("Discovery: heard a host"), std::string::npos) << join.output;
}

} // namespace
