/*
 * Hands the skill force (2, 4) to the shared two-volume binding and adds one clip event that
 * shakes the camera, if there is one.
 */
#include "game/ai/ACTAIAttack2001.h"

#include "game/stage/MainCamera.h"

ACTAIAttack2001::ACTAIAttack2001() : ACTAIAttackStrikeAndSkill({2.0f, 4.0f})
{
    Expose("Event_Skill1_0", &ACTAIAttack2001::Event_Skill1_0);
}

void ACTAIAttack2001::Event_Skill1_0()
{
    if (MainCamera* camera = MainCamera::share.Get())
        camera->Shake();
}
