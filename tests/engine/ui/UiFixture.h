#pragma once
// An engine with input, the interface system and the null render back end
// (1280 x 720, so screen pixels and canvas units agree), and helpers to build
// interface elements and touch them.

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

#include <initializer_list>
#include <vector>

namespace sftest {

class UiTest : public EngineTest
{
protected:
    UiTest()
        : input(engine().AddSystem<engine::InputSystem>()), ui(engine().AddSystem<engine::UISystem>()),
          render(engine().AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()))
    {
    }

    engine::GameObject* MakeCanvas(const char* name = "Canvas", int sortOrder = 0)
    {
        engine::GameObject* go = engine::GameObject::New(name);
        go->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return go;
    }

    // An element pinned to the canvas's lower-left corner, so its centre is a canvas point.
    engine::GameObject* MakeElement(const char* name, engine::GameObject* parent, glm::vec2 centre,
                                    glm::vec2 size)
    {
        engine::GameObject* go = engine::GameObject::New(name, &parent->transform());
        auto* r = go->AddComponent<engine::RectTransform>();
        r->SetAnchors({0, 0}, {0, 0});
        r->sizeDelta = size;
        r->SetAnchoredPosition(centre);
        return go;
    }

    engine::Image* MakeImage(const char* name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size)
    {
        return MakeElement(name, parent, centre, size)->AddComponent<engine::Image>();
    }

    // A one-frame tap (down, then up on the next frame).
    void Tap(glm::vec2 at)
    {
        input.script().Touch(at, 1);
        Frames(2);
    }
    void Drag(std::initializer_list<glm::vec2> path, int frames)
    {
        const std::vector<glm::vec2> p(path);
        input.script().TouchPath(p, frames);
        Frames(frames + 1);
    }

    const engine::DrawList& Draw() { return render.BuildList(); }

    engine::InputSystem& input;
    engine::UISystem& ui;
    engine::RenderSystem& render;
};

} // namespace sftest
