#pragma once
// An interface picture: a sprite (or a solid colour without one) stretched
// over its rectangle, tinted by its colour (alpha is its opacity). The fill
// amount (0..1) shows part of it — progress bars fill horizontally, cooldown
// covers radially — by the fill method, origin and direction:
//   Horizontal: origin 0 left, 1 right.   Vertical: origin 0 bottom, 1 top.
//   Radial360: origin 0 bottom, 1 right, 2 top, 3 left; clockwise by default.
// A fill of 1 draws the whole picture and a fill of 0 nothing; FillMethod::None
// ignores the amount.

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Image : public Graphic
{
public:
    std::shared_ptr<Sprite> sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's shape inside the rectangle (centred) instead of stretching it.
    bool preserveAspect = false;
    // Keeps the sprite's shape and grows it about the rectangle's centre until
    // it covers the rectangle: a full-screen picture on any screen shape. What
    // overflows is drawn too (off the screen, for a picture over the screen).
    bool coverRect = false;

    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float f) { m_fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }

    // A radial cover from the top, as skill buttons use.
    void SetRadialFill(int origin = 2, bool clockwise = true)
    {
        fillMethod = FillMethod::Radial360;
        fillOrigin = origin;
        fillClockwise = clockwise;
    }

    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one
    // canvas unit a pixel).
    void SetNativeSize();

    // The item this image draws now (corners in canvas units).
    DrawItem MakeImageItem() const;

protected:
    void SubmitItems(DrawList& list) override;

private:
    float m_fillAmount = 1.0f;
};

} // namespace engine
