// A boss's statistics from "AIInfo" and the reward for beating it: the first
// win pays the first-win prize once and marks the boss beaten in the saved
// file, and every later win, in this run or the next, pays the later prize.

#include "engine/core/Resources.h"
#include "engine/data/Files.h"
#include "game/data/XMLManager.h"
#include "tests/game/ai/BossFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using bosstest::BossTest;

// A whole boss record; `changes` replace or drop (empty value) attributes.
std::string Record(const std::string& id, const std::map<std::string, std::string>& changes = {})
{
    // Only the names in this list are looked up in `changes`, so a change under any other name has
    // no effect. The defaults describe an unbeaten boss whose two prizes differ, 70 and 20.
    std::vector<std::pair<std::string, std::string>> a = {
        {"id", id},           {"atk", "11"},          {"hp", "400"},          {"mp", "50"},
        {"skill1Atk", "40"},  {"skill1CostMP", "20"}, {"skill1CT", "4"},      {"dis_atk", "1.25"},
        {"dis_y_atk", "0.5"}, {"firstLose", "1"},     {"firstAddCoin", "70"}, {"NoFirstAddCoin", "20"}};
    std::string out = "<Info";
    for (auto& [k, v] : a) {
        const auto c = changes.find(k);
        // A value of "-" leaves the attribute out, while an empty string is still written: {"hp",
        // "-"} gives a record with no hp, {"skill1CT", ""} one with skill1CT="".
        if (c != changes.end() && c->second == "-")
            continue;
        out += " " + k + "=\"" + (c != changes.end() ? c->second : v) + "\"";
    }
    return out + "/>";
}

class BossDataTest : public BossTest
{
protected:
    BossDataTest() { StartArena(); }
    // The shipped file, before anything reads it (the writable copy is made from it).
    static void Ship(const std::string& records)
    {
        // The root and record names must fit the path "/Infos/Info" by which the records are asked
        // for.
        engine::Resources::RegisterText("XML/AIInfo", "<Infos>" + records + "</Infos>");
    }
    // Each call spawns another boss, and the reference points into that actor's own component, so
    // it is good only while the actor lives. BossData casts to a reference, so an actor with
    // another data type would throw std::bad_cast.
    ACTAIData& Load(int id) { return BossData(*Spawn(id, {3.0f, -1.2f})); }
};

TEST_F(BossDataTest, EachBossReadsItsOwnShippedRecord)
{
    // The expected figures come from the shipped file itself, so a change of balance needs no edit
    // here; a seventh boss does, because of the count of 6.
    const auto shipped = XMLManager::GetXmlNodeList("AIInfo", "/Infos/Info");
    ASSERT_TRUE(shipped);
    ASSERT_EQ(shipped->size(), 6u);
    for (const auto& n : *shipped) {
        const int id = std::stoi(n.Attribute("id"));
        const ACTAIData& d = Load(id);
        EXPECT_EQ(d.atk, std::stoi(n.Attribute("atk"))) << id;
        EXPECT_EQ(d.hp, std::stoi(n.Attribute("hp"))) << id;
        EXPECT_EQ(d.startHP, d.hp) << id;
        EXPECT_EQ(d.mp, std::stoi(n.Attribute("mp"))) << id;
        EXPECT_EQ(d.startMP, d.mp) << id;
        // Comparing with a one-element vector also checks that exactly one skill was read.
        EXPECT_EQ(d.skillAtk, std::vector<int>{std::stoi(n.Attribute("skill1Atk"))}) << id;
        EXPECT_EQ(d.skillCostMP, std::vector<int>{std::stoi(n.Attribute("skill1CostMP"))}) << id;
        EXPECT_EQ(d.skillCT, std::vector<int>{std::stoi(n.Attribute("skill1CT"))}) << id;
        EXPECT_FLOAT_EQ(d.dis_atk, std::stof(n.Attribute("dis_atk"))) << id;
        EXPECT_FLOAT_EQ(d.dis_y_atk, std::stof(n.Attribute("dis_y_atk"))) << id;
        EXPECT_TRUE(d.isAIFirstLose) << id;
        EXPECT_EQ(d.firstAddCoin, std::stoi(n.Attribute("firstAddCoin"))) << id;
        EXPECT_EQ(d.noFirstAddCoin, std::stoi(n.Attribute("NoFirstAddCoin"))) << id;
    }
}

