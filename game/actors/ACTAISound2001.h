#pragma once
// The bosses' sounds: the shared slots alone (a boss plays damage, bigDamage
// and dead).

#include "game/actors/ActorSoundBase.h"

class ACTAISound2001 : public ActorSoundBase
{
};
