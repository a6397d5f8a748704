#pragma once
// The registry of the fighters of the fight scene. Every fighter registers
// when it is created; ids 2001..4999 go to the AI list, the others to the hero
// list, and in single play the first hero becomes the current hero (the one
// the camera follows and the bosses attack). Fighters stay registered until
// the scene ends, also after their death. It must exist before the first
// fighter is made: the fight scene creates it before the match manager.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class Actor;

class CharacterManager : public engine::Component
{
public:
    static inline engine::Ref<CharacterManager> share; // set when created

    std::vector<engine::Ref<Actor>> actorList; // every fighter, in registration order
    std::vector<engine::Ref<Actor>> AIList;
    std::vector<engine::Ref<Actor>> heroList;
    engine::Ref<Actor> m_CurrentHero;

    Actor* currentHero() const { return m_CurrentHero.Get(); }
    void SetCurrentHero(Actor* hero);

    void AddActorList(Actor& actor);
    const std::vector<engine::Ref<Actor>>& GetActorList() const { return actorList; }
    const std::vector<engine::Ref<Actor>>& GetAIList() const { return AIList; }
    Actor* GetAI(int i) const;
    const std::vector<engine::Ref<Actor>>& GetHeroList() const { return heroList; }
    // Versus: the hero that is not selft; empty with fewer than two heroes.
    Actor* GetOtherPlayer(const Actor& selft) const;

protected:
    void Awake() override { share = this; }
};
