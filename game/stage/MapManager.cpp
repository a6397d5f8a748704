/*
 * Picks a random picture for the background pieces and tints the direct children for a while. In
 * versus play the host sends its index as a command, whose handler sets the synchronised mapIndex,
 * and the hook OnMyMapIndex shows the picture. Update supplies the first picture where the hook
 * did not run.
 */
#include "game/stage/MapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/net/NetworkMethods.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameSetting.h"

namespace {

// The variable exists only so that its initialiser registers the command during static
// initialisation.
[[maybe_unused]] const bool s_net = [] {
    engine::NetworkClass<MapManager>("MapManager")
        .HostCommand(MapManager::kCmdSendMapIndex, "CmdSendMapIndex", &MapManager::CmdSendMapIndex);
    return true;
}();

bool IsVersus() { return GameSetting::gameMode == GameMode::MULTIPLAYER; }

} // namespace

MapManager::MapManager() { SyncVar(1u, mapIndex, &MapManager::OnMyMapIndex); }

void MapManager::Awake() { share = this; }

void MapManager::Start()
{
    // A versus client waits for the host's choice.
    if (mapSprites.empty() || (IsVersus() && !isServer()))
        return;
    const int index = engine::Random::Range(0, static_cast<int>(mapSprites.size()) - 1);
    if (IsVersus())
        SendCommand(kCmdSendMapIndex, index);
    else
        Show(index);
}

void MapManager::Update()
{
    // A client's first picture comes with the map's initial state, which sets
    // mapIndex without the hook.
    if (!IsVersus() || maps.empty())
        return;
    // A first piece without a sprite means nothing has been shown yet; once a valid index fills
    // it, this does nothing more.
    engine::SpriteRenderer* first = maps.front().Get();
    if (first && !first->sprite)
        Show(mapIndex);
}

void MapManager::CmdSendMapIndex(int index) { SetSyncVar(mapIndex, index); }

void MapManager::OnMyMapIndex(int newIndex)
{
    mapIndex = newIndex;
    Show(mapIndex);
}

void MapManager::Show(int index)
{
    // An index beyond the pictures (a broken or hostile peer) shows nothing new.
    if (index < 0 || index >= static_cast<int>(mapSprites.size()))
        return;
    // The pieces get the shared Sprite itself, not a copy, so StageEdge can notice a change by
    // comparing pointers.
    for (const auto& piece : maps)
        if (engine::SpriteRenderer* r = piece.Get())
            r->sprite = mapSprites[static_cast<std::size_t>(index)];
}

void MapManager::SetBgColor(glm::vec4 c, float duraion)
{
    TintChildren(c);
    StartCoroutine(Restore(duraion));
}

engine::Task MapManager::Restore(float duraion)
{
    co_await engine::WaitForSeconds(duraion);
    // Any tint a child had before is replaced by white, since the earlier colours are not saved.
    TintChildren(glm::vec4(1.0f));
}

void MapManager::TintChildren(glm::vec4 c)
{
    for (engine::Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<engine::SpriteRenderer>())
            r->color = c;
}
