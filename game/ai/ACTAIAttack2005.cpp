/*
 * Hands the skill force (2, 5) to the shared binding and exposes the clip's dash event by name.
 */
#include "game/ai/ACTAIAttack2005.h"

ACTAIAttack2005::ACTAIAttack2005() : ACTAIAttackStrikeAndSkill({2.0f, 5.0f})
{
    Expose("Event_SpawnSkillEffect", &ACTAIAttack2005::Event_SpawnSkillEffect);
}
