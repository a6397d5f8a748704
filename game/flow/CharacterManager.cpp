/*
 * Sorts fighters into AI and hero lists by id and answers lookups on them, giving null when there
 * is no match.
 */
#include "game/flow/CharacterManager.h"

#include "game/actors/Actor.h"
#include "game/flow/GameSetting.h"

void CharacterManager::AddActorList(Actor& actor)
{
    actorList.emplace_back(&actor);
    // Both ends count: 2001 and 4999 are AI, 2000 and 5000 are heroes.
    if (actor.m_Id >= 2001 && actor.m_Id <= 4999) {
        AIList.emplace_back(&actor);
        return;
    }
    heroList.emplace_back(&actor);
    if (GameSetting::gameMode == GameMode::SINGLEPLAYER)
        m_CurrentHero = heroList.front();
}

void CharacterManager::SetCurrentHero(Actor* hero) { m_CurrentHero = hero; }

Actor* CharacterManager::GetAI(int i) const
{
    if (i < 0 || i >= static_cast<int>(AIList.size()))
        return nullptr;
    return AIList[static_cast<std::size_t>(i)].Get();
}

Actor* CharacterManager::GetOtherPlayer(const Actor& selft) const
{
    if (heroList.size() < 2)
        return nullptr;
    // An actor that is in neither of the first two places gets the first hero.
    return heroList[0].Get() == &selft ? heroList[1].Get() : heroList[0].Get();
}
