// The XML facade and file helpers.

#include "engine/data/Xml.h"
#include "engine/data/Files.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(XmlTest, ParsesSelectsReadsAndWritesAttributes)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(R"(<Infos><Info id="1" a="x"/><Info id="2"/><Other/></Infos>)"));
    auto nodes = doc.SelectNodes("/Infos/Info");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].Attribute("a"), "x");
    EXPECT_EQ(nodes[1].Attribute("a"), "") << "a missing attribute reads as empty";
    nodes[1].SetAttribute("a", "y");
    EXPECT_EQ(doc.SelectNodes("/Infos/Info[@id='2']")[0].Attribute("a"), "y");
}

TEST(XmlTest, BadInputIsAnErrorNotACrash)
{
    XmlDocument doc;
    std::string error;
    EXPECT_FALSE(doc.Parse("<Infos><Info></Infos>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(doc.Parse("", &error));
    ASSERT_TRUE(doc.Parse("<Infos/>"));
    error.clear();
    EXPECT_TRUE(doc.SelectNodes("/Infos/[", &error).empty());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(doc.Load("/nonexistent/file.xml", &error));
}

TEST(XmlTest, SaveReplacesTheWholeFileAndLeavesNoTemporary)
{
    sftest::TempDir dir;
    const std::string path = dir.File("Data.xml");
    ASSERT_TRUE(files::WriteTextAtomic(path, "old"));
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(R"(<Infos><Info coin="5"/></Infos>)"));
    ASSERT_TRUE(doc.Save(path));
    XmlDocument back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.SelectNodes("/Infos/Info")[0].Attribute("coin"), "5");
    EXPECT_FALSE(files::FileExists(path + ".tmp"));

    // A folder that cannot be written: the save fails and says so.
    std::string error;
    EXPECT_FALSE(doc.Save(dir.File("missing/Data.xml"), &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
