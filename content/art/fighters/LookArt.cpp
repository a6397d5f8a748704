#include "content/art/fighters/LookArt.h"

namespace content::art {

void DrawPart(FighterLook look, PartPicture part, PartCanvas& pc)
{
    switch (look) {
    case FighterLook::Dummy:
        return DrawDummyPart(part, pc);
    case FighterLook::Hero:
        return DrawHeroPart(part, pc);
    case FighterLook::Thug:
        return DrawThugPart(part, pc);
    case FighterLook::Biker:
        return DrawBikerPart(part, pc);
    case FighterLook::Mystic:
        return DrawMysticPart(part, pc);
    case FighterLook::Wrestler:
        return DrawWrestlerPart(part, pc);
    case FighterLook::Ninja:
        return DrawNinjaPart(part, pc);
    case FighterLook::CrimeBoss:
        return DrawCrimeBossPart(part, pc);
    }
}

} // namespace content::art
