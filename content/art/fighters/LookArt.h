#pragma once
// What each look draws for each part picture, each look in its own file;
// DrawPart picks the look's drawing and calls the part's function. Every
// look draws its own limbs, torso and head; only the hands have a shared
// default, since most looks wear the kit's fist in their own style.

#include "content/art/fighters/FigureKit.h"

namespace content::art {

struct LookDrawing
{
    // Each draws its picture hanging from its joint at the canvas origin.
    using Part = void (*)(PartCanvas& pc, const FigureBuild& b);
    Part hip, torso, head, upperArm, forearm, thigh, shin, foot;
    // Both hands are the kit's fist and open hand in this style...
    kit::FistStyle hands;
    // ...with this added to the fist (rings, studs)...
    void (*onFist)(Surface& fist, PartCanvas& pc, const FigureBuild& b) = nullptr;
    // ...unless the look draws its hands itself (glowing, mittens).
    void (*ownHands)(PartCanvas& pc, const FigureBuild& b, bool open) = nullptr;
};

const LookDrawing& DummyDrawing();
const LookDrawing& HeroDrawing();
const LookDrawing& ThugDrawing();
const LookDrawing& BikerDrawing();
const LookDrawing& MysticDrawing();
const LookDrawing& WrestlerDrawing();
const LookDrawing& NinjaDrawing();
const LookDrawing& CrimeBossDrawing();

} // namespace content::art
