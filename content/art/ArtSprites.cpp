/*
 * Copies a bitmap's bytes into an engine texture and wraps that in a sprite, either at once or, in
 * the lazy form, when the texture first calls for its pixels.
 */
#include "content/art/ArtSprites.h"

#include <vector>

namespace content::art {

std::shared_ptr<engine::Sprite> MakeSprite(const Bitmap& bitmap, std::string name, glm::vec2 pivot,
                                           float pixelsPerUnit)
{
    const auto bytes = bitmap.bytes();
    // The name is copied here because the sprite takes the original below.
    auto texture = std::make_shared<engine::Texture>(
        bitmap.width(), bitmap.height(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name);
    return engine::Sprite::FromTexture(std::move(texture), pivot, pixelsPerUnit, std::move(name));
}

std::shared_ptr<engine::Sprite> MakeLazySprite(int width, int height, std::function<Bitmap()> draw, std::string name,
                                               glm::vec2 pivot, float pixelsPerUnit)
{
    // The size is passed in because no bitmap exists yet to ask.
    auto texture = std::make_shared<engine::Texture>(
        width, height,
        [draw = std::move(draw)] {
            // The bitmap stays alive until its bytes are copied out.
            const Bitmap b = draw();
            const auto bytes = b.bytes();
            return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
        },
        name);
    return engine::Sprite::FromTexture(std::move(texture), pivot, pixelsPerUnit, std::move(name));
}

} // namespace content::art
