#pragma once
// One piece of a cutout figure: a head, a torso, an upper or lower limb, a
// fist, a foot. A part draws nothing by itself: the nearest sprite renderer
// above it (a fighter's "body") draws all its parts together, at its own
// sorting layer and order, back to front by part order, each part's colour
// multiplied by the renderer's colour. A part sits and turns by its transform
// (animation clips rotate and offset them); the sprite's pivot is its joint.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class CutoutPart : public Component
{
public:
    std::shared_ptr<Sprite> sprite;
    int partOrder = 0; // back to front within the figure
    glm::vec4 color{1.0f};
    // Alternative pictures (an open hand, a clenched fist) chosen by the animated property "frame".
    std::vector<std::shared_ptr<Sprite>> frames;

    // "frame": shows frames[i] (i rounded); "color.r/g/b/a": a channel of the colour.
    bool SetAnimatedProperty(std::string_view property, float value) override;
};

namespace detail {
// The animated properties a sprite renderer and a cutout part share.
bool SetSpriteProperty(std::string_view property, float value, std::shared_ptr<Sprite>& sprite,
                       const std::vector<std::shared_ptr<Sprite>>& frames, glm::vec4& color);
} // namespace detail

} // namespace engine
