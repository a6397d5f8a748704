#pragma once
// The lobby panel's list of entries: each entry that arrives takes the first
// free position slot; the first slot shows its icon mirrored, with the first
// pair of sprites, the others plain with the second pair.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
struct Sprite;
class Transform;
} // namespace engine
class LobbyPlayer;

class LobbyPlayerList : public engine::Component
{
public:
    static inline engine::Ref<LobbyPlayerList> _instance; // set when it becomes active

    engine::Ref<engine::GameObject> playerListContentTransform; // the entries' area
    engine::Ref<engine::GameObject> warningDirectPlayServer;
    engine::Ref<engine::GameObject> addButtonRow;
    std::vector<engine::Ref<LobbyPlayer>> _players;
    std::vector<engine::Ref<engine::GameObject>> PlayerPos;
    std::vector<std::shared_ptr<engine::Sprite>> PlayerIconBgSprites; // [0] the first slot, [1] the others
    std::vector<std::shared_ptr<engine::Sprite>> PlayerIconSprites;

    void AddPlayer(LobbyPlayer& player);
    void RemovePlayer(LobbyPlayer& player);
    void DisplayDirectServerWarning(bool enabled);

protected:
    void OnEnable() override;
};
