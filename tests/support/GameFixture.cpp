#include "tests/support/GameFixture.h"

#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameSetting.h"

namespace sftest {

GameTest::GameTest()
{
    app::Options options;
    options.headless = true;
    std::string error;
    const bool added = app::AddSystems(engine(), options, m_backends, &error);
    EXPECT_TRUE(added) << error;
    content::RegisterAll();
}

GameTest::~GameTest() = default;

void GameTest::StartFight()
{
    engine::SceneManager::LoadScene(GameSetting::level_play);
    engine().ApplyPendingSceneChange();
}

} // namespace sftest
