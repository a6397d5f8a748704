#pragma once
// An engine with the SDL back end in a small hidden window (SDL's dummy
// video driver and software renderer under CTest), and helpers to draw a
// frame and read its pixels.

#include "engine/backend/SdlEventSystem.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace sftest {

// Puts whatever items a test gives it into the list, under its own key.
class ItemsDrawable : public engine::Drawable
{
public:
    std::vector<engine::DrawItem> items;
    void Submit(engine::DrawList& list) override
    {
        int sub = 0;
        for (engine::DrawItem i : items) {
            i.stableKey = drawKey();
            i.subOrder = sub++;
            list.Add(i);
        }
    }
};

class SdlBackendTest : public EngineTest
{
protected:
    explicit SdlBackendTest(glm::ivec2 windowSize = {320, 180})
    {
        engine::SdlWindowSettings settings;
        settings.size = windowSize;
        settings.offscreen = true;
        settings.vsync = false;
        std::string error;
        window = engine::SdlWindow::Open(settings, &error);
        if (!window) {
            ADD_FAILURE() << error;
            return;
        }
        engine().AddSystem<engine::SdlEventSystem>(window);
        auto b = std::make_unique<engine::SdlRenderBackend>(window);
        backend = b.get();
        engine().AddSystem<engine::RenderSystem>(std::move(b));
    }

    // A camera at (x, y) showing `halfHeight` world units above and below its centre.
    engine::Camera* MakeCamera(glm::vec2 at, float halfHeight, glm::vec4 clear)
    {
        engine::GameObject* go = engine::GameObject::New("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({at, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = halfHeight;
        cam->backgroundColor = clear;
        return cam;
    }

    // Runs one frame and returns its picture.
    const engine::Screenshot& Draw()
    {
        backend->CaptureNextFrame();
        Frames(1);
        const auto& shot = backend->capture();
        EXPECT_TRUE(shot.has_value());
        static const engine::Screenshot kNone;
        return shot ? *shot : kNone;
    }

    // A canvas rectangle in canvas units (1280 x 720 over the view).
    static engine::DrawItem CanvasQuad(glm::vec2 lo, glm::vec2 hi, glm::vec4 color,
                                       const engine::Sprite* sprite = nullptr)
    {
        engine::DrawItem i;
        i.space = engine::DrawSpace::Canvas;
        i.corners = {glm::vec2{lo.x, lo.y}, glm::vec2{hi.x, lo.y}, glm::vec2{hi.x, hi.y},
                     glm::vec2{lo.x, hi.y}};
        i.color = color;
        i.sprite = sprite;
        return i;
    }

    // Pixels of a screen rectangle (x, y from the top-left, half-open) that pass a test.
    static int Count(const engine::Screenshot& s, glm::ivec4 rect,
                     const std::function<bool(glm::u8vec4)>& test)
    {
        int n = 0;
        for (int y = rect.y; y < rect.w; ++y)
            for (int x = rect.x; x < rect.z; ++x)
                n += test(s.Pixel(x, y)) ? 1 : 0;
        return n;
    }

    static bool Near(glm::u8vec4 p, glm::ivec3 c, int tolerance = 6)
    {
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
               std::abs(p.b - c.b) <= tolerance;
    }

    std::shared_ptr<engine::SdlWindow> window;
    engine::SdlRenderBackend* backend = nullptr;
};

} // namespace sftest
