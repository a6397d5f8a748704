#pragma once
// The training dummy: a fighter with the base's reactions and nothing of its
// own but this: on its first frame a dummy on the AI side turns to face the
// current hero. It stands in for the hero and the bosses in tests and in the
// developer's fight scene.

#include "game/actors/Actor.h"

class ACTDummy : public Actor
{
protected:
    void Start() override;
};
