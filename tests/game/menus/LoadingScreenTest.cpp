// The loading screen as shipped: its bar, caption, percentage and tip.

#include "content/art/InterfaceArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"
#include "game/flow/Loading.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Adds nothing to MenuTest; the one test drives a whole load, from the main menu through the
// loading screen to stage selection.
class LoadingScreenTest : public sftest::MenuTest
{
};

TEST_F(LoadingScreenTest, ShowsTheBarCaptionPercentageAndATip)
{
    // Which tip appears is not known beforehand, so every tip in the table is gathered and the
    // shown text need only be one of them.
    std::set<std::string> tips;
    const auto list = XMLManager::GetXmlNodeList("Tips", "/Infos/Info");
    ASSERT_TRUE(list);
    for (const auto& n : *list)
        tips.insert(n.Attribute("tip"));

    Open(GameSetting::level_mianMenu);
    GameSetting::LoadSceneByLoading(GameSetting::level_select);
    Frames(2);
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), GameSetting::level_loading);
    Loading& loading = *engine::FindObjectOfType<Loading>();
    ASSERT_TRUE(loading.processBar && loading.loadingText && loading.progressText && loading.text_tip);

    // The bar: its fill over its frame, filling from the left.
    engine::Image& bar = *loading.processBar;
    EXPECT_EQ(bar.sprite, content::art::LoadingBarFill());
    EXPECT_EQ(bar.fillMethod, engine::FillMethod::Horizontal);
    EXPECT_EQ(bar.fillOrigin, 0);
    const auto frame = Object("Canvas/frame").GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto fill = bar.rectTransform().GetWorldCorners();
    // Corners 0 and 2 lie diagonally, so half their sum is the centre of each rectangle.
    EXPECT_EQ((frame[0] + frame[2]) * 0.5f, (fill[0] + fill[2]) * 0.5f) << "centred in its frame";

    EXPECT_TRUE(tips.count(loading.text_tip->text())) << loading.text_tip->text();
    EXPECT_TRUE(loading.text_tip->wrap) << "long tips take two lines";

    // About 0.67 s at 60 frames a second: long enough to pass 30, yet the loading scene must still
    // be up, because loading and bar refer to its objects.
    Frames(40);
    // Text and fill come from one counter: at 45 they read "45/%" and 0.45.
    EXPECT_EQ(loading.progressText->text(), std::to_string(loading._nowprocess) + "/%");
    EXPECT_FLOAT_EQ(bar.fillAmount(), static_cast<float>(loading._nowprocess) / 100.0f);
    EXPECT_GT(loading._nowprocess, 30u);
    EXPECT_EQ(loading.loadingText->text().rfind("Loading", 0), 0u) << loading.loadingText->text();

    Frames(80);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), GameSetting::level_select);
}

} // namespace
