/*
 * Gathers what is drawn each frame and passes it to the back end. Drawables and cameras add and
 * remove themselves as they are enabled and disabled, and the system holds them by plain pointer
 * without owning them. Render() has each drawable submit its items, sorts them, then presents the
 * list with the main camera's view.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

#include <algorithm>

namespace engine {
namespace {
// A fight draws a few hundred items at its busiest.
constexpr std::size_t kItemsReserved = 512;
} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : m_backend(std::move(backend))
{
    m_list.Reserve(kItemsReserved);
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

std::uint64_t RenderSystem::Register(Drawable& d)
{
    m_drawables.push_back(&d);
    // Keys start at 1 and are not reused, so a drawable enabled again gets a higher key and sorts
    // after its equals.
    return ++m_nextKey;
}

void RenderSystem::Unregister(Drawable& d) { std::erase(m_drawables, &d); }

void RenderSystem::Register(Camera& c)
{
    // Inserting by serial keeps creation order even when an old camera is enabled late; MainOf
    // relies on it for its fallback.
    const auto at =
        std::upper_bound(m_cameras.begin(), m_cameras.end(), c.serial(),
                         [](std::uint64_t serial, const Camera* x) { return serial < x->serial(); });
    m_cameras.insert(at, &c);
}

void RenderSystem::Unregister(Camera& c) { std::erase(m_cameras, &c); }

Camera* RenderSystem::mainCamera() const { return Camera::MainOf(m_cameras); }

const DrawList& RenderSystem::BuildList()
{
    m_list.Clear();
    // Submit must not enable or disable a drawable, as that would change m_drawables during this
    // walk.
    for (Drawable* d : m_drawables)
        d->Submit(m_list);
    m_list.Sort();
    return m_list;
}

void RenderSystem::Render()
{
    BuildList();
    FrameView view;
    // Without a camera the view keeps FrameView's defaults.
    if (Camera* cam = Camera::main()) {
        const glm::vec3 p = cam->transform().position();
        view.cameraPosition = {p.x, p.y};
        view.cameraHalfHeight = cam->orthographicSize;
        view.clearColor = cam->backgroundColor;
    }
    m_backend->Present(m_list, view);
}

// Items point to sprites and text blocks they do not own, so none may linger past their scene.
void RenderSystem::SceneUnloaded() { m_list.Clear(); }

void Drawable::OnEnable()
{
    if (RenderSystem* r = RenderSystem::Current())
        m_drawKey = r->Register(*this);
}

void Drawable::OnDisable()
{
    if (RenderSystem* r = RenderSystem::Current())
        r->Unregister(*this);
}

int Screen::width()
{
    RenderSystem* r = RenderSystem::Current();
    return r ? r->screenSize().x : 1280;
}

int Screen::height()
{
    RenderSystem* r = RenderSystem::Current();
    return r ? r->screenSize().y : 720;
}

} // namespace engine
