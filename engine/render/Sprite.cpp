/*
 * Makes a sprite of a whole texture and turns a sprite's pixel region into texture coordinates.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, glm::vec2 pivot,
                                            float pixelsPerUnit, std::string name)
{
    auto s = std::make_shared<Sprite>();
    // The size is read before the pointer is moved from on the next line; the texture must not be
    // null.
    s->rect = {0, 0, texture->width(), texture->height()};
    s->texture = std::move(texture);
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->name = std::move(name);
    return s;
}

glm::vec4 Sprite::uv() const
{
    if (!texture)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // A region at (64, 0) sized 64x32 in a 256x128 texture gives (0.25, 0, 0.5, 0.25).
    return {static_cast<float>(rect.x) / w, static_cast<float>(rect.y) / h,
            static_cast<float>(rect.x + rect.z) / w, static_cast<float>(rect.y + rect.w) / h};
}

} // namespace engine
