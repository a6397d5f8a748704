#pragma once
// The stage background: one picture, chosen at random for each fight from a
// fixed set, shown by every background piece. In versus play the host chooses
// and the choice reaches the client as the synchronised mapIndex. It also
// tints the background for dramatic moments (a death, some skills) and turns
// it back to white after a delay; the tint reaches the renderers of the
// direct children only (what hangs below them follows on its own: the
// pictures' edges, the lamp's glow).

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

class MapManager : public engine::NetworkBehaviour
{
public:
    static constexpr std::uint32_t kCmdSendMapIndex = 0x9ECB762F;

    static inline engine::Ref<MapManager> share; // set when created
    // The darkening of a death and of the hero's dark wave: a deep blue-black
    // that still shows the street faintly, never a black void.
    static constexpr glm::vec4 kDarken{0.16f, 0.18f, 0.3f, 1.0f};

    std::vector<std::shared_ptr<engine::Sprite>> mapSprites; // the stage pictures
    std::vector<engine::Ref<engine::SpriteRenderer>> maps;   // the pieces that show the chosen one
    int mapIndex = 0;                                        // versus: synchronised, hook OnMyMapIndex

    MapManager();

    // The host's handler: sets the synchronised mapIndex.
    void CmdSendMapIndex(int index);
    void OnMyMapIndex(int newIndex);
    // Tints the background `c` and back to white after `duraion` s of game time.
    void SetBgColor(glm::vec4 c, float duraion);
    engine::Task Restore(float duraion);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Show(int index);
    void TintChildren(glm::vec4 c);
};
