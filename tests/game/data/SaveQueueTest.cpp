// The saver: the saves a fight makes, written in order on a thread of their
// own, and finished before anything else reads the files.

#include "game/data/SaveQueue.h"

#include "content/Content.h"
#include "engine/data/Files.h"
#include "engine/platform/Application.h"
#include "game/data/SaveNotices.h"
#include "game/data/XMLManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kRecords = "/Infos/Info";
const std::vector<std::string> kWritten = {"Data", "AIInfo", "LevelLock"};

// The value of `key` in the record `id` (the first record when id < 0), read
// through the store, which waits for the saver first.
std::string Saved(const std::string& file, int id, const std::string& key)
{
    const auto records = XMLManager::GetXmlNodeListFromCache(file, kRecords);
    if (!records)
        return "<unreadable>";
    for (const auto& r : *records)
        if (id < 0 || r.Attribute("id") == std::to_string(id))
            return r.Attribute(key);
    return "<no record>";
}

// What the writable copy holds on the disk now, read past the store.
std::string OnDisk(const std::string& file)
{
    return engine::files::ReadText(XMLManager::WritablePath(file)).value_or("");
}

void MakeCopies()
{
    content::RegisterShippedData();
    for (const std::string& file : kWritten)
        ASSERT_TRUE(XMLManager::GetXmlNodeListFromCache(file, kRecords));
}

class SaveQueueTest : public sftest::EngineTest
{
protected:
    SaveQueueTest() : queue(engine().AddSystem<SaveQueue>()) { MakeCopies(); }

    // Until the saver's thread has written everything queued, telling nothing.
    void UntilWritten()
    {
        while (queue.unwritten() > 0)
            std::this_thread::yield();
    }

    SaveQueue& queue;
};

TEST_F(SaveQueueTest, SavesAreWrittenInOrderAndTheLastValueWins)
{
    // More saves than the saver has slots, to three files, one key many times over.
    for (int coins = 1; coins <= 40; ++coins) {
        XMLManager::SetXmlLater("Data", kRecords, "coin", std::to_string(coins), "coins");
        if (coins <= 6)
            XMLManager::SetXmlLater("LevelLock", kRecords, coins - 1, "score", std::to_string(coins % 3),
                                    "grade");
        if (coins % 2 == 0)
            XMLManager::SetXmlLater("AIInfo", kRecords, 2003, "firstLose", coins == 40 ? "0" : "1", "win");
    }
    EXPECT_EQ(Saved("Data", -1, "coin"), "40");
    EXPECT_EQ(queue.unwritten(), 0) << "a read waits for the saves under way";
    for (int stage = 0; stage < 6; ++stage)
        EXPECT_EQ(Saved("LevelLock", stage, "score"), std::to_string((stage + 1) % 3)) << stage;
    EXPECT_EQ(Saved("AIInfo", 2003, "firstLose"), "0");
    EXPECT_EQ(Saved("AIInfo", 2004, "firstLose"), "1");
    EXPECT_FALSE(SaveNotices::HasPending());
}

TEST_F(SaveQueueTest, AFailedSaveIsToldToThePlayerOnTheNextFrame)
{
    sftest::LogCapture log;
    // A folder where the file was: the save fails, as on a full disk.
    const std::string path = XMLManager::WritablePath("Data");
    ASSERT_TRUE(engine::files::DeleteFile(path));
    ASSERT_TRUE(engine::files::CreateFolder(path));
    XMLManager::SetXmlLater("Data", kRecords, "coin", "5", "Your coins could not be saved.");
    // A record that is not there fails too, though the file is written.
    XMLManager::SetXmlLater("LevelLock", kRecords, 99, "score", "0", "Your grade could not be saved.");
    UntilWritten();
    EXPECT_FALSE(SaveNotices::HasPending()) << "told on the frame thread, not the saver's";
    EXPECT_TRUE(log.entries().empty());
    Frames(1);
    EXPECT_EQ(SaveNotices::Take(),
              (std::vector<std::string>{"Your coins could not be saved.", "Your grade could not be saved."}));
    EXPECT_TRUE(log.Contains("XML: cannot update Data"));
    EXPECT_TRUE(log.Contains("no record of LevelLock"));
}

TEST_F(SaveQueueTest, GoingToTheBackgroundFinishesTheSaves)
{
    XMLManager::SetXmlLater("Data", kRecords, "coin", "321", "coins");
    engine::Application::SetInBackground(true);
    Frames(1);
    EXPECT_NE(OnDisk("Data").find("coin=\"321\""), std::string::npos);
}

TEST(SaveQueueEndTest, TheEngineFinishesTheSavesAsItCloses)
{
    sftest::TempDir dir;
    {
        engine::Engine e;
        engine::Application::SetPersistentDataPath(dir.path());
        e.AddSystem<SaveQueue>();
        MakeCopies();
        XMLManager::SetXmlLater("AIInfo", kRecords, 2001, "firstLose", "0", "win");
    }
    const auto text = engine::files::ReadText(dir.File("AIInfo.xml"));
    ASSERT_TRUE(text);
    engine::XmlDocument saved;
    ASSERT_TRUE(saved.Parse(*text));
    const auto beaten = saved.SelectNodes("/Infos/Info[@id='2001']");
    ASSERT_EQ(beaten.size(), 1u);
    EXPECT_EQ(beaten[0].Attribute("firstLose"), "0");
}

// A bare engine has no saver: the value is written at once.
class NoSaverTest : public sftest::EngineTest
{
protected:
    NoSaverTest() { MakeCopies(); }
};

TEST_F(NoSaverTest, ValuesAreWrittenAtOnce)
{
    sftest::LogCapture log;
    XMLManager::SetXmlLater("Data", kRecords, "coin", "77", "coins");
    EXPECT_NE(OnDisk("Data").find("coin=\"77\""), std::string::npos);
    XMLManager::SetXmlLater("LevelLock", kRecords, 99, "score", "0", "Your grade could not be saved.");
    EXPECT_EQ(SaveNotices::Take(), std::vector<std::string>{"Your grade could not be saved."});
}

} // namespace
