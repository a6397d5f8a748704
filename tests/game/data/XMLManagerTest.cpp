// The data store: copies made on first read, writes by id, the mends for
// damaged copies.

#include "game/data/XMLManager.h"
#include "content/Content.h"
#include "engine/core/Resources.h"
#include "engine/data/Files.h"
#include "game/data/IOUntility.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Exercises the data store against the fixture's data directory, where a file such as "Data" has a
// shipped text registered as a resource and, once made, a writable copy named Data.xml. Reads
// through GetXmlNodeListFromCache make the copy when it is absent and use it afterwards, while
// GetXmlNodeList reads the shipped text and leaves the disk alone. SetXml changes an existing copy
// and does not make one, so a test that expects a write to succeed does a cached read first. The
// last test checks the shipped values themselves.
class XMLManagerTest : public sftest::EngineTest
{
protected:
    XMLManagerTest() { content::RegisterShippedData(); }

    // The index is the record's place in the file, not its id, and must be below the number of
    // records. The read goes through the cache, so calling this can itself make the copy. "<fail>"
    // tells an unreadable file apart from an attribute that is empty.
    std::string Attr(const std::string& file, int index, const std::string& key)
    {
        auto list = XMLManager::GetXmlNodeListFromCache(file, "/Infos/Info");
        return list ? (*list)[static_cast<std::size_t>(index)].Attribute(key) : "<fail>";
    }
    std::string Copy(const std::string& name) { return dataDir().File(name + ".xml"); }
};

TEST_F(XMLManagerTest, FirstReadMakesTheCopyAndLaterReadsUseIt)
{
    EXPECT_FALSE(IOUntility::isFileExists(Copy("Data")));
    auto list = XMLManager::GetXmlNodeListFromCache("Data", "/Infos/Info");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    // Kept as text before the write, so the last check compares with whatever the game ships
    // rather than with a fixed number.
    const std::string shipped = (*list)[0].Attribute("coin");
    EXPECT_TRUE(IOUntility::isFileExists(Copy("Data")));

    // The copy, not the resource, is read from now on.
    ASSERT_TRUE(XMLManager::SetXml("Data", "/Infos/Info", "coin", "777"));
    EXPECT_EQ(Attr("Data", 0, "coin"), "777");

    // Deleting the copy brings the shipped values back.
    IOUntility::DeleteFile(Copy("Data"));
    // This cached read finds no copy and makes a new one from the resource, which is why 777 is
    // gone.
    EXPECT_EQ(Attr("Data", 0, "coin"), shipped);
}

TEST_F(XMLManagerTest, ShippedOnlyReadsNeverMakeACopy)
{
    auto hero = XMLManager::GetXmlNodeList("HeroInfo", "/Infos/Info");
    ASSERT_TRUE(hero);
    // A filled attribute shows that the shipped text was really read, so the absent copy below
    // isn't just the result of a failed read.
    EXPECT_FALSE((*hero)[0].Attribute("hp").empty());
    EXPECT_FALSE(IOUntility::isFileExists(Copy("HeroInfo")));
    ASSERT_TRUE(XMLManager::GetXmlNodeList("Tips", "/Infos/Info"));
    EXPECT_FALSE(IOUntility::isFileExists(Copy("Tips")));
}

