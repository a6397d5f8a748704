#pragma once
// Removes its object `time` seconds of game time after its first frame
// (unless useTime is off: then only DestroyThis or another hand removes it).

#include "engine/core/Component.h"

class AutoDestroy : public engine::Component
{
public:
    bool useTime = true;
    float time = 1.0f;

    AutoDestroy();
    void DestroyThis();

protected:
    void Start() override;
};
