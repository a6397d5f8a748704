// The main menu's other-games panel: its height follows the rows of icons.

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameSetting.h"
#include "game/menus/UIPromotionWar.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

class PromotionWarTest : public sftest::MenuTest
{
protected:
    PromotionWarTest() { Open(GameSetting::level_mianMenu); }
    UIPromotionWar& Panel() { return *UIPromotionWar::share; }
    float Height() { return Panel().mRectTransform->size().y; }
    // Long enough for the easing to settle.
    void Settle() { Frames(240); }
    void AddIcons(int n)
    {
        for (int i = 0; i < n; ++i)
            PressKey(engine::KeyCode::Q);
    }
};

TEST_F(PromotionWarTest, TheGridIsSetUpAndEmptyOnAPhone)
{
    const engine::GridLayoutGroup& grid = *Panel().otherGameIconGridGroup;
    EXPECT_EQ(grid.cellSize, glm::vec2(60, 60));
    EXPECT_EQ(grid.spacing, glm::vec2(10, 10));
    EXPECT_EQ(grid.constraint, engine::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid.constraintCount, 4);
    EXPECT_FALSE(Panel().IsShowOtherGameIcon());
    EXPECT_TRUE(Panel().emptyHint->activeSelf());
    Settle();
    EXPECT_NEAR(Height(), 200.0f, 0.01f);
}

TEST_F(PromotionWarTest, TheHeightFollowsTheRows)
{
    struct Step
    {
        int add;
        float height;
    };
    // One to four icons: one row; five to eight: two.
    for (const Step& s : {Step{1, 270}, Step{2, 270}, Step{1, 270}, Step{1, 340}, Step{3, 340}}) {
        AddIcons(s.add);
        Settle();
        EXPECT_NEAR(Height(), s.height, 0.01f) << Panel().allIconCount << " icons";
    }
    EXPECT_EQ(Panel().allIconCount, 8);
    EXPECT_TRUE(Panel().IsShowOtherGameIcon());
    EXPECT_FALSE(Panel().emptyHint->activeSelf());
    // The icons sit in the grid, four to a row.
    EXPECT_EQ(Panel().otherGameIconGridGroup->gridSize(), glm::ivec2(4, 2));

    PressKey(engine::KeyCode::P);
    EXPECT_EQ(Panel().allIconCount, 0);
    Frames(1);
    EXPECT_EQ(Panel().otherGameIconParent->transform().childCount(), 0);
    Settle();
    EXPECT_NEAR(Height(), 200.0f, 0.01f);
}

TEST_F(PromotionWarTest, TheFourthIconLeavesTheHeightAsItWas)
{
    AddIcons(3);
    Settle();
    const float three = Height();
    AddIcons(1);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_NEAR(Height(), three, 0.01f);
    }
}

TEST_F(PromotionWarTest, IconsAddedFasterThanTheEasingStillEndAtTheirRows)
{
    AddIcons(4); // four frames: the fourth comes while the panel is still growing
    Settle();
    EXPECT_NEAR(Height(), 270.0f, 0.01f);
}

TEST_F(PromotionWarTest, TheEasingTakesItsShareOfEachFrame)
{
    Settle();
    AddIcons(1);
    // The frame of the press has already eased once: 200 + 70 x (1 - (1 - dt x 4)^k).
    const float before = Height();
    Frames(1);
    EXPECT_NEAR(Height() - before, (270.0f - before) * (4.0f / 60.0f), 0.01f);
}

} // namespace
