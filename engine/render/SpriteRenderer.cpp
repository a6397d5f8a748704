#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

DrawItem SpriteRenderer::MakeItem() const
{
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.space = DrawSpace::World;
    item.layer = static_cast<int>(sortingLayer);
    item.order = sortingOrder;
    item.stableKey = drawKey();
    item.sprite = sprite.get();
    item.color = color;
    if (!sprite)
        return item;
    const glm::vec2 size = sprite->worldSize();
    const glm::vec2 lo = -sprite->pivot * size;
    const glm::vec2 hi = lo + size;
    glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    if (flipX)
        for (auto& p : local)
            p.x = -p.x;
    if (flipY)
        for (auto& p : local)
            p.y = -p.y;
    const glm::mat4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
        item.corners[static_cast<std::size_t>(i)] = {w.x, w.y};
    }
    return item;
}

void SpriteRenderer::Submit(DrawList& list)
{
    if (!sprite || color.a <= 0.0f)
        return;
    list.Add(MakeItem());
}

} // namespace engine
