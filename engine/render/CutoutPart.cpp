#include "engine/render/CutoutPart.h"

#include <cmath>

namespace engine {

namespace detail {

bool SetSpriteProperty(std::string_view property, float value, std::shared_ptr<Sprite>& sprite,
                       const std::vector<std::shared_ptr<Sprite>>& frames, glm::vec4& color)
{
    if (property == "frame") {
        // Clip curves hold floats; a frame index arrives as a whole number, give or take noise.
        const long i = std::lround(value);
        if (i >= 0 && static_cast<std::size_t>(i) < frames.size())
            sprite = frames[static_cast<std::size_t>(i)];
        return true;
    }
    static constexpr std::string_view kChannels[4] = {"color.r", "color.g", "color.b", "color.a"};
    for (int c = 0; c < 4; ++c) {
        if (property == kChannels[c]) {
            color[c] = value;
            return true;
        }
    }
    return false;
}

} // namespace detail

bool CutoutPart::SetAnimatedProperty(std::string_view property, float value)
{
    return detail::SetSpriteProperty(property, value, sprite, frames, color);
}

} // namespace engine
