#pragma once
// Builds the frame's draw list from every active drawable, sorts it and hands
// it to the back end, last in the frame. Add it to the engine context with a
// back end: engine.AddSystem<RenderSystem>(std::make_unique<NullRenderBackend>()).

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Drawable;

class RenderSystem : public EngineSystem
{
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    // The render system of the current engine context, or null.
    static RenderSystem* Current();

    void Render() override;
    void SceneUnloaded() override;

    // Builds and sorts the list without presenting it (tests, screenshots).
    const DrawList& BuildList();
    const DrawList& list() const { return m_list; }

    RenderBackend& backend() { return *m_backend; }
    void SetBackend(std::unique_ptr<RenderBackend> backend) { m_backend = std::move(backend); }
    glm::ivec2 screenSize() const { return m_backend->ScreenSize(); }

    std::uint64_t Register(Drawable& d);
    void Unregister(Drawable& d);
    // Enabled cameras (they register themselves), in the order they were made.
    void Register(Camera& c);
    void Unregister(Camera& c);
    // The camera Camera::main() answers.
    Camera* mainCamera() const;

private:
    std::unique_ptr<RenderBackend> m_backend;
    std::vector<Drawable*> m_drawables;
    std::vector<Camera*> m_cameras;
    std::uint64_t m_nextKey = 0;
    DrawList m_list;
};

// The game's view size in pixels.
class Screen
{
public:
    static int width();
    static int height();
};

} // namespace engine
