// A player's way into a fight, end to end: from the main menu through stage
// selection and the loading screen into the fight scene, by mouse clicks alone.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Actor.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/menus/BGMManager.h"
#include "game/menus/UISelectManager.h"
#include "game/menus/UIStage.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;

class MenuToFightTest : public sftest::GameTest
{
protected:
    // A mouse click on the middle of the element, as on a desktop: down, then up on the next frame.
    void Tap(engine::GameObject& element)
    {
        const auto corners = element.GetComponent<engine::RectTransform>()->GetWorldCorners();
        const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
        engine::InputSystem::Current()->script().Touch(engine::Canvas::Main()->CanvasToScreenPoint(middle),
                                                       1);
        Frames(2);
    }
    void Tap(const char* path)
    {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        Tap(*go);
    }
};

TEST_F(MenuToFightTest, SinglePlayAStageAndFightReachTheFightThroughTheLoadingScreen)
{
    SceneManager::LoadScene(GameSetting::level_mianMenu);
    engine().ApplyPendingSceneChange();
    Frames(3);

    Tap("Canvas/btn_start");
    Frames(1);
    ASSERT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_select);
    EXPECT_EQ(GameSetting::gameMode, GameMode::SINGLEPLAYER);

    // The shipped data opens the first boss only; click it, then fight.
    UIStage& first = *UISelectManager::share->uiStages[0];
    ASSERT_TRUE(first.level.unLock);
    Tap(first.icon->gameObject());
    EXPECT_TRUE(first.isSelected());
    EXPECT_EQ(GameSetting::playId, 0);
    Tap("Canvas/btn_fight");
    ASSERT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_loading);

    int frames = 0;
    while (SceneManager::activeSceneIndex() == GameSetting::level_loading && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(SceneManager::activeSceneIndex(), GameSetting::level_play);
    EXPECT_GE(frames, 99) << "the bar runs up one percent a frame";

    // The fight against the chosen boss is on its way, with its music.
    Frames(1);
    ASSERT_NE(GameManager::share(), nullptr);
    ASSERT_TRUE(CharacterManager::share);
    ASSERT_NE(CharacterManager::share->GetAI(0), nullptr);
    EXPECT_EQ(CharacterManager::share->GetAI(0)->m_Id, 2001);
    ASSERT_TRUE(BGMManager::share);
    EXPECT_TRUE(BGMManager::share->audioSource->isPlaying());
}

} // namespace
