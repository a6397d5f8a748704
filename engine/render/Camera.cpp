#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main()
{
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled())
            continue;
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const
{
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 16.0f / 9.0f;
}

glm::vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    const glm::vec3 c = transform().position();
    const glm::vec2 half = halfExtents();
    return {(world.x - c.x) / (2 * half.x) + 0.5f, (world.y - c.y) / (2 * half.y) + 0.5f, world.z - c.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    const glm::vec3 c = transform().position();
    const glm::vec2 half = halfExtents();
    const float vx = screen.x / static_cast<float>(pixelWidth());
    const float vy = screen.y / static_cast<float>(pixelHeight());
    return {c.x + (vx - 0.5f) * 2 * half.x, c.y + (vy - 0.5f) * 2 * half.y, c.z + screen.z};
}

} // namespace engine
