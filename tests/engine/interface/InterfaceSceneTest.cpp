// The interface gallery (build index 13) builds headless and shows its
// groups one at a time, a second each, as its screenshots rely on.

#include "content/Content.h"
#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class InterfaceSceneTest : public sftest::EngineTest
{
protected:
    InterfaceSceneTest()
    {
        engine().AddSystem<engine::InputSystem>();
        engine().AddSystem<engine::UISystem>();
        engine().AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>());
        content::RegisterScenes();
        engine::SceneManager::LoadScene(content::kInterfaceSceneIndex);
        engine().ApplyPendingSceneChange();
    }
};

constexpr std::array<const char*, 8> kGroups{"FightHud", "Windows", "MainMenu", "StageSelect",
                                             "Loading",  "Lobby",   "Versus",   "Sheet"};

TEST_F(InterfaceSceneTest, ShowsEachGroupInTurnForASecond)
{
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), content::kInterfaceSceneIndex);
    int frame = 0;
    for (std::size_t shown = 0; shown < kGroups.size() * 2; ++shown) {
        // Frame 5 + 60 n shows group n (and again, a cycle later).
        Frames(5 + 60 * static_cast<int>(shown) - frame);
        frame = 5 + 60 * static_cast<int>(shown);
        for (std::size_t g = 0; g < kGroups.size(); ++g)
            EXPECT_EQ(engine::GameObject::Find(std::string("Canvas/") + kGroups[g]) != nullptr,
                      g == shown % kGroups.size())
                << "frame " << frame << ", group " << kGroups[g];
        // The fight's street stands behind the HUD, the windows and the rounds only.
        const bool street =
            shown % kGroups.size() == 0 || shown % kGroups.size() == 1 || shown % kGroups.size() == 6;
        EXPECT_EQ(engine::GameObject::Find("Street") != nullptr, street) << "frame " << frame;
    }
}

} // namespace
