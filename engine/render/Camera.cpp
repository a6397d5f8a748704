/*
 * Turns points between world, viewport and pixel space for an orthographic view, and picks the
 * camera a frame is seen through. World and screen conversions meet in viewport space, and
 * everything is worked out on each call from the transform, orthographicSize and the Screen size,
 * so nothing cached can go stale. Enabling a camera puts it on the current render system's list
 * and disabling takes it off; main() chooses from that list, or from a scene search when there is
 * no render system.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
std::uint64_t g_nextCameraSerial = 0;
}

Camera::Camera() : m_serial(++g_nextCameraSerial) {}

Camera* Camera::main()
{
    if (const RenderSystem* r = RenderSystem::Current())
        return r->mainCamera();
    // A bare context with no drawing: look through the scene.
    return MainOf(FindObjectsOfType<Camera>());
}

Camera* Camera::MainOf(const std::vector<Camera*>& cameras)
{
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        // A camera waiting to be destroyed may still be in the list, so it is passed over here.
        if (!c->isActiveAndEnabled() || c->IsPendingDestroy())
            continue;
        // A tagged camera wins at once, even over an untagged one found earlier; with no usable
        // camera at all the result is null.
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

void Camera::OnEnable()
{
    if (RenderSystem* r = RenderSystem::Current())
        r->Register(*this);
}

void Camera::OnDisable()
{
    if (RenderSystem* r = RenderSystem::Current())
        r->Unregister(*this);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const
{
    const int h = pixelHeight();
    // A view without height gets 16:9 instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 16.0f / 9.0f;
}

glm::vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    const glm::vec3 c = transform().position();
    const glm::vec2 half = halfExtents();
    // With size 5 on a 1280x720 view, a point 5 units above the camera gives 5 / 10 + 0.5 = 1, the
    // top edge.
    return {(world.x - c.x) / (2 * half.x) + 0.5f, (world.y - c.y) / (2 * half.y) + 0.5f, world.z - c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const
{
    const glm::vec3 c = transform().position();
    const glm::vec2 half = halfExtents();
    return {c.x + (viewport.x - 0.5f) * 2 * half.x, c.y + (viewport.y - 0.5f) * 2 * half.y, c.z + viewport.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const
{
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const
{
    const int w = pixelWidth();
    const int h = pixelHeight();
    // An axis with no pixels answers 0, since there is nothing to divide by.
    return {w > 0 ? screen.x / static_cast<float>(w) : 0.0f, h > 0 ? screen.y / static_cast<float>(h) : 0.0f,
            screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Bounds Camera::viewBounds() const
{
    const glm::vec3 c = transform().position();
    const glm::vec2 half = halfExtents();
    return Bounds::FromMinMax(glm::vec2(c) - half, glm::vec2(c) + half);
}

bool Camera::IsVisible(glm::vec2 world) const
{
    return viewBounds().Contains(world);
}

bool Camera::IsVisible(const Bounds& world) const
{
    return viewBounds().Intersects(world);
}

} // namespace engine
