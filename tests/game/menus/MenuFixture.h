/*
 * Runs the menu scenes without a window and lets a test act on them as a player and as the host
 * would. A test usually writes the save files first, then opens a scene, which reads them, then
 * taps or presses keys and looks at the objects, the files or the host's calls. Each action runs
 * the frames it needs, so its effect can be checked right after it. The recording bridge is shared
 * state: it is installed before the test body and removed after it.
 */
#pragma once
// The shipped menu scenes, headless, with a recording host and taps that go
// through the interface as a finger's would.

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Files.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/HostActivity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/XMLManager.h"
#include "game/menus/MainMenuManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sftest {

class MenuTest : public GameTest
{
protected:
    MenuTest()
    {
        // A static flag outlives the test that set it; left true, it would keep the next developer
        // menu from placing its console.
        MainMenuManager::isConsoleSpawned = false;
        auto r = std::make_unique<engine::RecordingHostBridge>();
        // Taken before the move below, after which r is empty.
        host = r.get();
        engine::HostActivity::SetBridge(std::move(r));
    }
    ~MenuTest() override
    {
        engine::HostActivity::SetBridge(nullptr);
        MainMenuManager::isConsoleSpawned = false;
    }

    // Switches to the scene and runs its first frame.
    void Open(int scene)
    {
        engine::SceneManager::LoadScene(scene);
        // LoadScene only asks for the change; applying it here means no further frame of the old
        // scene runs.
        engine().ApplyPendingSceneChange();
        Frames(1);
    }

    static engine::GameObject& Object(const std::string& path)
    {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        // EXPECT_NE records the failure but does not stop, so the throw keeps a null pointer from
        // being dereferenced.
        if (!go)
            throw std::runtime_error("no object " + path);
        return *go;
    }

    // A one-frame touch on the middle of the element: down, then up on the next frame.
    void Tap(engine::GameObject& element)
    {
        const auto corners = element.GetComponent<engine::RectTransform>()->GetWorldCorners();
        const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
        engine::InputSystem::Current()->script().Touch(engine::Canvas::Main()->CanvasToScreenPoint(middle),
                                                       1);
        // After one frame the finger would still be down and no click made.
        Frames(2);
    }
    void Tap(const std::string& path) { Tap(Object(path)); }

    void PressKey(engine::KeyCode key)
    {
        engine::InputSystem::Current()->script().PressKey(key, 1);
        Frames(1);
    }

    std::vector<std::string> HostCalls() const
    {
        std::vector<std::string> names;
        for (const auto& [name, argument] : host->calls) {
            // Checked for each call, because the returned list holds only the names.
            EXPECT_EQ(argument, 0) << name;
            names.push_back(name);
        }
        return names;
    }

    struct Stage
    {
        bool unLock;
        int costCoin;
        // Grade 4 stands for a stage never won; its card shows no grade.
        int score = 4;
    };
    // Writable copies as a player's device would hold them.
    void WriteStages(const std::vector<Stage>& stages)
    {
        // The position gives the id, name and difficulty: {true, 500} in second place becomes id
        // 1, "Boss 1", unLock 1, difficult 2, costCoin 500. Tests search for id, score, bossName
        // and unLock in this order.
        std::string xml = "<Infos>\n";
        for (std::size_t i = 0; i < stages.size(); ++i)
            xml += "  <Info id=\"" + std::to_string(i) + "\" score=\"" + std::to_string(stages[i].score) +
                   "\" bossName=\"Boss " + std::to_string(i) + "\" unLock=\"" +
                   (stages[i].unLock ? "1" : "0") + "\" difficult=\"" + std::to_string(i + 1) +
                   "\" costCoin=\"" + std::to_string(stages[i].costCoin) + "\" />\n";
        WriteFile("LevelLock", xml + "</Infos>\n");
    }
    void WriteCoins(int coins)
    {
        WriteFile("Data", "<Infos>\n  <Info coin=\"" + std::to_string(coins) + "\" />\n</Infos>\n");
    }
    static void WriteFile(const std::string& name, const std::string& xml)
    {
        // A failure here leaves only this function; the calling test goes on.
        ASSERT_TRUE(engine::files::WriteTextAtomic(XMLManager::WritablePath(name), xml));
    }
    static std::string ReadFile(const std::string& name)
    {
        // A missing file and an empty one both read as "".
        return engine::files::ReadText(XMLManager::WritablePath(name)).value_or("");
    }

    engine::RecordingHostBridge* host = nullptr;
};

} // namespace sftest
