#pragma once
// The root of an interface: a screen-covering rectangle in canvas units.
//
// Canvas units are pixels of a 1280 x 720 reference screen, origin at the
// lower-left corner. The canvas keeps the reference height on every screen
// shape and its width follows the screen: 1280 x 720 units on 16:9, 960 x 720
// on 4:3, 1680 x 720 on 21:9 (engine/render/ScreenShape.h). Panels anchored to
// the edges and the centre stay there on every shape.
//
// Everything under a canvas draws in canvas space above the world, sorted by
// the canvas's sort order (higher on top), then in hierarchy order (later
// siblings on top). A canvas under another canvas joins its parent's order
// unless overrideSorting is set, when it uses its own sort order.
//
// By convention the scene's interface root object is named "Canvas".

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class Camera;

class Canvas : public Component
{
public:
    int sortOrder = 0;
    bool overrideSorting = false; // nested canvases only

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    glm::vec2 size() const;
    Rect canvasRect() const { return {0.0f, 0.0f, size().x, size().y}; }

    glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvas) const;
    // Where a world point shows on this canvas, through `camera` (default: the
    // main camera; none: the canvas's centre).
    glm::vec2 WorldToCanvasPoint(const glm::vec3& world, const Camera* camera = nullptr) const;

    // Not under another canvas.
    bool isRootCanvas() const;
    // The root canvas above (or at) this one.
    const Canvas* rootCanvas() const;
    // The sort order this canvas's graphics draw with.
    int effectiveSortOrder() const;

    // The canvas a component draws on: the nearest canvas at or above its object.
    static Canvas* Of(const Component& c);
    // The scene's interface root: the canvas of the active object named
    // "Canvas", else the first active root canvas, else null.
    static Canvas* Main();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
