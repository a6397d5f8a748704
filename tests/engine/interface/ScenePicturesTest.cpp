// Pictures only some scenes show are kept from one scene to the next that
// shows them, let go once a scene that does not is built, and never painted
// twice while anything holds them.

#include "content/art/ScenePictures.h"
#include "content/art/FightArt.h"
#include "content/art/InterfaceArt.h"

#include "engine/core/SceneManager.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using content::art::ScenePicture;

namespace {

struct Counted
{
    ScenePicture picture;
    int painted = 0;
    std::shared_ptr<engine::Sprite> Get()
    {
        return picture.Get([this] {
            ++painted;
            return std::make_shared<engine::Sprite>();
        });
    }
};

void Build(const std::function<void()>& build)
{
    content::art::BeginSceneBuild();
    build();
    content::art::EndSceneBuild();
}

TEST(ScenePictureTest, KeptWhileScenesAskLetGoAfterOneThatDoesNotPaintedAgainOnlyWhenGone)
{
    Counted c;
    std::weak_ptr<engine::Sprite> first;
    Build([&] { first = c.Get(); });
    // The next scene asks too: the same picture, not painted again.
    Build([&] { EXPECT_EQ(c.Get(), first.lock()); });
    EXPECT_EQ(c.painted, 1);
    // A scene that does not ask lets it go.
    Build([] {});
    EXPECT_TRUE(first.expired());
    // Asked again, it is painted again.
    const auto second = c.Get();
    EXPECT_EQ(c.painted, 2);
    // Held elsewhere through a build that does not ask: handed out again, not repainted.
    Build([] {});
    EXPECT_EQ(c.Get(), second);
    EXPECT_EQ(c.painted, 2);
}

class ScenePicturesFlowTest : public sftest::GameTest
{
protected:
    void Switch(int scene)
    {
        engine::SceneManager::LoadScene(scene);
        engine().ApplyPendingSceneChange();
    }
};

TEST_F(ScenePicturesFlowTest, TheFightKeepsNoneOfTheMenusPictures)
{
    using namespace content::art;
    Switch(GameSetting::level_mianMenu);
    const std::weak_ptr<engine::Sprite> menu = MenuBackground();
    Switch(GameSetting::level_select);
    // The stage selection shows the same backdrop: kept, not painted again.
    EXPECT_EQ(MenuBackground(), menu.lock());
    const std::weak_ptr<engine::Sprite> glow = SelectionGlow();
    Switch(GameSetting::level_loading);
    EXPECT_TRUE(menu.expired());
    EXPECT_TRUE(glow.expired());
    const std::weak_ptr<engine::Sprite> loading = LoadingBackground();
    const std::weak_ptr<engine::Sprite> logo = TitleLogo();
    Switch(GameSetting::level_play);
    EXPECT_TRUE(loading.expired());
    EXPECT_TRUE(logo.expired());
}

TEST_F(ScenePicturesFlowTest, TheMenusKeepNoneOfTheFightsPictures)
{
    using namespace content::art;
    Switch(GameSetting::level_play);
    const std::vector<std::weak_ptr<engine::Sprite>> fight{WindowPanel(),       ResultTitle(true),
                                                           ResultTitle(false),  FightBanner(),
                                                           BarGroupFrame(true), BarGroupFrame(false)};
    // Asked again while the fight shows it: the same picture.
    EXPECT_EQ(WindowPanel(), fight[0].lock());
    Switch(GameSetting::level_loading);
    for (std::size_t i = 0; i < fight.size(); ++i)
        EXPECT_TRUE(fight[i].expired()) << "picture " << i;
}

} // namespace
