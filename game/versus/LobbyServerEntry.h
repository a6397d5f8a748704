#pragma once
// A row of the match list (never filled on a local network).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class LobbyServerEntry : public engine::Component
{
public:
    engine::Ref<engine::Text> serverInfoText;
    engine::Ref<engine::Text> slotInfo;
    engine::Ref<engine::Button> joinButton;
};