TEST_F(BossDataTest, OfTwoRecordsOfOneBossTheLaterWins)
{
    // The record of 2002 comes first to show that the id decides, not the place. Of the two for
    // 2001, the first would give 11 and true, the second gives 77 and false.
    Ship(Record("2002") + Record("2001") + Record("2001", {{"atk", "77"}, {"firstLose", "0"}}));
    const ACTAIData& d = Load(2001);
    EXPECT_EQ(d.atk, 77);
    EXPECT_FALSE(d.isAIFirstLose);
}

TEST_F(BossDataTest, OnlyTheDigitOneAloneMarksABossNeverBeaten)
{
    // The text has to match whole: std::stoi would read both " 1" and "1 " as 1, yet each must
    // come out false.
    const std::pair<const char*, bool> cases[] = {{"1", true},   {"0", false},  {"true", false},
                                                  {" 1", false}, {"1 ", false}, {"", false}};
    for (const auto& [value, firstLose] : cases) {
        Ship(Record("2001", {{"firstLose", value}}));
        std::remove(XMLManager::WritablePath("AIInfo").c_str()); // a fresh copy of this shipped file
        EXPECT_EQ(Load(2001).isAIFirstLose, firstLose) << "\"" << value << "\"";
    }
}

TEST_F(BossDataTest, AMissingOrBadValueStopsTheLoadWithAnError)
{
    // Three records lack an attribute; the others hold a word, an empty value or a bad id where a
    // number belongs. "5x" is there because std::stoi alone would stop at the x and accept 5.
    // `what` only labels a failure.
    const std::pair<std::string, std::string> cases[] = {
        {Record("2001", {{"hp", "-"}}), "hp"},
        {Record("2001", {{"NoFirstAddCoin", "-"}}), "NoFirstAddCoin"},
        {Record("2001", {{"firstLose", "-"}}), "firstLose"},
        {Record("2001", {{"dis_atk", "far"}}), "dis_atk"},
        {Record("2001", {{"mp", "5x"}}), "mp"},
        {Record("2001", {{"skill1CT", ""}}), "skill1CT"},
        {Record("x2001"), "id"},
    };
    for (const auto& [records, what] : cases) {
        // A new capture for each case, so that an error logged by one cannot satisfy the count of
        // the next.
        sftest::LogCapture log;
        Ship(records);
        // Otherwise the copy made for the case before would be read in place of the newly shipped
        // text.
        std::remove(XMLManager::WritablePath("AIInfo").c_str());
        const ACTAIData& d = Load(2001);
        // In the "mp" case the record has a good hp of 400, and still hp must be 0: one bad value
        // keeps the whole record out.
        EXPECT_EQ(d.hp, 0) << what;
        EXPECT_TRUE(d.skillAtk.empty()) << what << ": nothing half-read";
        EXPECT_GE(log.Count(engine::LogType::Error), 1) << what;
        EXPECT_TRUE(log.Contains("AIInfo")) << what;
    }
}

TEST_F(BossDataTest, HealingIsClampedAndLeavesTheTemper)
{
    ACTAIData& d = Load(2001);
    auto* boss = dynamic_cast<ACTAI*>(d.m_Actor.Get());
    Actor* hero = Spawn(5001, {2.0f, -1.2f});
    Frames(1);
    d.hp = 60;
    // The blow takes 0 points; it is struck so that the boss judges its temper at 60 hit points.
    // The 160 below also shows that it took nothing off.
    boss->TakeDamage(*hero, 0, {0.0f, 0.0f});
    ASSERT_EQ(boss->state(), ACTAI::AIState::Anxiety);
    d.AddHP(100);
    EXPECT_EQ(d.hp, 160);
    d.AddHP(10000);
    EXPECT_EQ(d.hp, d.startHP);
    EXPECT_EQ(boss->state(), ACTAI::AIState::Anxiety);
}

