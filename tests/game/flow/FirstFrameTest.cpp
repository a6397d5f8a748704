// The first frame a scene draws after a scene change already shows what its
// first-frame set-up puts there: for every scene the game and its developer
// tools open, the pictures and texts of the first drawn frame are those of the
// second (stage selection's locks, badges and purse; the loading screen's tip;
// the fight's labels), save for what the scene animates from frame to frame.

#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// What a frame shows, as names: every picture by its sprite's name and every
// text by its words, sorted. Digits and the loading dots count as one sign, so
// a clock, a percentage or "Loading..." that moves on does not count.
std::vector<std::string> Shown(const engine::DrawList& list, const std::string& animated)
{
    std::vector<std::string> out;
    for (const engine::DrawItem& item : list.items()) {
        if (item.sprite && !animated.empty() && item.sprite->name.rfind(animated, 0) == 0)
            continue;
        if (item.color.a <= 0.0f)
            continue;
        if (item.kind == engine::DrawItem::Kind::Text && item.text) {
            std::string words;
            for (const engine::TextRun& run : item.text->runs)
                for (const char c : run.text)
                    if (std::isdigit(static_cast<unsigned char>(c)))
                        words += '#';
                    else if (c != '.')
                        words += c;
            out.push_back("text: " + words);
        } else if (item.sprite) {
            out.push_back("picture: " + item.sprite->name);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What one list has and the other has not.
std::string Difference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string s;
    for (const auto& x : onlyA)
        s += "\n  first only: " + x;
    for (const auto& x : onlyB)
        s += "\n  second only: " + x;
    return s;
}

class FirstFrameTest : public sftest::GameTest
{
protected:
    const engine::DrawList& LastDrawn()
    {
        auto& backend = engine().GetSystem<engine::RenderSystem>()->backend();
        return static_cast<engine::NullRenderBackend&>(backend).lastList();
    }
};

TEST_F(FirstFrameTest, EverySceneDrawsItsFirstFrameAfterItsSetUp)
{
    // The main menu first, so that every scene below is reached by a scene change in a frame.
    engine::SceneManager::LoadScene(GameSetting::level_mianMenu);
    engine().ApplyPendingSceneChange();
    Frames(2);
    // Each scene, and the pictures it switches from one frame to the next.
    const std::pair<int, const char*> scenes[] = {{GameSetting::level_select, ""},
                                                  {GameSetting::level_loading, ""},
                                                  {GameSetting::level_play, ""},
                                                  {GameSetting::level_lobby, ""},
                                                  {GameSetting::level_mianMenu, ""},
                                                  {10, "sign"}, // the blinking sign
                                                  {11, ""},
                                                  {12, ""},
                                                  {13, ""}};
    for (const auto& [scene, animated] : scenes) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        engine::SceneManager::LoadScene(scene);
        Frames(1); // the change happens at the end of this frame, before it is drawn
        ASSERT_EQ(engine().activeSceneIndex(), scene);
        const std::vector<std::string> first = Shown(LastDrawn(), animated);
        Frames(1);
        const std::vector<std::string> second = Shown(LastDrawn(), animated);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, second) << Difference(first, second);
    }
}

} // namespace
