#pragma once
// The list of matches a match-making service would offer. There is no such
// service on a local network: the list only keeps its page numbers and stays
// empty.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class GameObject;
class RectTransform;
class Template;
} // namespace engine
class LobbyManager;

class LobbyServerList : public engine::Component
{
public:
    engine::Ref<LobbyManager> lobbyManager;
    engine::Ref<engine::RectTransform> serverListRect;
    std::shared_ptr<engine::Template> serverEntryTemplate;
    engine::Ref<engine::GameObject> noServerFound;
    int currentPage = 0;
    int previousPage = 0;

    void ChangePage(int dir);
    void RequestPage(int page);

protected:
    void OnEnable() override;
};
