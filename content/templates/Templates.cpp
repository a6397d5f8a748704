/*
 * Runs the separate template registrations from one call and turns actor ids into fighter template
 * paths.
 */
#include "content/templates/Templates.h"

namespace content {

void RegisterTemplates()
{
    RegisterMapTemplate();
    RegisterFighterTemplates();
    RegisterEffectTemplates();
    RegisterBossTemplates();
    RegisterSupplyTemplate();
    RegisterHeroTemplates();
    RegisterTipTemplates();
    RegisterLobbyTemplates();
    RegisterNoticeTemplate();
}

std::string FighterTemplatePath(int actorId)
{
    // The id is not checked: 3001, the dummy's, gives "Role/AI_3001", not "Role/Dummy".
    return actorId == 5001 ? "Role/Hero" : "Role/AI_" + std::to_string(actorId);
}

} // namespace content
