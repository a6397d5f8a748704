#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/CutoutPart.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

// The corners of a sprite drawn at a place given by a matrix.
void PlaceSprite(const Sprite& sprite, const glm::mat4& m, std::array<glm::vec2, 4>& corners)
{
    const glm::vec2 size = sprite.worldSize();
    const glm::vec2 lo = -sprite.pivot * size;
    const glm::vec2 hi = lo + size;
    const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
        corners[i] = {w.x, w.y};
    }
}

} // namespace

bool SpriteRenderer::SetAnimatedProperty(std::string_view property, float value)
{
    return detail::SetSpriteProperty(property, value, sprite, frames, color);
}

glm::mat4 SpriteRenderer::FigureToWorld() const
{
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1.0f});
    return transform().localToWorldMatrix() * flip;
}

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
    if (sprite)
        PlaceSprite(*sprite, FigureToWorld(), item.corners);
    return item;
}

void SpriteRenderer::CollectParts() const
{
    m_parts.clear();
    CollectParts(transform(), glm::mat4(1.0f));
    // Back to front; parts of equal order keep their hierarchy order (a
    // stable sort's order, without its temporary buffer).
    std::sort(m_parts.begin(), m_parts.end(), [](const PlacedPart& a, const PlacedPart& b) {
        return a.part->partOrder != b.part->partOrder ? a.part->partOrder < b.part->partOrder
                                                      : a.index < b.index;
    });
}

void SpriteRenderer::CollectParts(const Transform& t, const glm::mat4& toHere) const
{
    // The matrices are chained from here down rather than inverted from the
    // world: a fighter's scale (dir, 1, 0) has no inverse.
    for (const Transform* child : t.children()) {
        const GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.IsPendingDestroy())
            continue;
        if (go.GetComponent<SpriteRenderer>())
            continue; // a figure of its own
        const glm::mat4 m = toHere * child->localMatrix();
        for (const auto& c : go.components()) {
            const auto* part = ComponentCast<CutoutPart>(c.get());
            if (part && part->enabled() && !part->IsPendingDestroy() && part->sprite && part->color.a > 0.0f)
                m_parts.push_back({part, m, m_parts.size()});
        }
        CollectParts(*child, m);
    }
}

DrawItem SpriteRenderer::PartItem(const PlacedPart& p, const glm::mat4& figureToWorld) const
{
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.space = DrawSpace::World;
    item.layer = static_cast<int>(sortingLayer);
    item.order = sortingOrder;
    item.stableKey = drawKey();
    item.subOrder = p.part->partOrder;
    item.sprite = p.part->sprite.get();
    item.color = p.part->color * color;
    PlaceSprite(*p.part->sprite, figureToWorld * p.local, item.corners);
    return item;
}

void SpriteRenderer::Submit(DrawList& list)
{
    if (color.a <= 0.0f)
        return;
    // The own sprite goes first among equal sub-orders: parts at order 0 or more draw over it.
    if (sprite)
        list.Add(MakeItem());
    CollectParts();
    if (m_parts.empty())
        return;
    const glm::mat4 toWorld = FigureToWorld();
    for (const PlacedPart& p : m_parts)
        list.Add(PartItem(p, toWorld));
}

Bounds SpriteRenderer::bounds() const
{
    Bounds b;
    if (sprite)
        for (const glm::vec2& c : MakeItem().corners)
            b.Encapsulate(c);
    CollectParts();
    const glm::mat4 toWorld = FigureToWorld();
    for (const PlacedPart& p : m_parts)
        for (const glm::vec2& c : PartItem(p, toWorld).corners)
            b.Encapsulate(c);
    return b;
}

} // namespace engine
