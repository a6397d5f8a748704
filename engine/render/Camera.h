#pragma once
// An orthographic camera looking down the depth axis at its object's x, y.
// Screen points are pixels of the game's view, origin at the bottom left.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Camera : public Component
{
public:
    float orthographicSize = 5.0f; // half the view's height, world units
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    // The enabled camera of an object tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Viewport point: 0..1 over the view.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Half the view's width and height in world units.
    glm::vec2 halfExtents() const;
};

} // namespace engine
