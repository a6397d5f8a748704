/*
 * Keeps the lobby's entries and seats each new one under a free position object. A position counts
 * as taken while it has a child, so no separate table of seats is kept. Entries add themselves on
 * entering the lobby and remove themselves when destroyed.
 */
#include "game/versus/LobbyPlayerList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/versus/LobbyPlayer.h"

#include <algorithm>

void LobbyPlayerList::OnEnable() { _instance = this; }

void LobbyPlayerList::AddPlayer(LobbyPlayer& player)
{
    const bool listed = std::any_of(_players.begin(), _players.end(),
                                    [&](const engine::Ref<LobbyPlayer>& p) { return p.Get() == &player; });
    // A repeated add must not seat the entry a second time.
    if (listed)
        return;
    _players.emplace_back(&player);
    for (std::size_t slot = 0; slot < PlayerPos.size(); ++slot) {
        engine::GameObject* pos = PlayerPos[slot].Get();
        if (!pos || !pos->transform().children().empty())
            continue;
        engine::Transform& t = player.transform();
        t.SetParent(&pos->transform(), false);
        t.SetLocalPosition({0.0f, 0.0f, 0.0f});
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        // Slot 0 uses sprite set 0 and every later slot set 1, so slots 1 and 2 look alike. A
        // missing sprite leaves the image unchanged.
        const std::size_t set = slot == 0 ? 0 : 1;
        if (engine::GameObject* icon = player.playerIconObj.Get())
            icon->transform().SetLocalScale({slot == 0 ? -1.0f : 1.0f, 1.0f, 1.0f});
        if (engine::Image* back = player.playerIconBg.Get(); back && set < PlayerIconBgSprites.size())
            back->sprite = PlayerIconBgSprites[set];
        if (engine::Image* icon = player.playerIcon.Get(); icon && set < PlayerIconSprites.size())
            icon->sprite = PlayerIconSprites[set];
        return;
    }
    // No free slot: the entry stays where it is, unplaced.
}

void LobbyPlayerList::RemovePlayer(LobbyPlayer& player)
{
    // Also sweeps out references whose entry is already gone.
    std::erase_if(_players, [&](const engine::Ref<LobbyPlayer>& p) { return !p || p.Get() == &player; });
}

void LobbyPlayerList::DisplayDirectServerWarning(bool enabled)
{
    if (engine::GameObject* warning = warningDirectPlayServer.Get())
        warning->SetActive(enabled);
}
