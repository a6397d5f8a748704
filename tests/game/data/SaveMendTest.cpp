// Damaged saves: what can be kept is kept, the rest takes the shipped values,
// the damaged copy is kept aside once, and the player is told what was lost.

#include "content/Content.h"
#include "engine/core/Resources.h"
#include "engine/data/Files.h"
#include "game/data/IOUntility.h"
#include "game/data/SaveNotices.h"
#include "game/data/XMLManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace engine;

namespace {

// The player's own progress: coins, the second stage bought, two grades, the first boss beaten.
const std::string kData = R"(<Infos><Info coin="4321"/></Infos>)";
// Each argument is a whole attribute, not just its value, so a test can spoil the score or, with
// an empty string, leave it out. Only the first two records hold progress; the other four are
// locked and keep the score of 4 that a lost grade also falls back to.
std::string LevelLock(const std::string& first = R"(score="1")", const std::string& second = R"(score="2")")
{
    return R"(<?xml version="1.0"?>
<Infos>
  <Info id="0" )" +
           first +
           R"( bossName="Knuckles Brody" unLock="1" difficult="1" costCoin="0" />
  <Info id="1" )" +
           second +
           R"( bossName="Rusty Vance" unLock="1" difficult="2" costCoin="500" />
  <Info id="2" score="4" bossName="Madame Nyx" unLock="0" difficult="3" costCoin="900" />
  <Info id="3" score="4" bossName="Big Tonio" unLock="0" difficult="4" costCoin="1400" />
  <Info id="4" score="4" bossName="Kage" unLock="0" difficult="5" costCoin="2000" />
  <Info id="5" score="4" bossName="Don Aurelio" unLock="0" difficult="6" costCoin="2800" />
</Infos>)";
}
// Removes the first occurrence only. `part` must be in the text, since std::string::erase throws
// when given the npos of a failed find.
std::string Without(std::string text, const std::string& part)
{
    text.erase(text.find(part), part.size());
    return text;
}
// If `at` is not found the whole text comes back uncut, so a case built on a misspelt mark would
// test an undamaged file.
std::string CutBefore(const std::string& text, const std::string& at)
{
    return text.substr(0, text.find(at));
}

class SaveMendTest : public sftest::EngineTest
{
protected:
    // The shipped data has to be registered before the first read, as the mend takes its
    // replacement values from there.
    SaveMendTest() { content::RegisterShippedData(); }

    std::string Copy(const std::string& name) { return dataDir().File(name + ".xml"); }
    void Save(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(files::WriteTextAtomic(Copy(name), text));
    }
    // The values the game reads now, by record index.
    std::vector<std::map<std::string, std::string>> Read(const std::string& name)
    {
        // Reading is what sets off the mend, so a call to Read matters even where its result is
        // dropped. The attributes are copied into maps so that two reads can be compared later;
        // with no list the result is empty, which is why callers check the size before they index.
        std::vector<std::map<std::string, std::string>> out;
        if (auto list = XMLManager::GetXmlNodeListFromCache(name, "/Infos/Info"))
            for (const auto& n : *list) {
                out.emplace_back();
                for (const auto& [k, v] : n.Attributes())
                    out.back()[k] = v;
            }
        return out;
    }
};

