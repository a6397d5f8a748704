#pragma once
// The developer showcase's pictures, drawn by code: a street in daylight
// (sky, skyline, shop fronts, pavement, road, kerb), a few props, a
// martial artist's cutout parts in a light gi with a red belt, a ground
// shadow, and plain interface shapes to tint.

#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace content {

struct ShowcaseArt
{
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Street, back to front. Every piece's pivot is its bottom-centre.
    SpritePtr sky, skyline, buildings, pavement, road, kerb;
    std::vector<SpritePtr> signFrames; // a shop sign, unlit and lit
    SpritePtr crate, hydrant, shadow;

    // The figure, facing right. Each pivot is the part's joint with its parent:
    // the torso's at the hips, the head's at the neck, a limb's at its upper
    // end, a fist's at the wrist, a foot's at the ankle.
    SpritePtr head, torso, upperArm, lowerArm, fist, upperLeg, lowerLeg, foot;
    // Lengths between joints, world units.
    float upperArmLength = 0, lowerArmLength = 0, upperLegLength = 0, lowerLegLength = 0;
    float shoulderHeight = 0; // above the hips, on the torso
    float neckHeight = 0;     // above the hips, on the torso
    float ankleHeight = 0;    // from the sole to the ankle joint

    // Interface shapes in white, to tint: a rounded panel and a disc.
    SpritePtr panel, disc, ring;
};

// Draws every picture (a few tens of milliseconds).
ShowcaseArt MakeShowcaseArt();

} // namespace content
