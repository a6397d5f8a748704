#pragma once
// The object templates the game loads by resource path:
//
//   Role/Hero                the hero (id 5001), its volumes, effects and sounds (HeroTemplate.cpp)
//   Role/AI_2001 .. AI_2006  the six bosses (BossTemplates.cpp)
//   Role/Dummy               the training dummy (tests and developer scenes)
//   Scene/MapManager         the stage: two background pieces, the three street
//                            pictures, a street lamp with its glow
//   Effect/HitSpark          a white-yellow spark (a hero's blow)
//   Effect/HitSpark_Boss     a red-orange spark (a boss's blow)
//   Effect/AI_DamageEffect, Effect/Hero_DamageEffect
//                            the sparks shown on a struck boss and a struck hero
//   Effect/AI_2003_Bolt      one bolt of the street mystic's rain
//   Scene/supplies           the health pickup, its child "supply" taking it
//   Effect/HeroSkill2        the hero's travelling dark wave (skill 2)
//   Effect/Tips/heroCostHP, heroAddHP, enemyCostHP, enemyAddHP
//                            the floating numbers over fighters
//   Lobby/LobbyPlayer        a player's entry in the versus lobby (LobbyPlayerTemplate.cpp)
//   UI/SaveNotice            the line that tells the player about their saved game (NoticeTemplate.cpp)
//
// Fighter templates are spawnable over the network: their identities carry the
// template id of their path.

#include <string>

namespace engine {
class GameObject;
}

namespace content {

void RegisterTemplates();

// The parts of RegisterTemplates.
void RegisterFighterTemplates();
void RegisterMapTemplate();
void RegisterEffectTemplates();
void RegisterBossTemplates();
void RegisterSupplyTemplate();
void RegisterHeroTemplates();
void RegisterTipTemplates();
void RegisterLobbyTemplates();
void RegisterNoticeTemplate();

// A hit spark named `name`: its frames at `fps`, then gone within half a
// second. A hero's blow sparks white-yellow, a boss's red-orange.
engine::GameObject* BuildHitSpark(const std::string& name, bool herosBlow, int fps, int sortingOrder = 0);

// The fighter template's path for an actor id: "Role/Hero" for 5001, else "Role/AI_" + id.
std::string FighterTemplatePath(int actorId);

} // namespace content
