#pragma once
// One drawing function per look, each in its own file; DrawPart picks one.

#include "content/art/fighters/FigureKit.h"

namespace content::art {

void DrawDummyPart(PartPicture part, PartCanvas& pc);
void DrawHeroPart(PartPicture part, PartCanvas& pc);
void DrawThugPart(PartPicture part, PartCanvas& pc);
void DrawBikerPart(PartPicture part, PartCanvas& pc);
void DrawMysticPart(PartPicture part, PartCanvas& pc);
void DrawWrestlerPart(PartPicture part, PartCanvas& pc);
void DrawNinjaPart(PartPicture part, PartCanvas& pc);
void DrawCrimeBossPart(PartPicture part, PartCanvas& pc);

} // namespace content::art
