#pragma once
// An orthographic camera looking down the depth axis at its object's x, y.
// Screen points are pixels of the game's view, origin at the bottom left;
// viewport points run 0..1 over the view. The depth (z) of a point passes
// through the conversions as its distance from the camera's plane.

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Camera : public Component
{
public:
    Camera();

    float orthographicSize = 5.0f; // half the view's height, world units
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    // The enabled camera of an object tagged "MainCamera", else the first
    // enabled camera (first made). Cameras are kept by the render system
    // while enabled, so this costs a look at one or two cameras.
    static Camera* main();
    // The one of `cameras` (in the order they were made) that main() would pick.
    static Camera* MainOf(const std::vector<Camera*>& cameras);

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Half the view's width and height in world units.
    glm::vec2 halfExtents() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    // The world rectangle in view now.
    Bounds viewBounds() const;
    // Whether a world point is in view, edges included.
    bool IsVisible(glm::vec2 world) const;
    // Whether any of a world rectangle is in view (touching an edge counts).
    bool IsVisible(const Bounds& world) const;

    // Cameras made earlier come first.
    std::uint64_t serial() const { return m_serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t m_serial;
};

} // namespace engine
