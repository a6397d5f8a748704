#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle) say where the element hangs: equal
// anchors pin it to one point of the parent, apart they stretch it with the
// parent. sizeDelta is the size beyond what the anchors give (the size itself
// for pinned elements). The pivot (0..1 of its own rectangle) is the point the
// anchored position places, and the point it scales and turns about.
//
// How it relates to the Transform: the element's Transform stays the truth
// for where it is. Its local position is the pivot's offset from the parent's
// pivot, so world positions of interface elements are canvas points (canvas
// units, origin at the canvas's lower-left corner) and everything the
// Transform offers — tweens of the local position or scale, reparenting with
// or without keeping the world position — moves interface elements as it
// moves anything else. The anchored position is the same local position
// measured from the anchors instead: reading it converts, setting it writes
// the local position. When the parent's rectangle changes the anchored
// position is kept (the element stays at its anchors); when something moves
// the Transform, the anchored position follows the new local position.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Canvas;

class RectTransform : public Component
{
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // The resolved size in canvas units.
    glm::vec2 size() const;
    // Sets sizeDelta so that the resolved size is `size`.
    void SetSize(glm::vec2 size);
    void SetAnchors(glm::vec2 min, glm::vec2 max)
    {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent: anchors at its corners, no size of its own, centred.
    void Stretch();

    // The rectangle in its own space (the pivot at 0, 0).
    Rect rect() const;
    // Corners in canvas units: lower-left, lower-right, upper-right, upper-left.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // A canvas point in its own space (the pivot at 0, 0); false when the
    // element is scaled to nothing.
    bool CanvasToLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
    bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;

    // Brings this element's local position (and its parents') in line with
    // its anchors. Queries do this themselves.
    void Sync() const;

    // The interface's layout pass (UISystem, top-down over each canvas once a
    // frame before drawing, and whenever it refreshes): lays this element out
    // in `parent`, the parent object's element (laid out by the same pass
    // just before), or in nothing; `top` is the element the pass starts a
    // canvas with. Drawing reads the result, in the same pass, from
    // LaidOutCorners, instead of working each element's chain out again.
    void LayOut(const RectTransform* parent, bool top, std::uint64_t pass) const;
    // The corners GetWorldCorners gives, from the layout of `pass`; worked
    // out afresh when the element was not laid out in that pass.
    std::array<glm::vec2, 4> LaidOutCorners(std::uint64_t pass) const;

private:
    glm::vec2 ParentSize() const;
    // Where the anchors put the pivot, as an offset from the parent's pivot.
    glm::vec2 AnchorReference() const;
    glm::vec2 AnchorReferenceIn(glm::vec2 parentSize, glm::vec2 parentPivot) const;
    const Canvas* RootCanvasHere() const;
    void SyncSelf() const;
    // Writes the local position the anchors give for this reference point.
    void PlaceAt(glm::vec2 ref) const;
    std::array<glm::vec2, 4> CornersOf(const Rect& r) const;

    mutable glm::vec2 m_anchored{0.0f};
    mutable glm::vec2 m_written{0.0f}; // the local x, y this element last wrote
    mutable bool m_hasWritten = false;
    mutable glm::vec2 m_laidOutSize{0.0f};
    mutable std::uint64_t m_laidOutPass = 0;
};

} // namespace engine