// The fight scene: beating each boss twice, with the game started again between.
class BossRewardTest : public BossTest
{
protected:
    // A blow of 5 against 1 hit point has to set isDeath within TakeDamage, since no frame runs
    // before the check. A failed ASSERT leaves only this helper, and the calling test goes on.
    void Win()
    {
        Boss()->SetPosition(Hero()->position() + glm::vec2(3.0f, 0.0f));
        Data(*Boss()).hp = 1;
        Boss()->TakeDamage(*Hero(), 5, {0.0f, 0.0f});
        ASSERT_TRUE(Boss()->isDeath);
    }
    std::string SavedFile(const std::string& name) const
    {
        XMLManager::FinishSaving(); // the win's saves are written off the frame
        return engine::files::ReadText(XMLManager::WritablePath(name)).value_or("");
    }
    // Searches the plain text, so the id and the key must both be present, the key after the id.
    // For firstLose="0" the value begins 9 + 2 = 11 characters past `k` and runs to the next
    // quote.
    static std::string Saved(const std::string& text, int id, const std::string& key)
    {
        const auto at = text.find("id=\"" + std::to_string(id) + "\"");
        const auto k = text.find(key + "=\"", at);
        const auto end = text.find('"', k + key.size() + 2);
        return text.substr(k + key.size() + 2, end - k - key.size() - 2);
    }
};

TEST_F(BossRewardTest, TheFirstWinPaysOnceAndTheBossStaysBeatenAfterARestart)
{
    const auto shipped = XMLManager::GetXmlNodeList("AIInfo", "/Infos/Info");
    ASSERT_TRUE(shipped);
    // The purse expected so far, carried from boss to boss. With prizes of 300 and 100 it would go
    // 100, 400, 500, and the next boss would start from 500.
    int coins = 100; // the shipped purse
    for (int stage = 0; stage < 6; ++stage) {
        const int id = 2001 + stage;
        // Prizes are taken by place, so the shipped records must be in order of id, from 2001 on.
        const int first = std::stoi((*shipped)[static_cast<std::size_t>(stage)].Attribute("firstAddCoin"));
        const int later = std::stoi((*shipped)[static_cast<std::size_t>(stage)].Attribute("NoFirstAddCoin"));
        for (int fight = 0; fight < 2; ++fight) {
            // Each fight a new scene: the game started again reads only the saved files.
            StartMatch(stage);
            ASSERT_EQ(Boss()->m_Id, id);
            EXPECT_EQ(BossData(*Boss()).isAIFirstLose, fight == 0) << id;
            EXPECT_EQ(GameManager::share()->myCoin, coins) << id;
            Win();
            coins += fight == 0 ? first : later;
            EXPECT_EQ(GameManager::share()->currentGetCoin, fight == 0 ? first : later) << id;
            // The closing quote is part of the search, so a purse of 400 is not found in 4000.
            EXPECT_NE(SavedFile("Data").find("coin=\"" + std::to_string(coins) + "\""), std::string::npos)
                << id;
            EXPECT_EQ(Saved(SavedFile("AIInfo"), id, "firstLose"), "0") << id;
            // Stage 5 is boss 2006, the last, with no next record to look up.
            if (stage < 5) {
                EXPECT_EQ(Saved(SavedFile("AIInfo"), id + 1, "firstLose"), "1")
                    << "the next boss is untouched";
            }
            // Blows on the body and the rest of the fight pay nothing more.
            Frames(240);
            EXPECT_EQ(GameManager::share()->myCoin, coins) << id;
        }
    }
}

} // namespace
