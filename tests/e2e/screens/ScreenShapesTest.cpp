// Every screen shape, drawn as a player sees it in a hidden window of that
// size: the main menu, stage selection, a fight and its result window. From
// 4:3 to 21:9 the picture has no bars; outside that range it sits between
// black bars. On every shape the screens' key panels lie inside the screen
// and clear of each other, a click at a button's place in the window presses
// that button, and the fight camera holds both fighters. Only the frames
// looked at are drawn. STREETFIGHT_SHAPE_SHOTS=DIR also saves the pictures in DIR.

#include "app/Backends.h"
#include "app/Options.h"
#include "content/Content.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Actor.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIGameResult.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Shape
{
    const char* name;
    glm::ivec2 window;
    bool fills; // no bars: the shape lies within 4:3 to 21:9
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// A rectangle in canvas units: lower-left and upper-right corners.
struct Box
{
    glm::vec2 min, max;
    bool Overlaps(const Box& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

class ScreenShapesTest : public sftest::EngineTest, public testing::WithParamInterface<Shape>
{
protected:
    ScreenShapesTest()
    {
        app::Options options;
        options.screenshotFile = "shape.png"; // a hidden window that needs no display
        options.windowSize = GetParam().window;
        std::string error;
        EXPECT_TRUE(app::AddSystems(engine(), options, m_backends, &error)) << error;
        content::RegisterAll();
        m_backends.render->SetPresenting(false);
    }

    void Open(int scene)
    {
        engine::SceneManager::LoadScene(scene);
        engine().ApplyPendingSceneChange();
        Frames(2);
    }

    static engine::GameObject& Object(const std::string& path)
    {
        engine::GameObject* go = engine::GameObject::Find(path);
        if (!go)
            throw std::runtime_error("no object " + path);
        return *go;
    }
    static Box BoxOf(const std::string& path)
    {
        const auto c = Object(path).GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {glm::min(c[0], c[2]), glm::max(c[0], c[2])};
    }
    static glm::vec2 CanvasSize() { return engine::Canvas::Main()->size(); }

    // Each panel lies inside the screen (a unit's rounding to spare), clear of the others.
    static void ExpectInsideAndApart(const std::vector<std::string>& panels)
    {
        const glm::vec2 screen = CanvasSize();
        std::vector<Box> boxes;
        for (const std::string& p : panels) {
            const Box b = BoxOf(p);
            EXPECT_GE(b.min.x, -0.5f) << p << " runs off the left of " << screen.x;
            EXPECT_GE(b.min.y, -0.5f) << p << " runs off the bottom";
            EXPECT_LE(b.max.x, screen.x + 0.5f) << p << " runs off the right of " << screen.x;
            EXPECT_LE(b.max.y, screen.y + 0.5f) << p << " runs off the top";
            boxes.push_back(b);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << panels[i] << " overlaps " << panels[j];
    }

    // A left click at the element's middle, sent as SDL sends it: in window
    // coordinates, through the window's mapping to the game's view.
    void Click(const std::string& path)
    {
        const Box b = BoxOf(path);
        const glm::vec2 screen = engine::Canvas::Main()->CanvasToScreenPoint((b.min + b.max) * 0.5f);
        const SDL_Rect view = m_backends.window->viewRect();
        const int x = view.x + static_cast<int>(screen.x);
        const int y = view.y + view.h - static_cast<int>(screen.y);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            Frames(1);
        }
    }

    // Draws the next frame; its edges are bars exactly when the shape is out of range.
    void Shoot(const std::string& name)
    {
        m_backends.render->CaptureNextFrame();
        Frames(1);
        const auto& shot = m_backends.render->capture();
        ASSERT_TRUE(shot) << name;
        ASSERT_EQ(glm::ivec2(shot->width, shot->height), GetParam().window) << "the picture is the window";
        if (const char* dir = std::getenv("STREETFIGHT_SHAPE_SHOTS")) {
            std::string error;
            EXPECT_TRUE(shot->SavePng(std::string(dir) + "/" + name + "-" + GetParam().name + ".png", &error))
                << error;
        }
        const SDL_Rect v = m_backends.window->viewRect();
        EXPECT_EQ(v.w == shot->width && v.h == shot->height, GetParam().fills) << name;
        // The share of a line's pixels that are the bars' black.
        const auto black = [&](glm::ivec2 from, glm::ivec2 step, int n) {
            int count = 0;
            for (int i = 0; i < n; ++i) {
                const glm::u8vec4 p = shot->Pixel(from.x + step.x * i, from.y + step.y * i);
                count += p.r == 0 && p.g == 0 && p.b == 0 ? 1 : 0;
            }
            return static_cast<float>(count) / static_cast<float>(n);
        };
        const int w = shot->width, h = shot->height;
        // The window's edges are bars outside the range and the game's picture within it;
        // the view's own edges are always the picture.
        for (const auto& [from, step, n, inView] :
             {std::tuple{glm::ivec2{0, 0}, glm::ivec2{0, 1}, h, v.x == 0},
              std::tuple{glm::ivec2{w - 1, 0}, glm::ivec2{0, 1}, h, v.x == 0},
              std::tuple{glm::ivec2{0, 0}, glm::ivec2{1, 0}, w, v.y == 0},
              std::tuple{glm::ivec2{0, h - 1}, glm::ivec2{1, 0}, w, v.y == 0},
              std::tuple{glm::ivec2{v.x, v.y}, glm::ivec2{0, 1}, v.h, true},
              std::tuple{glm::ivec2{v.x + v.w - 1, v.y}, glm::ivec2{0, 1}, v.h, true},
              std::tuple{glm::ivec2{v.x, v.y}, glm::ivec2{1, 0}, v.w, true},
              std::tuple{glm::ivec2{v.x, v.y + v.h - 1}, glm::ivec2{1, 0}, v.w, true}}) {
            if (inView)
                EXPECT_LT(black(from, step, n), 0.5f) << name << ": a bar at " << from.x << ", " << from.y;
            else
                EXPECT_EQ(black(from, step, n), 1.0f) << name << ": no bar at " << from.x << ", " << from.y;
        }
    }

    app::Backends m_backends;
    sftest::LogCapture quiet;
};

TEST_P(ScreenShapesTest, EveryScreenFitsTheShapeAndAnswersClicksWhereItsButtonsShow)
{
    const float canvasWidth = 720.0f * static_cast<float>(m_backends.window->viewRect().w) /
                              static_cast<float>(m_backends.window->viewRect().h);
    Open(GameSetting::level_mianMenu);
    EXPECT_NEAR(CanvasSize().y, 720.0f, 1e-3f) << "the interface keeps its height";
    EXPECT_NEAR(CanvasSize().x, canvasWidth, 1e-2f) << "and takes the screen's width";
    ExpectInsideAndApart({"Canvas/title", "Canvas/btn_start", "Canvas/btn_pvp", "Canvas/btn_more",
                          "Canvas/btn_exit", "Canvas/btn_music", "Canvas/UIPromotionWar"});
    Shoot("menu");
    Click("Canvas/btn_start");
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), GameSetting::level_select);

    Frames(1);
    std::vector<std::string> select{"Canvas/btn_menu", "Canvas/title", "Canvas/UIShopManager/Coin",
                                    "Canvas/btn_fight"};
    for (int i = 0; i < 6; ++i)
        select.push_back("Canvas/stages/stage" + std::to_string(i));
    ExpectInsideAndApart(select);
    Shoot("select");

    GameSetting::playId = 0;
    Open(GameSetting::level_play);
    GameManager* match = GameManager::share();
    ASSERT_TRUE(match);
    for (int i = 0; i < 300 && !match->IsGame; ++i)
        Frames(1);
    ASSERT_TRUE(match->IsGame);
    Frames(30); // the controls slide in
    ExpectInsideAndApart({"Canvas/UIBarManager/HeroBarManager", "Canvas/UITimeManager",
                          "Canvas/UIBarManager/AIBarManager", "Canvas/UIPauseManager/btnPause"});
    // The round buttons sit close, each in the screen's corner.
    for (const char* b : {"attack", "jump", "skill1", "skill2", "skill3"})
        ExpectInsideAndApart(
            {std::string("Canvas/UIInputController/") + b, "Canvas/UIBarManager/AIBarManager"});
    // The joystick's base at rest, inside the screen and clear of the buttons.
    const auto* stick = engine::FindObjectOfType<engine::Joystick>();
    ASSERT_TRUE(stick);
    const glm::vec2 c = stick->restCenter();
    EXPECT_GE(c.x - stick->radius, 0.0f);
    EXPECT_GE(c.y - stick->radius, 0.0f);
    EXPECT_LT(c.x + stick->radius, BoxOf("Canvas/UIInputController/jump").min.x);
    // Both fighters are in the camera's view.
    const engine::Bounds view = engine::Camera::main()->viewBounds();
    for (const engine::Ref<Actor>& a : CharacterManager::share->GetActorList()) {
        const engine::Bounds b = a.Get()->m_SpriteRenderer.Get()->bounds();
        EXPECT_TRUE(view.Contains(b.min) && view.Contains(b.max)) << a.Get()->gameObject().name();
    }
    Shoot("fight");

    UIGameResult::share->Execute(GameResult::Win, 0.0f);
    Frames(90);
    ASSERT_TRUE(UIGameResult::share->shown());
    ExpectInsideAndApart({"Canvas/UIGameResult/window"});
    ExpectInsideAndApart({"Canvas/UIGameResult/window/btnBack", "Canvas/UIGameResult/window/btnRestart"});
    Shoot("result");
}

// The four shapes of the screenshots, the two ends of the range, and two out of it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenShapesTest,
    testing::Values(Shape{"2400x1080", {2400, 1080}, true}, Shape{"1920x1080", {1920, 1080}, true},
                    Shape{"1280x720", {1280, 720}, true}, Shape{"1600x1200", {1600, 1200}, true},
                    Shape{"2520x1080", {2520, 1080}, true}, Shape{"3000x1000", {3000, 1000}, false},
                    Shape{"1000x1000", {1000, 1000}, false}),
    [](const testing::TestParamInfo<Shape>& shape) { return std::string("Window") + shape.param.name; });

} // namespace
