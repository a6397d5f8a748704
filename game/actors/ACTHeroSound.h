#pragma once
// The hero's sounds: the shared slots plus the fourth attack's swing and the
// phases of the three skills.

#include "game/actors/ActorSoundBase.h"

class ACTHeroSound : public ActorSoundBase
{
public:
    Clips attack3AirSounds; // swing of the fourth attack
    Clip skill1_air;
    Clip skill1_bomb;
    Clip skill2_air;
    Clip skill2_feng;
    Clip skill3_air;
    Clip skill3_feng;
    Clip skill3_hit;
};
