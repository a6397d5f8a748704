/*
 * Schedules its object's destruction on the first frame, or destroys it as soon as DestroyThis is
 * called.
 */
#include "game/stage/AutoDestroy.h"

#include "engine/core/GameObject.h"

AutoDestroy::AutoDestroy() { Expose("DestroyThis", &AutoDestroy::DestroyThis); }

void AutoDestroy::Start()
{
    if (useTime)
        engine::Destroy(&gameObject(), time);
}

void AutoDestroy::DestroyThis() { engine::Destroy(&gameObject()); }
