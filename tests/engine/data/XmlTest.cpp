// The XML facade and file helpers.

#include "engine/data/Xml.h"
#include "engine/data/Files.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// A selected node stands for the element inside the document, not for a detached copy: the value
// set through nodes[1] is found again by a second query on doc. Other is a child of Infos too, but
// the path names Info, hence the count of 2.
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
    EXPECT_FALSE(doc.Parse("<Infos/><Infos><Info/></Infos>", &error));
    EXPECT_EQ(error, "more than one root element");
    ASSERT_TRUE(doc.Parse("<Infos/>"));
    // The message from the two-root parse is still in here, so without the clear the check after
    // the query would pass even if SelectNodes wrote nothing.
    error.clear();
    // The document itself is valid at this point, so the unfinished path expression is the one
    // thing that can fail; the result is then an empty list.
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
    // A second document reads the file back, so the coin value comes from disk and not from the
    // nodes doc still holds.
    XmlDocument back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.SelectNodes("/Infos/Info")[0].Attribute("coin"), "5");
    EXPECT_FALSE(files::FileExists(path + ".tmp"));

    // A folder that cannot be written: the save fails and says so.
    std::string error;
    EXPECT_FALSE(doc.Save(dir.File("missing/Data.xml"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(XmlTest, AFailedParseKeepsWhatItReadWhole)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> whole; // the root's children read whole, by name
    };
    const std::vector<Case> cases = {
        {R"(<r><a/><b x="1)", {"a"}},          {R"(<r><a/><b x="1"/>)", {"a", "b"}},
        {R"(<r><a/><b x="1"/><)", {"a", "b"}}, {R"(<r><a/><bb)", {"a"}},
        {R"(<r><a>text</a><b>te)", {"a"}},     {R"(<r><a></a><b></b)", {"a"}},
        {R"(<r><a x='>'/><b y=">)", {"a"}},    {R"(<r><a><c/></a><b/></r>junk<x)", {"a", "b"}},
    };
    // A failed Parse still leaves a readable tree, and IsWhole tells which elements were closed
    // before the damage. The '>' inside the quotes of x does not end the tag of a, so a counts as
    // whole there; in the junk case the damage comes after the root has closed, so both children
    // do.
    for (const Case& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.text)) << c.text;
        std::vector<std::string> whole;
        for (const XmlNode& n : doc.Root().Children())
            if (doc.IsWhole(n))
                whole.push_back(n.name());
        EXPECT_EQ(whole, c.whole) << c.text;
    }
}

TEST(XmlTest, TextTooLongOrTooDeepFailsLikeDamage)
{
    XmlDocument doc;
    std::string error;
    // The limits are the bytes first, then the depth. This text has 11 bytes against 8, while its
    // depth of 2 is within 4.
    EXPECT_FALSE(doc.Parse("<r><a/></r>", &error, {8, 4}));
    EXPECT_NE(error.find("longer than 8 bytes"), std::string::npos) << error;

    // Deeper than the limit: what holds the depth is not whole, the rest is.
    std::string deep = "<r><a/><b>";
    // The text grows to about 300,000 bytes, well under the limit of 1u << 20, so the depth limit
    // is what stops the parse.
    for (int i = 0; i < 100000; ++i)
        deep += "<c>";
    EXPECT_FALSE(doc.Parse(deep, &error, {1u << 20, 8}));
    const auto children = doc.Root().Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(doc.IsWhole(children[0]));
    EXPECT_FALSE(doc.IsWhole(children[1]));
    // The root counts as depth 1: r, a, b make 3 and pass, and c inside b makes 4 and fails.
    EXPECT_TRUE(doc.Parse("<r><a><b/></a></r>", &error, {1u << 20, 3}));
    EXPECT_FALSE(doc.Parse("<r><a><b><c/></b></a></r>", &error, {1u << 20, 3}));
    EXPECT_NE(error.find("nested more than 3 deep"), std::string::npos) << error;
}

TEST(FilesTest, WritesReplaceOnlyRegularFilesAndNeverFollowTheTemporaryName)
{
    sftest::TempDir dir;
    std::string error;
    EXPECT_FALSE(files::WriteTextAtomic("/dev/null", "x", &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    ASSERT_TRUE(files::CreateFolder(dir.File("folder")));
    EXPECT_FALSE(files::WriteTextAtomic(dir.File("folder"), "x"));
    EXPECT_TRUE(files::FolderExists(dir.File("folder")));

    // A link planted at the temporary name is replaced, not written through.
    ASSERT_TRUE(files::WriteTextAtomic(dir.File("victim"), "keep"));
    std::filesystem::create_symlink(dir.File("victim"), dir.File("out.json.tmp"));
    ASSERT_TRUE(files::WriteTextAtomic(dir.File("out.json"), "report"));
    EXPECT_EQ(files::ReadText(dir.File("victim")), "keep");
    EXPECT_EQ(files::ReadText(dir.File("out.json")), "report");

    // An empty answer means that the path can be written, whether the file is still to be created
    // or is a regular file to be replaced. Otherwise the answer is the reason, worded to stand
    // inside a longer message.
    EXPECT_EQ(files::WhyNotWritable(dir.File("new.json")), "");
    EXPECT_EQ(files::WhyNotWritable(dir.File("out.json")), "");
    EXPECT_EQ(files::WhyNotWritable("/dev/full"), "it is not a regular file");
    EXPECT_EQ(files::WhyNotWritable(dir.File("folder")), "it is a folder");
    EXPECT_EQ(files::WhyNotWritable(dir.File("missing/x.json")),
              "the folder " + dir.File("missing") + " does not exist");
}

} // namespace
