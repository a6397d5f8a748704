/*
 * Turns a dummy toward the current hero once at start, for ids 2001 to 4999 in single play only.
 */
#include "game/actors/ACTDummy.h"

#include "game/flow/CharacterManager.h"
#include "game/flow/GameSetting.h"

void ACTDummy::Start()
{
    Actor::Start();
    if (m_Id < 2001 || m_Id > 4999 || GameSetting::gameMode != GameMode::SINGLEPLAYER)
        return;
    if (CharacterManager* registry = CharacterManager::share.Get())
        if (Actor* hero = registry->currentHero())
            LookAt(*hero);
}
