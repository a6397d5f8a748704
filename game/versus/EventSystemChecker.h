#pragma once
// Makes sure a scene that is opened on its own still answers the pointer: it
// adds an "EventSystem" object when the scene has none, and says so when the
// engine has no pointer routing at all.

#include "engine/core/Component.h"

class EventSystemChecker : public engine::Component
{
protected:
    void Awake() override;
};
