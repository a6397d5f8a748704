#pragma once
// The window that counts down to the match ("Match Starting in 3").

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class LobbyCountdownPanel : public engine::Component
{
public:
    engine::Ref<engine::Text> UIText;
};
