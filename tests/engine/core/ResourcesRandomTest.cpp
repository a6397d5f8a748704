// Resource folders and text, and the random source.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

using ResourcesTest = sftest::EngineTest;

// Two things are easy to get wrong here. "Effect/TipsOther" begins with the same letters but is
// not inside the folder, so the match must end at a path separator. The hero entry is registered
// before the enemy one, so the result must be sorted rather than follow registration.
TEST_F(ResourcesTest, FolderListsEverythingUnderItInPathOrder)
{
    for (const char* p :
         {"Effect/Tips/heroCostHP", "Effect/Tips/enemyAddHP", "Effect/TipsOther", "Effect/Spark"})
        Resources::RegisterTemplate(p, [] { return GameObject::New("x"); });
    auto tips = Resources::LoadAll<Template>("Effect/Tips");
    ASSERT_EQ(tips.size(), 2u);
    // The asset takes its name from the last part of its path, not from the object "x" its builder
    // makes.
    EXPECT_EQ(tips[0]->name(), "enemyAddHP");
    EXPECT_EQ(tips[1]->name(), "heroCostHP");
    EXPECT_EQ(Resources::LoadTemplate("Effect/Missing"), nullptr);
}

TEST_F(ResourcesTest, TextAndLazyEntries)
{
    Resources::RegisterText("XML/Tips", "<Infos/>");
    EXPECT_EQ(Resources::LoadText("XML/Tips")->text, "<Infos/>");

    int made = 0;
    // The factory runs on the first load and its result is kept, so made goes from 0 to 1 and
    // stays there through the second load.
    Resources::Registry().RegisterLazy<TextAsset>("Late", [&] {
        ++made;
        return std::make_shared<TextAsset>(TextAsset{"drawn"});
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Resources::LoadText("Late")->text, "drawn");
    EXPECT_EQ(Resources::LoadText("Late")->text, "drawn");
    EXPECT_EQ(made, 1);
}

TEST(RandomTest, IntegerRangesIncludeBothEndsAndIndexExcludesTheCount)
{
    Random::InitState(7);
    // A map keeps its keys sorted, so its first and last keys are the smallest and largest values
    // drawn, and its size is the number of different ones: 2 to 6 gives five.
    std::map<int, int> seen, index;
    for (int i = 0; i < 3000; ++i) {
        seen[Random::Range(2, 6)]++;
        index[Random::Index(3)]++;
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, 2);
    EXPECT_EQ(seen.rbegin()->first, 6);
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.rbegin()->first, 2);
    for (int i = 0; i < 1000; ++i) {
        // The float arguments choose the overload that returns fractions.
        const float f = Random::Range(-0.5f, 0.5f);
        EXPECT_GE(f, -0.5f);
        EXPECT_LE(f, 0.5f);
    }
}

TEST(RandomTest, SameSeedSameDraws)
{
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    // Seeding again rewinds the sequence. The draws must then be made in the same order, and the
    // float can be compared exactly.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
}

} // namespace