TEST_F(XMLManagerTest, WriteByIdComparesTheIdText)
{
    // The ids are chosen to tell text from number: compared as numbers, 3 would also match "03"
    // and change index 1. Compared as text, only indexes 0 and 3 match.
    Resources::RegisterText("XML/Test", R"(<Infos>
        <Info id="3" v="a"/><Info id="03" v="a"/><Info id="4" v="a"/><Info id="3" v="a"/>
    </Infos>)");
    // Makes the copy that the writes below need.
    ASSERT_TRUE(XMLManager::GetXmlNodeListFromCache("Test", "/Infos/Info"));
    ASSERT_TRUE(XMLManager::SetXml("Test", "/Infos/Info", 3, "v", "b"));
    EXPECT_EQ(Attr("Test", 0, "v"), "b");
    EXPECT_EQ(Attr("Test", 1, "v"), "a") << "\"03\" is not id 3";
    EXPECT_EQ(Attr("Test", 2, "v"), "a");
    EXPECT_EQ(Attr("Test", 3, "v"), "b") << "both records with the id change";

    // A new attribute is added where a record lacks it.
    ASSERT_TRUE(XMLManager::SetXml("Test", "/Infos/Info", "id", 4, "w", "new"));
    // This overload names the attribute to match as well as its value: id 4 picks index 2, the one
    // record with that id, which had no w before.
    EXPECT_EQ(Attr("Test", 2, "w"), "new");
}

TEST_F(XMLManagerTest, WriteMatchingNothingStillRewritesAndWriteToAllChangesEveryRecord)
{
    Resources::RegisterText("XML/Test", R"(<Infos><Info id="1" coin="1"/><Info id="2" coin="2"/></Infos>)");
    ASSERT_TRUE(XMLManager::GetXmlNodeListFromCache("Test", "/Infos/Info"));
    // Hand-format the copy; a rewrite reformats it but changes no value.
    ASSERT_TRUE(files::WriteTextAtomic(
        Copy("Test"), "<Infos><Info id=\"1\" coin=\"1\"/>\n\n\n<Info id=\"2\" coin=\"2\"/></Infos>"));
    // The raw text is compared because parsed values would be the same before and after a mere
    // change of layout.
    const auto before = *files::ReadText(Copy("Test"));
    // False here means that no record matched, not that the file was left alone: the text still
    // changes, as the next checks show.
    EXPECT_FALSE(XMLManager::SetXml("Test", "/Infos/Info", 99, "coin", "5")) << "no record took the value";
    const auto after = *files::ReadText(Copy("Test"));
    EXPECT_NE(before, after);
    EXPECT_EQ(Attr("Test", 0, "coin"), "1");
    EXPECT_EQ(Attr("Test", 1, "coin"), "2");

    // With no id given, each record takes the value, so both the 1 and the 2 become 9.
    ASSERT_TRUE(XMLManager::SetXml("Test", "/Infos/Info", "coin", "9"));
    EXPECT_EQ(Attr("Test", 0, "coin"), "9");
    EXPECT_EQ(Attr("Test", 1, "coin"), "9");
}

TEST_F(XMLManagerTest, WriteWithoutACopyFailsAndCreatesNothing)
{
    sftest::LogCapture log;
    // Nothing has read Data in this test yet, so there is no copy to change, and the write must
    // not make one from the resource.
    EXPECT_FALSE(XMLManager::SetXml("Data", "/Infos/Info", "coin", "5"));
    EXPECT_FALSE(IOUntility::isFileExists(Copy("Data")));
    EXPECT_GE(log.Count(LogType::Error), 1);
}

TEST_F(XMLManagerTest, DamagedCopyIsKeptAsideAndMadeAgain)
{
    sftest::LogCapture log;
    ASSERT_TRUE(XMLManager::GetXmlNodeListFromCache("LevelLock", "/Infos/Info"));
    // The copy has to exist before it is spoilt, so that the next read meets a damaged file rather
    // than an absent one.
    ASSERT_TRUE(files::WriteTextAtomic(Copy("LevelLock"), "<Infos><Info id=\"0\" unLock=\"1\"")); // cut short
    auto list = XMLManager::GetXmlNodeListFromCache("LevelLock", "/Infos/Info");
    ASSERT_TRUE(list);
    // Six records can only come from the shipped text, as the damaged copy held the start of one.
    EXPECT_EQ(list->size(), 6u);
    EXPECT_TRUE(IOUntility::isFileExists(Copy("LevelLock") + ".bad"));
    // The damaged text is kept unchanged, so a player's values can still be looked up in it.
    EXPECT_EQ(*files::ReadText(Copy("LevelLock") + ".bad"), "<Infos><Info id=\"0\" unLock=\"1\"");
    EXPECT_TRUE(log.Contains("damaged"));
    // The new copy parses and is used from now on.
    EXPECT_TRUE(XMLManager::SetXml("LevelLock", "/Infos/Info", 1, "unLock", "1"));
    EXPECT_EQ(Attr("LevelLock", 1, "unLock"), "1");
}

