#pragma once
// Draws a sprite at its object's place in the world, tinted by a colour, on a
// sorting layer at a sorting order.

#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class SpriteRenderer : public Drawable
{
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayerFromName(name); }
    const char* sortingLayerName() const { return SortingLayerName(sortingLayer); }

    void Submit(DrawList& list) override;
    // The item this renderer would draw now (its corners in world units).
    DrawItem MakeItem() const;
};

} // namespace engine
