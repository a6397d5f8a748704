#pragma once
// Draws a sprite at its object's place in the world, tinted by a colour, on a
// sorting layer at a sorting order.
//
// A renderer is also the drawing of a cutout figure: every CutoutPart below
// it (down to the next sprite renderer) is drawn with it, at its layer and
// order, so two figures at different orders never interleave. Parts go back
// to front by part order (ties in hierarchy order); the renderer's own sprite,
// if any, counts as part order 0 and goes before the parts of that order. flipX and flipY mirror the figure
// about the renderer's origin; a mirrored object (scale x -1) mirrors it through the transforms.
//
// Frame animation: `frames` lists pictures that the animated property
// "frame" switches between, so clips (and code) can step through them.

#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class CutoutPart;
class Transform;

class SpriteRenderer : public Drawable
{
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    std::vector<std::shared_ptr<Sprite>> frames;

    void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayerFromName(name); }
    const char* sortingLayerName() const { return SortingLayerName(sortingLayer); }

    // "frame": shows frames[i] (i rounded; out of range leaves the sprite);
    // "color.r", "color.g", "color.b", "color.a": a channel of the colour.
    bool SetAnimatedProperty(std::string_view property, float value) override;

    void Submit(DrawList& list) override;
    // The item of this renderer's own sprite now (its corners in world units).
    DrawItem MakeItem() const;
    // Everything it draws now, its own sprite and its figure's parts, in world units.
    Bounds bounds() const;

private:
    struct PlacedPart
    {
        const CutoutPart* part;
        glm::mat4 local;   // from the part to this renderer's object
        std::size_t index; // its place in the hierarchy walk
    };
    // The visible parts under this renderer, back to front, in m_parts.
    void CollectParts() const;
    void CollectParts(const Transform& t, const glm::mat4& toHere) const;
    glm::mat4 FigureToWorld() const;
    DrawItem PartItem(const PlacedPart& p, const glm::mat4& figureToWorld) const;

    mutable std::vector<PlacedPart> m_parts; // reused every frame
};

} // namespace engine
