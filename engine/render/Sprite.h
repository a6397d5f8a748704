#pragma once
// A picture: a region of a texture with a pivot and a pixel density.
// World size = region size / pixelsPerUnit; the pivot (0..1 from the region's
// bottom-left) is the point that sits at the object's position.

#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

struct Sprite
{
    std::shared_ptr<Texture> texture;
    // Region in texture pixels: x, y from the texture's top-left, width, height.
    glm::ivec4 rect{0, 0, 0, 0};
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::string name;

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                               std::string name = {});

    glm::vec2 pixelSize() const { return {static_cast<float>(rect.z), static_cast<float>(rect.w)}; }
    glm::vec2 worldSize() const { return pixelSize() / pixelsPerUnit; }
    // Texture coordinates of the region, 0..1, (u0, v0) top-left to (u1, v1) bottom-right.
    glm::vec4 uv() const;
};

} // namespace engine
