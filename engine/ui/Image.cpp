/*
 * Turns a sprite, or a plain colour, into one quad for the draw list. SubmitItems drops an image
 * that would show nothing; otherwise MakeImageItem takes the base item, reshapes its corners to
 * the sprite's aspect if asked, and adds the fill settings when part of the picture is hidden.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize()
{
    if (!sprite)
        return;
    // A zero or negative density counts as 100, which also avoids dividing by zero.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    rectTransform().SetSize(sprite->pixelSize() * (100.0f / ppu));
}

DrawItem Image::MakeImageItem() const
{
    DrawItem item = MakeItem();
    item.sprite = sprite.get();
    if ((preserveAspect || coverRect) && sprite && sprite->rect.z > 0 && sprite->rect.w > 0) {
        // Shrink (to fit) or grow (to cover) the quad about its centre to the sprite's shape.
        auto& c = item.corners;
        const glm::vec2 ex = (c[1] - c[0]), ey = (c[3] - c[0]);
        const float w = glm::length(ex), h = glm::length(ey);
        const float aspect = static_cast<float>(sprite->rect.z) / static_cast<float>(sprite->rect.w);
        if (w > 0 && h > 0) {
            float sx = 1.0f, sy = 1.0f;
            // For a square sprite in a 200 x 100 rectangle, fitting gives sx = 100 / 200 = 0.5
            // (100 x 100) and covering gives sy = 200 / 100 = 2 (200 x 200).
            if ((w / h > aspect) != coverRect)
                sx = (h * aspect) / w;
            else
                sy = (w / aspect) / h;
            const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
            const glm::vec2 hx = ex * (0.5f * sx), hy = ey * (0.5f * sy);
            c = {centre - hx - hy, centre + hx - hy, centre + hx + hy, centre - hx + hy};
        }
    }
    if (fillMethod != FillMethod::None && m_fillAmount < 1.0f) {
        item.fill = fillMethod;
        item.fillAmount = m_fillAmount;
        item.fillOrigin = fillOrigin;
        item.fillClockwise = fillClockwise;
    }
    return item;
}

void Image::SubmitItems(DrawList& list)
{
    if (tintedColor().a <= 0.0f)
        return;
    if (fillMethod != FillMethod::None && m_fillAmount <= 0.0f)
        return;
    list.Add(MakeImageItem());
}

} // namespace engine