TEST_F(XMLManagerTest, MissingShippedFileFailsWithoutWriting)
{
    sftest::LogCapture log;
    // No resource has this name, so both kinds of read fail, and together they must log at least
    // two errors.
    EXPECT_FALSE(XMLManager::GetXmlNodeListFromCache("Nope", "/Infos/Info"));
    EXPECT_FALSE(XMLManager::GetXmlNodeList("Nope", "/Infos/Info"));
    EXPECT_FALSE(IOUntility::isFileExists(Copy("Nope")));
    EXPECT_GE(log.Count(LogType::Error), 2);
}

TEST_F(XMLManagerTest, ShippedFilesHoldWhatTheGameExpects)
{
    auto ai = XMLManager::GetXmlNodeList("AIInfo", "/Infos/Info");
    ASSERT_TRUE(ai);
    ASSERT_EQ(ai->size(), 6u);
    // Starting from 0 makes the first boss need positive hit points, and each later one strictly
    // more than the boss before it.
    int prevHp = 0;
    for (std::size_t i = 0; i < ai->size(); ++i) {
        const auto& n = (*ai)[i];
        // The ids must follow file order without gaps: index 0 is 2001 and index 5 is 2006.
        EXPECT_EQ(n.Attribute("id"), std::to_string(2001 + static_cast<int>(i)));
        EXPECT_EQ(n.Attribute("firstLose"), "1");
        // std::stoi throws on empty or non-numeric text, so a missing prize fails the test too.
        // The first win must pay more than a later one.
        EXPECT_GT(std::stoi(n.Attribute("firstAddCoin")), std::stoi(n.Attribute("NoFirstAddCoin")));
        const int hp = std::stoi(n.Attribute("hp"));
        EXPECT_GT(hp, prevHp) << "bosses get harder";
        prevHp = hp;
        for (const char* a : {"atk", "mp", "skill1Atk", "skill1CostMP", "skill1CT", "dis_atk", "dis_y_atk"})
            EXPECT_FALSE(n.Attribute(a).empty()) << a;
    }
    auto stages = XMLManager::GetXmlNodeList("LevelLock", "/Infos/Info");
    ASSERT_TRUE(stages);
    ASSERT_EQ(stages->size(), 6u);
    // The first stage has to be open and free, or a new player would have nothing to play.
    EXPECT_EQ((*stages)[0].Attribute("unLock"), "1");
    EXPECT_EQ((*stages)[0].Attribute("costCoin"), "0");
    for (std::size_t i = 0; i < stages->size(); ++i) {
        EXPECT_EQ((*stages)[i].Attribute("id"), std::to_string(i));
        EXPECT_GT(std::stoi((*stages)[i].Attribute("score")), 3) << "ungraded is worse than every grade";
    }
    auto hero = XMLManager::GetXmlNodeList("HeroInfo", "/Infos/Info");
    ASSERT_TRUE(hero);
    for (const char* a : {"hp", "mp", "atk", "skill1Atk", "skill2Atk", "skill3Atk", "dis_atk", "dis_y_atk",
                          "skill1CostMP", "skill2CostMP", "skill3CostMP", "skill1CT", "skill2CT", "skill3CT"})
        EXPECT_FALSE((*hero)[0].Attribute(a).empty()) << a;
    auto tips = XMLManager::GetXmlNodeList("Tips", "/Infos/Info");
    ASSERT_TRUE(tips);
    EXPECT_GE(tips->size(), 10u);
}

} // namespace
