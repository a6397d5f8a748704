#pragma once
// Each look's part pictures, drawn the first time the look is asked for and
// then shared by every figure of it: one atlas texture a look.

#include "content/art/fighters/FigureKit.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>

namespace content::art {

// One part's picture, cut to what is drawn, with its joint in pixels from the top-left.
struct PartBitmap
{
    Bitmap bitmap;
    glm::vec2 joint{0.0f};
    bool clipped = false; // something was drawn right up to the edge of the box it had
};
PartBitmap DrawPartPicture(FighterLook look, PartPicture part);

struct FigureSprites
{
    std::array<std::shared_ptr<engine::Sprite>, kPartPictureCount> parts;
    const std::shared_ptr<engine::Sprite>& operator[](PartPicture p) const
    {
        return parts[static_cast<std::size_t>(p)];
    }
};
const FigureSprites& FigureSpritesOf(FighterLook look);

} // namespace content::art
