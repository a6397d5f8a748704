// The built-in player end to end: the game executable started with --autoplay
// plays from the main menu through fights and purchases, and a second run on
// the same data folder goes on from where the first one stopped.

#include "engine/data/Files.h"
#include "engine/data/Xml.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace {

using sftest::RunGame;

// What a run leaves behind: the report's figures and the saved files'.
struct Outcome
{
    int reportCoins = -1;
    int savedCoins = -1;
    std::map<int, bool> reportUnlocked, savedUnlocked; // by stage id
    std::map<int, int> reportScore, savedScore;
    std::map<int, std::string> firstLose; // by boss id
    int fights = -1, won = -1;
};

int IntAfter(const std::string& json, const std::string& key)
{
    std::smatch m;
    return std::regex_search(json, m, std::regex("\"" + key + "\":(-?[0-9]+)")) ? std::stoi(m[1]) : -1;
}

std::vector<engine::XmlNode> Records(const engine::XmlDocument& doc)
{
    return doc.SelectNodes("/Infos/Info");
}

Outcome Play(const sftest::TempDir& dir, long frames, std::uint64_t seed)
{
    Outcome o;
    const std::string report = dir.File("r.json");
    const sftest::RunResult r =
        RunGame({"--headless", "--autoplay", "--seed", std::to_string(seed), "--frames",
                 std::to_string(frames), "--data-dir", dir.path(), "--report", report});
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string json = engine::files::ReadText(report).value_or("");
    o.reportCoins = IntAfter(json, "coins");
    o.fights = IntAfter(json, "fights");
    o.won = IntAfter(json, "won");
    const std::regex stage(R"(\{"id":([0-9]+),"unlocked":(true|false),"score":([0-9]+))");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), stage); it != std::sregex_iterator();
         ++it) {
        o.reportUnlocked[std::stoi((*it)[1])] = (*it)[2] == "true";
        o.reportScore[std::stoi((*it)[1])] = std::stoi((*it)[3]);
    }

    engine::XmlDocument data, levels, bosses;
    EXPECT_TRUE(data.Load(dir.File("Data.xml")));
    EXPECT_TRUE(levels.Load(dir.File("LevelLock.xml")));
    EXPECT_TRUE(bosses.Load(dir.File("AIInfo.xml")));
    if (const auto d = Records(data); !d.empty())
        o.savedCoins = std::stoi(d.back().Attribute("coin"));
    for (const auto& n : Records(levels)) {
        o.savedUnlocked[std::stoi(n.Attribute("id"))] = n.Attribute("unLock") == "1";
        o.savedScore[std::stoi(n.Attribute("id"))] = std::stoi(n.Attribute("score"));
    }
    for (const auto& n : Records(bosses))
        o.firstLose[std::stoi(n.Attribute("id"))] = n.Attribute("firstLose");
    return o;
}

int OpenStages(const Outcome& o)
{
    int n = 0;
    for (const auto& [id, open] : o.savedUnlocked)
        n += open ? 1 : 0;
    return n;
}

TEST(AutoplayTest, PlaysFromTheMenuBeatsTheFirstBossAndASecondRunGoesOn)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers make every frame several times dearer: a few fights' worth.
    constexpr long kFrames = 9000;
#else
    constexpr long kFrames = 60000;
#endif
    sftest::TempDir dir;
    const Outcome first = Play(dir, kFrames, 1);

    // The report tells what the files hold.
    EXPECT_EQ(first.reportCoins, first.savedCoins);
    EXPECT_EQ(first.reportUnlocked, first.savedUnlocked);
    EXPECT_EQ(first.reportScore, first.savedScore);
    ASSERT_EQ(first.firstLose.size(), 6u);

    // The first boss is beaten: its first-win flag is spent and its stage carries a grade.
    EXPECT_GE(first.fights, 1);
    EXPECT_GE(first.won, 1);
    EXPECT_EQ(first.firstLose.at(2001), "0");
    EXPECT_LT(first.savedScore.at(0), 4);
    // Every boss marked beaten stands on an open stage, and the stages open from the first on.
    bool locked = false;
    for (const auto& [id, open] : first.savedUnlocked) {
        EXPECT_FALSE(locked && open) << "stage " << id << " is open after a locked one";
        locked = locked || !open;
        if (first.firstLose.at(2001 + id) == "0") {
            EXPECT_TRUE(open) << "boss " << 2001 + id << " was beaten on a locked stage";
        }
    }
    // Under the sanitizers too: their build once showed a developer's error view
    // over the stage screen, which took the taps, and no run got past the first boss.
    EXPECT_GE(OpenStages(first), 2) << "a practised player buys the second boss within the run";
#if !defined(__SANITIZE_ADDRESS__)

    // A second run starts from the saved game: nothing opened or won is lost.
    const Outcome second = Play(dir, 30000, 2);
    EXPECT_EQ(second.reportCoins, second.savedCoins);
    EXPECT_GE(second.fights, 1);
    for (const auto& [id, open] : first.savedUnlocked) {
        if (open) {
            EXPECT_TRUE(second.savedUnlocked.at(id)) << "stage " << id;
        }
        EXPECT_LE(second.savedScore.at(id), first.savedScore.at(id)) << "the best grade only improves";
    }
    for (const auto& [id, flag] : first.firstLose) {
        if (flag == "0") {
            EXPECT_EQ(second.firstLose.at(id), "0") << id;
        }
    }
    EXPECT_GE(OpenStages(second), OpenStages(first));
#endif
}

} // namespace
