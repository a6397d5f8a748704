/*
 * Routes a request for one part of one fighter to the function that paints it. The look selects
 * both a table of functions and a body build, and the part selects the entry that is called with
 * them. Fists and open hands take a detour that chooses between the look's own hands and the
 * kit's.
 */
#include "content/art/fighters/LookArt.h"

namespace content::art {
namespace {

const LookDrawing& DrawingOf(FighterLook look)
{
    switch (look) {
    case FighterLook::Dummy:
        return DummyDrawing();
    case FighterLook::Hero:
        return HeroDrawing();
    case FighterLook::Thug:
        return ThugDrawing();
    case FighterLook::Biker:
        return BikerDrawing();
    case FighterLook::Mystic:
        return MysticDrawing();
    case FighterLook::Wrestler:
        return WrestlerDrawing();
    case FighterLook::Ninja:
        return NinjaDrawing();
    case FighterLook::CrimeBoss:
        return CrimeBossDrawing();
    }
    // Reached only by a value outside the listed looks, which is drawn as the dummy.
    return DummyDrawing();
}

void Hands(const LookDrawing& d, PartCanvas& pc, const FigureBuild& b, bool open)
{
    // A look's own hands replace everything below, so its hands style and onFist go unused here.
    if (d.ownHands)
        return d.ownHands(pc, b, open);
    if (open) {
        kit::DrawOpenHand(pc, b.hand, b.wristR, d.hands);
        return;
    }
    // The fist's surface is kept so that onFist can paint further on it; open hands get no such
    // addition.
    Surface fist = kit::DrawFist(pc, b.hand, b.wristR, d.hands);
    if (d.onFist)
        d.onFist(fist, pc, b);
}

} // namespace

void DrawPart(FighterLook look, PartPicture part, PartCanvas& pc)
{
    const LookDrawing& d = DrawingOf(look);
    const FigureBuild& b = BuildOf(look);
    switch (part) {
    case PartPicture::Hip:
        return d.hip(pc, b);
    case PartPicture::Torso:
        return d.torso(pc, b);
    case PartPicture::Head:
        return d.head(pc, b);
    case PartPicture::UpperArm:
        return d.upperArm(pc, b);
    case PartPicture::Forearm:
        return d.forearm(pc, b);
    case PartPicture::Fist:
        return Hands(d, pc, b, false);
    case PartPicture::Hand:
        return Hands(d, pc, b, true);
    case PartPicture::Thigh:
        return d.thigh(pc, b);
    case PartPicture::Shin:
        return d.shin(pc, b);
    case PartPicture::Foot:
        return d.foot(pc, b);
    }
}

} // namespace content::art
