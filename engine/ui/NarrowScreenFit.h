#pragma once
// Shrinks an interface element that a narrow screen cannot hold whole. The
// canvas keeps its 720-unit height on every screen, so a 4:3 screen is 960
// units wide where a 16:9 one is 1280: a row laid out for 16:9 (the fight's
// bars and clock, the stage cards) would run off it. While the canvas is
// narrower than `fullWidth` units, the element's scale is the canvas's width
// over `fullWidth`, about its pivot; on a canvas at least that wide it is 1.
//
// It owns its object's scale: put it on a holder that nothing else scales
// (a tween of the scale goes on a child). It applies when it is enabled and
// after every frame's LateUpdate hooks of its object, so that a window that
// changes its shape is followed at once.

#include "engine/core/Component.h"

namespace engine {

class NarrowScreenFit : public Component
{
public:
    // The narrowest canvas that shows the element at its full size.
    float fullWidth = 1280.0f;

    // The scale it gives on a canvas this wide.
    float ScaleFor(float canvasWidth) const;
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace engine