TEST_F(SaveMendTest, KeepsWhatItCanAndTellsWhatWasLost)
{
    struct Case
    {
        const char* what;
        const char* file;
        std::string text;
        // The count after the mend, which is that of the shipped file however many records the
        // damaged one held: 1 for "Data", 6 for the other two.
        std::size_t records;
        // record index, value name, what it reads after the mend
        std::vector<std::tuple<std::size_t, std::string, std::string>> expect;
        // The whole message, compared word for word, including singular and plural.
        std::string notice;
    };
    const std::string nothing = "Your save was damaged and has been mended; nothing was lost.";
    // Losses are counted per record against the full set. Cut inside the third record, "LevelLock"
    // keeps two of six, so 4 grades and 4 unlocks are lost; the stray id 9 is dropped without
    // being counted. In "a first win forgotten" one record lacks its flag and five are absent,
    // which makes 6.
    const std::string lost = "Your save was damaged and has been mended. Lost: ";
    const std::string levels = LevelLock();
    // Only the Infos tags are taken out, so the XML declaration ends up inside the new root, and
    // the records must be found even so.
    const std::string otherRoot = "<Stages>" + Without(Without(levels, "<Infos>"), "</Infos>") + "</Stages>";
    std::string weakBoss = Resources::LoadText("XML/AIInfo")->text;
    // The 8 characters of hp="520" give way to a shorter text, which changes the first boss only.
    // The text must occur in the shipped file, or replace would throw.
    weakBoss.replace(weakBoss.find("hp=\"520\""), 8, "hp=\"0\"");
    // The rows follow a few rules. A coin count must be digits alone, so even "+5" falls back to
    // 100. A wrong root name costs nothing, and of two roots the first counts. A bad grade is
    // replaced by itself while the rest of its record stays. A boss's hit points are not the
    // player's progress, so mending them is reported as nothing lost.
    const std::vector<Case> cases = {
        {"coins that are not a number",
         "Data",
         R"(<Infos><Info coin="12x"/></Infos>)",
         1,
         {{0, "coin", "100"}},
         lost + "your coins."},
        {"negative coins",
         "Data",
         R"(<Infos><Info coin="-5"/></Infos>)",
         1,
         {{0, "coin", "100"}},
         lost + "your coins."},
        {"coins with a sign",
         "Data",
         R"(<Infos><Info coin="+5"/></Infos>)",
         1,
         {{0, "coin", "100"}},
         lost + "your coins."},
        {"no coins", "Data", R"(<Infos><Info/></Infos>)", 1, {{0, "coin", "100"}}, lost + "your coins."},
        {"no record", "Data", "<Infos/>", 1, {{0, "coin", "100"}}, lost + "your coins."},
        {"another root", "Data", R"(<Purse><Info coin="4321"/></Purse>)", 1, {{0, "coin", "4321"}}, nothing},
        {"a second root",
         "Data",
         kData + R"(<Infos><Info coin="999999"/></Infos>)",
         1,
         {{0, "coin", "4321"}},
         nothing},
        {"a grade that is not a number",
         "LevelLock",
         LevelLock(R"(score="abc")"),
         6,
         {{0, "score", "4"}, {0, "unLock", "1"}, {1, "score", "2"}, {1, "unLock", "1"}},
         lost + "1 best grade."},
        {"a grade out of range",
         "LevelLock",
         LevelLock(R"(score="-1")"),
         6,
         {{0, "score", "4"}, {1, "score", "2"}},
         lost + "1 best grade."},
        {"a grade missing",
         "LevelLock",
         LevelLock("", R"(score="2")"),
         6,
         {{0, "score", "4"}, {0, "bossName", "Knuckles Brody"}, {1, "score", "2"}},
         lost + "1 best grade."},
        {"no records",
         "LevelLock",
         "<Infos></Infos>",
         6,
         {{0, "unLock", "1"}, {1, "unLock", "0"}, {5, "costCoin", "2800"}},
         lost + "6 best grades and 6 stage unlocks."},
        {"another root", "LevelLock", otherRoot, 6, {{0, "score", "1"}, {1, "unLock", "1"}}, nothing},
        {"a second root after the first",
         "LevelLock",
         levels + Without(LevelLock(R"(score="0")", R"(score="0")"), R"(<?xml version="1.0"?>)"),
         6,
         {{0, "score", "1"}, {1, "score", "2"}, {5, "id", "5"}},
         nothing},
        {"records out of order and a stray one",
         "LevelLock",
         R"(<Infos><Info id="1" score="2" bossName="R" unLock="1" difficult="2" costCoin="500"/>)"
         R"(<Info id="9" score="0"/>)"
         R"(<Info id="0" score="1" bossName="K" unLock="1" difficult="1" costCoin="0"/></Infos>)",
         6,
         {{0, "id", "0"}, {0, "score", "1"}, {1, "id", "1"}, {1, "unLock", "1"}, {2, "id", "2"}},
         lost + "4 best grades and 4 stage unlocks."},
        {"cut short inside a record",
         "LevelLock",
         CutBefore(levels, "Madame Nyx"),
         6,
         {{0, "score", "1"}, {1, "score", "2"}, {1, "unLock", "1"}, {2, "unLock", "0"}},
         lost + "4 best grades and 4 stage unlocks."},
        {"cut short after a record",
         "LevelLock",
         CutBefore(levels, "<Info id=\"2\""),
         6,
         {{1, "score", "2"}, {1, "unLock", "1"}},
         lost + "4 best grades and 4 stage unlocks."},
        {"garbage",
         "LevelLock",
         "\x01\x02 not a save at all <<",
         6,
         {{0, "score", "4"}, {1, "unLock", "0"}},
         lost + "6 best grades and 6 stage unlocks."},
        {"a first win forgotten",
         "AIInfo",
         R"(<Infos><Info id="2001" atk="40" hp="520" mp="60" skill1Atk="80" skill1CostMP="30" skill1CT="9")"
         R"( dis_atk="1.4" dis_y_atk="0.42" firstAddCoin="300" NoFirstAddCoin="100"/></Infos>)",
         6,
         {{0, "firstLose", "1"}, {0, "hp", "520"}},
         lost + "6 first wins."},
        {"a boss with no hit points", "AIInfo", weakBoss, 6, {{0, "hp", "520"}, {1, "hp", "700"}}, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        const std::string& text = c.text;
        Save(c.file, text);
        // Clears what an earlier case left behind, so that the notice taken below belongs to this
        // one.
        SaveNotices::Reset();
        const auto records = Read(c.file);
        ASSERT_EQ(records.size(), c.records);
        for (const auto& [i, key, value] : c.expect)
            EXPECT_EQ(records.at(i).count(key) ? records.at(i).at(key) : "<none>", value)
                << key << " of " << i;
        // The damaged copy is kept as it was; the mended one reads the same again, with no new mend.
        EXPECT_EQ(files::ReadText(Copy(c.file) + ".bad").value_or("<none>"), text);
        EXPECT_EQ(SaveNotices::Take(), std::vector<std::string>{c.notice});
        // The kept copy is removed before the second read, so that finding one afterwards can only
        // mean a second mend.
        files::DeleteFile(Copy(c.file) + ".bad");
        EXPECT_EQ(Read(c.file), records);
        EXPECT_FALSE(files::FileExists(Copy(c.file) + ".bad")) << "the mended copy is in shape";
        files::DeleteFile(Copy(c.file));
    }
}

TEST_F(SaveMendTest, APursePastTheTopIsAFullPurseNotDamage)
{
    // The top is 999999, and the first value is just one past it. The last does not fit in 32
    // bits, so it must be recognised as too large and not rejected as unreadable. The cut value is
    // also written back to the file, with no copy kept aside and no notice.
    for (const char* coins : {"1000000", "2147483600", "99999999999"}) {
        Save("Data", std::string(R"(<Infos><Info coin=")") + coins + R"("/></Infos>)");
        EXPECT_EQ(Read("Data").at(0).at("coin"), "999999") << coins;
        EXPECT_NE(files::ReadText(Copy("Data"))->find("coin=\"999999\""), std::string::npos);
        EXPECT_FALSE(files::FileExists(Copy("Data") + ".bad"));
        EXPECT_FALSE(SaveNotices::HasPending());
    }
}

TEST_F(SaveMendTest, ACopyInShapeIsNeitherRewrittenNorTold)
{
    Save("LevelLock", LevelLock());
    // The text is kept from before the first read, as that is when a mend would change the file.
    const auto before = files::ReadText(Copy("LevelLock"));
    ASSERT_EQ(Read("LevelLock").size(), 6u);
    EXPECT_EQ(files::ReadText(Copy("LevelLock")), before);
    EXPECT_FALSE(files::FileExists(Copy("LevelLock") + ".bad"));
    EXPECT_FALSE(SaveNotices::HasPending());
}

TEST_F(SaveMendTest, OneDamagedCopyIsKeptPerFileAndEachFileIsToldOnce)
{
    Save("Data", "first damage");
    Read("Data");
    Save("Data", "second damage");
    Read("Data");
    // The newer damage replaces the older copy, so at most one is kept for each file.
    EXPECT_EQ(files::ReadText(Copy("Data") + ".bad"), "second damage");
    std::size_t files = 0;
    // Counts by the start of the name, so a numbered or dated copy such as Data.xml.bad2 would
    // raise the total above 2.
    for (const auto& e : std::filesystem::directory_iterator(dataDir().path()))
        files += e.path().filename().string().starts_with("Data.xml") ? 1 : 0;
    EXPECT_EQ(files, 2u) << "Data.xml and Data.xml.bad, no pile";
    // Two mends of the same file, but a single message.
    EXPECT_EQ(SaveNotices::Take().size(), 1u);
}

TEST_F(SaveMendTest, AHugeDeepFileIsReadInBoundedTimeAndKeptAside)
{
    // A 1.4 MB file nested 200,000 deep once took a minute to save again and
    // grew the process past its memory; now it is too long to be a save.
    std::string deep = "<Infos><Info coin=\"4321\">";
    // 200,000 opening tags of three characters add 600,000 characters, and none of them is closed.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    Save("Data", deep);
    const auto records = Read("Data");
    ASSERT_EQ(records.size(), 1u);
    // The intact 4321 at the very start is not rescued: a text that is too long is given up whole,
    // and the shipped 100 takes its place.
    EXPECT_EQ(records[0].at("coin"), "100");
    EXPECT_EQ(files::FileSize(Copy("Data") + ".bad"), deep.size());
    // The new copy holds only the plain record; nothing of the nest may be carried over into it.
    EXPECT_LT(*files::FileSize(Copy("Data")), 200u);

    // Deep but short: the record that holds the depth goes, the others stay.
    std::string levels = LevelLock();
    // Wrapped from the inside out, so all 40 levels are properly closed and depth is the only
    // thing wrong with the file.
    std::string nest;
    for (int i = 0; i < 40; ++i)
        nest = "<a>" + nest + "</a>";
    // This ending occurs only in the second record. Its self-closing tag is opened to take in the
    // nest, then closed after it.
    const std::string plain = R"(costCoin="500" />)";
    levels.replace(levels.find(plain), plain.size(), R"(costCoin="500">)" + nest + "</Info>");
    Save("LevelLock", levels);
    const auto stages = Read("LevelLock");
    ASSERT_EQ(stages.size(), 6u);
    EXPECT_EQ(stages[0].at("score"), "1");
    // The score goes from the saved 2 back to the shipped 4, while the records on either side keep
    // their own values.
    EXPECT_EQ(stages[1].at("score"), "4") << "the record too deep is lost";
    EXPECT_EQ(stages[2].at("costCoin"), "900");
}

TEST_F(SaveMendTest, AMendedCopyTakesWrites)
{
    // Once a win's coins went to zero records, "saved", and were gone.
    for (const char* text : {"<Infos/>", "<Infos><Info/></Infos>", R"(<Purse><Info coin="4321"/></Purse>)"}) {
        // The first two texts leave the purse at the shipped 100 and the third saves its 4321; all
        // three must then take the write.
        SCOPED_TRACE(text);
        Save("Data", text);
        Read("Data");
        // The path finds a target only if the mend has left a real Info record under an Infos
        // root, which none of the three texts has along with a coin value.
        ASSERT_TRUE(XMLManager::SetXml("Data", "/Infos/Info", "coin", "150"));
        EXPECT_EQ(Read("Data").at(0).at("coin"), "150");
        // The file is checked as well as the value read, so a write that reached only memory would
        // fail here.
        EXPECT_NE(files::ReadText(Copy("Data"))->find(R"(<Info coin="150")"), std::string::npos);
    }
}

} // namespace
