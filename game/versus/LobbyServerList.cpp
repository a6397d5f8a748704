/*
 * Clears the rows and the empty notice whenever the list is enabled, then tracks page numbers.
 */
#include "game/versus/LobbyServerList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

void LobbyServerList::OnEnable()
{
    currentPage = 0;
    previousPage = 0;
    if (engine::RectTransform* rect = serverListRect.Get()) {
        const auto& children = rect->gameObject().transform().children();
        // Works on a copy, so that destroying rows cannot disturb the list being walked.
        const std::vector<engine::Transform*> rows(children.begin(), children.end());
        for (engine::Transform* row : rows)
            engine::Destroy(&row->gameObject());
    }
    if (engine::GameObject* none = noServerFound.Get())
        none->SetActive(false);
    RequestPage(0);
}

void LobbyServerList::ChangePage(int dir)
{
    const bool nothing = noServerFound && noServerFound->activeSelf();
    // Stepping back from page 0 stays at 0; there is no upper limit.
    RequestPage(nothing ? 0 : std::max(0, currentPage + dir));
}

void LobbyServerList::RequestPage(int page)
{
    previousPage = currentPage;
    currentPage = page;
}
